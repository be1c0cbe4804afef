#include "data/jDataManager.h"

#include "core/Numbered.h"
#include "data/DataRequirements.h"

#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/Saturating.h"
#include "data/XmlParser.h"
#include "data/jDataChecker.h"
#include "data/jIncomeBreakdown.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Skills have no highest level, and their effects feed sums and products with the game's own small
// values (belt speeds, carried counts, minutes, percents). An effect is taken at most this far, which no
// player reaches, so that none of those overflows whatever level an edited save holds.
constexpr int32_t SKILL_EFFECT_LIMIT = 1'000'000;

// Value of a facility or skill at `level`: the level-1 value plus one step per further level.
int32_t upgradeValue(int32_t initValue, int32_t intervalValue, int32_t level)
{
    // With an initial value of 10 and a step of 5, level 1 gives 10 and level 3 gives 20. Level 0
    // would give 5, so refreshPropertyEffect handles unlearnt skills itself.
    return Saturating::add(initValue, Saturating::multiply(intervalValue, level - 1));
}

int32_t valueAt(const std::vector<int32_t>& values, std::size_t position)
{
    // A position past the end reads as 0, meaning no bonus or level 0, so callers need no length
    // test for short arrays.
    return position < values.size() ? values[position] : 0;
}

// A saved array shorter than the rows the features address gets entries at its end, in memory only.
template <class T>
void padTo(std::vector<T>& values, std::size_t length, T value)
{
    if (values.size() < length)
        values.resize(length, value);
}

// Levels from the save stay within their line, whatever an edited or damaged save holds:
// at least `lowest`, at most the row's maxLevel (rows beyond the data, or without a maximum, keep only the lower
// bound).
template <class Row>
void clampLevels(std::vector<int32_t>& levels, const std::vector<Row>& rows, int32_t lowest)
{
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // std::clamp needs lowest <= highest, so a maxLevel below `lowest` is ignored rather than
        // used. With lowest 1 and maxLevel 50, a saved 70 becomes 50 and -3 becomes 1.
        const bool bounded = i < rows.size() && rows[i].maxLevel >= lowest;
        const int32_t highest = bounded ? rows[i].maxLevel : std::numeric_limits<int32_t>::max();
        levels[i] = std::clamp(levels[i], lowest, highest);
    }
}

// Counts and amounts from the save are never negative.
template <class T>
void clampCounts(std::vector<T>& counts)
{
    for (T& count : counts)
        count = std::max(count, T{0});
}

} // namespace

// After a refusal the static tables keep what they held before, and loadError_ takes the first
// problem line; the others survive only as a count.
void jDataManager::checkData()
{
    jDataChecker::Result checked = jDataChecker::load(XmlParser::resourceRoot());
    checked_ = true;
    problemCount_ = checked.problems.size();
    if (!checked.problems.empty()) {
        loadError_ = checked.problems.front();
        return;
    }
    loadError_.clear();
    useTables(std::move(checked.tables));
}

// The tables are moved one by one, so a new table needs a line here and another in reset().
void jDataManager::useTables(DataTables tables)
{
    tableData = std::move(tables.tableData);
    tableUpgradeData = std::move(tables.tableUpgradeData);
    propertyData = std::move(tables.propertyData);
    fundData = std::move(tables.fundData);
    missionData_1 = std::move(tables.missionData_1);
    missionData_2 = std::move(tables.missionData_2);
    supplyItemsData = std::move(tables.supplyItemsData);
    saleItemsData = std::move(tables.saleItemsData);
    infraItemsData = std::move(tables.infraItemsData);
    interiorItemsData_Tile = std::move(tables.interiorItemsData_Tile);
    interiorItemsData_Table = std::move(tables.interiorItemsData_Table);
    petItemsData = std::move(tables.petItemsData);
    supplyFactoriesData = std::move(tables.supplyFactoriesData);
    recycleExchangeData = std::move(tables.recycleExchangeData);
}

Sequence jDataManager::loadData()
{
    // Stays false through the frames waited below, so isLoaded() does not report a half-read
    // state.
    loaded_ = false;
    // The start-up checks the data before it builds the scene; a run that did not is checked here.
    if (!checked_)
        checkData();
    if (dataRefused()) {
        // Nothing of the save is read or written with tables the game cannot use.
        const std::string more = problemCount_ > 1
            ? " (" + std::to_string(problemCount_ - 1) + " more problems; doughfactory --check-data lists them all)"
            : "";
        Log::error("jDataManager: cannot start with the data table " + loadError_ + more);
        co_return;
    }
    co_await waitEndOfFrame();
    readGoldAndTableLevels();
    co_await waitEndOfFrame();
    readSavedState();
    loaded_ = true;
}

