#pragma once
// The one door to the player's saved state: every value behind a named key, read and written at once.
#include "core/SingletonComponent.h"
#include "engine/DateTime.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class jUserData : public SingletonComponent<jUserData> {
public:
    // Save keys; indexed keys are the base name and a 1-based number joined as "{0}_{1}".
    static constexpr std::string_view USER_DATA_REVIEW = "USER_DATA_REVIEW";
    static constexpr std::string_view USER_DATA_TUTORIAL = "USER_DATA_TUTORIAL";
    // The tutorials asked for and not yet finished, in the order they were asked.
    static constexpr std::string_view TUTORIAL_ASKED = "TUTORIAL_ASKED";
    static constexpr std::string_view USER_DATA_BGM = "USER_DATA_BGM";
    static constexpr std::string_view USER_DATA_SFX = "USER_DATA_SFX";
    static constexpr std::string_view USER_DATA_PUSH = "USER_DATA_PUSH";
    // Frames per second the window draws: 60, or 30 to spare a laptop's battery.
    static constexpr std::string_view USER_DATA_FRAME_RATE = "USER_DATA_FRAME_RATE";
    static constexpr std::string_view USER_DATA_LANGUAGE = "USER_DATA_LANGUAGE";
    static constexpr std::string_view USER_DATA_GOLD = "USER_DATA_GOLD";
    static constexpr std::string_view USER_DATA_GEM = "USER_DATA_GEM";
    static constexpr std::string_view USER_DATA_LEVEL = "USER_DATA_LEVEL";
    static constexpr std::string_view USER_DATA_EXP = "USER_DATA_EXP";
    static constexpr std::string_view USER_DATA_MAXEXP = "USER_DATA_MAXEXP";
    static constexpr std::string_view SUPPLY_ITEM_STATE = "SUPPLY_ITEM_STATE";
    static constexpr std::string_view SALE_ITEM_LEVEL = "SALE_ITEM_LEVEL";
    static constexpr std::string_view INFRA_ITEM_LEVEL = "INFRA_ITEM_LEVEL";
    static constexpr std::string_view TABLE_COUNT = "TABLE_COUNT";
    static constexpr std::string_view TABLE_LEVELS = "TABLE_LEVELS";
    static constexpr std::string_view SUPPLY_ITEM_COUNT = "SUPPLY_ITEM_COUNT";
    static constexpr std::string_view SALE_ITEM_COUNT = "SALE_ITEM_COUNT";
    static constexpr std::string_view RECYCLE_ITEM_COUNT = "RECYCLE_ITEM_COUNT";
    static constexpr std::string_view BOOST_TIME = "BOOST_TIME";
    static constexpr std::string_view BUFF_TIME_SUPPLY = "BUFF_TIME_SUPPLY";
    static constexpr std::string_view BUFF_TIME_PRODUCT = "BUFF_TIME_PRODUCT";
    static constexpr std::string_view BUFF_TIME_SALE = "BUFF_TIME_SALE";
    static constexpr std::string_view FUND_STATS = "FUND_STATS";
    static constexpr std::string_view FUND_VALUE = "FUND_VALUE";
    static constexpr std::string_view FUND_TIME = "FUND_TIME";
    static constexpr std::string_view TOTAL_ACCRUED_FUND_COUNT = "TOTAL_ACCRUED_FUND_COUNT";
    static constexpr std::string_view MISSION_DATA_STATE = "MISSION_DATA_STATE";
    static constexpr std::string_view MISSION_DATA_INDEX = "MISSION_DATA_INDEX";
    static constexpr std::string_view MISSION_DATA_REQUEST = "MISSION_DATA_REQUEST";
    static constexpr std::string_view MISSION_DATA_PROGRESS = "MISSION_DATA_PROGRESS";
    static constexpr std::string_view MISSION_DATA_REWARD_TYPE = "MISSION_DATA_REWARD_TYPE";
    static constexpr std::string_view MISSION_DATA_REWARD = "MISSION_DATA_REWARD";
    static constexpr std::string_view MISSION_DATA_EXTRA = "MISSION_DATA_EXTRA";
    static constexpr std::string_view PROPERTY_POINT = "PROPERTY_POINT";
    static constexpr std::string_view PROPERTY_LEVELS = "PROPERTY_LEVELS";
    static constexpr std::string_view PROPERTY_INDEX = "PROPERTY_INDEX";
    static constexpr std::string_view PROPERTY_TIME = "PROPERTY_TIME";
    static constexpr std::string_view STORY_OPEN_STATS = "STORY_OPEN_STATS";
    static constexpr std::string_view INTERIOR_TILE_STATS = "INTERIOR_TILE_STATS";
    static constexpr std::string_view INTERIOR_TABLE_STATS = "INTERIOR_TABLE_STATS";
    static constexpr std::string_view INTERIOR_TILE_INDEX = "INTERIOR_TILE_INDEX";
    static constexpr std::string_view INTERIOR_TABLE_INDEX = "INTERIOR_TABLE_INDEX";
    static constexpr std::string_view PET_STATS = "PET_STATS";
    static constexpr std::string_view PET_PACKAGE_PURCHASED = "PET_PACKAGE_PURCHASED";
    static constexpr std::string_view SUPPLY_FACTORY_LEVEL = "SUPPLY_FACTORY_LEVEL";
    static constexpr std::string_view SUPPLY_FACTORY_TIME = "SUPPLY_FACTORY_TIME";
    static constexpr std::string_view SUPPLY_FACTORY_SECONDMENT_STATS = "SUPPLY_FACTORY_SECONDMENT_STATS";
    // When the game was last seen running (written at pause, quit and now and then while it runs).
    static constexpr std::string_view LAST_SEEN_TIME = "LAST_SEEN_TIME";
    // The statistics page: gold earned by each source, whole seconds played, doughs made and bubbles
    // tapped, each an int64 that an older save lacks (read as 0).
    static constexpr std::string_view USER_DATA_STAT_GOLD_DOUGH = "USER_DATA_STAT_GOLD_DOUGH";
    static constexpr std::string_view USER_DATA_STAT_GOLD_FACTORY = "USER_DATA_STAT_GOLD_FACTORY";
    static constexpr std::string_view USER_DATA_STAT_GOLD_OFFLINE = "USER_DATA_STAT_GOLD_OFFLINE";
    static constexpr std::string_view USER_DATA_STAT_GOLD_MISSION = "USER_DATA_STAT_GOLD_MISSION";
    static constexpr std::string_view USER_DATA_STAT_GOLD_FUND = "USER_DATA_STAT_GOLD_FUND";
    static constexpr std::string_view USER_DATA_STAT_GOLD_RECYCLE = "USER_DATA_STAT_GOLD_RECYCLE";
    static constexpr std::string_view USER_DATA_STAT_GOLD_SHOP = "USER_DATA_STAT_GOLD_SHOP";
    static constexpr std::string_view USER_DATA_STAT_PLAY_TIME = "USER_DATA_STAT_PLAY_TIME";
    static constexpr std::string_view USER_DATA_STAT_DOUGHS = "USER_DATA_STAT_DOUGHS";
    static constexpr std::string_view USER_DATA_STAT_TAPS = "USER_DATA_STAT_TAPS";

    // The gold jWallet starts with when the save holds none; a stored 0 stays 0.
    static constexpr int64_t START_GOLD = 500;

    void setReviewRewared();
    bool getReviewRewared();
    void setTutorialComplete(int32_t tutorialIndex);
    bool getTutorialComplete(int32_t tutorialIndex);
    void setTutorialsAsked(const std::vector<int32_t>& tutorials);
    std::vector<int32_t> getTutorialsAsked();
    void setBGM(bool bgm);
    bool getBGM();
    void setSFX(bool sfx);
    bool getSFX();
    void setPush(bool push);
    bool getPush();
    // 30 or 60; anything else saved or asked for counts as 60.
    void setFrameRate(int32_t framesPerSecond);
    int32_t getFrameRate();
    static int32_t validFrameRate(int32_t framesPerSecond);
    // "ko" or "en" once the player has chosen one in the settings; empty before.
    void setLanguage(const std::string& language);
    std::string getLanguage();
    // The same, read from the save before any scene (and its user data) exists.
    static std::string savedLanguage();

    // Sets the balance outright; for a gain or a cost use addGold or minusGold, which start from
    // the current amount.
    void setGold(int64_t gold, bool useSound, bool useRefresh);
    int64_t getGold();
    // Gold, gems, skill points, experience and level are kept by jWallet; these hand over to it.
    // Both also fold the unsaved earnings into the saved gold; neither checks the balance.
    void addGold(int64_t amount, bool useSound = true, bool useRefresh = true);
    // Pass a positive amount; the sign is turned inside, so a negative one would add gold.
    void minusGold(int64_t amount, bool useSound = true, bool useRefresh = true);

    // `useSound` and `useRefresh` are not acted on here; they travel with gemChanged for its
    // subscribers to use.
    void setGem(int32_t gem, bool useSound, bool useRefresh);
    int32_t getGem();
    void addGem(int32_t amount, bool useSound = true, bool useRefresh = true);
    void minusGem(int32_t amount, bool useSound = true, bool useRefresh = true);

    void setUserLevel(int32_t level);
    int32_t getUserLevel();
    // Returns the new level, after the levelChanged and action_LevelUp subscribers have been
    // called.
    int32_t addUserLevel();
    void setUserExp(int32_t exp);
    int32_t getUserExp();
    // Gains at most one level per call; true when it did.
    bool addUserExp(int32_t addExp);
    void setUserMaxExp(int32_t maxExp);
    // Saves the initial maximum when none is stored, and never returns less than 1.
    int32_t getUserMaxExp();
    // Experience added to the maximum on reaching `level`, besides the level itself.
    static int32_t maxExpStep(int32_t level);

    void setSupplyItemsState(const std::vector<bool>& stats);
    // The first read on a new save stores the default with only the first item owned. Entries
    // added to an older, shorter array are saved only when the caller passes the array back.
    std::vector<bool> getSupplyItemsState();
    void setSaleItemsLevel(const std::vector<int32_t>& levels);
    std::vector<int32_t> getSaleItemsLevel();
    void setInfraItemsLevel(const std::vector<int32_t>& levels);
    std::vector<int32_t> getInfraItemsLevel();

    void setTableCount(int32_t count);
    int32_t getTableCount();
    // Adds one table, raises tableBought and returns the new count. Paying for it is left to the
    // caller.
    int32_t addTableCount();
    void setTableLevels(int32_t tableIndex, const std::vector<int32_t>& levels);
    std::vector<int32_t> getTableLevels(int32_t tableIndex);
    void setSupplyItemCount(const std::vector<int64_t>& counts);
    std::vector<int64_t> getSupplyItemCount();
    void setSaleItemCount(const std::vector<int64_t>& counts);
    std::vector<int64_t> getSaleItemCount();
    void setRecycleItemsCount(const std::vector<int32_t>& counts);
    std::vector<int32_t> getRecycleItemsCount();

    // The timed ends below are stored as now + `addSeconds`.
    void setBoostTime(float addSeconds);
    // Compare the result with now() to see whether the boost still runs; an end that has passed
    // stays stored and is not cleared.
    DateTime getBoostTime();
    void setBuffTime_Supply(float addSeconds);
    DateTime getBuffTime_Supply();
    void setBuffTime_Product(float addSeconds);
    DateTime getBuffTime_Product();
    void setBuffTime_Sale(float addSeconds);
    DateTime getBuffTime_Sale();

    void setFundStats(const std::vector<bool>& stats);
    std::vector<bool> getFundStats();
    // `fundIndex` counts from 1 here as in addFundCount, which ignores numbers below 1.
    void setFundValue(int32_t fundIndex, int64_t value);
    int64_t getFundValue(int32_t fundIndex);
    void setFundTime(int32_t fundIndex, DateTime fundTime);
    DateTime getFundTime(int32_t fundIndex);
    void setFundCount(const std::vector<int32_t>& counts);
    std::vector<int32_t> getFundCount();
    // Adds one to the count of the given fund and returns all counts, saved unless the number was
    // below 1.
    std::vector<int32_t> addFundCount(int32_t fundIndex);

    void setMissionState(int32_t missionType, int32_t state);
    int32_t getMissionState(int32_t missionType);
    void setMissionIndex(int32_t missionType, int32_t index);
    int32_t getMissionIndex(int32_t missionType);
    void setMissionRequest(int32_t missionType, int32_t request);
    int32_t getMissionRequest(int32_t missionType);
    void setMissionProgress(int32_t missionType, int32_t progress);
    int32_t getMissionProgress(int32_t missionType);
    int32_t addMissionProgress(int32_t missionType, int32_t add);
    // Pass the amount to take off as a positive number; the result is the progress as saved.
    int32_t minusMissionProgress(int32_t missionType, int32_t minus);
    void setMissionRewardType(int32_t missionType, int32_t type);
    int32_t getMissionRewardType(int32_t missionType);
    void setMissionReward(int32_t missionType, int64_t reward);
    // 64-bit, unlike the other mission values, so a reward can be as large as a gold amount.
    int64_t getMissionReward(int32_t missionType);
    void setMissionExtraIndex(int32_t missionType, int32_t extra);
    int32_t getMissionExtraIndex(int32_t missionType);

    void setPropertyPoint(int32_t point);
    int32_t getPropertyPoint();
    int32_t addPropertyPoint(int32_t add = 1);
    // Takes one point off unless told otherwise and does not check that there is one;
    // jWallet::canPay answers that.
    int32_t minusPropertyPoint(int32_t minus = 1);
    void setPropertyLevels(const std::vector<int32_t>& levels);
    std::vector<int32_t> getPropertyLevels();
    void setPropertyUpgradeIndex(int32_t index);
    int32_t getPropertyUpgradeIndex();
    // Takes the moment of completion, which the caller works out from now() and the duration.
    void setPropertyTime(DateTime completeTime);
    DateTime getPropertyTime();

    void setStoryOpenStats(const std::vector<bool>& stats);
    std::vector<bool> getStoryOpenStats();

    void setInteriorState_Tile(const std::vector<bool>& stats);
    std::vector<bool> getInteriorState_Tile();
    void setInteriorState_Table(const std::vector<bool>& stats);
    std::vector<bool> getInteriorState_Table();
    void setInteriorTileIndex(int32_t index);
    int32_t getInteriorTileIndex();
    void setInteriorTableIndex(int32_t index);
    int32_t getInteriorTableIndex();
    void setPetPurchaseStats(const std::vector<bool>& stats);
    std::vector<bool> getPetPurchaseStats();
    // Takes no argument because a purchase is not undone: no call here sets it back to false.
    void setPetPackagePurchased();
    bool getPetPackagePurchased();

    void setSupplyFactoryLevels(const std::vector<int32_t>& levels);
    std::vector<int32_t> getSupplyFactoryLevels();
    void setSupplyFactoryTime(DateTime completeTime);
    DateTime getSupplyFactoryTime();
    void setSupplyFactorySecondmentStats(const std::vector<bool>& stats);
    std::vector<bool> getSupplyFactorySecondmentStats();
    // Takes the time from the caller and does not read the clock itself.
    void setLastSeenTime(DateTime seen);
    // None before the game was ever seen running with this key.
    std::optional<DateTime> getLastSeenTime();

    // The device's local clock as the current scene reads it.
    static DateTime now();
};
