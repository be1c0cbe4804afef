#pragma once
// Builds the booster popup, the HUD button that opens it, and their manager (jBoostManager).
class Button;
class GameObject;
class jBoostManager;
class jGameManager;

class BoostPopupBuilder {
public:
    // `canvas` holds the HUD ("HUD"), where the button stands.
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
        Button* button_Boost;
        Button* button_Open;
    };
    static void buildHudButton(GameObject* hud, jBoostManager& boost, Buttons& buttons);
    static void buildOffer(GameObject* content, jBoostManager& boost, Buttons& buttons);
    static void buildTimer(GameObject* content, jBoostManager& boost);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jBoostManager& boost, jGameManager& game);
};
