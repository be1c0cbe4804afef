/*
 * Drives the recycling feature through the running game: a test writes a save, starts the game on
 * it, taps real buttons found by scene path, and checks what changed on screen, in the shared game
 * data and in the store. The fixture carries that path. startWith() prepares the save and start,
 * openPopup(), tapExchange() and buy() act as the player, and listen() records the mission and
 * story events raised meanwhile. Tests with several cases start and close a game per case, so no
 * case depends on what an earlier one held. Time is moved by the tests through the fixture's
 * clock, which lets five-minute buffs be checked to the second.
 */
#include "production/TableGameFixture.h"

#include "core/jGameEvents.h"
#include "data/jStatistics.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Animator.h"
#include "engine/ScrollView.h"
#include "progression/jExchangeItem.h"
#include "progression/jRecycleManager.h"
#include "ui/jPopupManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {
using Buff = jRecycleManager::Buff_Type;
using Counts = std::vector<int32_t>;
using Mission = std::tuple<int32_t, int32_t, int32_t, int32_t>;

const std::string HUD_BUTTON = "Canvas/HUD/button_Recycle";
const std::string FLOOR_TABLE_2 = "Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/ProductTable_2";
const std::string POPUP = "Canvas/RecycleLayer/object_RecyclePopup";
// Built from POPUP, as other paths here are built from earlier ones. Strings in one source file
// are initialised in order of definition, so a base path must stay above the paths that use it.
const std::string EXCHANGES = POPUP + "/Panel/Content/scroll_Exchanges";
const std::string CHANGE = "Canvas/RecycleLayer/object_ChangePopup";
const std::string PLAY_CHANGE = CHANGE + "/Panel/Content/button_PlayChange";
const std::string QUESTION = "Canvas/PopupLayer/object_Popup";
const std::string QUESTION_OK = QUESTION + "/Panel/object_OKButton";
const std::string QUESTION_CANCEL = QUESTION + "/Panel/object_CancelButton";
// Same order as flags(): supply, product, sale.
constexpr std::array<Buff, 3> ALL_BUFFS{Buff::Type_Supply, Buff::Type_Product, Buff::Type_Sale};

// Offers count from 1: 1 to 3 are the supply, product and sale buffs, 4 is all three buffs, 5
// gold, 6 experience and 7 gems. The case tables use these numbers directly.
std::string exchangeRow(int exchange) { return EXCHANGES + "/Content/ExchangeItem_" + std::to_string(exchange); }
// Kinds count from 1 while the held counts are a vector counted from 0, so kind 3 is counts[2].
// Kind 1 is the plastic cap, 2 the can cap and 3 the bottle cap.
std::string kindRow(int kind)
{
    return POPUP + "/Panel/Content/object_RecycleItems/RecycleItem_" + std::to_string(kind);
}
std::string costLine(int exchange, int kind)
{
    return exchangeRow(exchange) + "/object_Costs/RecycleCostItem_" + std::to_string(kind);
}

// Reads the global flags the rest of the game sees, not the manager's own timers; tests compare
// both where the two must agree.
std::array<bool, 3> flags()
{
    return {jUserDefine::BUFF_IS_USING_SUPPLY, jUserDefine::BUFF_IS_USING_PRODUCT, jUserDefine::BUFF_IS_USING_SALE};
}

// Fixture for the recycling tests. It adds recycling saves, popup actions and event recording to
// the table game fixture, and expects startWith() to run before any other helper.
class RecycleTest : public TableGameFixture {
protected:
    void TearDown() override
    {
        // The handlers capture this fixture, so both subscriptions go before the base class takes
        // the game down; events raised while it closes then reach no handler.
        missionSubscription_.reset();
        storySubscription_.reset();
        TableGameFixture::TearDown();
    }

    // A save with `tables` bought tables and `held` recycle items, started with the conveyors still.
    void startWith(Counts held, int32_t tables = 2, int32_t recycleLine = 1)
    {
        startTables(Conveyors::Stopped);
        // The saves below must follow the close, because a quitting game writes its own state and
        // would overwrite them.
        closeGame();
        save("TABLE_COUNT", tables);
        save("RECYCLE_ITEM_COUNT", held);
        // Only the sixth level varies: it is the recycle line of table one, which opens recycling
        // at level 2 even with a single table.
        save("TABLE_LEVELS_1", std::vector<int32_t>{1, 1, 1, 1, 1, recycleLine, 1, 1});
        // No buff of an earlier case runs on.
        for (const char* key : {"BUFF_TIME_SUPPLY", "BUFF_TIME_PRODUCT", "BUFF_TIME_SALE"})
            save(key, clock.now());
        startTables(Conveyors::Stopped);
        // Listening begins after the start, so events raised by loading the save are not counted
        // as the test's own.
        listen();
        audio.clearRequests();
    }

