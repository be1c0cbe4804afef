/*
 * Runs one work table: material enters its supply stock, workers turn it into dough, and the dough
 * flies to the sale stock, from which the sale staff carry it off. Both stocks live in the saved
 * arrays of jDataManager, looked up by tableIndex whenever they are needed. initProductTable must
 * run first, as it sets that index and the data row; setProductTableState then chooses what is
 * shown and, for an active table, loads the upgrade values into the staff. The wallet
 * subscriptions depend on the state and the cheapest upgrade price, so a change to either ends in
 * followWallet.
 */
#include "production/jProductTable.h"

#include "core/Numbered.h"
#include "core/SceneRefs.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jIncomeBreakdown.h"
#include "data/jWallet.h"
#include "effects/jSlerpItem.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jProductStaff.h"
#include "production/jSaleStaff.h"
#include "production/jSupplyStaff.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
using SceneRefs::setShown;
using SceneRefs::setForms;
using SceneRefs::setText;
constexpr Color TINT_ACTIVE{255, 255, 255, 255};
constexpr Color TINT_INACTIVE{204, 204, 204, 255};
// Flights take a fixed half second plus a sixth of a second per world unit of distance.
constexpr float FLIGHT_BASE_SECONDS = 0.5f;
constexpr float FLIGHT_WORLD_UNITS_PER_SECOND = 6.0f;
constexpr float SECOND_DOUGH_DELAY = 0.2f;
constexpr float FLIGHT_ARC_FACTOR = 2.0f;
// How much of a waiting table's price shows through while the wallet cannot pay it.
constexpr float PRICE_GREYED_ALPHA = 0.6f;

void showOnImagesBelow(GameObject* parent, const SpritePtr& sprite)
{
    // Without a sprite the images keep the picture they already have.
    if (!parent || !sprite)
        return;
    std::vector<Image*> images;
    parent->getComponentsInChildren<Image>(images, true);
    for (Image* image : images)
        image->setSprite(sprite);
}

// The saved counts are one per table; a shorter saved array is lengthened in memory.
void ensureCount(std::vector<int64_t>& counts, int32_t tableIndex)
{
    // Grows the array but never shortens it, and an index below 1 changes nothing. Growing can
    // move the storage, so a reference into the array taken earlier must not be used afterwards.
    if (tableIndex >= 1 && counts.size() < static_cast<std::size_t>(tableIndex))
        counts.resize(static_cast<std::size_t>(tableIndex), 0);
}
}

void jProductTable::initProductTable(int32_t index)
{
    tableIndex = index;
    // Without a data row currentData keeps its defaults, and the group index below is read from
    // those.
    if (const TableData* data = Numbered::find(jDataManager::tableData, index))
        currentData = *data;
    else
        Log::error("jProductTable: no data row for table " + std::to_string(index));
    groupIndex = currentData.group;
    ensureCount(jDataManager::supplyItemsCount, tableIndex);
    ensureCount(jDataManager::saleItemsCount, tableIndex);

    // The flying dough template is set by the scene builder; scene templates are functions here.
    showOnImagesBelow(object_Supplies, ProductionSprites::supplyItem(groupIndex));
    showOnImagesBelow(object_Sales, ProductionSprites::saleProduct(tableIndex));

    setShown(object_Alert_SaleBox, saleCount() >= maxSaleBoxCount);
    setShown(object_Alert_SupplyBox, supplyCount() >= maxSupplyBoxCount);

    ProductionSprites::show(image_SecondmentIcon, ProductionSprites::factoryThumbNail(groupIndex));
    refreshTableUpgradeButton();
}

