/*
 * Checks spending in the running game: raising one of a work table's eight upgrade lines, and
 * buying the next table with gold or gems. A test starts on chosen amounts with startWith(), opens
 * a popup from its button on the factory floor, taps the paying button, and compares the wallet,
 * the save, the staff, the texts and the sounds. Conveyor lengths and the states of the following
 * tables show that a purchase reached the floor. Lines, tables and worker slots count from 1, the
 * vectors behind them from 0, so the helpers subtract one.
 */
#include "TableGameFixture.h"

#include "core/jGameEvents.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "effects/jSpriteManager.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "production/jTablePurchaseManager.h"
#include "production/jTableUpgradeBox.h"
#include "production/jTableUpgradeManager.h"
#include "production/jTableUpgradeState.h"
#include "ui/jPriceButton.h"

#include <limits>
#include <string>
#include <vector>

namespace {
// Ends in a slash, so object names are appended directly; the popup paths below do not.
const std::string FLOOR = "Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/";
const std::string UPGRADE = "Canvas/TableUpgradeLayer/object_TableUpgrade";
const std::string PURCHASE = "Canvas/TablePurchaseLayer/object_TablePurchase";
// Built from PURCHASE and so has to stay below it: strings at namespace scope in one file are
// initialised in the order they are written.
const std::string PURCHASE_BUTTON = PURCHASE + "/Panel/Content/button_Purchase";

std::string boxButton(int line)
{
    return UPGRADE + "/Panel/Content/scroll_UpgradeBox/Content/UpgradeBox_" + std::to_string(line) +
        "/object_Slot/button_Upgrade";
}

std::string tablePath(int tableIndex) { return FLOOR + "ProductTable_" + std::to_string(tableIndex); }

class TableSpendTest : public TableGameFixture {
protected:
    void startWith(int64_t gold, int32_t gems = 0, int32_t tableCount = 1)
    {
        // A first run writes the save's defaults; the test's values go over them.
        startTables(Conveyors::Stopped);
        // The amounts are written between the two runs, and the second start reads them. Other
        // keys, such as SUPPLY_ITEM_STATE, are not written here, so a test can save them before
        // calling this.
        closeGame();
        save("USER_DATA_GOLD", gold);
        save("USER_DATA_GEM", gems);
        save("TABLE_COUNT", tableCount);
        startTables(Conveyors::Stopped);
        audio.clearRequests();
    }

    void restart()
    {
        closeGame();
        openStore();
        startTables(Conveyors::Stopped);
    }

    // Needs an active table, whose button sits under object_Active. The floor is scrolled first to
    // bring the button into the window, where a tap can hit it. A failed ASSERT_ ends this helper,
    // not the test.
    void openUpgrade(int tableIndex)
    {
        GameObject* button = find(tablePath(tableIndex) + "/object_Active/button_Upgrade");
        showOnFloor(button);
        ASSERT_TRUE(tapOn(button).clicked);
        ASSERT_TRUE(upgrade().isActive());
    }

    // The currency is "Gold" or "Gem" and completes the button's name. The table must be the one
    // waiting to be bought. Nothing is paid until the popup's own button is tapped.
    void openPurchase(int tableIndex, const std::string& currency)
    {
        GameObject* button = find(tablePath(tableIndex) + "/object_Purchase/button_Purchase_" + currency);
        showOnFloor(button);
        ASSERT_TRUE(tapOn(button).clicked);
        ASSERT_TRUE(purchase().isActive());
    }

