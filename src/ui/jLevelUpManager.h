#pragma once
// A plain level-up popup with a close button.
#include "engine/Component.h"

class GameObject;

class jLevelUpManager : public Component {
public:
    void showLevelUpPopup();
    void hideLevelUpPopup();
    bool isActive() const;
    void clickedButton_Close();

    GameObject* object_LevelUpPopup = nullptr;
};
