/*
 * Maps player values to save keys with defaults and reads or writes them through SaveAccess,
 * keeping no copy here. Gold, gems, experience, level and property points go to jWallet instead,
 * which holds gold in memory and raises change events. Array fallbacks take their length from
 * jDataManager or jUserDefine at the moment of the call, so a getter that runs while its table is
 * empty falls back to an empty array. To change one entry, a caller fetches the array, edits it
 * and hands the whole of it back to the setter. Boost and buff ends are stored as absolute times
 * taken from the current scene's clock.
 */
#include "data/jUserData.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/Saturating.h"
#include "data/SaveAccess.h"
#include "data/jDataManager.h"
#include "data/jWallet.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/Services.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Base "TABLE_LEVELS" and number 3 give "TABLE_LEVELS_3". The number is not range-checked, so a
// 0-based caller would read and write different keys than a 1-based one.
std::string indexedKey(std::string_view base, int32_t number)
{
    return std::string(base) + "_" + std::to_string(number);
}

// As loadOrWrite, and a stored array shorter than `fallback` gets new entries (false or 0) at its end.
// The store keeps the short array until the caller saves.
template <class T>
std::vector<T> loadOrWriteLengthened(std::string_view key, std::vector<T> fallback)
{
    std::vector<T> values = SaveAccess::loadOrWrite(key, fallback);
    // Only growth happens here: an array stored longer than the fallback comes back at its full
    // length. New entries take T{}, not the fallback's value at that place, so a stored {true,
    // true} with a fallback of four becomes {true, true, false, false}.
    if (values.size() < fallback.size())
        values.resize(fallback.size(), T{});
    return values;
}

// Ownership flags for a fresh save: length 3 gives {true, false, false}, so the player starts with
// the first entry.
std::vector<bool> firstOwned(std::size_t length)
{
    std::vector<bool> stats(length, false);
    // A length of 0 must skip this write, since an empty vector has no element 0.
    if (!stats.empty())
        stats[0] = true;
    return stats;
}

// Counted anew on each call, so the fallback lengths follow the table data as it stands then.
std::size_t tableRows() { return jDataManager::tableData.size(); }
std::size_t supplyItemRows() { return jDataManager::supplyItemsData.size(); }

} // namespace

DateTime jUserData::now()
{
    Scene* scene = Scene::current();
    // With no current scene this is a default DateTime, and the getters below that fall back to
    // now() then return that as well.
    return scene ? scene->clock().now() : DateTime{};
}

// One-way: the setter can only store true, and an absent key reads as false.
void jUserData::setReviewRewared() { SaveAccess::save(USER_DATA_REVIEW, true); }
bool jUserData::getReviewRewared() { return SaveAccess::loadOr(USER_DATA_REVIEW, false); }

// Each tutorial has its own key, so finishing one leaves the others' saved flags alone.
void jUserData::setTutorialComplete(int32_t tutorialIndex)
{
    SaveAccess::save(indexedKey(USER_DATA_TUTORIAL, tutorialIndex), true);
}
bool jUserData::getTutorialComplete(int32_t tutorialIndex)
{
    return SaveAccess::loadOr(indexedKey(USER_DATA_TUTORIAL, tutorialIndex), false);
}
void jUserData::setTutorialsAsked(const std::vector<int32_t>& tutorials)
{
    SaveAccess::save(TUTORIAL_ASKED, tutorials);
}
std::vector<int32_t> jUserData::getTutorialsAsked()
{
    return SaveAccess::loadOr(TUTORIAL_ASKED, std::vector<int32_t>{});
}