    jTableUpgradeManager& upgrade() const { return *game().tableUpgradeManager; }
    jTablePurchaseManager& purchase() const { return *game().tablePurchaseManager; }
    // at() throws for a line that has no box instead of reading past the vector; state() does the
    // same.
    jTableUpgradeBox& box(int line) const { return *upgrade().upgradeBoxes.at(static_cast<std::size_t>(line - 1)); }
    jTableUpgradeState& state(int line) const { return *upgrade().upgradeStats.at(static_cast<std::size_t>(line - 1)); }
    // Entry line - 1 holds the level of that line. A missing key gives an empty vector, so the
    // result may be indexed only when the table's levels have been saved.
    std::vector<int32_t> savedLevels(int tableIndex) const
    {
        return store->loadOr<std::vector<int32_t>>("TABLE_LEVELS_" + std::to_string(tableIndex), {});
    }
    // The fallback of -1 is an amount no test expects, so a missing key cannot pass for an empty
    // wallet.
    int64_t savedGold() const { return store->loadOr<int64_t>("USER_DATA_GOLD", -1); }
    int32_t savedGems() const { return store->loadOr<int32_t>("USER_DATA_GEM", -1); }
    int32_t savedTableCount() const { return store->loadOr<int32_t>("TABLE_COUNT", -1); }
    static std::string text(const Text* t) { return t ? t->text() : std::string{}; }
    int32_t machineLength(const jConveyorMachine* machine) const { return machine->currentConveyorSize; }
};

TEST(TableUpgradeCost, LevelOneCostsTheBaseThenLevelToTheFactorTimesIt)
{
    TableData data;
    data.upgradeCost_1 = 500;
    data.upgradeCost_8 = 300;
    data.upgradeFactor = 2.0f;
    struct Case {
        int32_t line;
        int32_t level;
        int64_t cost;
    };
    for (const Case& c : {Case{1, 1, 500}, Case{1, 2, 2000}, Case{1, 3, 4500}, Case{8, 1, 300}, Case{8, 9, 24300}}) {
        EXPECT_EQ(jProductTable::upgradeCost(data, c.line, c.level), c.cost)
            << "line " << c.line << " level " << c.level;
    }
    // The shipped table 1: 300 x 2^2.9 in single precision.
    data.upgradeCost_1 = 300;
    data.upgradeFactor = 2.9f;
    EXPECT_EQ(jProductTable::upgradeCost(data, 1, 2), 2239);
    // A price past 64 bits stays at their limit.
    data.upgradeFactor = 40.0f;
    // 300 x 10^40 is beyond even the range of a float, about 3.4 x 10^38, so the limit has to hold
    // for a value that is no longer finite in single precision.
    EXPECT_EQ(jProductTable::upgradeCost(data, 1, 10), std::numeric_limits<int64_t>::max());
}

TEST_F(TableSpendTest, AnUpgradeTakesTheGoldRaisesTheLineAndSavesIt)
{
    startWith(10000);
    openUpgrade(1);
    EXPECT_EQ(text(upgrade().text_Title), "<color=#953f28ff>작업소 1</color> 직원을 업그레이드 해보세요.");
    EXPECT_EQ(text(box(1).text_Title), "공급 직원 근력 운동 Lv.1");
    EXPECT_EQ(text(box(1).text_Cost), "300");
    // Drops the sound of opening the popup, since the list further down is compared whole and in
    // order.
    audio.clearRequests();

    ASSERT_TRUE(tapOn(find(boxButton(1))).clicked);
    EXPECT_EQ(jWallet::gold(), 9700);
    EXPECT_EQ(savedGold(), 9700);
    EXPECT_EQ(savedLevels(1), (std::vector<int32_t>{2, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(table(1).supplyStaff->maxSupplyCount, 2);
    EXPECT_EQ(text(box(1).text_Title), "공급 직원 근력 운동 Lv.2");
    EXPECT_EQ(text(box(1).text_Cost), "2,239");
    EXPECT_EQ(text(state(1).text_Value), "1~2개");
    EXPECT_EQ(audio.soundsPlayed(), (std::vector<std::string>{"gold", "upgrade"}));
    EXPECT_EQ(lastToast(), "공급 운반량 업그레이드를 완료하였습니다.");
    EXPECT_TRUE(upgrade().isActive());

    // Line 3 adds the second worker at once.
    ASSERT_TRUE(tapOn(find(boxButton(3))).clicked) << "45,000 is beyond the wallet";
    // The button took the tap, but 45,000 against 9,700 gold is refused, so the saved level stays
    // at 1. A tap that counts as clicked does not mean that anything was bought.
    EXPECT_EQ(savedLevels(1)[2], 1);
    closeGame();
    save("USER_DATA_GOLD", int64_t{50000});
    startTables(Conveyors::Stopped);
    openUpgrade(1);
    EXPECT_EQ(text(box(1).text_Title), "공급 직원 근력 운동 Lv.2") << "the level survives a restart";
    ASSERT_TRUE(tapOn(find(boxButton(3))).clicked);
    EXPECT_TRUE(shown(staff(1, 2).object_Character)) << "the second worker starts";
    EXPECT_EQ(jWallet::gold(), 5000);
}

namespace {
// What each of the eight lines sets on a running table, read from its staff.
struct LineFields {
    // The fields stand in the order of the lines, from 1 to 8.
    int32_t supplyCount;
    int32_t supplyBoxCount;
    bool secondWorker;
    float productTime;
    float autoCompleteTime;
    float recycleRatio;
    int32_t saleCount;
    int32_t saleBoxCount;

    // Compares the floats exactly. That suits the check that a level changes something at all; the
    // results themselves are compared field by field, with EXPECT_FLOAT_EQ for the floats.
    bool operator==(const LineFields&) const = default;
};
}

// Each line raised through the popup in a running game acts at once on its own field and on no other
// (a restart rebuilds every field from the levels, so only a running game tells the lines apart).
TEST_F(TableSpendTest, EachLineRaisedInARunningGameSetsItsOwnFieldAndNoOther)
{
    startWith(1'000'000'000);
    jProductTable& t = table(1);
    // Reads the live table at each call, so the same lambda serves before and after a raise. The
    // second worker counts as present when its character is shown.
    auto fields = [&] {
        const jProductStaff& worker = staff(1, 1);
        return LineFields{t.supplyStaff->maxSupplyCount, t.maxSupplyBoxCount, shown(staff(1, 2).object_Character),
                          worker.productTime, worker.autoCompleteTime, worker.recycleItemRatio,
                          t.saleStaff->maxSaleCount, t.maxSaleBoxCount};
    };
    openUpgrade(1);
    for (int line = 1; line <= 8; ++line) {
        SCOPED_TRACE(line);
        // Starts from the table as it stands, with the earlier lines already raised, and changes
        // one field. The other seven keep their present values, so a line that also moved another
        // line's field would fail.
        LineFields expected = fields();
        // The larger values come from jProductTable::lineValue(), so the test is about the field
        // they land in, not about the numbers. The two times also pass through scaledTime(), as
        // the staff hold them scaled.
        switch (line) {
        case 1: expected.supplyCount = 2; break;
        case 2: expected.supplyBoxCount = static_cast<int32_t>(jProductTable::lineValue(2, 2)); break;
        case 3: expected.secondWorker = true; break;
        case 4: expected.productTime = jProductTable::scaledTime(jProductTable::lineValue(4, 2)); break;
        case 5: expected.autoCompleteTime = jProductTable::scaledTime(jProductTable::lineValue(5, 2)); break;
        case 6: expected.recycleRatio = jProductTable::lineValue(6, 2); break;
        case 7: expected.saleCount = 2; break;
        case 8: expected.saleBoxCount = static_cast<int32_t>(jProductTable::lineValue(8, 2)); break;
        }
        ASSERT_NE(expected, fields()) << "the line's next level changes its field";
        upgrade().scroll_UpgradeBox->setNormalizedPosition(line <= 4 ? 1.0f : 0.0f);
        step();
        ASSERT_TRUE(tapOn(find(boxButton(line))).clicked);
        EXPECT_EQ(savedLevels(1)[static_cast<std::size_t>(line - 1)], 2);
        // Line 6 opens recycling, whose start-up restores the buffs over a few frames, measured against
        // its first frame: a buff never bought runs for a second then.
        advance(1.5);
        ASSERT_FALSE(jUserDefine::BUFF_IS_USING_PRODUCT);
        const LineFields now = fields();
        EXPECT_EQ(now.supplyCount, expected.supplyCount);
        EXPECT_EQ(now.supplyBoxCount, expected.supplyBoxCount);
        EXPECT_EQ(now.secondWorker, expected.secondWorker);
        EXPECT_FLOAT_EQ(now.productTime, expected.productTime);
        EXPECT_FLOAT_EQ(now.autoCompleteTime, expected.autoCompleteTime);
        EXPECT_FLOAT_EQ(now.recycleRatio, expected.recycleRatio);
        EXPECT_EQ(now.saleCount, expected.saleCount);
        EXPECT_EQ(now.saleBoxCount, expected.saleBoxCount);
    }
}

TEST_F(TableSpendTest, RefusalsChangeNothingAndKeepThePopupOpen)
{
    struct Case {
        const char* what;
        int64_t gold;
        int32_t gems;
        std::string message;
    };
    // Each amount is one short of the price: 299 of 300 gold, 2,499 of 2,500 gold and 49 of 50
    // gems.
    for (const Case& c : {Case{"upgrade", 299, 0, "골드가 부족합니다."}, Case{"Gold", 2499, 0, "골드가 부족합니다."},
                          Case{"Gem", 0, 49, "보석이 부족합니다."}}) {
        SCOPED_TRACE(c.what);
        startWith(c.gold, c.gems);
        const std::string upgradeCase = "upgrade";
        // With a std::string on one side the characters are compared; two const char* would
        // compare addresses. The other two names are passed on as the currency.
        if (c.what == upgradeCase) {
            openUpgrade(1);
            audio.clearRequests();
            ASSERT_TRUE(tapOn(find(boxButton(1))).clicked);
            EXPECT_TRUE(upgrade().isActive());
        } else {
            openPurchase(2, c.what);
            audio.clearRequests();
            ASSERT_TRUE(tapOn(find(PURCHASE_BUTTON)).clicked);
            EXPECT_TRUE(purchase().isActive());
        }
        // The whole list is compared, so the sound of a payment may not come along with the
        // refusal.
        EXPECT_EQ(audio.soundsPlayed(), std::vector<std::string>{"notenough"});
        EXPECT_EQ(lastToast(), c.message);
        EXPECT_EQ(savedGold(), c.gold);
        EXPECT_EQ(savedGems(), c.gems);
        EXPECT_EQ(savedLevels(1), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(savedTableCount(), 1);
        EXPECT_EQ(table(2).currentTableState, State::State_PurchaseWait);
        // The game is closed before its folder is emptied, and the store is opened again on the
        // empty folder, so the next case does not inherit this one's levels or tables.
        closeGame();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        openStore();
    }
}

TEST_F(TableSpendTest, ADoubleTapInOneFrameBuysAndUpgradesOnce)
{
    startWith(1000000);
    openUpgrade(1);
    GameObject* button = find(boxButton(1));
    // The popup stays open after an upgrade, so both taps meet the same button. The second must be
    // ignored although the gold would pay for it: level 2, with 300 taken once.
    scene->tap(button->worldRect().center);
    scene->tap(button->worldRect().center);
    step();
    EXPECT_EQ(savedLevels(1)[0], 2);
    EXPECT_EQ(jWallet::gold(), 1000000 - 300);
    // The next frame's tap is a real second upgrade.
    tapOn(button);
    EXPECT_EQ(savedLevels(1)[0], 3);
    upgrade().hideTableUpgradePopup();

    openPurchase(2, "Gold");
    GameObject* buy = find(PURCHASE_BUTTON);
    // Read once, before the first tap, because the purchase closes the popup the button belongs
    // to.
    const Vec2 centre = buy->worldRect().center;
    scene->tap(centre);
    scene->tap(centre);
    step();
    EXPECT_EQ(savedTableCount(), 2);
    EXPECT_EQ(jDataManager::tableCount, 2);
    // Table 3 still waits, so the second tap did not go on to buy the next table.
    EXPECT_EQ(table(3).currentTableState, State::State_PurchaseWait);
    // The second upgrade cost 2,239 and the table 2,500, which leaves 994,961.
    EXPECT_EQ(jWallet::gold(), 1000000 - 300 - 2239 - 2500);
}

TEST_F(TableSpendTest, ABoughtTableWorksAndSurvivesARestart)
{
    struct Case {
        const char* currency;
        int64_t gold;
        int32_t gems;
        int64_t goldAfter;
        int32_t gemsAfter;
    };
    // Both wallets could pay, so a charge to the wrong one shows: gold goes from 3,000 to 500 with
    // the 60 gems untouched, or gems from 60 to 10 with the 3,000 gold untouched.
    for (const Case& c : {Case{"Gold", 3000, 60, 500, 60}, Case{"Gem", 3000, 60, 3000, 10}}) {
        SCOPED_TRACE(c.currency);
        startWith(c.gold, c.gems);
        // The conveyor is 330 long for one table and has to grow by 280 to 610 with the second.
        EXPECT_EQ(machineLength(game().conveyorMachine_Supply), 330);
        openPurchase(2, c.currency);
        EXPECT_EQ(text(purchase().text_Money), c.currency == std::string("Gold") ? "2,500" : "50");
        audio.clearRequests();
        ASSERT_TRUE(tapOn(find(PURCHASE_BUTTON)).clicked);
        EXPECT_FALSE(purchase().isActive());
        EXPECT_EQ(audio.soundsPlayed().back(), "button");

        // The same checks run twice: right after the purchase, and again on the game that
        // restart() built from the save. The restart ends the first pass, so nothing else happens
        // between the two.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "bought" : "after a restart");
            EXPECT_EQ(savedTableCount(), 2);
            EXPECT_EQ(jDataManager::tableCount, 2);
            EXPECT_EQ(savedGold(), c.goldAfter);
            EXPECT_EQ(savedGems(), c.gemsAfter);
            EXPECT_EQ(table(2).currentTableState, State::State_Active);
            EXPECT_EQ(table(3).currentTableState, State::State_PurchaseWait);
            EXPECT_EQ(table(4).currentTableState, State::State_Lock);
            EXPECT_EQ(machineLength(game().conveyorMachine_Supply), 610);
            EXPECT_EQ(machineLength(game().conveyorMachine_Sale), 610);
            EXPECT_TRUE(shown(table(2).button_Upgrade));
            if (run == 0)
                restart();
        }
        // The new table's bubbles are wired: a tapped bubble is collected.
        game().resumeConveyor();
        // startWith() stopped the conveyors, so no material had reached the table until now. The
        // wait ends as soon as the bubble shows and gives up after 60 seconds of game time.
        ASSERT_TRUE(stepUntil([&] { return shown(staff(2, 1).object_ProductBubble); }, 60.0));
        ASSERT_TRUE(tapOn(staff(2, 1).object_ProductBubble).clicked);
        closeGame();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        openStore();
    }
}

TEST_F(TableSpendTest, TheLastTableLeavesNoneWaiting)
{
    const int tables = TableSceneBuilder::shippedTableCount();
    // One flag for each group of three tables, all set, so the group of the last table is open. It
    // is saved before startWith(), which does not write this key.
    save("SUPPLY_ITEM_STATE", std::vector<bool>(static_cast<std::size_t>(tables / 3), true));
    startWith(0, 1000000, tables - 1);
    find("Canvas/rect_Ingame/ScrollView_Factory")->getComponent<ScrollView>()->setNormalizedPosition(0.0f);
    step();
    openPurchase(tables, "Gem");
    ASSERT_TRUE(tapOn(find(PURCHASE_BUTTON)).clicked);
    EXPECT_EQ(savedTableCount(), tables);
    for (const jProductTable* t : game().productTables)
        EXPECT_EQ(t->currentTableState, State::State_Active) << "table " << t->tableIndex;
    // One table needs 330 and each further one 280: two give 610, as in the test above, and three
    // would give 890.
    EXPECT_EQ(machineLength(game().conveyorMachine_Supply), 330 + 280 * (tables - 1));
}

TEST_F(TableSpendTest, RecyclingOpensWithTheSecondTableAndWithLineSixOfTableOne)
{
    startWith(100000000, 0);
    int opened = 0;
    // Counts from here on, after start-up. The handler refers to opened, which is declared first
    // and so outlives the subscription.
    auto subscription = jGameEvents::recycleOpened.subscribe([&opened] { ++opened; });
    openPurchase(2, "Gold");
    tapOn(find(PURCHASE_BUTTON));
    EXPECT_EQ(opened, 1);
    openPurchase(3, "Gold");
    tapOn(find(PURCHASE_BUTTON));
    EXPECT_EQ(opened, 1) << "the third table opens nothing";

    for (int tableIndex : {2, 1}) {
        openUpgrade(tableIndex);
        upgrade().scroll_UpgradeBox->setNormalizedPosition(0.0f);
        step();
        ASSERT_TRUE(tapOn(find(boxButton(6))).clicked);
        step();
        upgrade().hideTableUpgradePopup();
    }
    EXPECT_EQ(opened, 2) << "line 6 of table 2 opens nothing, of table 1 it does";
    openUpgrade(1);
    upgrade().scroll_UpgradeBox->setNormalizedPosition(0.0f);
    step();
    tapOn(find(boxButton(6)));
    EXPECT_EQ(opened, 3) << "every raise of line 6 of table 1 asks again";
    EXPECT_FLOAT_EQ(staff(1, 1).recycleItemRatio, 3.0f);
}

TEST_F(TableSpendTest, StateAndBoxTextsFollowTheLineAndItsBonuses)
{
    startWith(0);
    const auto& lines = jDataManager::tableUpgradeData;
    struct Case {
        int32_t line;
        int32_t level;
        int32_t supplyBonus;
        int32_t recycleBonus;
        bool dog;
        std::string shown;
    };
    const Case cases[] = {
        {1, 1, 0, 0, false, "1개"},
        {1, 3, 0, 0, false, "1~3개"},
        {1, 1, 2, 0, false, "1~1<color=#953f28ff>(+2)</color>개"},
        {2, 3, 0, 0, false, "20개"},
        {3, 2, 0, 0, false, "2명"},
        {4, 2, 0, 0, false, "8.2초"},
        {5, 10, 0, 0, false, "3.0초"},
        {6, 1, 0, 0, false, "1%"},
        {6, 2, 0, 3, false, "2<color=#953f28ff>(+3)</color>%"},
        {7, 1, 0, 0, false, "1개"},
        {7, 1, 0, 0, true, "1~1<color=#953f28ff>(+4)</color>개"},
        {7, 5, 0, 0, true, "1~5<color=#953f28ff>(+4)</color>개"},
        {8, 10, 0, 0, false, "55개"},
    };
    for (const Case& c : cases) {
        // These are shared by the whole game, so all three are set for each case and no bonus
        // carries over. The last case has none, which leaves them off for the checks below the
        // loop.
        jUserDefine::ADD_SUPPLY_COUNT = c.supplyBonus;
        jUserDefine::ADD_RECYCLE_RATIO = c.recycleBonus;
        jUserDefine::PET_DOG = c.dog;
        EXPECT_EQ(jTableUpgradeState::valueForms(c.line, lines.at(static_cast<std::size_t>(c.line - 1)), c.level)
                      .front(),
                  c.shown)
            << "line " << c.line << " level " << c.level;
    }
    // An edited line whose values run to billions reads in Korean units where the grouped form does not fit.
    TableUpgradeData wide = lines.at(1);
    wide.initValue = 10.0f;
    wide.intervalValue = 500'000'000.0f;
    EXPECT_EQ(jTableUpgradeState::valueForms(2, wide, 41),
              (std::vector<std::string>{"20,000,000,000개", "200억개", "200억개"}));
    EXPECT_EQ(jTableUpgradeBox::infoForms(2, wide)[1], "5억개 증가");
    const std::vector<std::string> infos = {"최대 운반량 1개 증가", "5개 증가",   "1명 추가",
                                            "0.8초 단축",           "1.0초 단축", "1% 증가",
                                            "최대 운반량 1개 증가", "5개 증가"};
    for (int line = 1; line <= 8; ++line)
        EXPECT_EQ(text(box(line).text_Info), infos[static_cast<std::size_t>(line - 1)]) << "line " << line;
}

TEST_F(TableSpendTest, ALineAtItsMaximumShowsMaxAndAFullGauge)
{
    startTables(Conveyors::Stopped);
    closeGame();
    save("TABLE_LEVELS_1", std::vector<int32_t>{1, 1, 4, 1, 1, 1, 1, 1});
    startTables(Conveyors::Stopped);
    openUpgrade(1);
    EXPECT_FALSE(shown(box(3).button_Upgrade));
    EXPECT_TRUE(shown(box(3).object_Max));
    EXPECT_TRUE(shown(box(1).button_Upgrade));
    EXPECT_FALSE(shown(box(1).object_Max));
    EXPECT_FLOAT_EQ(state(3).slider_State->normalizedValue(), 1.0f);
    EXPECT_FLOAT_EQ(state(1).slider_State->normalizedValue(), 0.1f);
    const jSpriteManager& sprites = *jSpriteManager::instance();
    EXPECT_EQ(state(3).image_Gauge->sprite(), sprites.tableGauges.at(1));
    EXPECT_EQ(state(1).image_Gauge->sprite(), sprites.tableGauges.at(0));
}

TEST_F(TableSpendTest, HintsFollowTheWalletWithoutPolling)
{
    startWith(100, 0);
    EXPECT_FALSE(shown(table(1).object_Hint_Upgrade)) << "the cheapest line costs 180";
    EXPECT_FALSE(shown(table(2).object_Hint_Purchase_Gold));
    EXPECT_FALSE(shown(table(2).object_Hint_Purchase_Gem));
    // No frame runs between the payment and the checks, so the hints have to change within the
    // wallet call itself. 200 gold covers the cheapest line at 180 but not table 2 at 2,500.
    jWallet::addGold(100, false, true);
    EXPECT_TRUE(shown(table(1).object_Hint_Upgrade));
    EXPECT_FALSE(shown(table(2).object_Hint_Purchase_Gold));
    // Brings the gold to exactly 2,500: having just the price is enough for the hint, and the same
    // goes for the 50 gems below.
    jWallet::addGold(2300, false, true);
    EXPECT_TRUE(shown(table(2).object_Hint_Purchase_Gold));
    jWallet::addGem(50, false, true);
    EXPECT_TRUE(shown(table(2).object_Hint_Purchase_Gem));
    EXPECT_FALSE(shown(table(3).object_Hint_Purchase_Gold)) << "a locked table shows nothing";

    openPurchase(2, "Gold");
    tapOn(find(PURCHASE_BUTTON));
    EXPECT_FALSE(shown(table(2).object_Hint_Purchase_Gold)) << "bought";
    EXPECT_FALSE(shown(table(3).object_Hint_Purchase_Gold)) << "120,000 is far off";
}

TEST_F(TableSpendTest, BackKeyAndTutorialsCloseTheTablePopups)
{
    // An empty wallet does not matter here, because both popups open without paying anything.
    startWith(0);
    openUpgrade(1);
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(upgrade().isActive());
    EXPECT_FALSE(find("Canvas/PopupLayer/object_Popup")->activeSelf()) << "no quit question yet";

    openPurchase(2, "Gem");
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(purchase().isActive());
    EXPECT_FALSE(find("Canvas/PopupLayer/object_Popup")->activeSelf());

    openPurchase(2, "Gold");
    // The same call has to close either table popup, whichever is open.
    game().hidePopupsAndTutorial(2);
    EXPECT_FALSE(purchase().isActive());
    openUpgrade(1);
    game().hidePopupsAndTutorial(2);
    EXPECT_FALSE(upgrade().isActive());

    audio.clearRequests();
    openUpgrade(1);
    ASSERT_TRUE(tapOn(find(UPGRADE + "/Panel/button_Close")).clicked);
    EXPECT_FALSE(upgrade().isActive());
    // Exactly two sounds: one for the button on the floor that opened the popup and one for its
    // close button.
    EXPECT_EQ(audio.soundsPlayed(), (std::vector<std::string>{"button", "button"}));
}
}
