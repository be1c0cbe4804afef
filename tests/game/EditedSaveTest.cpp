/*
 * Plants one edited value in the save, plays a minute on it and checks what the game then holds.
 * Each row of the table gives a save key, a value and a check, and a single parameterised test
 * body runs them all. The value goes through the store before the game starts, so it takes the
 * same loading path as an ordinary save. The checks then read the static state of jWallet and
 * jDataManager.
 */
#include "data/jDataManager.h"
#include "data/jWallet.h"
#include "support/GameFixture.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {
constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();

struct EditedValue {
    // Becomes the test's name through the lambda that closes the table, so it must be unique among
    // the rows and hold only letters, digits and underscores.
    const char* what;
    const char* key;
    // The integer width matters: gold and the supply and sale counts are written as 64-bit,
    // everything else as 32-bit, hence the explicit int64_t{-500} and int32_t{0}.
    SaveValue value;
    // What the game holds once it has played a minute on that save.
    std::function<void()> check;
};

// WithParamInterface adds only GetParam; TestWithParam would bring in a second ::testing::Test
// beside the one GameFixture already has.
class EditedSaveTest : public GameFixture, public ::testing::WithParamInterface<EditedValue> {};

// Both bounds are inclusive, so 1 and 1 demand that every level is exactly 1. An empty list
// passes.
bool allWithin(const std::vector<int32_t>& values, int32_t lowest, int32_t highest)
{
    for (int32_t value : values)
        if (value < lowest || value > highest)
            return false;
    return true;
}
}

// Values a player could write into the save with any SQLite tool, fed through the real file: the
// game clamps them as they load and its sums saturate, so a minute of play neither crashes nor
// overflows (the sanitizer build aborts on signed overflow).
TEST_P(EditedSaveTest, AMinuteOfPlayOnAnEditedValueStaysWithinTheData)
{
    const EditedValue& c = GetParam();
    store->save(c.key, c.value);
    startGame();
    advance(60.0);
    // An assertion, because the checks index lists that are filled by loading.
    ASSERT_TRUE(jDataManager::isLoaded());
    c.check();
}

// The exact gold check needs both halves of the promise: starting ten below MAX64, it holds only
// if the minute earns at least ten and the sum then stops at the top.
INSTANTIATE_TEST_SUITE_P(
    Values, EditedSaveTest,
    ::testing::Values(
        EditedValue{"GoldNearTheTop", "USER_DATA_GOLD", SaveValue{MAX64 - 10},
                    [] { EXPECT_EQ(jWallet::gold(), MAX64); }},
        EditedValue{"NegativeGold", "USER_DATA_GOLD", SaveValue{int64_t{-500}}, [] { EXPECT_GE(jWallet::gold(), 0); }},
        EditedValue{"TopLevel", "USER_DATA_LEVEL", SaveValue{MAX32},
                    [] { EXPECT_EQ(jWallet::level(), jWallet::highestLevel()); }},
        EditedValue{"TopExperience", "USER_DATA_EXP", SaveValue{MAX32}, [] { EXPECT_GE(jWallet::level(), 2); }},
        EditedValue{"TopMaximumExperience", "USER_DATA_MAXEXP", SaveValue{MAX32},
                    [] { EXPECT_EQ(jWallet::level(), 1); }},
        EditedValue{"ZeroMaximumExperience", "USER_DATA_MAXEXP", SaveValue{int32_t{0}},
                    [] { EXPECT_GE(jWallet::maxExp(), 1); }},
        EditedValue{"TopGems", "USER_DATA_GEM", SaveValue{MAX32}, [] { EXPECT_EQ(jWallet::gem(), MAX32); }},
        EditedValue{"TopSkillPoints", "PROPERTY_POINT", SaveValue{MAX32},
                    [] { EXPECT_EQ(jWallet::propertyPoint(), MAX32); }},
        EditedValue{"TopFacilityLevels", "INFRA_ITEM_LEVEL", SaveValue{std::vector<int32_t>(4, MAX32)},
                    [] {
                        // Each facility is held to its own maximum.
                        for (std::size_t i = 0; i < jDataManager::infraItemsData.size(); ++i)
                            EXPECT_EQ(jDataManager::infraItemsLevel[i], jDataManager::infraItemsData[i].maxLevel);
                    }},
        EditedValue{"NegativeFacilityLevels", "INFRA_ITEM_LEVEL", SaveValue{std::vector<int32_t>(4, -9)},
                    [] { EXPECT_TRUE(allWithin(jDataManager::infraItemsLevel, 1, 1)); }},
        EditedValue{"TopSkillLevels", "PROPERTY_LEVELS", SaveValue{std::vector<int32_t>(9, MAX32)},
                    [] {
                        // Skills have no highest level; their effects stop far beyond any a player reaches.
                        for (std::size_t i = 0; i < jDataManager::propertyData.size(); ++i)
                            EXPECT_EQ(jDataManager::propertyItemsLevel[i], MAX32);
                        // The level stays at MAX32, but the earning derived from it must stop at
                        // 1'000'002.
                        EXPECT_EQ(jUserDefine::CLICK_EARNING_EXP, 1'000'000 + 2);
                    }},
        EditedValue{"TopDoughLevels", "SALE_ITEM_LEVEL", SaveValue{std::vector<int32_t>(15, MAX32)},
                    [] {
                        EXPECT_EQ(jDataManager::saleItemsLevel[0], jDataManager::saleItemsData[0].maxLevel);
                        // A price that wrapped round at the top level could come out negative.
                        EXPECT_GT(jDataManager::saleItemsPrice[0], 0);
                    }},
        EditedValue{"TopTableLines", "TABLE_LEVELS_1", SaveValue{std::vector<int32_t>(8, MAX32)},
                    [] {
                        // Index 0 is the table saved under TABLE_LEVELS_1.
                        for (std::size_t line = 0; line < jDataManager::tableUpgradeData.size(); ++line)
                            EXPECT_EQ(jDataManager::tableLevels[0][line],
                                      jDataManager::tableUpgradeData[line].maxLevel);
                    }},
        EditedValue{"TopMaterialOnTheTables", "SUPPLY_ITEM_COUNT", SaveValue{std::vector<int64_t>(15, MAX64)},
                    [] { EXPECT_GT(jWallet::gold(), 500); }},
        EditedValue{"NegativeDoughOnTheTables", "SALE_ITEM_COUNT", SaveValue{std::vector<int64_t>(15, -8)},
                    [] { EXPECT_GE(jDataManager::saleItemsCount[0], 0); }},
        EditedValue{"TopRecycleItems", "RECYCLE_ITEM_COUNT", SaveValue{std::vector<int32_t>(3, MAX32)},
                    [] { EXPECT_TRUE(allWithin(jDataManager::recycleItemCounts, 0, MAX32)); }}),
    [](const ::testing::TestParamInfo<EditedValue>& param) { return std::string(param.param.what); });
