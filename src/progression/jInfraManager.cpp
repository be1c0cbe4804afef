/*
 * Runs the popup in which facilities are upgraded and interior pieces and pets are bought. A row's
 * button handler stores that row in a current-row pointer and opens a confirmation, and the
 * confirmed step reads the pointer back, so the pointer has to be set first. A facility upgrade
 * arrives at its confirm step already paid, while interior pieces and pets share askPurchase and
 * are paid for inside their purchase step. A confirmed change goes to the live values in
 * jDataManager or jUserDefine and to the save in jUserData, and then the rows and the affected
 * machines, staff or prices are refreshed. initInfra has to run before the popup is used, since it
 * gives the rows their 1-based numbers and data.
 */
#include "progression/jInfraManager.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/SaveAccess.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "production/jConveyorMachine.h"
#include "production/jProductTable.h"
#include "progression/jInfraItem.h"
#include "progression/jInteriorItem.h"
#include "progression/jPetItem.h"
#include "ui/jPopupManager.h"
#include "ui/jPriceButton.h"
#include "ui/jSoundManager.h"
#include "ui/jTabStrip.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"
#include "ui/jUIManager.h"

namespace {
// The facilities in the order their effects are applied.
constexpr int32_t FACILITY_SUPPLY_CONVEYOR = 1;
constexpr int32_t FACILITY_SALE_CONVEYOR = 2;
constexpr int32_t FACILITY_PRODUCTION = 3;
constexpr int32_t FACILITY_SALE_PRICE = 4;
constexpr int32_t PET_CAT = 1;
constexpr int32_t PET_DOG = 2;
constexpr int32_t PET_HEDGEHOG = 3;
const std::string EFFECT_COLOR = "<color=#953f28ff>{0}</color>";

// A number outside the list counts as not owned, so a saved list shorter than the rows simply
// leaves the later rows unbought.
bool owned(const std::vector<bool>& stats, int32_t index)
{
    return Numbered::contains(stats, index) && stats[Numbered::position(index)];
}
}

// Looked up by tab number less one, so the order must stay facilities, interior, pets;
// showInfraUpgradePopup counts on the pets being tab 3.
const std::array<std::string, jInfraManager::TAB_COUNT> jInfraManager::titleMents{
    "공장의 시설을 관리할 수 있어요.",
    "공장의 인테리어를 바꿀 수 있어요. (효과누적)",
    "펫을 입양하면 공장의 능력이 향상되요.",
};

// The interior refreshes come after both init calls because they compare row numbers with the
// number in use, and the rows are numbered by the init.
Sequence jInfraManager::initInfra()
{
    for (std::size_t position = 0; position < infraItems.size(); ++position)
        infraItems[position]->initInfraItem(static_cast<int32_t>(position) + 1);
    initInteriorItems(Interior_Type::Type_Tile);
    initInteriorItems(Interior_Type::Type_Table);
    refreshInteriorItems_Tile();
    refreshInteriorItems_Table();
    initPetItems();
    co_await waitEndOfFrame();
}

void jInfraManager::initInteriorItems(Interior_Type type)
{
    const bool tiles = type == Interior_Type::Type_Tile;
    const std::vector<jInteriorItem*>& rows = tiles ? interiorItems_Tile : interiorItems_Table;
    const std::vector<InteriorItemData>& data =
        tiles ? jDataManager::interiorItemsData_Tile : jDataManager::interiorItemsData_Table;
    const std::vector<bool>& stats =
        tiles ? jDataManager::interiorItemStats_Tile : jDataManager::interiorItemStats_Table;
    // Stops at the shorter of the two lists, so a scene with more rows than data never reads past
    // the data; the extra rows are left uninitialised.
    for (std::size_t position = 0; position < rows.size() && position < data.size(); ++position) {
        const auto index = static_cast<int32_t>(position) + 1;
        rows[position]->initInteriorItem(index, owned(stats, index), data[position]);
    }
}

