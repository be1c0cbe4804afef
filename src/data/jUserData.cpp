#include "data/jUserData.h"

#include "core/jGameManager.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "ui/jSoundManager.h"
#include "ui/jUIManager.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

std::string indexedKey(std::string_view base, int32_t number) { return std::string(base) + "_" + std::to_string(number); }

// The stored value when it is there and of type T.
template <class T>
std::optional<T> loadValue(std::string_view key)
{
    ISaveStore* store = Services::saveStore();
    if (!store)
        return std::nullopt;
    std::optional<SaveValue> value = store->load(key);
    if (!value)
        return std::nullopt;
    if (T* typed = std::get_if<T>(&*value))
        return std::move(*typed);
    return std::nullopt;
}

template <class T>
void saveValue(std::string_view key, T value)
{
    // A failed write is logged by the store; the game carries on with its in-memory state.
    if (ISaveStore* store = Services::saveStore())
        store->save(key, SaveValue(std::move(value)));
}

template <class T>
T loadOr(std::string_view key, T fallback)
{
    std::optional<T> value = loadValue<T>(key);
    return value ? std::move(*value) : std::move(fallback);
}

// The stored value, or `fallback`, which is then stored so the key exists from now on.
template <class T>
T loadOrWrite(std::string_view key, T fallback)
{
    if (std::optional<T> value = loadValue<T>(key))
        return std::move(*value);
    saveValue(key, fallback);
    return fallback;
}

// As loadOrWrite, and a stored array shorter than `fallback` gets new entries (false or 0) at its end.
// The store keeps the short array until the caller saves.
template <class T>
std::vector<T> loadOrWriteLengthened(std::string_view key, std::vector<T> fallback)
{
    std::vector<T> values = loadOrWrite(key, fallback);
    if (values.size() < fallback.size())
        values.resize(fallback.size(), T{});
    return values;
}

std::vector<bool> firstOwned(std::size_t length)
{
    std::vector<bool> stats(length, false);
    if (!stats.empty())
        stats[0] = true;
    return stats;
}

// The HUD, when the scene has one. Looked up without creating a central component on demand.
jUIManager* hud()
{
    Scene* scene = Scene::current();
    jGameManager* game = scene ? scene->findComponent<jGameManager>() : nullptr;
    return game ? game->uiManager : nullptr;
}

std::size_t tableRows() { return jDataManager::tableData.size(); }
std::size_t supplyItemRows() { return jDataManager::supplyItemsData.size(); }

} // namespace

int jUserData::Event::subscribe(Handler handler)
{
    const int id = nextId_++;
    subscribers_.emplace_back(id, std::move(handler));
    return id;
}

void jUserData::Event::unsubscribe(int id)
{
    std::erase_if(subscribers_, [id](const auto& subscriber) { return subscriber.first == id; });
}

void jUserData::Event::raise(int32_t value)
{
    std::vector<int> ids;
    ids.reserve(subscribers_.size());
    for (const auto& subscriber : subscribers_)
        ids.push_back(subscriber.first);
    for (int id : ids) {
        auto found = std::find_if(subscribers_.begin(), subscribers_.end(),
                                  [id](const auto& subscriber) { return subscriber.first == id; });
        if (found == subscribers_.end())
            continue;
        // A copy, so a subscriber that unsubscribes itself is not destroyed while it runs.
        Handler handler = found->second;
        if (handler)
            handler(value);
    }
}

DateTime jUserData::now()
{
    Scene* scene = Scene::current();
    return scene ? scene->clock().now() : DateTime{};
}

void jUserData::setReviewRewared() { saveValue(USER_DATA_REVIEW, true); }
bool jUserData::getReviewRewared() { return loadOr(USER_DATA_REVIEW, false); }

void jUserData::setTutorialComplete(int32_t tutorialIndex)
{
    saveValue(indexedKey(USER_DATA_TUTORIAL, tutorialIndex), true);
}
bool jUserData::getTutorialComplete(int32_t tutorialIndex)
{
    return loadOr(indexedKey(USER_DATA_TUTORIAL, tutorialIndex), false);
}

void jUserData::setBGM(bool bgm) { saveValue(USER_DATA_BGM, bgm); }
bool jUserData::getBGM() { return loadOr(USER_DATA_BGM, true); }
void jUserData::setSFX(bool sfx) { saveValue(USER_DATA_SFX, sfx); }
bool jUserData::getSFX() { return loadOr(USER_DATA_SFX, true); }
void jUserData::setPush(bool push) { saveValue(USER_DATA_PUSH, push); }
bool jUserData::getPush() { return loadOr(USER_DATA_PUSH, true); }