    // Closes the game and starts it again on the store as it stands, without writing anything
    // first. Recorded events are dropped, and references into the old game, such as a worker from
    // staff(), must be fetched again.
    void restart()
    {
        closeGame();
        openStore();
        startTables(Conveyors::Stopped);
        listen();
    }

    // Safe to call repeatedly: assigning a new subscription replaces the one before it, so an
    // event is recorded once however many times the game was started.
    void listen()
    {
        missions.clear();
        stories.clear();
        missionSubscription_ = jGameEvents::missionCounted.subscribe(
            [this](int32_t line, int32_t kind, int32_t amount, int32_t extra) {
                missions.emplace_back(line, kind, amount, extra);
            });
        storySubscription_ = jGameEvents::storyAsked.subscribe([this](int32_t story) { stories.push_back(story); });
    }

    // A failed ASSERT in a helper only leaves the helper, not the test that called it, so the test
    // goes on and later checks may fail as a consequence.
    void openPopup()
    {
        ASSERT_TRUE(tapOn(find(HUD_BUTTON)).clicked);
        ASSERT_TRUE(recycle().isActive());
    }

    // The lower offers lie below the list's window: scroll to them as the player would.
    void scrollTo(int exchange)
    {
        // Position 1 is the top of the list and 0 its bottom. Offers 5 to 7 are reached from the
        // bottom, 1 to 4 from the top.
        find(EXCHANGES)->getComponent<ScrollView>()->setNormalizedPosition(exchange >= 5 ? 0.0f : 1.0f);
        // The frame lets the list move before a caller reads a button's place for its tap.
        step();
    }

    // Needs the popup open. It only presses the offer's button, so a trade offer still waits for
    // its confirmation and a running buff for its question.
    TapResult tapExchange(int exchange)
    {
        scrollTo(exchange);
        return tapOn(find(exchangeRow(exchange) + "/object_Slot/button_Purchase"));
    }

    // Buys an offer from a closed popup, confirming the trade of the gold, experience and gem offers.
    void buy(int exchange)
    {
        openPopup();
        ASSERT_TRUE(tapExchange(exchange).clicked);
        // Offers from gold upwards open the confirmation first; the buffs are bought by the first
        // tap. The popup is left open, which lets a test tap another offer straight away.
        if (exchange >= jExchangeItem::EXCHANGE_GOLD) {
            ASSERT_TRUE(tapOn(find(PLAY_CHANGE)).clicked);
        }
    }

    jRecycleManager& recycle() const { return *game().recycleManager; }
    // Reads the store rather than the game's memory, so a match proves the counts were saved. The
    // empty default can never equal a list of three counts, so a missing key fails the check.
    Counts savedCounts() const { return store->loadOr<Counts>("RECYCLE_ITEM_COUNT", {}); }
    DateTime savedEnd(const char* key) const { return store->loadOr<DateTime>(key, DateTime{}); }
    std::string textOf(const std::string& path) const { return find(path)->getComponent<Text>()->text(); }
    // A worker without an animator counts as not playing, so the check fails cleanly instead of
    // following a null pointer.
    static bool playing(const jProductStaff& worker, const char* clip)
    {
        return worker.anim_Character && worker.anim_Character->isPlaying(clip);
    }

    // Both lists keep the order in which events arrived since the last listen() or clear(), and
    // the expected missions are compared in that order too.
    std::vector<Mission> missions;
    std::vector<int32_t> stories;

private:
    jEvent<int32_t, int32_t, int32_t, int32_t>::Subscription missionSubscription_;
    jEvent<int32_t>::Subscription storySubscription_;
};