void jInfraManager::initPetItems()
{
    // Pet ownership is read from the save itself, whereas the interior rows take theirs from the
    // lists in jDataManager.
    const std::vector<bool> stats = jUserData::instance()->getPetPurchaseStats();
    for (std::size_t position = 0; position < petItems.size(); ++position) {
        const auto index = static_cast<int32_t>(position) + 1;
        petItems[position]->initPetItem(index);
        petItems[position]->refreshPetItem(owned(stats, index));
    }
}

bool jInfraManager::isActive() const { return object_InfraPopup && object_InfraPopup->activeSelf(); }

bool jInfraManager::isUpgradePopupActive() const { return object_UpgradePopup && object_UpgradePopup->activeSelf(); }

void jInfraManager::showInfraUpgradePopup()
{
    // The pet tutorial opens the popup on its pet tab.
    if (jUserDefine::IS_TUTORIAL && jUserDefine::TUTORIAL_INDEX == 701) {
        // showTab does nothing when tab 3 is already current, so the tutorial step below is played
        // separately and runs in either case.
        showTab(3);
        jTutorial::instance()->playStep_7_2();
    }
    // Rows are brought up to date on every opening, since levels may have changed while the popup
    // was closed.
    for (jInfraItem* item : infraItems)
        item->refreshInfraItem();
    // Needed although showTab also sets this line: the starting tab 1 is current without ever
    // passing through showTab.
    if (text_Ment)
        text_Ment->setText(titleMents[Numbered::position(currentTabIndex)]);
    object_InfraPopup->setActive(true);
}

void jInfraManager::hideInfraUpgradePopup()
{
    if (isUpgradePopupActive()) {
        hideUpgradePopup();
        return;
    }
    if (animation_TabButton)
        animation_TabButton->play("TabButton_Infra_Animation_Idle");
    object_InfraPopup->setActive(false);
}

void jInfraManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideInfraUpgradePopup();
}

void jInfraManager::showTab(int32_t index)
{
    // Choosing the current tab again gives neither a sound nor a strip change, and a number
    // outside 1 to TAB_COUNT must not reach the titleMents lookup.
    if (index == currentTabIndex || index < 1 || index > TAB_COUNT)
        return;
    if (text_Ment)
        text_Ment->setText(titleMents[Numbered::position(index)]);
    jSoundManager::playSFX("button");
    currentTabIndex = index;
    // The strip counts from 0 while tabs count from 1, so tab 3 is strip position 2.
    if (tabStrip)
        tabStrip->show(index - 1);
}

void jInfraManager::clickedButton_Upgrade_Gem(jInfraItem& item) { upgrade(item, MoneyType::Type_Gem); }

void jInfraManager::clickedButton_Upgrade_Gold(jInfraItem& item) { upgrade(item, MoneyType::Type_Gold); }

// Only remembers the row and currency and opens the question. The level stays as it is until
// clickedButton_UpgradeConfirm, which finds the row through currentItem.
void jInfraManager::upgrade(jInfraItem& item, MoneyType moneyType)
{
    jSoundManager::playSFX("button");
    currentItem = &item;
    upgradeMoneyType = moneyType;
    showUpgradePopup();
}

void jInfraManager::showUpgradePopup()
{
    // Filled before it is shown, so the popup never appears with the texts and price of the row
    // asked about before.
    refreshUpgradePopup();
    object_UpgradePopup->setActive(true);
}

