#pragma once
// Builds the level-up popup and its manager (jLevelUpManager) on their own layer.
class Button;
class GameObject;
class jGameManager;
class jLevelUpManager;

class LevelUpPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
    };
    // What the level opens and what it gave, centred between the badge and the button.
    static void buildMiddle(GameObject* panel, jLevelUpManager& levelUp);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jLevelUpManager& levelUp);
};