void jProductTable::setProductTableState(Table_State state)
{
    // Stored before anything else, because followWallet at the end reads it to decide what to
    // listen to.
    currentTableState = state;
    switch (state) {
    case Table_State::State_Lock:
        setShown(object_Purchase, false);
        setShown(object_Active, false);
        setShown(object_Lock, true);
        if (sprite_Table)
            sprite_Table->setColor(TINT_INACTIVE);
        break;
    case Table_State::State_PurchaseWait:
        setShown(object_Purchase, true);
        setShown(object_Active, false);
        setShown(object_Lock, false);
        setForms(text_Purchase_Gem, Format::priceForms("{0:N0}", currentData.purchaseCostGem));
        setForms(text_Purchase_Gold, Format::priceForms("{0:N0}", currentData.purchaseCostGold));
        if (sprite_Table)
            sprite_Table->setColor(TINT_INACTIVE);
        break;
    case Table_State::State_Active:
        setShown(object_Purchase, false);
        setShown(object_Active, true);
        setShown(object_Lock, false);
        if (sprite_Table)
            sprite_Table->setColor(TINT_ACTIVE);
        // Runs after object_Active is shown, since staff sequences stop on hidden objects and the
        // sale staff start a trip during their set-up.
        setProductTableActive();
        break;
    case Table_State::State_None: break;
    }
    // Needed for the locked state too: that is where subscriptions left from an earlier state are
    // dropped.
    followWallet();
}

// Can be called as often as needed: a subscription that is already active is kept, so handlers do
// not pile up.
void jProductTable::followWallet()
{
    const bool waiting = currentTableState == Table_State::State_PurchaseWait;
    const bool upgrading = currentTableState == Table_State::State_Active && cheapestUpgradeCost_ >= 0;
    if (!waiting && !upgrading)
        goldSubscription_.reset();
    else if (!goldSubscription_.isActive())
        goldSubscription_ = jGameEvents::goldChanged.subscribe([this](const jWalletChange&) { refreshHints(); });
    // Gems matter only for buying the table. Upgrades are compared with gold alone, so an active
    // table does not listen to gems.
    if (!waiting)
        gemSubscription_.reset();
    else if (!gemSubscription_.isActive())
        gemSubscription_ = jGameEvents::gemChanged.subscribe([this](const jWalletChange&) { refreshHints(); });
    // The events report later changes only, so the present balance is applied here at once.
    refreshHints();
}

void jProductTable::refreshHints()
{
    const bool waiting = currentTableState == Table_State::State_PurchaseWait;
    const bool active = currentTableState == Table_State::State_Active;
    const bool goldEnough = waiting && jWallet::gold() >= currentData.purchaseCostGold;
    const bool gemEnough = waiting && jWallet::gem() >= currentData.purchaseCostGem;
    setShown(object_Hint_Purchase_Gold, goldEnough);
    setShown(object_Hint_Purchase_Gem, gemEnough);
    if (text_Purchase_Gold)
        text_Purchase_Gold->gameObject().setAlpha(goldEnough ? 1.0f : PRICE_GREYED_ALPHA);
    if (text_Purchase_Gem)
        text_Purchase_Gem->gameObject().setAlpha(gemEnough ? 1.0f : PRICE_GREYED_ALPHA);
    // The check for 0 or more comes first because -1 means no upgrade is left, and a balance of 0
    // would already pass the comparison with -1.
    setShown(object_Hint_Upgrade, active && cheapestUpgradeCost_ >= 0 && jWallet::gold() >= cheapestUpgradeCost_);
}

// Loads the table's values from the saved upgrade levels. Staff are initialised first, then
// receive their values, and production slots are switched on or off last, when their times and
// recycle ratio are in place.
void jProductTable::setProductTableActive()
{
    if (supplyStaff)
        supplyStaff->initSupplyStaff(this);
    if (saleStaff)
        saleStaff->initSaleStaff(this);
    for (int32_t slot = 1; slot <= jUserDefine::STAFF_SLOTS; ++slot)
        if (jProductStaff* staff = productStaffs[Numbered::position(slot)])
            staff->initProductStaff(slot, this);
    refreshSuppliedMaterial();
    refreshSaleProduct();

    if (supplyStaff)
        supplyStaff->maxSupplyCount = static_cast<int32_t>(lineValue(1, lineLevel(1)));
    maxSupplyBoxCount = static_cast<int32_t>(lineValue(2, lineLevel(2)));
    // The trip begun in initSaleStaff reads this maximum only after its fetch wait of at least one
    // second, so setting it here is early enough.
    if (saleStaff)
        saleStaff->maxSaleCount = static_cast<int32_t>(lineValue(7, lineLevel(7)));
    maxSaleBoxCount = static_cast<int32_t>(lineValue(8, lineLevel(8)));

    const float productTime = scaledTime(lineValue(4, lineLevel(4)));
    const float autoCompleteTime = scaledTime(lineValue(5, lineLevel(5)));
    const float recycleRatio = lineValue(6, lineLevel(6));
    const auto workingSlots = static_cast<int32_t>(lineValue(3, lineLevel(3)));
    for (int32_t position = 0; position < jUserDefine::STAFF_SLOTS; ++position) {
        jProductStaff* staff = productStaffs[static_cast<std::size_t>(position)];
        if (!staff)
            continue;
        staff->productTime = productTime;
        staff->autoCompleteTime = autoCompleteTime;
        staff->recycleItemRatio = recycleRatio;
        if (position < workingSlots)
            staff->setActiveStaff();
        else
            staff->setInactiveStaff();
    }
}

