#pragma once
// Builds the settings popup, its switch rows and buttons, and its manager (jSettingManager) on their own layer.
#include <string>
#include <vector>

class Button;
class GameObject;
class jGameManager;
class jSettingItem;
class jSettingManager;

class SettingPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
        std::vector<jSettingItem*> switches;
        Button* button_FrameRate;
        Button* button_Story;
        Button* button_Statistics;
        Button* button_Review;
        Button* button_Privacy;
        Button* button_Export;
        Button* button_Import;
        Button* button_Restore;
        Button* button_Language;
    };
    // A row with its label on the left and its button (captioned "text_<name>") on the right.
    static Button* buildRow(GameObject* content, const std::string& name, float y, const std::string& label);
    static jSettingItem* buildSwitch(GameObject* content, int index, float y, const std::string& label);
    static void buildButtons(GameObject* content, jSettingManager& setting, Buttons& buttons);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jSettingManager& setting);
};