void jInfraManager::refreshUpgradePopup()
{
    if (!currentItem)
        return;
    const jInfraItem& item = *currentItem;
    if (upgradeMoneyType == MoneyType::Type_Gem)
        button_UpgradeConfirm->setPrice(jPriceButton::Currency::Type_Gem, item.cost_Gem);
    else
        button_UpgradeConfirm->setPrice(jPriceButton::Currency::Type_Gold, item.cost_Gold);
    if (image_Icon && item.image_Icon)
        image_Icon->setSprite(item.image_Icon->sprite());
    text_Title->setText(Format::format("{0} 업그레이드", item.text_Title->text()));
    const int32_t level = item.level();
    // Formatted twice: the inner call wraps the number in the colour tag, the outer one puts the
    // result into the facility's own sentence. An effect of 15 goes in as 15 between the colour
    // tags.
    text_Current->setText(Format::format(item.currentData.info, Format::format(EFFECT_COLOR, item.effectAt(level))));
    text_Next->setText(Format::format(item.currentData.info, Format::format(EFFECT_COLOR, item.effectAt(level + 1))));
}

void jInfraManager::hideUpgradePopup() { object_UpgradePopup->setActive(false); }

void jInfraManager::clickedButton_CloseUpgradePopup()
{
    jSoundManager::playSFX("button");
    hideUpgradePopup();
}

void jInfraManager::clickedButton_UpgradeConfirm()
{
    if (!currentItem)
        return;
    jInfraItem& item = *currentItem;
    // Points into the live level list, so the increment below changes
    // jDataManager::infraItemsLevel itself, and the whole list is then handed to the save.
    int32_t* level = Numbered::find(jDataManager::infraItemsLevel, item.itemIndex);
    if (!level || item.isMaxLevel())
        return;
    jSoundManager::playSFX("upgrade");
    *level += 1;
    jUserData::instance()->setInfraItemsLevel(jDataManager::infraItemsLevel);
    item.refreshInfraItem();
    // Has to come after the level was raised and before applyInfraEffect, which tells the
    // machines, staff or prices to take up the refreshed effects.
    jDataManager::refreshInfraEffect();
    hideUpgradePopup();
    applyInfraEffect(item.itemIndex);
    // The test is "at least", so each further upgrade past the threshold raises the event again,
    // as does the first one made from a save that is already beyond it.
    if (upgradeCount() >= STORY_UPGRADE_COUNT)
        jGameEvents::storyAsked.raise(STORY_FACILITIES);
}

// Refreshes just the part of the factory this facility acts on. A number without a case changes
// nothing here, and a conveyor missing from the scene is passed over.
void jInfraManager::applyInfraEffect(int32_t facility)
{
    switch (facility) {
    case FACILITY_SUPPLY_CONVEYOR:
        if (conveyorMachine_Supply)
            conveyorMachine_Supply->refreshConveySpeed(true);
        break;
    case FACILITY_SALE_CONVEYOR:
        if (conveyorMachine_Sale)
            conveyorMachine_Sale->refreshConveySpeed(true);
        break;
    case FACILITY_PRODUCTION: refreshProductStaffSpeed(); break;
    case FACILITY_SALE_PRICE: jDataManager::refreshSaleItemsPrice(); break;
    default: break;
    }
}

void jInfraManager::refreshProductStaffSpeed()
{
    for (jProductTable* table : productTables)
        if (table)
            table->refreshProductStaffTime();
}

int32_t jInfraManager::upgradeCount()
{
    int32_t count = 0;
    // Level 1 is the unbought start and counts as zero: levels 3, 1, 5 and 2 give 2 + 0 + 4 + 1 =
    // 7 upgrades.
    for (int32_t level : jDataManager::infraItemsLevel)
        count += level - 1;
    return count;
}

void jInfraManager::refuse(const std::string& message)
{
    jSoundManager::playSFX("notenough");
    if (jToast* toast = jToast::instance())
        toast->showToast(message, 2.0f);
}

