#pragma once
// Builds the table upgrade popup and its manager (jTableUpgradeManager): three figures, eight state rows
// and a scrolled list of eight upgrade boxes.
#include "production/jTableUpgradeManager.h"

#include <array>

class Button;
class GameObject;
class jGameManager;
class jPriceButton;
class jTableUpgradeBox;
class jTableUpgradeState;

class TableUpgradePopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
        std::array<jPriceButton*, jTableUpgradeManager::LINES> button_Upgrade;
    };
    static void buildFigures(GameObject* content, jTableUpgradeManager& upgrade);
    static jTableUpgradeState* buildState(GameObject* content, int line, float y);
    static jTableUpgradeBox* buildBox(GameObject* list, int line, float y, jPriceButton*& price);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jTableUpgradeManager& upgrade);
};