void jProductTable::refreshTableUpgradeButton()
{
    // -1 stands for "nothing left to raise" and stays if the loop finds no line below its maximum
    // level.
    cheapestUpgradeCost_ = -1;
    for (int32_t line = 1; line <= jDataManager::TABLE_UPGRADE_LINES; ++line) {
        const TableUpgradeData* data = Numbered::find(jDataManager::tableUpgradeData, line);
        const int32_t level = lineLevel(line);
        if (!data || level >= data->maxLevel)
            continue;
        const int64_t cost = upgradeCost(currentData, line, level);
        if (cheapestUpgradeCost_ < 0 || cost < cheapestUpgradeCost_)
            cheapestUpgradeCost_ = cost;
    }
    // The upgrade button and the secondment block exclude each other: secondment is offered only
    // once no upgrade is left.
    if (cheapestUpgradeCost_ < 0) {
        setShown(button_Upgrade, false);
        refreshTableSecondmentButton();
    } else {
        setShown(button_Upgrade, true);
        setShown(Object_Secondment, false);
    }
    // The price found above decides whether an active table still needs to hear about gold.
    followWallet();
}

void jProductTable::refreshTableSecondmentButton()
{
    // A missing factory level counts as 0, so a group whose factory has no level yet offers no
    // secondment.
    if (Numbered::valueOr(jDataManager::factoryLevels, groupIndex, 0) <= 0) {
        setShown(Object_Secondment, false);
        return;
    }
    setShown(Object_Secondment, true);
    // Which button shows follows the saved flag, not isSecondmenting, so it is right even before
    // sendSecondment has run on this object.
    const bool away = Numbered::valueOr(jDataManager::secondmentStats, tableIndex, false);
    setShown(button_SecondmentReturn, away);
    setShown(button_SecondmentSend, !away);
}

void jProductTable::sendSecondment()
{
    // Must be set before refreshSecondmentEarning, which returns at once while the flag is false.
    // It also keeps addSupplyMaterial from starting workers while they are away.
    isSecondmenting = true;
    setShown(button_SecondmentSend, false);
    setShown(button_SecondmentReturn, true);
    refreshSecondmentEarning();
    // Hidden objects get no callbacks and their sequences stop: the staff stand still while away.
    setShown(object_Active, false);
    setShown(object_ProductStaffParent, false);
    for (jProductStaff* staff : productStaffs)
        if (staff)
            staff->sendSecondment();
    if (saleStaff)
        saleStaff->sendSecondment();
}

void jProductTable::refreshSecondmentEarning()
{
    if (!isSecondmenting)
        return;
    const SupplyFactoryData* factory = Numbered::find(jDataManager::supplyFactoriesData, groupIndex);
    // An unknown factory gives a base of 0, so the text shows an earning of 0.
    const int64_t base = factory ? factory->initValue : 0;
    const int64_t level = Numbered::valueOr(jDataManager::factoryLevels, groupIndex, 0);
    // The first table of a group adds 20 %, the second 40 %, the third 60 % of the factory's earning.
    const int64_t percent = 20 * ((tableIndex - 1) % 3) + 20;
    // Example: base 100, factory level 3, table 5. (5 - 1) % 3 is 1, giving 40 percent, so 100 * 3
    // * 40 / 100 = 120, times 60 = 7200. The division is a whole-number one and comes before the
    // 60, so fractions are dropped first.
    const int64_t perHour = base * level * percent / 100 * 60;
    setForms(text_SecondmentDesc, Format::forms("{0:N0}/시간 추가 획득 중", perHour));
}