TEST_F(RecycleTest, OpensWithTheSecondTableOrTheRecycleLineOfTableOne)
{
    struct Case {
        int32_t tables;
        int32_t recycleLine;
        bool opened;
    };
    for (const Case c : {Case{1, 1, false}, Case{2, 1, true}, Case{1, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.tables << " tables, line 6 at level " << c.recycleLine);
        startWith({0, 0, 0}, c.tables, c.recycleLine);
        EXPECT_EQ(shown(find(HUD_BUTTON)), c.opened);
        EXPECT_EQ(recycle().isInitComplete, c.opened);
        closeGame();
    }
}

TEST_F(RecycleTest, BuyingTheSecondTableOpensRecyclingAtOnce)
{
    // One table and the default recycle line at level 1 keep recycling closed until the purchase.
    startWith({0, 0, 0}, 1);
    // Quitting saves the gold it holds; the test's gold goes over it.
    closeGame();
    save("USER_DATA_GOLD", int64_t{100'000'000});
    restart();
    ASSERT_FALSE(shown(find(HUD_BUTTON)));

    ASSERT_TRUE(tapOn(find(FLOOR_TABLE_2 + "/object_Purchase/button_Purchase_Gold")).clicked);
    ASSERT_TRUE(tapOn(find("Canvas/TablePurchaseLayer/object_TablePurchase/Panel/Content/button_Purchase")).clicked);
    // A few frames let the purchase reach the recycling feature and the HUD.
    step(3);

    EXPECT_TRUE(shown(find(HUD_BUTTON)));
    openPopup();
    // The costs follow the table count of the purchase: 15 base + 10 per table past the first.
    EXPECT_EQ(textOf(costLine(1, 1) + "/text_Count"), "X25");
}

TEST_F(RecycleTest, RowsShowCountsAndCostsForTheTablesBought)
{
    struct Case {
        int32_t tables;
        std::string supplyCost, allCost, expCost, expInfo, goldInfo;
    };
    // Shipped offers: supply 15/0/0, all-three 20/20/20, experience 5/5/5 per table, gems 30/30/30.
    for (const Case& c : {Case{1, "X15", "X20", "X5", "+30 EXP", "+1,241,000 골드"},
                          Case{4, "X45", "X50", "X20", "+120 EXP", "+4,964,000 골드"}}) {
        SCOPED_TRACE(testing::Message() << c.tables << " tables");
        startWith({1234, 0, 7}, c.tables, 2);
        openPopup();
        // Held counts are plain digits, no grouping.
        EXPECT_EQ(textOf(kindRow(1) + "/text_Count"), "1234개");
        EXPECT_EQ(textOf(kindRow(2) + "/text_Count"), "0개");
        EXPECT_EQ(textOf(kindRow(2) + "/text_Title"), "캔 뚜껑");
        EXPECT_EQ(textOf(costLine(1, 1) + "/text_Count"), c.supplyCost);
        // Kinds a buff does not ask for are free and their lines hidden.
        EXPECT_FALSE(shown(find(costLine(1, 2))));
        EXPECT_FALSE(shown(find(costLine(1, 3))));
        EXPECT_EQ(textOf(costLine(4, 3) + "/text_Count"), c.allCost);
        EXPECT_EQ(textOf(costLine(6, 2) + "/text_Count"), c.expCost);
        EXPECT_EQ(textOf(exchangeRow(6) + "/text_Info"), c.expInfo);
        EXPECT_EQ(textOf(exchangeRow(5) + "/text_Info"), c.goldInfo);
        // The gold offer asks for everything held, so a kind at zero costs X0 and its line stays
        // visible, unlike the hidden lines of a buff.
        EXPECT_EQ(textOf(costLine(5, 2) + "/text_Count"), "X0");
        EXPECT_TRUE(shown(find(costLine(5, 2))));
        EXPECT_EQ(textOf(costLine(7, 3) + "/text_Count"), "X30");
        closeGame();
    }
}

TEST_F(RecycleTest, EachExchangeTakesItsCostAndGivesItsReward)
{
    struct Case {
        int exchange;
        int32_t tables;
        Counts held;
        Counts left;
        std::array<bool, 3> buffs;
        int64_t gold;
        int32_t gems;
        int32_t exp;
        std::string toast;
        std::vector<Mission> missions;
    };
    const Counts plenty{100, 100, 100};
    const std::array<bool, 3> none{false, false, false};
    // With two tables a single buff costs 15 + 10 = 25 of its own kind and the triple buff 30 of
    // each. A buff purchase counts a kind 5 mission with the number of buffs started, then a kind
    // 6 mission for each buff with its number as the last value. Gold, experience and gem trades
    // count no missions. The gold case pays 60 items x 1,000 x 3 tables = 180,000.
    const std::vector<Case> cases{
        {1, 2, plenty, {75, 100, 100}, {true, false, false}, 0, 0, 0, "", {{1, 5, 1, 1}, {1, 6, 1, 1}}},
        {2, 2, plenty, {100, 75, 100}, {false, true, false}, 0, 0, 0, "", {{1, 5, 1, 1}, {1, 6, 1, 2}}},
        {3, 2, plenty, {100, 100, 75}, {false, false, true}, 0, 0, 0, "", {{1, 5, 1, 1}, {1, 6, 1, 3}}},
        {4, 2, plenty, {70, 70, 70}, {true, true, true}, 0, 0, 0, "",
         {{1, 5, 3, 1}, {1, 6, 1, 1}, {1, 6, 1, 2}, {1, 6, 1, 3}}},
        {5, 3, {10, 20, 30}, {0, 0, 0}, none, 180'000, 0, 0, "180,000골드를 획득하였습니다.", {}},
        // With nothing held the gold offer has nothing to refuse: it pays nothing.
        {5, 3, {0, 0, 0}, {0, 0, 0}, none, 0, 0, 0, "0골드를 획득하였습니다.", {}},
        {6, 1, plenty, {95, 95, 95}, none, 0, 0, 30, "경험치 30을 획득하였습니다.", {}},
        {7, 2, plenty, {70, 70, 70}, none, 0, 2, 0, "보석 2개를 획득하였습니다.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exchange " << c.exchange << ", " << c.tables << " tables");
        startWith(c.held, c.tables, 2);
        // Balances are taken just before the purchase and compared as differences, so the totals
        // the game started with do not matter.
        const int64_t gold = jWallet::gold();
        const int32_t gems = jUserData::instance()->getGem();
        const int32_t exp = jUserDefine::USER_EXP_CURRENT;
        const int64_t counted = jStatistics::gold(jStatistics::GoldSource::Type_Recycle);

        buy(c.exchange);

        // Memory and store are both checked, which shows that the spending is saved at once and
        // not only when the game closes.
        EXPECT_EQ(jDataManager::recycleItemCounts, c.left);
        EXPECT_EQ(savedCounts(), c.left);
        EXPECT_EQ(flags(), c.buffs);
        EXPECT_EQ(jWallet::gold() - gold, c.gold);
        EXPECT_EQ(jStatistics::gold(jStatistics::GoldSource::Type_Recycle) - counted, c.gold);
        EXPECT_EQ(jUserData::instance()->getGem() - gems, c.gems);
        EXPECT_EQ(jUserDefine::USER_EXP_CURRENT - exp, c.exp);
        EXPECT_EQ(missions, c.missions);
        // An empty toast in the table means that the toast is not checked, not that none may
        // appear.
        if (!c.toast.empty()) {
            EXPECT_EQ(lastToast(), c.toast);
        }
        // The payoff sound is counted by name, because the taps on the way may have played sounds
        // of their own.
        const auto sounds = audio.soundsPlayed();
        const char* payoff = c.exchange <= jExchangeItem::EXCHANGE_ALL ? "buff" : "reward";
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), payoff), 1);
        EXPECT_FALSE(shown(find(CHANGE)));
        // The popup stays, redrawn: the held counts and the gold offer follow what was spent.
        EXPECT_EQ(textOf(kindRow(1) + "/text_Count"), std::to_string(c.left[0]) + "개");
        EXPECT_EQ(textOf(costLine(5, 3) + "/text_Count"), "X" + std::to_string(c.left[2]));
        closeGame();
    }
}

