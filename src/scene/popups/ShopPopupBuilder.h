#pragma once
// Builds the shop popup with its manager (jShopManager) and the purchase bridge (jIAPManager) on their layer.
#include <vector>

class Button;
class GameObject;
class jGameManager;
class jShopItem;
class jShopManager;
class jShopPackageItem;

class ShopPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
        Button* button_Restore;
        Button* button_PurchasePet;
        std::vector<jShopItem*> gemRows;
        std::vector<jShopPackageItem*> packageRows;
    };
    static jShopItem* buildGemRow(GameObject* content, int index, float y);
    static jShopPackageItem* buildPackageRow(GameObject* content, int index, float y);
    static void buildPetRow(GameObject* content, float y, jShopManager& shop, Buttons& buttons);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jShopManager& shop);
};
