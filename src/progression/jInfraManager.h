#pragma once
// The facility popup: four facilities upgraded for gems or gold, interior pieces and pets bought for gems.
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Animator;
class GameObject;
class Image;
class Text;
class jConveyorMachine;
class jInfraItem;
class jInteriorItem;
class jPetItem;
class jPriceButton;
class jProductTable;
class jTabStrip;
class jUIManager;

class jInfraManager : public Component {
public:
    enum class MoneyType { Type_Gem = 1, Type_Gold = 2 };
    enum class Interior_Type { Type_Tile, Type_Table };

    static constexpr int32_t TAB_COUNT = 3;
    // Upgrades past level 1, summed over every facility, that bring the story of the finished factory.
    static constexpr int32_t STORY_UPGRADE_COUNT = 30;
    static constexpr int32_t STORY_FACILITIES = 9;
    static constexpr int32_t STORY_PET = 11;

    static const std::array<std::string, TAB_COUNT> titleMents;

    // Scene references.
    GameObject* object_InfraPopup = nullptr;
    Text* text_Ment = nullptr;
    jTabStrip* tabStrip = nullptr;
    std::vector<jInfraItem*> infraItems;
    std::vector<jInteriorItem*> interiorItems_Tile;
    std::vector<jInteriorItem*> interiorItems_Table;
    std::vector<jPetItem*> petItems;
    // The upgrade confirmation over the popup.
    GameObject* object_UpgradePopup = nullptr;
    Image* image_Icon = nullptr;
    Text* text_Title = nullptr;
    Text* text_Current = nullptr;
    Text* text_Next = nullptr;
    jPriceButton* button_UpgradeConfirm = nullptr;
    // The facilities tab's animator, which rests in its idle clip while the popup is closed.
    Animator* animation_TabButton = nullptr;
    // What the facilities and interior pieces act on.
    jConveyorMachine* conveyorMachine_Supply = nullptr;
    jConveyorMachine* conveyorMachine_Sale = nullptr;
    std::vector<jProductTable*> productTables;
    jUIManager* uiManager = nullptr;

    int32_t currentTabIndex = 1;
    jInfraItem* currentItem = nullptr;
    MoneyType upgradeMoneyType = MoneyType::Type_Gem;
    jInteriorItem* currentInteriorItem = nullptr;
    jPetItem* currentPetItem = nullptr;

    Sequence initInfra();
    void showInfraUpgradePopup();
    // Closes the confirmation when it is open, otherwise the popup.
    void hideInfraUpgradePopup();
    bool isActive() const;
    void showTab(int32_t index);

    void clickedButton_Close();
    void clickedButton_Upgrade_Gem(jInfraItem& item);
    void clickedButton_Upgrade_Gold(jInfraItem& item);
    void showUpgradePopup();
    void refreshUpgradePopup();
    void hideUpgradePopup();
    bool isUpgradePopupActive() const;
    void clickedButton_CloseUpgradePopup();
    // The upgrade itself, run once the confirmation's price button has been paid.
    void clickedButton_UpgradeConfirm();

    void clickedButton_Interior_Purchase_Tile(jInteriorItem& item);
    void clickedButton_Interior_Use_Tile(jInteriorItem& item);
    void clickedButton_Interior_Purchase_Table(jInteriorItem& item);
    void clickedButton_Interior_Use_Table(jInteriorItem& item);
    bool purchase_Tile();
    bool purchase_Table();
    void refreshInteriorItems_Tile();
    void refreshInteriorItems_Table();

    void clickedButton_Pet_Purchase(jPetItem& item);
    bool purchase_Pet();

    // Upgrades past level 1 over every facility.
    static int32_t upgradeCount();

private:
    void initInteriorItems(Interior_Type type);
    void initPetItems();
    void upgrade(jInfraItem& item, MoneyType moneyType);
    void applyInfraEffect(int32_t facility);
    void refreshProductStaffSpeed();
    void askPurchase(int32_t cost, const std::string& question, bool (jInfraManager::*purchase)());
    bool purchaseInterior(Interior_Type type);
    void useInterior(Interior_Type type, const jInteriorItem& item);
    void refreshInteriorItems(Interior_Type type);
    static void refuse(const std::string& message);
};