TEST_F(RecycleTest, TheTradeConfirmationShowsWhatIsSpentAndGiven)
{
    struct Case {
        int exchange;
        std::string title, value;
        std::array<std::string, 3> counts;
        bool picture;
    };
    // Three tables turn 1,200 items into 1,200 x 1,000 x 3 = 3,600,000 gold, and experience costs
    // 3 x 5 = 15 of each kind for 90 EXP. Gems stay at 30 of each for 2, whatever the table count.
    // Counts are grouped here (X1,000), unlike the plain digits of the popup's rows.
    for (const Case& c : {Case{5, "골드 교환", "3,600,000", {"X1,000", "X100", "X100"}, true},
                          Case{6, "경험치 교환", "90 EXP", {"X15", "X15", "X15"}, false},
                          Case{7, "보석 교환", "2", {"X30", "X30", "X30"}, true}}) {
        SCOPED_TRACE(testing::Message() << "exchange " << c.exchange);
        startWith({1000, 100, 100}, 3, 2);
        openPopup();
        ASSERT_TRUE(tapExchange(c.exchange).clicked);
        ASSERT_TRUE(shown(find(CHANGE)));
        EXPECT_EQ(textOf(CHANGE + "/Panel/text_Title"), c.title);
        EXPECT_EQ(textOf(CHANGE + "/Panel/Content/object_Reward/text_Value"), c.value);
        EXPECT_EQ(shown(find(CHANGE + "/Panel/Content/object_Reward/image_Change")), c.picture);
        for (int kind = 1; kind <= 3; ++kind)
            EXPECT_EQ(textOf(CHANGE + "/Panel/Content/object_Counts/object_Count_" + std::to_string(kind) + "/text_Count"),
                      c.counts[static_cast<std::size_t>(kind - 1)]);
        // Closing the confirmation trades nothing.
        ASSERT_TRUE(tapOn(find(CHANGE + "/Panel/button_Close")).clicked);
        EXPECT_FALSE(shown(find(CHANGE)));
        EXPECT_EQ(savedCounts(), (Counts{1000, 100, 100}));
        closeGame();
    }
}