void jDataManager::readGoldAndTableLevels()
{
    jUserData* user = jUserData::instance();
    if (!user)
        return;
    jWallet::loadGold();
    jWallet::storeLoaded();
    // A saved count beyond the tables in the data would address rows that are not there.
    tableCount = std::clamp(user->getTableCount(), 1, static_cast<int32_t>(tableData.size()));
    tableLevels.clear();
    for (std::size_t table = 1; table <= tableData.size(); ++table) {
        std::vector<int32_t> levels = user->getTableLevels(static_cast<int32_t>(table));
        padTo(levels, static_cast<std::size_t>(TABLE_UPGRADE_LINES), int32_t{1});
        clampLevels(levels, tableUpgradeData, 1);
        tableLevels.push_back(std::move(levels));
    }
}

void jDataManager::readSavedState()
{
    jUserData* user = jUserData::instance();
    if (!user)
        return;
    supplyItemsState = user->getSupplyItemsState();
    saleItemsLevel = user->getSaleItemsLevel();
    clampLevels(saleItemsLevel, saleItemsData, 0);
    saleItemsPrice.assign(saleItemsLevel.size(), 0);
    infraItemsLevel = user->getInfraItemsLevel();
    padTo(infraItemsLevel, infraItemsData.size(), int32_t{1});
    clampLevels(infraItemsLevel, infraItemsData, 1);
    infraItemsEffect.assign(infraItemsLevel.size(), 0);
    interiorItemStats_Tile = user->getInteriorState_Tile();
    padTo(interiorItemStats_Tile, static_cast<std::size_t>(jUserDefine::INTERIOR_TILE_COUNT), false);
    interiorItemStats_Table = user->getInteriorState_Table();
    padTo(interiorItemStats_Table, static_cast<std::size_t>(jUserDefine::INTERIOR_TABLE_COUNT), false);
    propertyItemsLevel = user->getPropertyLevels();
    padTo(propertyItemsLevel, propertyData.size(), int32_t{0});
    // Skills have no highest level: only a level below 0 is out of their line.
    clampCounts(propertyItemsLevel);
    propertyItemsEffect.assign(propertyItemsLevel.size(), 0);
    supplyItemsCount = user->getSupplyItemCount();
    clampCounts(supplyItemsCount);
    saleItemsCount = user->getSaleItemCount();
    clampCounts(saleItemsCount);
    recycleItemCounts = user->getRecycleItemsCount();
    padTo(recycleItemCounts, static_cast<std::size_t>(RECYCLE_KINDS), int32_t{0});
    clampCounts(recycleItemCounts);
    isStoryOpened = user->getStoryOpenStats();
    factoryLevels = user->getSupplyFactoryLevels();
    padTo(factoryLevels, supplyItemsData.size(), int32_t{0});
    clampLevels(factoryLevels, supplyFactoriesData, 0);
    secondmentStats = user->getSupplyFactorySecondmentStats();

    supplyItemCount = static_cast<int32_t>(std::count(supplyItemsState.begin(), supplyItemsState.end(), true));
    // The prices use both kinds of effect, so they come last.
    refreshPropertyEffect();
    refreshInfraEffect();
    refreshSaleItemsPrice();
}

void jDataManager::refreshPropertyEffect()
{
    propertyItemsEffect.resize(propertyItemsLevel.size(), 0);
    for (std::size_t i = 0; i < propertyItemsLevel.size(); ++i) {
        const int32_t level = propertyItemsLevel[i];
        // A skill not learnt yet, or saved beyond the skills in the data, has no effect.
        propertyItemsEffect[i] = level > 0 && i < propertyData.size()
            ? std::min(upgradeValue(propertyData[i].initValue, propertyData[i].intervalValue, level), SKILL_EFFECT_LIMIT)
            : 0;
    }
    const std::vector<int32_t>& effect = propertyItemsEffect;
    jUserDefine::ADD_MISSION_REWARD = valueAt(effect, 1);
    jUserDefine::ADD_FUND_REWARD = valueAt(effect, 2);
    jUserDefine::ADD_RECYCLE_RATIO = valueAt(effect, 3);
    jUserDefine::BOOSTER_DURATION = valueAt(effect, 4) + 5;
    jUserDefine::CLICK_EARNING_EXP = valueAt(effect, 5) + 2;
    jUserDefine::ADD_CONVEYOR_SPEED_SUPPLY = valueAt(effect, 6);
    jUserDefine::ADD_CONVEYOR_SPEED_SALE = valueAt(effect, 7);
    jUserDefine::ADD_SUPPLY_COUNT = valueAt(effect, 8);
}

