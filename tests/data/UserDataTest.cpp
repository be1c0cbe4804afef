/*
 * Checks how the player's values are read from and written to the save: the default for an absent
 * key, whether that default is stored, and what happens to arrays shorter or longer than the data
 * now asks for. The tests call a getter or setter on `userData`, then compare its answer with the
 * raw value `stored` finds under the key, since the two may differ. Experience, skill points and
 * gold also touch state outside the save: the `jUserDefine` mirrors, the `jGameEvents` subscribers
 * and the unsaved earnings in `jWallet`. Array sizes follow the row counts in `jDataManager`, so
 * these must be set before an array is read.
 */
#include "data/DataFixture.h"

#include "core/jGameEvents.h"
#include "data/jWallet.h"

#include <string>
#include <vector>

namespace {

using Bools = std::vector<bool>;
using Ints = std::vector<int32_t>;
using Longs = std::vector<int64_t>;

class UserDataTest : public DataFixture {
protected:
    // Row counts the array defaults are sized by: 3 tables, 1 material, 8 products, 4 facilities, 9 skills, 2 funds.
    UserDataTest()
    {
        // Only the number of rows matters here, so they stay default-made. The six sizes all
        // differ, which shows by its length which table an array was sized from.
        jDataManager::tableData.resize(3);
        jDataManager::supplyItemsData.resize(1);
        jDataManager::saleItemsData.resize(8);
        jDataManager::infraItemsData.resize(4);
        jDataManager::propertyData.resize(9);
        jDataManager::fundData.resize(2);
    }

    // A player at `level` with no experience, whose next level needs `maxExp`.
    void startAt(int32_t level, int32_t maxExp)
    {
        // All three are set because a level-up depends on them together: the experience is
        // compared with the maximum, and the new level decides how far the maximum grows.
        userData->setUserLevel(level);
        userData->setUserExp(0);
        userData->setUserMaxExp(maxExp);
    }
};

TEST_F(UserDataTest, FirstLaunchScalarsReturnDefaultsAndOnlyGoldGemAndMaximumAreWritten)
{
    // Gold, gems and the maximum are the scalars whose defaults must be found in the save after
    // the read. The maximum's read must also leave 40 in the `USER_EXP_MAX` mirror.
    EXPECT_EQ(userData->getGold(), 500);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 500);
    EXPECT_EQ(userData->getGem(), 0);
    EXPECT_EQ(stored<int32_t>(jUserData::USER_DATA_GEM), 0);
    EXPECT_EQ(userData->getUserMaxExp(), 40);
    EXPECT_EQ(stored<int32_t>(jUserData::USER_DATA_MAXEXP), 40);
    EXPECT_EQ(jUserDefine::USER_EXP_MAX, 40);

    EXPECT_EQ(userData->getUserLevel(), 1);
    EXPECT_EQ(userData->getUserExp(), 0);
    EXPECT_EQ(userData->getTableCount(), 1);
    EXPECT_TRUE(userData->getBGM());
    EXPECT_TRUE(userData->getSFX());
    EXPECT_TRUE(userData->getPush());
    EXPECT_FALSE(userData->getReviewRewared());
    EXPECT_FALSE(userData->getTutorialComplete(3));
    EXPECT_EQ(userData->getMissionRewardType(1), 2);
    EXPECT_EQ(userData->getMissionState(2), 0);
    EXPECT_EQ(userData->getInteriorTileIndex(), 1);
    EXPECT_EQ(userData->getInteriorTableIndex(), 1);
    EXPECT_EQ(userData->getPropertyPoint(), 0);
    EXPECT_EQ(userData->getFundValue(1), 0);
    // The keys are looked up after the reads above, so a getter that wrote its default back would
    // be caught here. Numbered values have one key per number, such as `USER_DATA_TUTORIAL_3` for
    // tutorial 3.
    for (std::string_view key :
         {jUserData::USER_DATA_LEVEL, jUserData::USER_DATA_EXP, jUserData::TABLE_COUNT, jUserData::USER_DATA_BGM,
          jUserData::USER_DATA_SFX, jUserData::USER_DATA_PUSH, jUserData::USER_DATA_REVIEW,
          std::string_view("USER_DATA_TUTORIAL_3"), std::string_view("MISSION_DATA_REWARD_TYPE_1"),
          std::string_view("MISSION_DATA_STATE_2"), jUserData::INTERIOR_TILE_INDEX, jUserData::PROPERTY_POINT,
          std::string_view("FUND_VALUE_1")})
        EXPECT_FALSE(store->hasKey(key)) << key;
}