void jUserData::setBGM(bool bgm) { SaveAccess::save(USER_DATA_BGM, bgm); }
// Sound, effects and push all read as on until the player has saved a choice.
bool jUserData::getBGM() { return SaveAccess::loadOr(USER_DATA_BGM, true); }
void jUserData::setSFX(bool sfx) { SaveAccess::save(USER_DATA_SFX, sfx); }
bool jUserData::getSFX() { return SaveAccess::loadOr(USER_DATA_SFX, true); }
void jUserData::setPush(bool push) { SaveAccess::save(USER_DATA_PUSH, push); }
bool jUserData::getPush() { return SaveAccess::loadOr(USER_DATA_PUSH, true); }
void jUserData::setFrameRate(int32_t framesPerSecond)
{
    SaveAccess::save(USER_DATA_FRAME_RATE, validFrameRate(framesPerSecond));
}
// Checked on reading as well as on writing, so a number put into the save by other means, such as
// 45, still comes out as 60.
int32_t jUserData::getFrameRate() { return validFrameRate(SaveAccess::loadOr(USER_DATA_FRAME_RATE, int32_t{60})); }
int32_t jUserData::validFrameRate(int32_t framesPerSecond) { return framesPerSecond == 30 ? 30 : 60; }
// Kept as a number, as the save keeps its settings: 1 Korean, 2 English, nothing before a choice.
void jUserData::setLanguage(const std::string& language)
{
    // Anything but "en", the empty string included, is stored as 1 and reads back as "ko", so this
    // setter cannot return to the state before a choice.
    SaveAccess::save(USER_DATA_LANGUAGE, int32_t{language == "en" ? 2 : 1});
}
std::string jUserData::getLanguage() { return savedLanguage(); }
std::string jUserData::savedLanguage()
{
    // An absent key reads as 0 and lands in the default case with any unlisted number, giving the
    // empty string that means no choice yet.
    switch (SaveAccess::loadOr(USER_DATA_LANGUAGE, int32_t{0})) {
    case 1:
        return "ko";
    case 2:
        return "en";
    default:
        return {};
    }
}

// Replaces the saved gold but leaves unsaved earnings pending: with 20 pending, setting 500 makes
// getGold return 500, and the next addGold of 0 brings it to 520.
void jUserData::setGold(int64_t gold, bool useSound, bool useRefresh) { jWallet::setGold(gold, useSound, useRefresh); }
// Leaves out earnings not yet saved; jWallet::balance is the sum that includes them.
int64_t jUserData::getGold() { return jWallet::savedGold(); }
void jUserData::addGold(int64_t amount, bool useSound, bool useRefresh)
{
    jWallet::addGold(amount, useSound, useRefresh);
}
void jUserData::minusGold(int64_t amount, bool useSound, bool useRefresh)
{
    // Negated through Saturating because plain negation of the lowest int64_t overflows. A
    // negative amount therefore adds gold.
    jWallet::addGold(Saturating::multiply(amount, int64_t{-1}), useSound, useRefresh);
}

void jUserData::setGem(int32_t gem, bool useSound, bool useRefresh) { jWallet::setGem(gem, useSound, useRefresh); }
// Unlike gold, gems have no copy in memory: each call reads the save, and a stored value below
// zero reads as 0.
int32_t jUserData::getGem() { return jWallet::gem(); }
void jUserData::addGem(int32_t amount, bool useSound, bool useRefresh)
{
    jWallet::addGem(amount, useSound, useRefresh);
}
void jUserData::minusGem(int32_t amount, bool useSound, bool useRefresh)
{
    // The balance is not checked here; jWallet::pay is the route that refuses a price the player
    // cannot meet.
    jWallet::addGem(Saturating::multiply(amount, int32_t{-1}), useSound, useRefresh);
}

// Stores the level and announces the change, but does not raise the level-up event that
// addUserLevel raises. Neither of them touches the experience or its maximum.
void jUserData::setUserLevel(int32_t level) { jWallet::setLevel(level); }
int32_t jUserData::getUserLevel() { return jWallet::level(); }
int32_t jUserData::addUserLevel() { return jWallet::addLevel(); }
// Writes the save only: the USER_EXP_CURRENT mirror and the experience event are left to
// addUserExp.
void jUserData::setUserExp(int32_t exp) { jWallet::setExp(exp); }
int32_t jUserData::getUserExp() { return jWallet::exp(); }
// With 90 of 100 experience at level 1, adding 25 makes a total of 115: the level becomes 2, the
// new maximum is 100 + 2 + 20 = 122, 15 experience is left over and one property point is granted.
// At the highest level the total is stored without a level-up.
bool jUserData::addUserExp(int32_t addExp) { return jWallet::addExp(addExp); }
int32_t jUserData::maxExpStep(int32_t level) { return jWallet::maxExpStep(level); }
// Updates the USER_EXP_MAX mirror along with the save, because addUserExp compares against the
// mirror.
void jUserData::setUserMaxExp(int32_t maxExp) { jWallet::setMaxExp(maxExp); }
// Not a pure read: when no maximum is saved, jWallet stores the initial one first.
int32_t jUserData::getUserMaxExp() { return jWallet::maxExp(); }