TEST_F(RecycleTest, TooFewItemsRefuseWithTheFirstMissingKindAndChangeNothing)
{
    struct Case {
        int exchange;
        int32_t tables;
        Counts held;
        std::string toast;
    };
    // The first missing kind is one item short in each case: 14 of 15, 24 of 25, 19 of 20, 9 of 10
    // and 29 of 30. Offer 4 holds exactly 20 of kind 1, which is enough, and lacks both kinds 2
    // and 3, so the toast must name kind 2.
    for (const Case& c : {Case{1, 1, {14, 99, 99}, "플라스틱 뚜껑이 부족합니다."},
                          Case{3, 2, {99, 99, 24}, "병 뚜껑이 부족합니다."},
                          Case{4, 1, {20, 19, 0}, "캔 뚜껑이 부족합니다."},
                          Case{6, 2, {10, 9, 10}, "캔 뚜껑이 부족합니다."},
                          Case{7, 1, {29, 0, 0}, "플라스틱 뚜껑이 부족합니다."}}) {
        SCOPED_TRACE(testing::Message() << "exchange " << c.exchange);
        startWith(c.held, c.tables, 2);
        const int64_t gold = jWallet::gold();
        const int32_t gems = jUserData::instance()->getGem();
        openPopup();
        // Cleared once the popup is open, so the list checked below holds only what the refused
        // tap played. That tap must play the refusal sound and nothing else.
        audio.clearRequests();

        ASSERT_TRUE(tapExchange(c.exchange).clicked);

        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(audio.soundsPlayed(), std::vector<std::string>{"notenough"});
        EXPECT_EQ(savedCounts(), c.held);
        EXPECT_EQ(flags(), (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(jWallet::gold(), gold);
        EXPECT_EQ(jUserData::instance()->getGem(), gems);
        // A refused trade stops before its confirmation, and a refused buff asks no question
        // either.
        EXPECT_FALSE(shown(find(CHANGE)));
        EXPECT_FALSE(jPopupManager::instance()->isActive());
        EXPECT_TRUE(missions.empty());
        closeGame();
    }
}

TEST_F(RecycleTest, ADoubleTapTradesOnce)
{
    for (int exchange : {jExchangeItem::EXCHANGE_SUPPLY, jExchangeItem::EXCHANGE_GEM}) {
        SCOPED_TRACE(testing::Message() << "exchange " << exchange);
        startWith({100, 100, 100}, 2, 2);
        const int32_t gems = jUserData::instance()->getGem();
        openPopup();
        scrollTo(exchange);
        // The button that completes the trade differs: a buff is bought on its row, gems on the
        // confirmation, which has to be opened first.
        const std::string button = exchange == jExchangeItem::EXCHANGE_GEM
            ? PLAY_CHANGE
            : exchangeRow(exchange) + "/object_Slot/button_Purchase";
        if (exchange == jExchangeItem::EXCHANGE_GEM) {
            ASSERT_TRUE(tapExchange(exchange).clicked);
        }
        // The place is read once, before the taps, because the first tap may close the
        // confirmation and the second must still land on the same spot.
        const Vec2 at = find(button)->worldRect().center;

        (void)scene->tap(at);
        (void)scene->tap(at);
        step();

        const Counts left = exchange == jExchangeItem::EXCHANGE_GEM ? Counts{70, 70, 70} : Counts{75, 100, 100};
        EXPECT_EQ(savedCounts(), left);
        EXPECT_EQ(jUserData::instance()->getGem() - gems, exchange == jExchangeItem::EXCHANGE_GEM ? 2 : 0);
        // The second tap neither asks whether to buy the running buff again nor trades again.
        EXPECT_FALSE(jPopupManager::instance()->isActive());
        EXPECT_FALSE(shown(find(CHANGE)));
        closeGame();
    }
}

TEST_F(RecycleTest, BuyingARunningBuffAsksAndThenStartsItOverAtFullTime)
{
    startWith({200, 200, 200}, 1, 2);
    // The sale buff costs 15 with one table and leaves 185 of kind 3. After 50 seconds about 250
    // of its 300 seconds remain.
    buy(jExchangeItem::EXCHANGE_SALE);
    advance(50.0);
    const float saleLeft = recycle().remainingTime(Buff::Type_Sale);
    ASSERT_LT(saleLeft, 252.0f);
    // Drops the missions of the sale purchase, so the four expected at the end come from the
    // triple buff alone: one for the purchase and one for each buff.
    missions.clear();

    // Declined: nothing is spent and the sale buff runs on.
    ASSERT_TRUE(tapExchange(jExchangeItem::EXCHANGE_ALL).clicked);
    ASSERT_TRUE(jPopupManager::instance()->isActive());
    EXPECT_EQ(textOf(QUESTION + "/Panel/text_Message"), "버프가 이미 사용중입니다.\n그래도 구매하시겠습니까?");
    ASSERT_TRUE(tapOn(find(QUESTION_CANCEL)).clicked);
    EXPECT_EQ(savedCounts(), (Counts{200, 200, 185}));
    EXPECT_FALSE(recycle().isBuffRunning(Buff::Type_Supply));
    EXPECT_TRUE(missions.empty());

    step(2);
    ASSERT_TRUE(tapExchange(jExchangeItem::EXCHANGE_ALL).clicked);
    ASSERT_TRUE(tapOn(find(QUESTION_OK)).clicked);
    EXPECT_EQ(savedCounts(), (Counts{180, 180, 165}));
    for (Buff buff : ALL_BUFFS) {
        EXPECT_TRUE(recycle().isBuffRunning(buff));
        // No time passes between the confirmation and this read, so the full 300 seconds can be
        // compared exactly, for the restarted sale buff as for the two new ones.
        EXPECT_FLOAT_EQ(recycle().remainingTime(buff), 300.0f);
    }
    EXPECT_EQ(missions.size(), 4u);
    // Started over, not lengthened: the saved end is five minutes from now.
    EXPECT_NEAR(savedEnd("BUFF_TIME_SALE").secondsSince(clock.now()), 300.0, 0.1);
}

TEST_F(RecycleTest, BuffsTakeEffectWhileTheyRunAndEndAfterTheirLastSecond)
{
    startWith({100, 100, 100}, 1, 2);
    jProductStaff& worker = staff(1, 1);
    // The unbuffed times are kept to check both the halving and, at the end, the return to exactly
    // these values.
    const float productTime = worker.productTime;
    const float autoTime = worker.autoCompleteTime;
    ASSERT_TRUE(playing(worker, "character2_idle"));

    buy(jExchangeItem::EXCHANGE_ALL);
    ASSERT_TRUE(tapOn(find(POPUP + "/Panel/button_Close")).clicked);

    EXPECT_EQ(flags(), (std::array<bool, 3>{true, true, true}));
    EXPECT_FLOAT_EQ(worker.productTime, productTime * 0.5f);
    EXPECT_FLOAT_EQ(worker.autoCompleteTime, autoTime * 0.5f);
    // The worker switches to the buff's clip at once, not at its next work.
    EXPECT_TRUE(playing(worker, "character2_idle_buff"));
    for (int icon = 1; icon <= 3; ++icon) {
        const std::string path = "Canvas/HUD/object_BuffIcon_" + std::to_string(icon);
        EXPECT_TRUE(shown(find(path)));
        EXPECT_EQ(textOf(path + "/image_Timer/text_BuffTimer"), "05:00");
    }
    // 300 - 61 = 239 seconds, shown as 03:59.
    advance(61.0);
    EXPECT_EQ(textOf("Canvas/HUD/object_BuffIcon_2/image_Timer/text_BuffTimer"), "03:59");

    // The last second shows 00:00; the buff ends on the tick after it.
    advance(300.5 - 61.0);
    EXPECT_EQ(flags(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(textOf("Canvas/HUD/object_BuffIcon_1/image_Timer/text_BuffTimer"), "00:00");
    advance(1.0);
    EXPECT_EQ(flags(), (std::array<bool, 3>{false, false, false}));
    for (int icon = 1; icon <= 3; ++icon)
        EXPECT_FALSE(shown(find("Canvas/HUD/object_BuffIcon_" + std::to_string(icon))));
    EXPECT_FLOAT_EQ(worker.productTime, productTime);
    EXPECT_FLOAT_EQ(worker.autoCompleteTime, autoTime);
    EXPECT_TRUE(playing(worker, "character2_idle"));
}

TEST_F(RecycleTest, ARestartResumesABuffFromItsSavedEnd)
{
    startWith({100, 100, 100}, 1, 2);
    buy(jExchangeItem::EXCHANGE_PRODUCT);
    advance(120.0);
    restart();

    // About 180 s were left at the restart; start-up itself took a few seconds of them.
    EXPECT_TRUE(recycle().isBuffRunning(Buff::Type_Product));
    EXPECT_TRUE(jUserDefine::BUFF_IS_USING_PRODUCT);
    EXPECT_GT(recycle().remainingTime(Buff::Type_Product), 170.0f);
    EXPECT_LE(recycle().remainingTime(Buff::Type_Product), 180.0f);
    EXPECT_TRUE(playing(staff(1, 1), "character2_idle_buff"));
    EXPECT_FALSE(recycle().isBuffRunning(Buff::Type_Supply));
    EXPECT_FALSE(shown(find("Canvas/HUD/object_BuffIcon_1")));
    EXPECT_TRUE(shown(find("Canvas/HUD/object_BuffIcon_2")));
}

TEST_F(RecycleTest, SavedEndsDecideTheBuffsAtStartUp)
{
    // The end is given in seconds from the clock at the moment of saving, and mostLeft is an upper
    // bound, not an exact value.
    struct Case {
        const char* name;
        double endFromNow;
        bool running;
        float mostLeft;
    };
    // A saved end far ahead is a clock set back: the buff gets no more than its full time, and its saved
    // end is brought back so that later starts give no more either.
    for (const Case& c : {Case{"ended while away", -5.0, false, 0.0f}, Case{"half a second left", 0.5, true, 0.5f},
                          Case{"clock set back an hour", 3600.0, true, 300.0f}}) {
        SCOPED_TRACE(c.name);
        startWith({0, 0, 0}, 2, 1);
        closeGame();
        save("BUFF_TIME_SUPPLY", clock.now().addSeconds(c.endFromNow));
        openStore();
        startGame(false);
        // The buffs are read a frame apart, right after the feature is set up.
        ASSERT_TRUE(stepUntil([this] { return recycle().isInitComplete; }, 7.0));
        // Enough frames for all three buffs to be read before the checks.
        step(4);
        EXPECT_EQ(recycle().isBuffRunning(Buff::Type_Supply), c.running);
        EXPECT_EQ(jUserDefine::BUFF_IS_USING_SUPPLY, c.running);
        EXPECT_LE(recycle().remainingTime(Buff::Type_Supply), c.mostLeft);
        EXPECT_LE(savedEnd("BUFF_TIME_SUPPLY").secondsSince(clock.now()), 300.0);
        // Only the half-second case gets here. It moves 0.5 + 1.5 = 2 seconds, past the end and
        // the tick after it that switches the buff off.
        if (c.running && c.mostLeft < 1.0f) {
            advance(c.mostLeft + 1.5);
            EXPECT_FALSE(recycle().isBuffRunning(Buff::Type_Supply));
        }
        closeGame();
    }
}

TEST_F(RecycleTest, ResumeCountsTimeAwayButNeverLengthensABuff)
{
    struct Case {
        const char* name;
        double deviceMove;
        bool running;
        float leastLeft, mostLeft;
    };
    // A minute away leaves about 300 - 60 = 240 seconds, with some slack for frames. 400 seconds
    // is longer than the whole buff. A clock set back must neither take time away nor add any.
    for (const Case& c : {Case{"a minute away", 60.0, true, 238.0f, 240.5f},
                          Case{"away past the end", 400.0, false, 0.0f, 0.0f},
                          Case{"clock set back an hour", -3600.0, true, 299.0f, 300.0f}}) {
        SCOPED_TRACE(c.name);
        startWith({100, 100, 100}, 1, 2);
        buy(jExchangeItem::EXCHANGE_PRODUCT);
        // Kept as a ceiling: whatever the device clock did, the resumed buff may not have more
        // time than it had before the pause.
        const float before = recycle().remainingTime(Buff::Type_Product);

        scene->notifyApplicationPause(true);
        if (c.deviceMove > 0)
            clock.moveDevice(c.deviceMove);
        else
            clock.setDeviceNow(clock.now().addSeconds(c.deviceMove));
        scene->notifyApplicationPause(false);
        // One frame lets the resume take effect on the buff and, if it ended, on the worker's
        // clip.
        step();

        EXPECT_EQ(recycle().isBuffRunning(Buff::Type_Product), c.running);
        EXPECT_EQ(jUserDefine::BUFF_IS_USING_PRODUCT, c.running);
        EXPECT_GE(recycle().remainingTime(Buff::Type_Product), c.leastLeft);
        EXPECT_LE(recycle().remainingTime(Buff::Type_Product), std::min(c.mostLeft, before));
        if (!c.running) {
            EXPECT_TRUE(playing(staff(1, 1), "character2_idle"));
        }
        // A restart on the same clock finds no more time than the resume left.
        const float left = recycle().remainingTime(Buff::Type_Product);
        restart();
        EXPECT_EQ(recycle().isBuffRunning(Buff::Type_Product), c.running);
        EXPECT_LE(recycle().remainingTime(Buff::Type_Product), left);
        closeGame();
    }
}

TEST_F(RecycleTest, MoreThanThreeHundredItemsAskForTheStoryOfTheStock)
{
    struct Case {
        Counts held;
        bool storyShown;
        std::vector<int32_t> asked;
    };
    // One item is added in each case: 299 + 1 = 300 asks for nothing, while 300 + 1 = 301 asks for
    // story 4. Once that story has been shown, the same 301 items ask for nothing.
    for (const Case& c : {Case{{100, 100, 99}, false, {}}, Case{{100, 100, 100}, false, {4}},
                          Case{{100, 100, 100}, true, {}}}) {
        SCOPED_TRACE(testing::Message() << "held " << c.held[0] + c.held[1] + c.held[2]);
        startWith(c.held, 1, 1);
        if (c.storyShown) {
            // Story 4 is flag 3, so the list needs at least four entries before the write. Taking
            // the larger size keeps a longer list from being cut.
            jDataManager::isStoryOpened.resize(std::max<std::size_t>(jDataManager::isStoryOpened.size(), 4));
            jDataManager::isStoryOpened[3] = true;
        }
        // Stories asked for during start-up do not count; only the item added below may ask.
        stories.clear();
        // A recycle bubble collected by a worker lands here.
        jDataManager::addRecycleItem(2, 1);
        EXPECT_EQ(stories, c.asked);
        closeGame();
    }
}

TEST_F(RecycleTest, ItemsArrivingWhileThePopupIsOpenShowAtOnce)
{
    startWith({5, 6, 7}, 2, 1);
    openPopup();
    // No frame is stepped before the checks, so the popup must redraw within this call. The gold
    // offer follows too: 5 + 6 + 8 = 19 items x 1,000 x 2 tables = 38,000.
    jDataManager::addRecycleItem(3, 1);
    EXPECT_EQ(textOf(kindRow(3) + "/text_Count"), "8개");
    EXPECT_EQ(textOf(costLine(5, 3) + "/text_Count"), "X8");
    EXPECT_EQ(textOf(exchangeRow(5) + "/text_Info"), "+38,000 골드");
}

TEST_F(RecycleTest, TheBackKeyClosesTheConfirmationThenThePopup)
{
    startWith({100, 100, 100}, 2, 1);
    openPopup();
    ASSERT_TRUE(tapExchange(jExchangeItem::EXCHANGE_GEM).clicked);
    ASSERT_TRUE(shown(find(CHANGE)));

    // Each press closes one layer, the topmost first. After the second the screen is clear, with
    // no question popup opened by either press.
    game().goBack();
    EXPECT_FALSE(shown(find(CHANGE)));
    EXPECT_TRUE(recycle().isActive());
    game().goBack();
    EXPECT_FALSE(recycle().isActive());
    EXPECT_FALSE(jPopupManager::instance()->isActive());

    // A feature's tutorial clears the screen, confirmation and all.
    openPopup();
    ASSERT_TRUE(tapExchange(jExchangeItem::EXCHANGE_GEM).clicked);
    // Unlike the back key, one call has to close both layers at once.
    game().hidePopupsAndTutorial(2);
    EXPECT_FALSE(recycle().isActive());
    EXPECT_FALSE(shown(find(CHANGE)));
}
}
