#include "core/Numbered.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jIncomeBreakdown.h"
#include "data/jStatistics.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Text.h"
#include "production/TableGameFixture.h"
#include "ui/jPopupManager.h"
#include "ui/jSettingManager.h"
#include "ui/jStatisticsManager.h"

#include <string>
#include <vector>

namespace {
constexpr const char* SETTINGS = "Canvas/SettingLayer/object_SettingPopup";
constexpr const char* POPUP = "Canvas/StatisticsLayer/object_StatisticsPopup";
using Row = jStatisticsManager::Row;

class StatisticsPopupTest : public TableGameFixture {
protected:
    jStatisticsManager& statistics() const { return *game().statisticsManager; }
    bool tap(const std::string& path) { return tapOn(find(path)).clicked; }
    void openPage()
    {
        ASSERT_TRUE(tap("Canvas/HUD/button_Setting"));
        ASSERT_TRUE(tap(std::string(SETTINGS) + "/Panel/Content/grid_Buttons/button_Statistics"));
        ASSERT_TRUE(statistics().isActive());
    }
    std::string value(Row row) const { return statistics().text_Values.at(row)->text(); }
    void pressBack()
    {
        input.pushKeyDown(Key::Back);
        step();
    }

    // Level 15, four tables with table 2 away at its factory, the price and speed facilities and the
    // price skill raised, a second floor and table style, and the booster and the three buffs running.
    void saveEveryMultiplier()
    {
        save("USER_DATA_LEVEL", int32_t{15});
        save("TABLE_COUNT", int32_t{4});
        save("SUPPLY_ITEM_STATE", std::vector<bool>{true, true, false, false, false});
        save("SUPPLY_FACTORY_SECONDMENT_STATS", std::vector<bool>{false, true, false, false});
        save("INFRA_ITEM_LEVEL", std::vector<int32_t>{1, 1, 3, 3});
        save("PROPERTY_LEVELS", std::vector<int32_t>{2, 0, 0, 0, 0, 0, 0, 0, 0});
        save("INTERIOR_TILE_STATS", std::vector<bool>{true, true, false, false});
        save("INTERIOR_TABLE_STATS", std::vector<bool>{true, false, true, false});
        for (const char* key : {"BOOST_TIME", "BUFF_TIME_SUPPLY", "BUFF_TIME_PRODUCT", "BUFF_TIME_SALE"})
            save(key, clock.now().addSeconds(250));
    }
};
}

TEST_F(StatisticsPopupTest, OpensFromTheSettingsWhichCloseFirstAndClosesByItsButtonAndTheBackKey)
{
    startTables(Conveyors::Stopped);
    openPage();
    EXPECT_FALSE(game().settingManager->isActive());
    ASSERT_TRUE(tap(std::string(POPUP) + "/Panel/button_Close"));
    EXPECT_FALSE(statistics().isActive());

    openPage();
    pressBack();
    EXPECT_FALSE(statistics().isActive());
    EXPECT_FALSE(jPopupManager::instance()->isActive());
    pressBack();
    EXPECT_TRUE(jPopupManager::instance()->isActive()) << "nothing open: the quit question";
}