void jUserData::setSupplyItemsState(const std::vector<bool>& stats) { SaveAccess::save(SUPPLY_ITEM_STATE, stats); }
std::vector<bool> jUserData::getSupplyItemsState()
{
    return loadOrWriteLengthened(SUPPLY_ITEM_STATE, firstOwned(supplyItemRows()));
}

void jUserData::setSaleItemsLevel(const std::vector<int32_t>& levels) { SaveAccess::save(SALE_ITEM_LEVEL, levels); }
std::vector<int32_t> jUserData::getSaleItemsLevel()
{
    // Level 0 for every sale item except the first, which starts at 1. Items added to the data
    // after the save was made also come in at 0.
    std::vector<int32_t> levels(jDataManager::saleItemsData.size(), 0);
    if (!levels.empty())
        levels[0] = 1;
    return loadOrWriteLengthened(SALE_ITEM_LEVEL, std::move(levels));
}

void jUserData::setInfraItemsLevel(const std::vector<int32_t>& levels) { SaveAccess::save(INFRA_ITEM_LEVEL, levels); }
std::vector<int32_t> jUserData::getInfraItemsLevel()
{
    // Not lengthened, unlike the supply and sale arrays: a stored array keeps its own length
    // whatever the size of infraItemsData.
    return SaveAccess::loadOrWrite(INFRA_ITEM_LEVEL, std::vector<int32_t>(jDataManager::infraItemsData.size(), 1));
}

void jUserData::setTableCount(int32_t count) { SaveAccess::save(TABLE_COUNT, count); }
int32_t jUserData::getTableCount() { return SaveAccess::loadOr(TABLE_COUNT, int32_t{1}); }
int32_t jUserData::addTableCount()
{
    const int32_t count = Saturating::add(getTableCount(), int32_t{1});
    // Saved before the event is raised, so a subscriber that calls getTableCount sees the new
    // count. On a fresh save the count goes from 1 to 2.
    setTableCount(count);
    jGameEvents::tableBought.raise(count);
    return count;
}

void jUserData::setTableLevels(int32_t tableIndex, const std::vector<int32_t>& levels)
{
    SaveAccess::save(indexedKey(TABLE_LEVELS, tableIndex), levels);
}
std::vector<int32_t> jUserData::getTableLevels(int32_t tableIndex)
{
    // Each table has its own array, with one entry per upgrade line, starting at level 1.
    return SaveAccess::loadOrWrite(indexedKey(TABLE_LEVELS, tableIndex),
                                   std::vector<int32_t>(jDataManager::TABLE_UPGRADE_LINES, 1));
}

void jUserData::setSupplyItemCount(const std::vector<int64_t>& counts) { SaveAccess::save(SUPPLY_ITEM_COUNT, counts); }
std::vector<int64_t> jUserData::getSupplyItemCount()
{
    // Sized by tables, not by supply items: there is one count per table row, and a newly added
    // table starts at 0.
    return loadOrWriteLengthened(SUPPLY_ITEM_COUNT, std::vector<int64_t>(tableRows(), 0));
}

void jUserData::setSaleItemCount(const std::vector<int64_t>& counts) { SaveAccess::save(SALE_ITEM_COUNT, counts); }
std::vector<int64_t> jUserData::getSaleItemCount()
{
    return loadOrWriteLengthened(SALE_ITEM_COUNT, std::vector<int64_t>(tableRows(), 0));
}

void jUserData::setRecycleItemsCount(const std::vector<int32_t>& counts)
{
    SaveAccess::save(RECYCLE_ITEM_COUNT, counts);
}
std::vector<int32_t> jUserData::getRecycleItemsCount()
{
    return SaveAccess::loadOrWrite(RECYCLE_ITEM_COUNT, std::vector<int32_t>(jDataManager::RECYCLE_KINDS, 0));
}