void jProductTable::returnSecondment()
{
    isSecondmenting = false;
    setShown(button_SecondmentSend, true);
    setShown(button_SecondmentReturn, false);
    // The objects are shown again before the staff are told to return, because the sale staff may
    // start a new sequence at once and sequences stop on hidden objects.
    setShown(object_Active, true);
    setShown(object_ProductStaffParent, true);
    for (jProductStaff* staff : productStaffs)
        if (staff)
            staff->returnSecondment();
    if (supplyStaff)
        supplyStaff->returnSecondment();
    if (saleStaff)
        saleStaff->returnSecondment();
    // Hand-backs during the secondment changed the counts without redrawing them, so both piles
    // are brought up to date here.
    refreshSuppliedMaterial();
    refreshSaleProduct();
}

// The staff hold copies of the scaled times, so a change in the bonuses reaches them only when
// this is called.
void jProductTable::refreshProductStaffTime()
{
    const float productTime = scaledTime(lineValue(4, lineLevel(4)));
    const float autoCompleteTime = scaledTime(lineValue(5, lineLevel(5)));
    for (jProductStaff* staff : productStaffs) {
        if (!staff)
            continue;
        staff->productTime = productTime;
        staff->autoCompleteTime = autoCompleteTime;
    }
}

void jProductTable::addSupplyCount(int32_t level)
{
    if (supplyStaff)
        supplyStaff->maxSupplyCount = level;
}

void jProductTable::addSupplyBoxCount(int32_t level) { maxSupplyBoxCount = static_cast<int32_t>(lineValue(2, level)); }

void jProductTable::addProductStaff(int32_t level)
{
    // The new level is used directly as the slot number: level 3 switches on slot 3 and leaves the
    // others alone. A level without a slot does nothing.
    if (jProductStaff* const* staff = Numbered::find(productStaffs, level); staff && *staff)
        (*staff)->setActiveStaff();
}

void jProductTable::minusProductTime(int32_t level)
{
    // Works from the level passed in, not the saved one, so the result does not depend on whether
    // the caller has saved the new level yet.
    const float time = scaledTime(lineValue(4, level));
    for (jProductStaff* staff : productStaffs)
        if (staff)
            staff->productTime = time;
}

void jProductTable::minusAutoCompleteTime(int32_t level)
{
    const float time = scaledTime(lineValue(5, level));
    for (jProductStaff* staff : productStaffs)
        if (staff)
            staff->autoCompleteTime = time;
}

void jProductTable::addRecycleRatio(int32_t level)
{
    const float ratio = lineValue(6, level);
    for (jProductStaff* staff : productStaffs)
        if (staff)
            staff->recycleItemRatio = ratio;
}

void jProductTable::addSaleCount(int32_t level)
{
    if (saleStaff)
        saleStaff->maxSaleCount = level;
}

void jProductTable::addSaleBoxCount(int32_t level) { maxSaleBoxCount = static_cast<int32_t>(lineValue(8, level)); }

bool jProductTable::checkSupplyEnable() const { return supplyCount() < maxSupplyBoxCount; }

bool jProductTable::checkProductEnable() const { return supplyCount() > 0; }

// Example: with room for 10, 7 on the pile and 2 in flight, one more fits (10 >= 10) but two do
// not (10 >= 11 fails).
bool jProductTable::checkProductCompleteEnable(int32_t addCount) const
{
    // Dough on its way holds its place on the pile from the moment it leaves the bubble, so flights
    // that land together never pass the capacity and no collected dough is dropped.
    return static_cast<int64_t>(maxSaleBoxCount) >= saleCount() + doughInFlight() + addCount;
}

int64_t jProductTable::doughInFlight() const
{
    int64_t flying = 0;
    for (const jProductStaff* staff : productStaffs)
        if (staff)
            flying += staff->doughInFlight();
    return flying;
}

bool jProductTable::checkSaleEnable() const { return saleCount() > 0; }