void jUserData::setGold(int64_t gold, bool useSound, bool useRefresh)
{
    saveValue(USER_DATA_GOLD, gold);
    if (useSound)
        jSoundManager::playSFX("gold");
    if (useRefresh) {
        if (jUIManager* ui = hud())
            ui->refreshGold(gold);
    }
}

int64_t jUserData::getGold()
{
    if (std::optional<int64_t> gold = loadValue<int64_t>(USER_DATA_GOLD))
        return *gold;
    setGold(START_GOLD, false, false);
    return START_GOLD;
}

void jUserData::addGold(int64_t amount, bool useSound, bool useRefresh) { addToGold(amount, useSound, useRefresh); }
void jUserData::minusGold(int64_t amount, bool useSound, bool useRefresh) { addToGold(-amount, useSound, useRefresh); }

void jUserData::addToGold(int64_t change, bool useSound, bool useRefresh)
{
    int64_t total = getGold() + change;
    // Sales not yet saved go into the store with this change.
    if (jDataManager::earningGold > 0) {
        total += jDataManager::earningGold;
        jDataManager::earningGold = 0;
        jDataManager::earningCount = 0;
    }
    jDataManager::currentGold = total;
    setGold(total, useSound, useRefresh);
}

void jUserData::setGem(int32_t gem, bool useSound, bool useRefresh)
{
    saveValue(USER_DATA_GEM, gem);
    if (useSound)
        jSoundManager::playSFX("gem");
    if (useRefresh) {
        if (jUIManager* ui = hud())
            ui->refreshGem();
    }
}

int32_t jUserData::getGem()
{
    if (std::optional<int32_t> gem = loadValue<int32_t>(USER_DATA_GEM))
        return *gem;
    setGem(0, false, false);
    return 0;
}

void jUserData::addGem(int32_t amount, bool useSound, bool useRefresh) { setGem(getGem() + amount, useSound, useRefresh); }
void jUserData::minusGem(int32_t amount, bool useSound, bool useRefresh) { setGem(getGem() - amount, useSound, useRefresh); }

void jUserData::setUserLevel(int32_t level)
{
    saveValue(USER_DATA_LEVEL, level);
    if (jUIManager* ui = hud())
        ui->refreshLevel();
}

int32_t jUserData::getUserLevel() { return loadOr(USER_DATA_LEVEL, int32_t{1}); }

int32_t jUserData::addUserLevel()
{
    const int32_t level = getUserLevel() + 1;
    setUserLevel(level);
    action_LevelUp.raise(level);
    return level;
}

void jUserData::setUserExp(int32_t exp) { saveValue(USER_DATA_EXP, exp); }
int32_t jUserData::getUserExp() { return loadOr(USER_DATA_EXP, int32_t{0}); }

bool jUserData::addUserExp(int32_t addExp)
{
    const int32_t total = getUserExp() + addExp;
    // Until the HUD has filled the mirror it reads 0, which would level up on any experience.
    if (jUserDefine::USER_EXP_MAX <= 0)
        jUserDefine::USER_EXP_MAX = getUserMaxExp();
    const int32_t max = jUserDefine::USER_EXP_MAX;
    if (total < max) {
        setUserExp(total);
        jUserDefine::USER_EXP_CURRENT = total;
        if (jUIManager* ui = hud())
            ui->refreshUserExp();
        return false;
    }
    // The level-up subscribers run now, while the mirror still holds the old maximum.
    const int32_t newLevel = addUserLevel();
    setUserMaxExp(max + newLevel + maxExpStep(newLevel));
    setUserExp(total - max);
    setPropertyPoint(getPropertyPoint() + 1);
    jUserDefine::USER_EXP_CURRENT = total - max;
    if (jUIManager* ui = hud())
        ui->refreshUserExp();
    return true;
}

int32_t jUserData::maxExpStep(int32_t level)
{
    if (level < 20)
        return 20;
    if (level < 40)
        return 50;
    if (level < 60)
        return 100;
    if (level < 80)
        return 250;
    return 1000;
}

void jUserData::setUserMaxExp(int32_t maxExp)
{
    saveValue(USER_DATA_MAXEXP, maxExp);
    jUserDefine::USER_EXP_MAX = maxExp;
}