// Sets a new end rather than extending the old one: two calls with 30 seconds end 30 seconds after
// the second call. The three buffs below work the same way.
void jUserData::setBoostTime(float addSeconds) { SaveAccess::save(BOOST_TIME, now().addSeconds(addSeconds)); }
// An absent end reads as the present moment, which leaves no time remaining.
DateTime jUserData::getBoostTime() { return SaveAccess::loadOr(BOOST_TIME, now()); }
void jUserData::setBuffTime_Supply(float addSeconds)
{
    SaveAccess::save(BUFF_TIME_SUPPLY, now().addSeconds(addSeconds));
}
DateTime jUserData::getBuffTime_Supply() { return SaveAccess::loadOr(BUFF_TIME_SUPPLY, now()); }
void jUserData::setBuffTime_Product(float addSeconds)
{
    SaveAccess::save(BUFF_TIME_PRODUCT, now().addSeconds(addSeconds));
}
DateTime jUserData::getBuffTime_Product() { return SaveAccess::loadOr(BUFF_TIME_PRODUCT, now()); }
void jUserData::setBuffTime_Sale(float addSeconds) { SaveAccess::save(BUFF_TIME_SALE, now().addSeconds(addSeconds)); }
DateTime jUserData::getBuffTime_Sale() { return SaveAccess::loadOr(BUFF_TIME_SALE, now()); }

void jUserData::setFundStats(const std::vector<bool>& stats) { SaveAccess::save(FUND_STATS, stats); }
std::vector<bool> jUserData::getFundStats()
{
    // A stored array is returned at its saved length, even if fundData has since grown.
    return SaveAccess::loadOr(FUND_STATS, std::vector<bool>(jDataManager::fundData.size(), false));
}

void jUserData::setFundValue(int32_t fundIndex, int64_t value)
{
    SaveAccess::save(indexedKey(FUND_VALUE, fundIndex), value);
}
int64_t jUserData::getFundValue(int32_t fundIndex)
{
    return SaveAccess::loadOr(indexedKey(FUND_VALUE, fundIndex), int64_t{0});
}
void jUserData::setFundTime(int32_t fundIndex, DateTime fundTime)
{
    SaveAccess::save(indexedKey(FUND_TIME, fundIndex), fundTime);
}
DateTime jUserData::getFundTime(int32_t fundIndex)
{
    // A fund without a saved time reads as now, so the result moves on with each call until a time
    // is stored.
    return SaveAccess::loadOr(indexedKey(FUND_TIME, fundIndex), now());
}

void jUserData::setFundCount(const std::vector<int32_t>& counts) { SaveAccess::save(TOTAL_ACCRUED_FUND_COUNT, counts); }
std::vector<int32_t> jUserData::getFundCount()
{
    return SaveAccess::loadOr(TOTAL_ACCRUED_FUND_COUNT, std::vector<int32_t>(jDataManager::fundData.size(), 0));
}

// Adds one to the count of a 1-based fund, saves the array and returns all the counts.
std::vector<int32_t> jUserData::addFundCount(int32_t fundIndex)
{
    std::vector<int32_t> counts = getFundCount();
    // Numbers below 1 have no place in the array; the counts come back unchanged and nothing is
    // saved.
    if (fundIndex < 1)
        return counts;
    // A count array saved before a fund was added to the data grows to reach it.
    if (counts.size() < static_cast<std::size_t>(fundIndex))
        counts.resize(static_cast<std::size_t>(fundIndex), 0);
    // Bound by reference so that the increment lands in the array saved below. With {4} stored,
    // fund 3 first grows it to {4, 0, 0} and then makes it {4, 0, 1}.
    int32_t& count = counts[Numbered::position(fundIndex)];
    count = Saturating::add(count, int32_t{1});
    setFundCount(counts);
    return counts;
}