// Common path for tiles, tables and pets, which differ in the member function passed as purchase.
// The caller must set its current-row pointer first, because that function takes no argument and
// reads the row from there.
void jInfraManager::askPurchase(int32_t cost, const std::string& question, bool (jInfraManager::*purchase)())
{
    // A first look that spares the player a question they can't afford. No gems are taken here;
    // the purchase function pays.
    if (!jWallet::canPay(jWallet::Currency::Type_Gem, cost)) {
        refuse(jUserDefine::MESSAGE_NOTENOUGH_GEM);
        return;
    }
    jPopupManager* popup = jPopupManager::instance();
    popup->showButton(jPopupManager::Button_Count::Type_Dual, "확인", "취소");
    // The gems and the piece or pet they buy commit together.
    popup->showPopup("", question, [this, purchase] {
        // Captured by reference and read right after saveTogether, so this relies on saveTogether
        // running the lambda before it returns.
        bool closes = true;
        SaveAccess::saveTogether(jPriceButton::PURCHASE_MOMENT, [&] { closes = (this->*purchase)(); });
        return closes;
    });
}

void jInfraManager::clickedButton_Interior_Purchase_Tile(jInteriorItem& item)
{
    currentInteriorItem = &item;
    askPurchase(jUserDefine::INTERIOR_TILE_COST, Format::format("{0}을(를) 구매하시겠습니까?", item.currentData.title),
                &jInfraManager::purchase_Tile);
}

void jInfraManager::clickedButton_Interior_Purchase_Table(jInteriorItem& item)
{
    currentInteriorItem = &item;
    askPurchase(jUserDefine::INTERIOR_TABLE_COST, Format::format("{0}을(를) 구매하시겠습니까?", item.currentData.title),
                &jInfraManager::purchase_Table);
}

bool jInfraManager::purchase_Tile() { return purchaseInterior(Interior_Type::Type_Tile); }

bool jInfraManager::purchase_Table() { return purchaseInterior(Interior_Type::Type_Table); }

bool jInfraManager::purchaseInterior(Interior_Type type)
{
    const bool tiles = type == Interior_Type::Type_Tile;
    std::vector<bool>& stats = tiles ? jDataManager::interiorItemStats_Tile : jDataManager::interiorItemStats_Table;
    jInteriorItem* item = currentInteriorItem;
    // Tested before any payment, so an owned piece or a number outside the list costs nothing.
    // Returning true here, as on the other paths, lets the question close.
    if (!item || !Numbered::contains(stats, item->itemIndex) || item->isPurchased)
        return true;
    // The wallet tests again: the gems may have gone while the question was open.
    const int32_t cost = tiles ? jUserDefine::INTERIOR_TILE_COST : jUserDefine::INTERIOR_TABLE_COST;
    if (!jWallet::pay(jWallet::Currency::Type_Gem, cost, true)) {
        refuse(jUserDefine::MESSAGE_NOTENOUGH_GEM);
        return true;
    }
    // stats refers to the live list in jDataManager, so the piece is owned there at once; the
    // whole list is then written to the save.
    stats[Numbered::position(item->itemIndex)] = true;
    item->setPurchased();
    jUserData* user = jUserData::instance();
    if (tiles)
        user->setInteriorState_Tile(stats);
    else
        user->setInteriorState_Table(stats);
    // A bought piece is put in use at once.
    useInterior(type, *item);
    jSoundManager::playSFX("upgrade");
    // Must follow useInterior, as the refresh picks the marked row by the index set there; run
    // earlier, it would mark the previous piece.
    refreshInteriorItems(type);
    // A tile acts on the sale prices and a table style on the staff times, so just the matching
    // one is recomputed.
    if (tiles)
        jDataManager::refreshSaleItemsPrice();
    else
        refreshProductStaffSpeed();
    return true;
}

// Sets the live index for this session and the saved one for the next. Ownership is not tested
// here: a caller passes a piece just bought or one whose row offers its use button.
void jInfraManager::useInterior(Interior_Type type, const jInteriorItem& item)
{
    if (type == Interior_Type::Type_Tile) {
        jUserDefine::INTERIOR_TILE_INDEX = item.itemIndex;
        jUserData::instance()->setInteriorTileIndex(item.itemIndex);
    } else {
        jUserDefine::INTERIOR_TABLE_INDEX = item.itemIndex;
        jUserData::instance()->setInteriorTableIndex(item.itemIndex);
    }
}

