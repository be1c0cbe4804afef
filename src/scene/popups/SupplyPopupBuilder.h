#pragma once
// Builds the supply popup with its material rows and purchase confirmation, and their manager (jSupplyManager).
#include <vector>

class Button;
class GameObject;
class jGameManager;
class jPriceButton;
class jSupplyItem;
class jSupplyManager;

class SupplyPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close = nullptr;
        std::vector<jSupplyItem*> rows;
        Button* button_ClosePurchasePopup = nullptr;
        Button* button_CancelPurchase = nullptr;
        jPriceButton* button_PurchaseConfirm = nullptr;
    };
    static void buildList(GameObject* layer, jSupplyManager& supply, Buttons& buttons);
    static jSupplyItem* buildRow(GameObject* list, int index, float y);
    static void buildPurchasePopup(GameObject* layer, jSupplyManager& supply, Buttons& buttons);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jSupplyManager& supply);
};