// A mission is spread over separate keys per type, such as MISSION_DATA_STATE_1 and
// MISSION_DATA_INDEX_1, and each setter writes just its own. Replacing a mission means calling all
// the setters whose values change.
void jUserData::setMissionState(int32_t missionType, int32_t state)
{
    SaveAccess::save(indexedKey(MISSION_DATA_STATE, missionType), state);
}
int32_t jUserData::getMissionState(int32_t missionType)
{
    return SaveAccess::loadOr(indexedKey(MISSION_DATA_STATE, missionType), int32_t{0});
}
void jUserData::setMissionIndex(int32_t missionType, int32_t index)
{
    SaveAccess::save(indexedKey(MISSION_DATA_INDEX, missionType), index);
}
int32_t jUserData::getMissionIndex(int32_t missionType)
{
    return SaveAccess::loadOr(indexedKey(MISSION_DATA_INDEX, missionType), int32_t{0});
}
void jUserData::setMissionRequest(int32_t missionType, int32_t request)
{
    SaveAccess::save(indexedKey(MISSION_DATA_REQUEST, missionType), request);
}
int32_t jUserData::getMissionRequest(int32_t missionType)
{
    return SaveAccess::loadOr(indexedKey(MISSION_DATA_REQUEST, missionType), int32_t{0});
}
void jUserData::setMissionProgress(int32_t missionType, int32_t progress)
{
    SaveAccess::save(indexedKey(MISSION_DATA_PROGRESS, missionType), progress);
}
int32_t jUserData::getMissionProgress(int32_t missionType)
{
    return SaveAccess::loadOr(indexedKey(MISSION_DATA_PROGRESS, missionType), int32_t{0});
}
// Returns the stored sum, which is not capped at the mission's request; comparing the two is the
// caller's part.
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
    SaveAccess::save(indexedKey(MISSION_DATA_REWARD_TYPE, missionType), type);
}
int32_t jUserData::getMissionRewardType(int32_t missionType)
{
    // The fallback is 2 here, while the other mission values fall back to 0.
    return SaveAccess::loadOr(indexedKey(MISSION_DATA_REWARD_TYPE, missionType), int32_t{2});
}
void jUserData::setMissionReward(int32_t missionType, int64_t reward)
{
    SaveAccess::save(indexedKey(MISSION_DATA_REWARD, missionType), reward);
}
int64_t jUserData::getMissionReward(int32_t missionType)
{
    return SaveAccess::loadOr(indexedKey(MISSION_DATA_REWARD, missionType), int64_t{0});
}
void jUserData::setMissionExtraIndex(int32_t missionType, int32_t extra)
{
    SaveAccess::save(indexedKey(MISSION_DATA_EXTRA, missionType), extra);
}
int32_t jUserData::getMissionExtraIndex(int32_t missionType)
{
    return SaveAccess::loadOr(indexedKey(MISSION_DATA_EXTRA, missionType), int32_t{0});
}

void jUserData::setPropertyPoint(int32_t point) { jWallet::setPropertyPoint(point); }
// Reads the save each time, and a stored value below zero reads as 0.
int32_t jUserData::getPropertyPoint() { return jWallet::propertyPoint(); }
int32_t jUserData::addPropertyPoint(int32_t add) { return jWallet::addPropertyPoint(add); }
int32_t jUserData::minusPropertyPoint(int32_t minus)
{
    // Returns the new total after saving it and raising the property event. The balance is not
    // checked first.
    return jWallet::addPropertyPoint(Saturating::multiply(minus, int32_t{-1}));
}

void jUserData::setPropertyLevels(const std::vector<int32_t>& levels) { SaveAccess::save(PROPERTY_LEVELS, levels); }
std::vector<int32_t> jUserData::getPropertyLevels()
{
    return SaveAccess::loadOrWrite(PROPERTY_LEVELS, std::vector<int32_t>(jDataManager::propertyData.size(), 0));
}
void jUserData::setPropertyUpgradeIndex(int32_t index) { SaveAccess::save(PROPERTY_INDEX, index); }
int32_t jUserData::getPropertyUpgradeIndex() { return SaveAccess::loadOr(PROPERTY_INDEX, int32_t{0}); }
void jUserData::setPropertyTime(DateTime completeTime) { SaveAccess::save(PROPERTY_TIME, completeTime); }
// With no upgrade time saved this reads as now, like the other end times.
DateTime jUserData::getPropertyTime() { return SaveAccess::loadOr(PROPERTY_TIME, now()); }

