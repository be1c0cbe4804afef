#pragma once
// The shop: fills its rows, turns a tap on a row into a purchase through the bridge, and credits what
// a reported purchase holds.
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <string>
#include <vector>

class GameObject;
class ShineEffect;
class jIAPManager;
class jInfraManager;
class jShopItem;
class jShopPackageItem;
class jShopPetItem;

class jShopManager : public Component {
public:
    static constexpr const char* MESSAGE_HAS_PET = "이미 펫을 보유 중입니다.";

    GameObject* object_ShopPopup = nullptr;
    std::vector<jShopItem*> shopItems;
    std::vector<jShopPackageItem*> packageItems;
    jShopPetItem* petItem = nullptr;
    // Set by the scene builder: the shine over the shop sign (the central component plays it), the
    // bridge purchases go through, and the facilities whose pet rows follow the pet package.
    ShineEffect* shiny_Sign = nullptr;
    jIAPManager* iapManager = nullptr;
    jInfraManager* infraManager = nullptr;

    bool isActive() const;
    // Fills the rows once, then waits for the end of the frame.
    Sequence initShop();
    void showShopPopup();
    void hideShopPopup();

    void clickedButton_Close();
    void clickedButton_Purchase_Gem(const jShopItem& item);
    void clickedButton_Purchase_Package(const jShopPackageItem& item);
    void clickedButton_Purchase_Pet();
    void clickedButton_Restore();

    // Credits the product named `sku`; any other id does nothing. Called by the bridge only.
    void purchaseComplete(const std::string& sku);

private:
    void creditGems(int index);
    void creditPackage(int index);
    void creditPetPackage();
    void buy(const std::string& productId);
};