int32_t jUserData::getUserMaxExp()
{
    if (std::optional<int32_t> maxExp = loadValue<int32_t>(USER_DATA_MAXEXP))
        return *maxExp;
    setUserMaxExp(jUserDefine::USER_EXP_INIT_VALUE);
    return jUserDefine::USER_EXP_INIT_VALUE;
}

void jUserData::setSupplyItemsState(const std::vector<bool>& stats) { saveValue(SUPPLY_ITEM_STATE, stats); }
std::vector<bool> jUserData::getSupplyItemsState()
{
    return loadOrWriteLengthened(SUPPLY_ITEM_STATE, firstOwned(supplyItemRows()));
}

void jUserData::setSaleItemsLevel(const std::vector<int32_t>& levels) { saveValue(SALE_ITEM_LEVEL, levels); }
std::vector<int32_t> jUserData::getSaleItemsLevel()
{
    std::vector<int32_t> levels(jDataManager::saleItemsData.size(), 0);
    if (!levels.empty())
        levels[0] = 1;
    return loadOrWriteLengthened(SALE_ITEM_LEVEL, std::move(levels));
}

void jUserData::setInfraItemsLevel(const std::vector<int32_t>& levels) { saveValue(INFRA_ITEM_LEVEL, levels); }
std::vector<int32_t> jUserData::getInfraItemsLevel()
{
    return loadOrWrite(INFRA_ITEM_LEVEL, std::vector<int32_t>(jDataManager::infraItemsData.size(), 1));
}

void jUserData::setTableCount(int32_t count) { saveValue(TABLE_COUNT, count); }
int32_t jUserData::getTableCount() { return loadOr(TABLE_COUNT, int32_t{1}); }
int32_t jUserData::addTableCount()
{
    const int32_t count = getTableCount() + 1;
    setTableCount(count);
    return count;
}

void jUserData::setTableLevels(int32_t tableIndex, const std::vector<int32_t>& levels)
{
    saveValue(indexedKey(TABLE_LEVELS, tableIndex), levels);
}
std::vector<int32_t> jUserData::getTableLevels(int32_t tableIndex)
{
    return loadOrWrite(indexedKey(TABLE_LEVELS, tableIndex),
                       std::vector<int32_t>(jDataManager::TABLE_UPGRADE_LINES, 1));
}

void jUserData::setSupplyItemCount(const std::vector<int64_t>& counts) { saveValue(SUPPLY_ITEM_COUNT, counts); }
std::vector<int64_t> jUserData::getSupplyItemCount()
{
    return loadOrWriteLengthened(SUPPLY_ITEM_COUNT, std::vector<int64_t>(tableRows(), 0));
}

void jUserData::setSaleItemCount(const std::vector<int64_t>& counts) { saveValue(SALE_ITEM_COUNT, counts); }
std::vector<int64_t> jUserData::getSaleItemCount()
{
    return loadOrWriteLengthened(SALE_ITEM_COUNT, std::vector<int64_t>(tableRows(), 0));
}

void jUserData::setRecycleItemsCount(const std::vector<int32_t>& counts) { saveValue(RECYCLE_ITEM_COUNT, counts); }
std::vector<int32_t> jUserData::getRecycleItemsCount()
{
    return loadOrWrite(RECYCLE_ITEM_COUNT, std::vector<int32_t>(jDataManager::RECYCLE_KINDS, 0));
}

void jUserData::setBoostTime(float addSeconds) { saveValue(BOOST_TIME, now().addSeconds(addSeconds)); }
DateTime jUserData::getBoostTime() { return loadOr(BOOST_TIME, now()); }
void jUserData::setBuffTime_Supply(float addSeconds) { saveValue(BUFF_TIME_SUPPLY, now().addSeconds(addSeconds)); }
DateTime jUserData::getBuffTime_Supply() { return loadOr(BUFF_TIME_SUPPLY, now()); }
void jUserData::setBuffTime_Product(float addSeconds) { saveValue(BUFF_TIME_PRODUCT, now().addSeconds(addSeconds)); }
DateTime jUserData::getBuffTime_Product() { return loadOr(BUFF_TIME_PRODUCT, now()); }
void jUserData::setBuffTime_Sale(float addSeconds) { saveValue(BUFF_TIME_SALE, now().addSeconds(addSeconds)); }
DateTime jUserData::getBuffTime_Sale() { return loadOr(BUFF_TIME_SALE, now()); }

void jUserData::setFundStats(const std::vector<bool>& stats) { saveValue(FUND_STATS, stats); }
std::vector<bool> jUserData::getFundStats()
{
    return loadOr(FUND_STATS, std::vector<bool>(jDataManager::fundData.size(), false));
}

