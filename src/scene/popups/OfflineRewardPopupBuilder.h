#pragma once
// Builds the popup that pays the supply factories' earnings for the time the game was away, plainly or by video.
class Button;
class GameObject;
class jSupplyFactoryManager;

class OfflineRewardPopupBuilder {
public:
    static void build(GameObject* canvas, jSupplyFactoryManager& factory);

private:
    struct Buttons {
        Button* button_OfflineReward;
        Button* button_OfflineRewardAds;
    };

    static void buildRows(GameObject* content, jSupplyFactoryManager& factory);
    static Buttons buildTotals(GameObject* content, jSupplyFactoryManager& factory);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jSupplyFactoryManager& factory);
};
