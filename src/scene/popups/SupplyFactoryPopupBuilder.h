#pragma once
// Builds the supply factory popup with its takeover and upgrade panels, its manager (jSupplyFactoryManager) and the HUD button.
#include <vector>

class Button;
class GameObject;
class jGameManager;
class jPriceButton;
class jSupplyFactoryItem;
class jSupplyFactoryManager;

class SupplyFactoryPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_SupplyFactory;
        Button* button_Close;
        std::vector<jSupplyFactoryItem*> rows;
        jPriceButton* button_PurchaseConfirm;
        Button* button_PurchaseCancel;
        jPriceButton* button_UpgradeConfirm;
        Button* button_UpgradeCancel;
    };

    static Button* buildHudButton(GameObject* canvas, jSupplyFactoryManager& factory);
    static jSupplyFactoryItem* buildRow(GameObject* content, int index, float y);
    static void buildTotal(GameObject* content, jSupplyFactoryManager& factory);
    static void buildPurchase(GameObject* layer, jSupplyFactoryManager& factory, Buttons& buttons);
    static void buildUpgrade(GameObject* layer, jSupplyFactoryManager& factory, Buttons& buttons);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jSupplyFactoryManager& factory, jGameManager& game);
};