void jUserData::setFundValue(int32_t fundIndex, int64_t value) { saveValue(indexedKey(FUND_VALUE, fundIndex), value); }
int64_t jUserData::getFundValue(int32_t fundIndex) { return loadOr(indexedKey(FUND_VALUE, fundIndex), int64_t{0}); }
void jUserData::setFundTime(int32_t fundIndex, DateTime fundTime) { saveValue(indexedKey(FUND_TIME, fundIndex), fundTime); }
DateTime jUserData::getFundTime(int32_t fundIndex) { return loadOr(indexedKey(FUND_TIME, fundIndex), now()); }

void jUserData::setFundCount(const std::vector<int32_t>& counts) { saveValue(TOTAL_ACCRUED_FUND_COUNT, counts); }
std::vector<int32_t> jUserData::getFundCount()
{
    return loadOr(TOTAL_ACCRUED_FUND_COUNT, std::vector<int32_t>(jDataManager::fundData.size(), 0));
}

std::vector<int32_t> jUserData::addFundCount(int32_t fundIndex)
{
    std::vector<int32_t> counts = getFundCount();
    if (fundIndex < 1)
        return counts;
    // A count array saved before a fund was added to the data grows to reach it.
    if (counts.size() < static_cast<std::size_t>(fundIndex))
        counts.resize(static_cast<std::size_t>(fundIndex), 0);
    counts[static_cast<std::size_t>(fundIndex - 1)] += 1;
    setFundCount(counts);
    return counts;
}

void jUserData::setMissionState(int32_t missionType, int32_t state)
{
    saveValue(indexedKey(MISSION_DATA_STATE, missionType), state);
}
int32_t jUserData::getMissionState(int32_t missionType)
{
    return loadOr(indexedKey(MISSION_DATA_STATE, missionType), int32_t{0});
}
void jUserData::setMissionIndex(int32_t missionType, int32_t index)
{
    saveValue(indexedKey(MISSION_DATA_INDEX, missionType), index);
}
int32_t jUserData::getMissionIndex(int32_t missionType)
{
    return loadOr(indexedKey(MISSION_DATA_INDEX, missionType), int32_t{0});
}
void jUserData::setMissionRequest(int32_t missionType, int32_t request)
{
    saveValue(indexedKey(MISSION_DATA_REQUEST, missionType), request);
}
int32_t jUserData::getMissionRequest(int32_t missionType)
{
    return loadOr(indexedKey(MISSION_DATA_REQUEST, missionType), int32_t{0});
}
void jUserData::setMissionProgress(int32_t missionType, int32_t progress)
{
    saveValue(indexedKey(MISSION_DATA_PROGRESS, missionType), progress);
}
int32_t jUserData::getMissionProgress(int32_t missionType)
{
    return loadOr(indexedKey(MISSION_DATA_PROGRESS, missionType), int32_t{0});
}
int32_t jUserData::addMissionProgress(int32_t missionType, int32_t add)
{
    const int32_t progress = getMissionProgress(missionType) + add;
    setMissionProgress(missionType, progress);
    return progress;
}
int32_t jUserData::minusMissionProgress(int32_t missionType, int32_t minus)
{
    const int32_t progress = getMissionProgress(missionType) - minus;
    setMissionProgress(missionType, progress);
    return progress;
}
void jUserData::setMissionRewardType(int32_t missionType, int32_t type)
{
    saveValue(indexedKey(MISSION_DATA_REWARD_TYPE, missionType), type);
}
int32_t jUserData::getMissionRewardType(int32_t missionType)
{
    return loadOr(indexedKey(MISSION_DATA_REWARD_TYPE, missionType), int32_t{2});
}
void jUserData::setMissionReward(int32_t missionType, int64_t reward)
{
    saveValue(indexedKey(MISSION_DATA_REWARD, missionType), reward);
}
int64_t jUserData::getMissionReward(int32_t missionType)
{
    return loadOr(indexedKey(MISSION_DATA_REWARD, missionType), int64_t{0});
}
void jUserData::setMissionExtraIndex(int32_t missionType, int32_t extra)
{
    saveValue(indexedKey(MISSION_DATA_EXTRA, missionType), extra);
}
int32_t jUserData::getMissionExtraIndex(int32_t missionType)
{
    return loadOr(indexedKey(MISSION_DATA_EXTRA, missionType), int32_t{0});
}