void jUserData::setStoryOpenStats(const std::vector<bool>& stats) { SaveAccess::save(STORY_OPEN_STATS, stats); }
std::vector<bool> jUserData::getStoryOpenStats()
{
    // Stories added after the save was made come in as not opened.
    return loadOrWriteLengthened(STORY_OPEN_STATS, std::vector<bool>(jDataManager::STORY_COUNT, false));
}

void jUserData::setInteriorState_Tile(const std::vector<bool>& stats) { SaveAccess::save(INTERIOR_TILE_STATS, stats); }
std::vector<bool> jUserData::getInteriorState_Tile()
{
    // The first tile is owned from the start, which fits the fallback of 1 in
    // getInteriorTileIndex: number 1 is place 0. The tables follow the same pattern, so the two
    // defaults have to change together.
    return SaveAccess::loadOrWrite(INTERIOR_TILE_STATS, firstOwned(jUserDefine::INTERIOR_TILE_COUNT));
}
void jUserData::setInteriorState_Table(const std::vector<bool>& stats)
{
    SaveAccess::save(INTERIOR_TABLE_STATS, stats);
}
std::vector<bool> jUserData::getInteriorState_Table()
{
    return SaveAccess::loadOrWrite(INTERIOR_TABLE_STATS, firstOwned(jUserDefine::INTERIOR_TABLE_COUNT));
}
void jUserData::setInteriorTileIndex(int32_t index) { SaveAccess::save(INTERIOR_TILE_INDEX, index); }
int32_t jUserData::getInteriorTileIndex() { return SaveAccess::loadOr(INTERIOR_TILE_INDEX, int32_t{1}); }
void jUserData::setInteriorTableIndex(int32_t index) { SaveAccess::save(INTERIOR_TABLE_INDEX, index); }
int32_t jUserData::getInteriorTableIndex() { return SaveAccess::loadOr(INTERIOR_TABLE_INDEX, int32_t{1}); }

void jUserData::setPetPurchaseStats(const std::vector<bool>& stats) { SaveAccess::save(PET_STATS, stats); }
std::vector<bool> jUserData::getPetPurchaseStats()
{
    return SaveAccess::loadOrWrite(PET_STATS, std::vector<bool>(jUserDefine::PET_COUNT, false));
}
// Kept apart from the pet flags: storing this does not mark any pet as bought in PET_STATS.
void jUserData::setPetPackagePurchased() { SaveAccess::save(PET_PACKAGE_PURCHASED, true); }
bool jUserData::getPetPackagePurchased() { return SaveAccess::loadOr(PET_PACKAGE_PURCHASED, false); }

void jUserData::setSupplyFactoryLevels(const std::vector<int32_t>& levels)
{
    SaveAccess::save(SUPPLY_FACTORY_LEVEL, levels);
}
std::vector<int32_t> jUserData::getSupplyFactoryLevels()
{
    return SaveAccess::loadOrWrite(SUPPLY_FACTORY_LEVEL, std::vector<int32_t>(supplyItemRows(), 0));
}
void jUserData::setSupplyFactoryTime(DateTime completeTime) { SaveAccess::save(SUPPLY_FACTORY_TIME, completeTime); }
DateTime jUserData::getSupplyFactoryTime() { return SaveAccess::loadOr(SUPPLY_FACTORY_TIME, now()); }
void jUserData::setSupplyFactorySecondmentStats(const std::vector<bool>& stats)
{
    SaveAccess::save(SUPPLY_FACTORY_SECONDMENT_STATS, stats);
}
std::vector<bool> jUserData::getSupplyFactorySecondmentStats()
{
    // One flag per table row, although the factory levels above have one entry per supply item.
    return loadOrWriteLengthened(SUPPLY_FACTORY_SECONDMENT_STATS, std::vector<bool>(tableRows(), false));
}

void jUserData::setLastSeenTime(DateTime seen) { SaveAccess::save(LAST_SEEN_TIME, seen); }
// Has no fallback to now(), unlike the other time getters, so a caller can tell a first start from
// an absence of zero length.
std::optional<DateTime> jUserData::getLastSeenTime() { return SaveAccess::load<DateTime>(LAST_SEEN_TIME); }
