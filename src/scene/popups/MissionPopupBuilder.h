#pragma once
// Builds the mission popup shared by both lines, its manager (jMissionManager) and the two HUD mission buttons.
#include <array>

class Button;
class GameObject;
class jGameManager;
class jMissionManager;

class MissionPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
        Button* button_Accept;
        Button* button_Reward;
        std::array<Button*, 2> button_Mission;
    };
    static void buildPopup(GameObject* layer, jMissionManager& mission, Buttons& buttons);
    static void buildRewardBox(GameObject* content, jMissionManager& mission);
    static void buildProgressBar(GameObject* content, jMissionManager& mission);
    static void buildParticles(GameObject* popup, jMissionManager& mission);
    // The HUD button of line `missionType` with its two badges.
    static Button* buildMissionButton(GameObject* hud, jMissionManager& mission, int missionType);
    // The one place this popup's and the HUD buttons' taps meet their handlers.
    static void wire(const Buttons& buttons, jMissionManager& mission, jGameManager& game);
};