void jUserData::setPropertyPoint(int32_t point)
{
    saveValue(PROPERTY_POINT, point);
    action_Property.raise(point);
}
int32_t jUserData::getPropertyPoint() { return loadOr(PROPERTY_POINT, int32_t{0}); }
int32_t jUserData::addPropertyPoint(int32_t add)
{
    const int32_t point = getPropertyPoint() + add;
    setPropertyPoint(point);
    return point;
}
int32_t jUserData::minusPropertyPoint(int32_t minus)
{
    const int32_t point = getPropertyPoint() - minus;
    setPropertyPoint(point);
    return point;
}

void jUserData::setPropertyLevels(const std::vector<int32_t>& levels) { saveValue(PROPERTY_LEVELS, levels); }
std::vector<int32_t> jUserData::getPropertyLevels()
{
    return loadOrWrite(PROPERTY_LEVELS, std::vector<int32_t>(jDataManager::propertyData.size(), 0));
}
void jUserData::setPropertyUpgradeIndex(int32_t index) { saveValue(PROPERTY_INDEX, index); }
int32_t jUserData::getPropertyUpgradeIndex() { return loadOr(PROPERTY_INDEX, int32_t{0}); }
void jUserData::setPropertyTime(DateTime completeTime) { saveValue(PROPERTY_TIME, completeTime); }
DateTime jUserData::getPropertyTime() { return loadOr(PROPERTY_TIME, now()); }

void jUserData::setStoryOpenStats(const std::vector<bool>& stats) { saveValue(STORY_OPEN_STATS, stats); }
std::vector<bool> jUserData::getStoryOpenStats()
{
    return loadOrWriteLengthened(STORY_OPEN_STATS, std::vector<bool>(jDataManager::STORY_COUNT, false));
}

void jUserData::setInteriorState_Tile(const std::vector<bool>& stats) { saveValue(INTERIOR_TILE_STATS, stats); }
std::vector<bool> jUserData::getInteriorState_Tile()
{
    return loadOrWrite(INTERIOR_TILE_STATS, firstOwned(jUserDefine::INTERIOR_TILE_COUNT));
}
void jUserData::setInteriorState_Table(const std::vector<bool>& stats) { saveValue(INTERIOR_TABLE_STATS, stats); }
std::vector<bool> jUserData::getInteriorState_Table()
{
    return loadOrWrite(INTERIOR_TABLE_STATS, firstOwned(jUserDefine::INTERIOR_TABLE_COUNT));
}
void jUserData::setInteriorTileIndex(int32_t index) { saveValue(INTERIOR_TILE_INDEX, index); }
int32_t jUserData::getInteriorTileIndex() { return loadOr(INTERIOR_TILE_INDEX, int32_t{1}); }
void jUserData::setInteriorTableIndex(int32_t index) { saveValue(INTERIOR_TABLE_INDEX, index); }
int32_t jUserData::getInteriorTableIndex() { return loadOr(INTERIOR_TABLE_INDEX, int32_t{1}); }

void jUserData::setPetPurchaseStats(const std::vector<bool>& stats) { saveValue(PET_STATS, stats); }
std::vector<bool> jUserData::getPetPurchaseStats()
{
    return loadOrWrite(PET_STATS, std::vector<bool>(PET_COUNT, false));
}
void jUserData::setPetPackagePurchased() { saveValue(PET_PACKAGE_PURCHASED, true); }
bool jUserData::getPetPackagePurchased() { return loadOr(PET_PACKAGE_PURCHASED, false); }

void jUserData::setSupplyFactoryLevels(const std::vector<int32_t>& levels) { saveValue(SUPPLY_FACTORY_LEVEL, levels); }
std::vector<int32_t> jUserData::getSupplyFactoryLevels()
{
    return loadOrWrite(SUPPLY_FACTORY_LEVEL, std::vector<int32_t>(supplyItemRows(), 0));
}
void jUserData::setSupplyFactoryTime(DateTime completeTime) { saveValue(SUPPLY_FACTORY_TIME, completeTime); }
DateTime jUserData::getSupplyFactoryTime() { return loadOr(SUPPLY_FACTORY_TIME, now()); }
void jUserData::setSupplyFactorySecondmentStats(const std::vector<bool>& stats)
{
    saveValue(SUPPLY_FACTORY_SECONDMENT_STATS, stats);
}
std::vector<bool> jUserData::getSupplyFactorySecondmentStats()
{
    return loadOrWriteLengthened(SUPPLY_FACTORY_SECONDMENT_STATS, std::vector<bool>(tableRows(), false));
}