void jInfraManager::clickedButton_Interior_Use_Tile(jInteriorItem& item)
{
    useInterior(Interior_Type::Type_Tile, item);
    jSoundManager::playSFX("button");
    refreshInteriorItems_Tile();
}

void jInfraManager::clickedButton_Interior_Use_Table(jInteriorItem& item)
{
    useInterior(Interior_Type::Type_Table, item);
    jSoundManager::playSFX("button");
    refreshInteriorItems_Table();
}

void jInfraManager::refreshInteriorItems_Tile() { refreshInteriorItems(Interior_Type::Type_Tile); }

void jInfraManager::refreshInteriorItems_Table() { refreshInteriorItems(Interior_Type::Type_Table); }

// Marks the row whose number equals the index in use and resets the others, so at most one row of
// a list is marked as long as the numbers are unique.
void jInfraManager::refreshInteriorItems(Interior_Type type)
{
    const bool tiles = type == Interior_Type::Type_Tile;
    const int32_t inUse = tiles ? jUserDefine::INTERIOR_TILE_INDEX : jUserDefine::INTERIOR_TABLE_INDEX;
    for (jInteriorItem* item : tiles ? interiorItems_Tile : interiorItems_Table) {
        if (item->itemIndex == inUse)
            item->setUse();
        else
            item->setDisuse();
    }
    // The rows are already right at this point; without a UI manager just the factory floor is
    // left as it was.
    if (!uiManager)
        return;
    if (tiles)
        uiManager->refreshTile();
    else
        uiManager->refreshTables();
}

void jInfraManager::clickedButton_Pet_Purchase(jPetItem& item)
{
    currentPetItem = &item;
    askPurchase(item.currentData.purchaseGem, Format::format("{0}을(를)\n입양하시겠습니까?", item.currentData.title),
                &jInfraManager::purchase_Pet);
}

bool jInfraManager::purchase_Pet()
{
    jPetItem* item = currentPetItem;
    if (!item)
        return true;
    jUserData* user = jUserData::instance();
    // This is a copy, unlike the interior lists, so the new flag counts only once
    // setPetPurchaseStats has written it back.
    std::vector<bool> stats = user->getPetPurchaseStats();
    // Pads a shorter saved list with "not owned" and never shortens it. With two saved flags and a
    // PET_COUNT of 3, pet 3 gets a false flag; without the padding the test below would turn that
    // pet away.
    stats.resize(std::max(stats.size(), static_cast<std::size_t>(jUserDefine::PET_COUNT)), false);
    if (!Numbered::contains(stats, item->itemIndex) || stats[Numbered::position(item->itemIndex)])
        return true;
    if (!jWallet::pay(jWallet::Currency::Type_Gem, item->currentData.purchaseGem, true)) {
        refuse(jUserDefine::MESSAGE_NOTENOUGH_GEM);
        return true;
    }
    stats[Numbered::position(item->itemIndex)] = true;
    user->setPetPurchaseStats(stats);
    item->refreshPetItem(true);
    // The flags are set before petAdopted is raised, so a listener that reads them already finds
    // the new pet.
    switch (item->itemIndex) {
    case PET_CAT: jUserDefine::PET_CAT = true; break;
    case PET_DOG: jUserDefine::PET_DOG = true; break;
    case PET_HEDGEHOG: jUserDefine::PET_HEDGEHOG = true; break;
    default: break;
    }
    // The floor shows the pet and the investments shorten their durations for the hedgehog.
    jGameEvents::petAdopted.raise(item->itemIndex);
    jSoundManager::playSFX("upgrade");
    jGameEvents::storyAsked.raise(STORY_PET);
    return true;
}