void jProductTable::addSupplyMaterial(int32_t count)
{
    int64_t& material = supplyCountRef();
    material += count;
    // Material beyond the capacity is not kept: 8 in stock plus 5 with room for 10 leaves 10.
    // Reaching the capacity exactly also raises the alert.
    if (material >= maxSupplyBoxCount) {
        material = maxSupplyBoxCount;
        setShown(object_Alert_SupplyBox, true);
    }
    refreshSuppliedMaterial();
    if (isSecondmenting)
        return;
    // Workers without material sit in State_Wait, so new stock has to wake them. Those working or
    // showing a bubble are left alone.
    for (jProductStaff* staff : productStaffs)
        if (staff && staff->currentState == jProductStaff::ProductStaff_State::State_Wait)
            staff->startProduct();
}

int32_t jProductTable::minusSupplyMaterial(int32_t minusCount)
{
    setShown(object_Alert_SupplyBox, false);
    int64_t& material = supplyCountRef();
    // Takes what there is, up to the request: 3 in stock and 5 asked gives 3. Raising a negative
    // request to 0 keeps the upper bound of the clamp from falling below its lower bound, which
    // std::clamp does not allow.
    const auto taken = static_cast<int32_t>(std::clamp<int64_t>(material, 0, std::max(minusCount, 0)));
    material -= taken;
    refreshSuppliedMaterial();
    return taken;
}

Sequence jProductTable::playAddSaleProduct(int32_t staffIndex, int32_t addCount)
{
    jProductStaff* staff = Numbered::valueOr(productStaffs, staffIndex, static_cast<jProductStaff*>(nullptr));
    // If the worker, its bubble or the box is missing there is no flight and no wait, but the
    // dough is still added below.
    if (staff && staff->object_ProductBubble && object_SaleBox) {
        GameObject* from = staff->object_ProductBubble;
        const float worldDistance =
            (object_SaleBox->worldPosition() - from->worldPosition()).length() / Physics2D::LAYOUT_UNITS_PER_WORLD_UNIT;
        // Example: 3 world units take 3 / 6 + 0.5 = 1 second.
        const float duration = worldDistance / FLIGHT_WORLD_UNITS_PER_SECOND + FLIGHT_BASE_SECONDS;
        flyDough(from, duration);
        // Two pieces fly one after the other with equal flight times, so the wait below ends as
        // the second lands. Any other count flies a single picture, while the full addCount is
        // still added.
        if (addCount == 2) {
            co_await waitSeconds(SECOND_DOUGH_DELAY);
            flyDough(from, duration);
        }
        co_await waitSeconds(duration);
    }

    // Its place was held since it left, so all of it lands.
    int64_t& dough = saleCountRef();
    // The reference is fetched after the last wait on purpose. The saved array may be lengthened
    // during a flight, which would leave a reference taken earlier dangling.
    dough += addCount;
    if (dough >= maxSaleBoxCount)
        setShown(object_Alert_SaleBox, true);
    refreshSaleProduct();
    // Wakes sale staff who were waiting for dough; if a trip is already running, the call returns
    // without effect.
    if (saleStaff)
        saleStaff->startPutIn();
}

void jProductTable::flyDough(GameObject* from, float duration)
{
    if (!saleProductPrefab || !object_SaleBox)
        return;
    GameObject* item = scene().instantiate(saleProductPrefab, {}, object_SaleBox);
    if (!item)
        return;
    // The item is created under the sale box, so it is moved in world coordinates to start at the
    // bubble.
    item->setWorldPosition(from->worldPosition());
    const SpritePtr dough = ProductionSprites::saleProduct(tableIndex);
    if (auto* mover = item->getComponent<jSlerpItem>()) {
        ProductionSprites::show(mover->image_item, dough);
        // The mover removes the item when it lands.
        mover->setSlerp(from, object_SaleBox, duration, FLIGHT_ARC_FACTOR);
        return;
    }
    if (GameObject* picture = item->find("image_item"))
        ProductionSprites::show(picture->getComponent<Image>(), dough);
    // Without a mover the picture stays where it started, and has to be removed here once the
    // flight time is over.
    scene().destroy(item, duration);
}

int32_t jProductTable::minusSaleProduct(int32_t minusCount)
{
    setShown(object_Alert_SaleBox, false);
    int64_t& dough = saleCountRef();
    // The same bounded take as for material. The sale staff use the returned amount as their load,
    // so a request for 6 with 4 on the pile makes them carry 4.
    const auto taken = static_cast<int32_t>(std::clamp<int64_t>(dough, 0, std::max(minusCount, 0)));
    dough -= taken;
    refreshSaleProduct();
    return taken;
}