// Level 0 gets no special case as it does for skills, because loading clamps facility levels to at
// least 1. Position 3 feeds the sale prices, which are not refreshed here.
void jDataManager::refreshInfraEffect()
{
    infraItemsEffect.resize(infraItemsLevel.size(), 0);
    for (std::size_t i = 0; i < infraItemsLevel.size(); ++i) {
        infraItemsEffect[i] = i < infraItemsData.size()
            ? upgradeValue(infraItemsData[i].initValue, infraItemsData[i].intervalValue, infraItemsLevel[i])
            : 0;
    }
}

int64_t jDataManager::salePrice(std::size_t position, const jIncomeBreakdown& parts)
{
    const int32_t level = valueAt(saleItemsLevel, position);
    if (level <= 0 || position >= saleItemsData.size())
        return 0;
    // Single precision throughout, as the prices have always been computed.
    const float levelFactor = std::pow(static_cast<float>(level), jUserDefine::SALE_ITEM_PRICE_FACTOR);
    return parts.price(Saturating::truncatedToInt64(static_cast<float>(saleItemsData[position].initPrice) * levelFactor));
}

void jDataManager::refreshSaleItemsPrice()
{
    saleItemsPrice.resize(saleItemsLevel.size(), 0);
    const jIncomeBreakdown parts = jIncomeBreakdown::current();
    for (std::size_t i = 0; i < saleItemsPrice.size(); ++i)
        saleItemsPrice[i] = salePrice(i, parts);
}

void jDataManager::refreshSaleItemPrice(int32_t index)
{
    if (int64_t* price = Numbered::find(saleItemsPrice, index))
        *price = salePrice(Numbered::position(index), jIncomeBreakdown::current());
}

// An unknown kind is logged and changes nothing. Otherwise the count in memory changes first, then
// the whole array goes to jUserData, and the event comes last so that its listeners find the new
// count.
void jDataManager::addRecycleItem(int32_t index, int32_t addCount)
{
    int32_t* count = Numbered::find(recycleItemCounts, index);
    if (!count) {
        Log::warning("jDataManager: no recycle item kind " + std::to_string(index));
        return;
    }
    *count = Saturating::add(*count, addCount);
    if (jUserData* user = jUserData::instance())
        user->setRecycleItemsCount(recycleItemCounts);
    // The recycling popup redraws and the story of the full stock is asked for from above.
    jGameEvents::recycleItemAdded.raise(index);
}

void jDataManager::addUserGold(int64_t addGold, bool addEarningCount)
{
    jWallet::earnGold(jWallet::GoldSource::Type_Dough, addGold, addEarningCount);
}

void jDataManager::saveGold() { jWallet::saveGold(); }
void jDataManager::addUserExp(int32_t addExp, bool forcedSave) { jWallet::earnExp(addExp, forcedSave); }

void jDataManager::saveExp() { jWallet::saveExp(); }

void jDataManager::saveSupplyAndSaleCount()
{
    // Counts never read are never written: empty arrays would wipe the saved ones.
    if (supplyItemsCount.empty() && saleItemsCount.empty())
        return;
    jUserData* user = jUserData::instance();
    if (!user)
        return;
    user->setSupplyItemCount(supplyItemsCount);
    user->setSaleItemCount(saleItemsCount);
}

void jDataManager::reset()
{
    tableData.clear();
    tableUpgradeData.clear();
    propertyData.clear();
    fundData.clear();
    missionData_1.clear();
    missionData_2.clear();
    supplyItemsData.clear();
    saleItemsData.clear();
    infraItemsData.clear();
    interiorItemsData_Tile.clear();
    interiorItemsData_Table.clear();
    petItemsData.clear();
    supplyFactoriesData.clear();
    recycleExchangeData.clear();

    supplyItemCount = 0;
    tableCount = 0;
    tableLevels.clear();
    supplyItemsState.clear();
    saleItemsLevel.clear();
    saleItemsPrice.clear();
    infraItemsLevel.clear();
    infraItemsEffect.clear();
    interiorItemStats_Tile.clear();
    interiorItemStats_Table.clear();
    propertyItemsLevel.clear();
    propertyItemsEffect.clear();
    supplyItemsCount.clear();
    saleItemsCount.clear();
    recycleItemCounts.clear();
    isStoryOpened.clear();
    factoryLevels.clear();
    secondmentStats.clear();

    jWallet::reset();

    loaded_ = false;
    // Makes the next loadData run checkData, which refills the tables cleared above.
    checked_ = false;
    problemCount_ = 0;
    loadError_.clear();
}