TEST_F(UserDataTest, FirstLaunchArraysAreSizedByTheDataAndWrittenUnlessSaidOtherwise)
{
    EXPECT_EQ(userData->getSupplyItemsState(), (Bools{true}));
    EXPECT_EQ(stored<Bools>(jUserData::SUPPLY_ITEM_STATE), (Bools{true}));
    // One entry for each of the 8 products: the first starts at level 1 and the others at 0,
    // unlike the facilities below, which all start at 1.
    EXPECT_EQ(userData->getSaleItemsLevel(), (Ints{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stored<Ints>(jUserData::SALE_ITEM_LEVEL), (Ints{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(userData->getInfraItemsLevel(), (Ints{1, 1, 1, 1}));
    EXPECT_EQ(stored<Ints>(jUserData::INFRA_ITEM_LEVEL), (Ints{1, 1, 1, 1}));
    EXPECT_EQ(userData->getTableLevels(2), Ints(8, 1));
    EXPECT_EQ(stored<Ints>("TABLE_LEVELS_2"), Ints(8, 1));
    // Table levels are stored under one key per table, and reading table 2 must not write the
    // defaults of table 1.
    EXPECT_FALSE(store->hasKey("TABLE_LEVELS_1"));
    EXPECT_EQ(userData->getSupplyItemCount(), (Longs{0, 0, 0}));
    EXPECT_EQ(stored<Longs>(jUserData::SUPPLY_ITEM_COUNT), (Longs{0, 0, 0}));
    EXPECT_EQ(userData->getSaleItemCount(), (Longs{0, 0, 0}));
    EXPECT_EQ(stored<Longs>(jUserData::SALE_ITEM_COUNT), (Longs{0, 0, 0}));
    EXPECT_EQ(userData->getRecycleItemsCount(), (Ints{0, 0, 0}));
    EXPECT_EQ(stored<Ints>(jUserData::RECYCLE_ITEM_COUNT), (Ints{0, 0, 0}));
    EXPECT_EQ(userData->getPropertyLevels(), Ints(9, 0));
    EXPECT_EQ(stored<Ints>(jUserData::PROPERTY_LEVELS), Ints(9, 0));
    // The 11 story flags match none of the row counts set by the fixture; the same goes for the
    // four tile and four table flags of the interior below.
    EXPECT_EQ(userData->getStoryOpenStats(), Bools(11, false));
    EXPECT_EQ(stored<Bools>(jUserData::STORY_OPEN_STATS), Bools(11, false));
    EXPECT_EQ(userData->getInteriorState_Tile(), (Bools{true, false, false, false}));
    EXPECT_EQ(stored<Bools>(jUserData::INTERIOR_TILE_STATS), (Bools{true, false, false, false}));
    EXPECT_EQ(userData->getInteriorState_Table(), (Bools{true, false, false, false}));
    EXPECT_EQ(stored<Bools>(jUserData::INTERIOR_TABLE_STATS), (Bools{true, false, false, false}));
    EXPECT_EQ(userData->getPetPurchaseStats(), Bools(3, false));
    EXPECT_EQ(stored<Bools>(jUserData::PET_STATS), Bools(3, false));
    EXPECT_EQ(userData->getSupplyFactoryLevels(), (Ints{0}));
    EXPECT_EQ(stored<Ints>(jUserData::SUPPLY_FACTORY_LEVEL), (Ints{0}));
    EXPECT_EQ(userData->getSupplyFactorySecondmentStats(), Bools(3, false));
    EXPECT_EQ(stored<Bools>(jUserData::SUPPLY_FACTORY_SECONDMENT_STATS), Bools(3, false));

    // The two fund arrays are the exception: they are sized by the 2 funds, but reading them
    // leaves the save without their keys.
    EXPECT_EQ(userData->getFundStats(), Bools(2, false));
    EXPECT_FALSE(store->hasKey(jUserData::FUND_STATS));
    EXPECT_EQ(userData->getFundCount(), Ints(2, 0));
    EXPECT_FALSE(store->hasKey(jUserData::TOTAL_ACCRUED_FUND_COUNT));
}

TEST_F(UserDataTest, TimedEndsDefaultToNowUnwrittenAndAreStoredAsNowPlusSeconds)
{
    step(30);
    // Taken once, after the step; the comparisons below are exact, so the clock must not move
    // again within this test.
    const DateTime now = clock.now();
    EXPECT_EQ(userData->getBoostTime(), now);
    EXPECT_EQ(userData->getBuffTime_Supply(), now);
    EXPECT_EQ(userData->getPropertyTime(), now);
    EXPECT_EQ(userData->getFundTime(2), now);
    EXPECT_EQ(userData->getSupplyFactoryTime(), now);
    EXPECT_FALSE(store->hasKey(jUserData::BOOST_TIME));
    EXPECT_FALSE(store->hasKey("FUND_TIME_2"));

    // These setters take a length in seconds and store the moment it ends. 90.5 has an exact float
    // form, so the stored end can be compared for equality.
    userData->setBoostTime(90.5f);
    userData->setBuffTime_Sale(300.0f);
    EXPECT_EQ(stored<DateTime>(jUserData::BOOST_TIME), now.addSeconds(90.5));
    EXPECT_EQ(userData->getBuffTime_Sale(), now.addSeconds(300.0));
    // Each buff has its own end: setting the sale buff leaves the product buff at its default.
    EXPECT_EQ(userData->getBuffTime_Product(), now);

    const DateTime end = now.addSeconds(3600.0);
    // Unlike the boost and buff setters, this one takes the end itself and stores it unchanged.
    userData->setFundTime(2, end);
    EXPECT_EQ(stored<DateTime>("FUND_TIME_2"), end);
}

TEST_F(UserDataTest, LevelUpAtFortyFiveExperienceStoresLevelTwoWithTheRemainderAndOnePoint)
{
    // Worked through: 45 reaches the maximum of 40, so level 2 is gained and 45 - 40 = 5
    // experience remains. The maximum grows by the new level and a step of 20, 40 + 2 + 20 = 62,
    // and one skill point is added to the 0 of a new save.
    startAt(1, 40);
    std::vector<int32_t> levels;
    std::vector<int32_t> points;
    auto a = jGameEvents::action_LevelUp.subscribe([&](int32_t level) { levels.push_back(level); });
    auto b = jGameEvents::action_Property.subscribe([&](int32_t point) { points.push_back(point); });

    EXPECT_TRUE(userData->addUserExp(45));

    EXPECT_EQ(levels, (std::vector<int32_t>{2}));
    EXPECT_EQ(points, (std::vector<int32_t>{1}));
    EXPECT_EQ(stored<int32_t>(jUserData::USER_DATA_LEVEL), 2);
    EXPECT_EQ(stored<int32_t>(jUserData::USER_DATA_MAXEXP), 62);
    EXPECT_EQ(stored<int32_t>(jUserData::USER_DATA_EXP), 5);
    EXPECT_EQ(stored<int32_t>(jUserData::PROPERTY_POINT), 1);
    EXPECT_EQ(jUserDefine::USER_EXP_MAX, 62);
    EXPECT_EQ(jUserDefine::USER_EXP_CURRENT, 5);
}

TEST_F(UserDataTest, BelowTheMaximumExperienceIsStoredWithoutALevel)
{
    startAt(1, 40);
    // 39 is the last value below the maximum. Exactly 40 already gains a level, as the test of the
    // level subscribers shows.
    EXPECT_FALSE(userData->addUserExp(39));
    EXPECT_EQ(userData->getUserLevel(), 1);
    EXPECT_EQ(userData->getUserExp(), 39);
    EXPECT_EQ(jUserDefine::USER_EXP_CURRENT, 39);
    EXPECT_EQ(userData->getPropertyPoint(), 0);
}

TEST_F(UserDataTest, OneCallGainsOneLevelAndTheStoredRemainderGainsTheNextOnTheNextCall)
{
    startAt(1, 40);
    // 200 - 40 leaves 160, which is above the new maximum of 62, yet the call stops after one
    // level and stores the whole remainder.
    EXPECT_TRUE(userData->addUserExp(200));
    EXPECT_EQ(userData->getUserLevel(), 2);
    EXPECT_EQ(userData->getUserExp(), 160);
    EXPECT_EQ(userData->getUserMaxExp(), 62);

    // Adding nothing still compares the stored 160 with 62, so level 3 is gained: 160 - 62 = 98
    // remains and the maximum becomes 85. The 98 is again enough for another level, which waits
    // for another call.
    EXPECT_TRUE(userData->addUserExp(0));
    EXPECT_EQ(userData->getUserLevel(), 3);
    EXPECT_EQ(userData->getUserMaxExp(), 62 + 3 + 20);
    EXPECT_EQ(userData->getUserExp(), 98);
    EXPECT_EQ(userData->getPropertyPoint(), 2);
}

TEST_F(UserDataTest, LevelSubscribersSeeTheOldMaximum)
{
    startAt(1, 40);
    int32_t maxSeen = 0;
    // The event is raised before the mirror gets its new maximum, so a subscriber that reads
    // `USER_EXP_MAX` sees the level just finished. `maxSeen` starts at 0, so the 40 also proves
    // that the subscriber ran.
    auto id = jGameEvents::action_LevelUp.subscribe([&](int32_t) { maxSeen = jUserDefine::USER_EXP_MAX; });
    userData->addUserExp(40);
    EXPECT_EQ(maxSeen, 40);
    EXPECT_EQ(jUserDefine::USER_EXP_MAX, 62);
}

TEST_F(UserDataTest, AnUnfilledMaximumMirrorIsReadFromTheStoreInsteadOfLevellingUpOnAnything)
{
    userData->setUserMaxExp(100);
    // A mirror of 0 stands for one not filled yet. Compared with 0, any experience would gain a
    // level; the stored 100 must be used instead, and the mirror holds it afterwards.
    jUserDefine::USER_EXP_MAX = 0;
    EXPECT_FALSE(userData->addUserExp(10));
    EXPECT_EQ(userData->getUserLevel(), 1);
    EXPECT_EQ(jUserDefine::USER_EXP_MAX, 100);
}

// `added` is the whole growth of the maximum on leaving `levelBefore`: the level reached plus its
// step.
struct StepCase {
    int32_t levelBefore;
    int32_t added;
};

class MaxExpStepTest : public UserDataTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MaxExpStepTest, ReachingALevelAddsTheLevelAndItsStep)
{
    const StepCase c = GetParam();
    startAt(c.levelBefore, 1000);
    // Exactly the maximum is added, so one level is gained with nothing left over, and the growth
    // can be read off the round 1000.
    userData->addUserExp(1000);
    EXPECT_EQ(userData->getUserLevel(), c.levelBefore + 1);
    EXPECT_EQ(userData->getUserMaxExp(), 1000 + c.added);
}

// The step depends on the level reached, not the one left: 20 up to level 19, 50 from 20, 100 from
// 40, 250 from 60 and 1000 from 80. The cases sit on both sides of each change; leaving 19 gives
// 1000 + 20 + 50 = 1070. Levels 30, 50 and 70 show that not every tenth level changes the step.
INSTANTIATE_TEST_SUITE_P(Steps, MaxExpStepTest,
                         ::testing::Values(StepCase{1, 2 + 20}, StepCase{9, 10 + 20}, StepCase{18, 19 + 20},
                                           StepCase{19, 20 + 50}, StepCase{29, 30 + 50}, StepCase{38, 39 + 50},
                                           StepCase{39, 40 + 100}, StepCase{49, 50 + 100}, StepCase{58, 59 + 100},
                                           StepCase{59, 60 + 250}, StepCase{69, 70 + 250}, StepCase{78, 79 + 250},
                                           StepCase{79, 80 + 1000}, StepCase{120, 121 + 1000},
                                           StepCase{499, 500 + 1000}));

TEST_F(UserDataTest, SkillPointAddAndMinusStoreAndRaiseTheNewCount)
{
    std::vector<int32_t> points;
    auto id = jGameEvents::action_Property.subscribe([&](int32_t p) { points.push_back(p); });
    // Without an argument the amount is 1. Adding and taking both return the new count and raise
    // the event with that count, not with the change.
    EXPECT_EQ(userData->addPropertyPoint(), 1);
    EXPECT_EQ(userData->addPropertyPoint(20), 21);
    EXPECT_EQ(userData->minusPropertyPoint(), 20);
    EXPECT_EQ(userData->minusPropertyPoint(5), 15);
    EXPECT_EQ(stored<int32_t>(jUserData::PROPERTY_POINT), 15);
    EXPECT_EQ(points, (std::vector<int32_t>{1, 21, 20, 15}));
}

TEST_F(UserDataTest, GoldAddAndMinusFoldTheUnsavedEarningsIntoTheSave)
{
    // The table count sets how many sales make a batch. Five keeps the two sales below unsaved, so
    // `addGold` has earnings to fold in: 1000 + 125 + 125 + 100 = 1350.
    jDataManager::tableCount = 5;
    userData->setGold(1000, false, false);
    jWallet::earnGold(jWallet::GoldSource::Type_Dough, 125, true);
    jWallet::earnGold(jWallet::GoldSource::Type_Dough, 125, true);
    userData->addGold(100);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1350);
    EXPECT_EQ(jWallet::savedGold(), 1350);
    // The pending sum and count must both be back at zero, or a later save would add the same
    // sales again.
    EXPECT_EQ(jWallet::earningGold(), 0);
    EXPECT_EQ(jWallet::earningCount(), 0);

    userData->setGold(1000, false, false);
    jWallet::earnGold(jWallet::GoldSource::Type_Dough, 250, true);
    // Taking gold folds in the pending sale too: 1000 + 250 - 300 = 950.
    userData->minusGold(300);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 950);
    EXPECT_EQ(jWallet::savedGold(), 950);
    EXPECT_EQ(jWallet::earningCount(), 0);
}

TEST_F(UserDataTest, GoldMinusDoesNotCheckTheBalanceAndGemsAddAndMinus)
{
    userData->setGold(100, false, false);
    // Taking more than there is goes below zero, 100 - 300 = -200, so a caller that must not
    // overspend has to compare the balance first.
    userData->minusGold(300, false, false);
    EXPECT_EQ(userData->getGold(), -200);

    userData->addGem(30, false, false);
    userData->minusGem(12, false, false);
    EXPECT_EQ(stored<int32_t>(jUserData::USER_DATA_GEM), 18);
}

TEST_F(UserDataTest, StoryFlagsSavedForTenStoriesAreReturnedAsElevenAndTwelveAreKeptWhole)
{
    Bools ten(10, true);
    userData->setStoryOpenStats(ten);
    Bools expected(10, true);
    expected.push_back(false);
    // The missing eleventh flag is added as false to the returned array only; the save still holds
    // the ten that were written.
    EXPECT_EQ(userData->getStoryOpenStats(), expected);
    EXPECT_EQ(stored<Bools>(jUserData::STORY_OPEN_STATS), ten);

    Bools twelve(12, false);
    // The last flag is set so that cutting the array to eleven would lose a visible value.
    twelve[11] = true;
    userData->setStoryOpenStats(twelve);
    EXPECT_EQ(userData->getStoryOpenStats(), twelve);
}

TEST_F(UserDataTest, ShortArraysOfTheGrowingTablesAreLengthenedAndTheStoreKeepsThemUntilSaved)
{
    userData->setSaleItemsLevel({3, 2, 1, 1, 1, 1});
    // The two products without a saved level get 0, not the 1 of a first entry, and reading does
    // not write the longer array back.
    EXPECT_EQ(userData->getSaleItemsLevel(), (Ints{3, 2, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(stored<Ints>(jUserData::SALE_ITEM_LEVEL), (Ints{3, 2, 1, 1, 1, 1}));

    // The tables now have more rows than the arrays saved below, as when the data has grown since
    // the save. Flags are filled up with false and counts with 0.
    jDataManager::supplyItemsData.resize(2);
    jDataManager::tableData.resize(6);
    userData->setSupplyItemsState({true});
    userData->setSupplyItemCount({4, 5, 6});
    userData->setSaleItemCount({7});
    userData->setSupplyFactorySecondmentStats({true, false, true});
    EXPECT_EQ(userData->getSupplyItemsState(), (Bools{true, false}));
    EXPECT_EQ(userData->getSupplyItemCount(), (Longs{4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(userData->getSaleItemCount(), (Longs{7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(userData->getSupplyFactorySecondmentStats(), (Bools{true, false, true, false, false, false}));
}

TEST_F(UserDataTest, OtherArraysAreReturnedAsStoredWhateverTheirLength)
{
    // Two facility levels for 4 facilities and one skill level for 9 skills come back short, so
    // code that indexes these by row must check the length. Ten product levels for 8 products are
    // not cut either.
    userData->setInfraItemsLevel({2, 3});
    userData->setPropertyLevels({1});
    userData->setSaleItemsLevel(Ints(10, 1));
    EXPECT_EQ(userData->getInfraItemsLevel(), (Ints{2, 3}));
    EXPECT_EQ(userData->getPropertyLevels(), (Ints{1}));
    EXPECT_EQ(userData->getSaleItemsLevel(), Ints(10, 1));
}

TEST_F(UserDataTest, TableCountsAndLevelsAreKeptPerTable)
{
    // The first call gives 2 because an absent table count reads as 1.
    EXPECT_EQ(userData->addTableCount(), 2);
    EXPECT_EQ(userData->addTableCount(), 3);
    EXPECT_EQ(stored<int32_t>(jUserData::TABLE_COUNT), 3);

    userData->setTableLevels(3, {5, 1, 1, 1, 1, 1, 1, 2});
    EXPECT_EQ(stored<Ints>("TABLE_LEVELS_3"), (Ints{5, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(userData->getTableLevels(3), (Ints{5, 1, 1, 1, 1, 1, 1, 2}));
    // Table 1 was never set, so it reads its default of eight ones whatever was stored for table
    // 3.
    EXPECT_EQ(userData->getTableLevels(1), Ints(8, 1));
}

TEST_F(UserDataTest, FundCountAddsAtItsPositionAndGrowsToReachANewFund)
{
    // Funds are numbered from 1, so fund 2 is counted at index 1.
    EXPECT_EQ(userData->addFundCount(2), (Ints{0, 1}));
    EXPECT_EQ(userData->addFundCount(2), (Ints{0, 2}));
    // Fund 4 lies past the 2 funds of the data: the array grows to four entries, with 0 for fund 3
    // in between, and the longer array is stored.
    EXPECT_EQ(userData->addFundCount(4), (Ints{0, 2, 0, 1}));
    EXPECT_EQ(stored<Ints>(jUserData::TOTAL_ACCRUED_FUND_COUNT), (Ints{0, 2, 0, 1}));
}

TEST_F(UserDataTest, MissionValuesAreKeptPerLine)
{
    userData->setMissionProgress(1, 4);
    EXPECT_EQ(userData->addMissionProgress(1, 3), 7);
    EXPECT_EQ(userData->minusMissionProgress(1, 2), 5);
    userData->setMissionReward(2, 12000);
    userData->setMissionRewardType(2, 1);
    EXPECT_EQ(stored<int32_t>("MISSION_DATA_PROGRESS_1"), 5);
    EXPECT_EQ(userData->getMissionProgress(2), 0);
    EXPECT_EQ(stored<int64_t>("MISSION_DATA_REWARD_2"), 12000);
    EXPECT_EQ(userData->getMissionRewardType(2), 1);
    EXPECT_EQ(userData->getMissionRewardType(1), 2);
}

} // namespace