// Can leave the stock above the box maximum; checkSupplyEnable then answers false until enough has
// been used.
void jProductTable::giveBackSupplyMaterial(int32_t count) { supplyCountRef() += count; }

void jProductTable::giveBackSaleProduct(int32_t count) { saleCountRef() += count; }

void jProductTable::refreshSuppliedMaterial()
{
    const int64_t material = supplyCount();
    // An empty stock hides the pile and clears the text instead of showing a zero.
    setShown(object_Supplies, material > 0);
    setText(text_SupplyCount, material > 0 ? Format::format("{0:N0}", material) : std::string());
}

void jProductTable::refreshSaleProduct()
{
    const int64_t dough = saleCount();
    setShown(object_Sales, dough > 0);
    setText(text_SaleCount, dough > 0 ? Format::format("{0:N0}", dough) : std::string());
}

void jProductTable::addRecycleItem(int32_t index, int32_t count, int32_t /*staffIndex*/)
{
    jDataManager::addRecycleItem(index, count);
}

int64_t jProductTable::supplyCount() const
{
    // Reading a table the saved array does not cover yet gives 0 and leaves the array as it is;
    // only the Ref versions lengthen it.
    return Numbered::valueOr(jDataManager::supplyItemsCount, tableIndex, int64_t{0});
}

int64_t jProductTable::saleCount() const
{
    return Numbered::valueOr(jDataManager::saleItemsCount, tableIndex, int64_t{0});
}

// Needs tableIndex to be set to 1 or more, as ensureCount adds no entry below that. Use the
// reference at once and do not keep it across a wait.
int64_t& jProductTable::supplyCountRef()
{
    ensureCount(jDataManager::supplyItemsCount, tableIndex);
    return jDataManager::supplyItemsCount[Numbered::position(tableIndex)];
}

int64_t& jProductTable::saleCountRef()
{
    ensureCount(jDataManager::saleItemsCount, tableIndex);
    return jDataManager::saleItemsCount[Numbered::position(tableIndex)];
}

int32_t jProductTable::lineLevel(int32_t line) const
{
    const std::vector<int32_t>* levels = Numbered::find(jDataManager::tableLevels, tableIndex);
    // A table or line without a saved level counts as level 1, which gives it the line's starting
    // value.
    return levels ? Numbered::valueOr(*levels, line, int32_t{1}) : 1;
}

int64_t jProductTable::upgradeCost(const TableData& data, int32_t line, int32_t level)
{
    const int64_t baseCosts[] = {data.upgradeCost_1, data.upgradeCost_2, data.upgradeCost_3, data.upgradeCost_4,
                                 data.upgradeCost_5, data.upgradeCost_6, data.upgradeCost_7, data.upgradeCost_8};
    if (line < 1 || line > static_cast<int32_t>(std::size(baseCosts)))
        return 0;
    const int64_t base = baseCosts[Numbered::position(line)];
    // Returning the base directly also keeps it exact, as large whole numbers lose digits when
    // they pass through a float.
    if (level <= 1)
        return base;
    // Example: base 100, factor 2, level 3 gives 3 ^ 2 * 100 = 900.
    const float cost = std::pow(static_cast<float>(level), data.upgradeFactor) * static_cast<float>(base);
    // Past what 64 bits hold the price stays at their limit, never wraps.
    constexpr auto LIMIT = static_cast<float>(std::numeric_limits<int64_t>::max());
    // As a float the 64-bit maximum rounds up to 2 ^ 63, so a cost that reaches it no longer fits,
    // and one below it converts without overflow.
    return cost >= LIMIT ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(cost);
}

float jProductTable::lineValue(int32_t line, int32_t level)
{
    const TableUpgradeData* data = Numbered::find(jDataManager::tableUpgradeData, line);
    // Level 1 gives the starting value, as the interval is counted level - 1 times: 10 with an
    // interval of 2 is 16 at level 4. A line without data gives 0.
    return data ? data->initValue + data->intervalValue * static_cast<float>(level - 1) : 0.0f;
}

// Uses the bonuses in force at the moment of the call, so a stored result goes stale when they
// change.
float jProductTable::scaledTime(float value) { return jIncomeBreakdown::current().productionTime(value); }
