#pragma once
// The shop: fills its rows, turns a tap on a row into a purchase through the bridge, and credits what
// a reported purchase holds.
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <cstdint>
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

    // A purchase's credit, called by the bridge only; any other id does nothing. `saveCredit` writes what
    // the product named `sku` holds inside the purchase's commit and shows nothing; `purchaseComplete`,
    // once that commit held, takes it into the game: the counts shown, the pets, the toast.
    void saveCredit(const std::string& sku);
    void purchaseComplete(const std::string& sku);

private:
    static int32_t gemsOf(int index);
    void showGems(int index);
    void showPackage(int index);
    void savePetPackage();
    void showPetPackage();
    void buy(const std::string& productId);
};