// Every multiplier at work: the page names each one, and the parts it shows multiply to the price a
// dough really sells for and the production time the staff really work with.
TEST_F(StatisticsPopupTest, TheIncomePartsMultiplyToTheRealPriceAndProductionTime)
{
    saveEveryMultiplier();
    startTables(Conveyors::Stopped);
    ASSERT_TRUE(jUserDefine::BOOSTER_IS_USING);
    ASSERT_TRUE(jUserDefine::BUFF_IS_USING_SUPPLY && jUserDefine::BUFF_IS_USING_PRODUCT &&
                jUserDefine::BUFF_IS_USING_SALE);
    ASSERT_TRUE(table(2).isSecondmenting);
    openPage();

    EXPECT_EQ(value(Row::Row_PriceFacility), "+10%");
    EXPECT_EQ(value(Row::Row_PriceSkill), "+5%");
    EXPECT_EQ(value(Row::Row_PriceFloor), "+5%");
    EXPECT_EQ(value(Row::Row_Booster), "사용 중 ×1.5");
    EXPECT_EQ(value(Row::Row_DoughValue), "180%");
    EXPECT_EQ(value(Row::Row_SpeedFacility), "+10%");
    EXPECT_EQ(value(Row::Row_SpeedStyle), "+5%");
    for (Row buff : {Row::Row_BuffSupply, Row::Row_BuffProduct, Row::Row_BuffSale})
        EXPECT_EQ(value(buff), "사용 중 ×2") << buff;
    EXPECT_EQ(value(Row::Row_TablesWorking), "3 / 4개");

    // Dough 1 at level 1 is worth its plain 80 gold: (100 + 10 + 5 + 5) % of it, times 1.5.
    ASSERT_EQ(jDataManager::saleItemsData.front().initPrice, 80);
    EXPECT_EQ(jDataManager::saleItemsPrice.front(), 80 * 120 / 100 * 3 / 2);
    EXPECT_EQ(jDataManager::saleItemsPrice.front(), 80 * 180 / 100);
    // The plain production time, sped up by (100 + 10 + 5) % and halved by the buff.
    const float plain = jProductTable::lineValue(4, Numbered::valueOr(jDataManager::tableLevels.front(), 4, 1));
    EXPECT_FLOAT_EQ(staff(1, 1).productTime, plain * 100.0f / 115.0f / 2.0f);

    // The booster's end: the page follows within a second, and so does the price.
    advance(251);
    EXPECT_FALSE(jUserDefine::BOOSTER_IS_USING);
    EXPECT_EQ(value(Row::Row_Booster), "×1");
    EXPECT_EQ(value(Row::Row_DoughValue), "120%");
    EXPECT_EQ(jDataManager::saleItemsPrice.front(), 80 * 120 / 100);
}

// A minute of play: the doughs sold are the gold counted for doughs, the doughs made and the bubbles
// tapped are counted, the play time follows game time, and all of it is there after a restart.
TEST_F(StatisticsPopupTest, PlayIsCountedAndOutlivesARestart)
{
    startTables();
    const int64_t startGold = jWallet::gold();
    const int64_t startSeconds = jStatistics::playSeconds();
    jProductStaff& worker = staff(1, 1);
    worker.autoCompleteTime = 1000.0f;
    ASSERT_TRUE(stepUntil([&] { return worker.currentState == StaffState::State_Bubble_Product; }, 60.0));
    ASSERT_TRUE(tapOn(worker.object_ProductBubble).clicked);
    advance(60);

    EXPECT_EQ(jStatistics::taps(), 1);
    EXPECT_GT(jStatistics::doughsMade(), 0);
    EXPECT_GT(jStatistics::gold(jStatistics::GoldSource::Type_Dough), 0);
    EXPECT_EQ(jStatistics::gold(jStatistics::GoldSource::Type_Dough), jWallet::gold() - startGold)
        << "nothing was bought: every gold earned came from the doughs sold";
    EXPECT_EQ(jStatistics::totalGold(), jStatistics::gold(jStatistics::GoldSource::Type_Dough));
    EXPECT_GE(jStatistics::playSeconds() - startSeconds, 60);

    openPage();
    EXPECT_EQ(value(Row::Row_Taps), "1번");
    const int64_t doughs = jStatistics::doughsMade();
    const int64_t gold = jStatistics::gold(jStatistics::GoldSource::Type_Dough);
    const int64_t seconds = jStatistics::playSeconds();
    game().onApplicationQuit();
    closeGame();
    EXPECT_EQ(store->loadOr("USER_DATA_STAT_TAPS", int64_t{0}), 1);
    EXPECT_EQ(store->loadOr("USER_DATA_STAT_DOUGHS", int64_t{0}), doughs);
    EXPECT_EQ(store->loadOr("USER_DATA_STAT_GOLD_DOUGH", int64_t{0}), gold);
    EXPECT_EQ(store->loadOr("USER_DATA_STAT_PLAY_TIME", int64_t{0}), seconds);

    openStore();
    startTables();
    openPage();
    EXPECT_EQ(value(Row::Row_Taps), "1번");
    EXPECT_GE(jStatistics::doughsMade(), doughs);
    EXPECT_GE(jStatistics::gold(jStatistics::GoldSource::Type_Dough), gold);
    EXPECT_GT(jStatistics::playSeconds(), seconds);
}
