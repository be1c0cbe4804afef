/*
 * Plays the fund feature through its screens: a test saves a level and a wallet, starts the game,
 * taps buttons by scene path, then compares the texts shown, the wallet and the saved keys.
 * `startAt` writes the save before `launch` starts the game; `launch` hands over the ad service
 * before that start and attaches the event recorders after it. `setRunning` puts a contract
 * straight into the save, so a test can begin at a chosen distance from its end. Tests move the
 * clock by hand to stand for time away or a device clock set back.
 */
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "engine/Format.h"
#include "engine/Input.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "production/TableGameFixture.h"
#include "progression/jFundItem.h"
#include "progression/jFundManager.h"
#include "support/ScriptedAdService.h"
#include "ui/TuvoPlugin.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {
constexpr const char* HUD_BUTTON = "Canvas/HUD/button_Fund";
constexpr const char* POPUP = "Canvas/FundLayer/object_FundPopup";
constexpr const char* CONTRACT = "Canvas/FundLayer/object_Contract";
constexpr const char* RECEIPT = "Canvas/FundLayer/object_Receipt";

// Funds count from 1 in the object names, as they do in the save keys; the button helpers below
// all build on this path.
std::string row(int fund) { return std::string(POPUP) + "/Panel/Content/FundItem_" + std::to_string(fund); }
std::string fundButton(int fund) { return row(fund) + "/object_Fund/button_Fund"; }
// Shares its section with the gem button: both belong to a contract that is still running, while
// the reward button sits in the section for a finished one.
std::string videoButton(int fund) { return row(fund) + "/object_InFund/button_VideoAds"; }
std::string gemButton(int fund) { return row(fund) + "/object_InFund/button_Immediately"; }
std::string rewardButton(int fund) { return row(fund) + "/object_Complete/button_Reward"; }
std::string contractPart(const std::string& name) { return std::string(CONTRACT) + "/Panel/Content/" + name; }
std::string receiptPart(const std::string& name) { return std::string(RECEIPT) + "/Panel/Content/" + name; }

using FundState = jFundItem::FundItem_State;

// Each launch uses the fixture's one `ads` object and starts with empty event lists, so a test
// that restarts the game sees just the events raised since its last launch.
class FundTest : public TableGameFixture {
protected:
    void TearDown() override
    {
        // The base ends the game first, while the ad service is still in place. Only then is the
        // global pointer cleared, because `ads` is a member and dies with this fixture.
        TableGameFixture::TearDown();
        Services::setAds(nullptr);
    }

    // Starts at `level` with gold and gems; nothing rides the conveyors, so only the test moves money.
    void startAt(int32_t level, int64_t gold, int32_t gems = 0)
    {
        // The start reads these keys, so they have to be in the store before `launch`; a later
        // change of gold goes through `jWallet::setGold`.
        save("USER_DATA_LEVEL", level);
        save("USER_DATA_GOLD", gold);
        save("USER_DATA_GEM", gems);
        launch();
    }
    void launch()
    {
        // Has to be set before `startTables`, so the start already finds the scripted service and
        // not an empty slot.
        testAds = &ads;
        startTables(Conveyors::Stopped);
        // The scene holds the ad wrapper once the video provider is part of it; until then the test adds it.
        if (!TuvoPlugin::instance())
            find("GameManager")->addComponent<TuvoPlugin>();
        // The script holds the answer to the provider's start-up until the test gives it. Without
        // this call and the pump that delivers it, the wrapper would still be waiting when a test
        // taps a video button.
        if (ads.initDone) {
            ads.initDone({});
            ads.pump();
        }
        // Comes after the start, so events raised while the game loads are not counted as the
        // test's own; the sounds of the start are dropped for the same reason.
        subscribe();
        audio.clearRequests();
    }
    // Closes and starts the game on the same save. The clock is left alone, so a test that wants
    // time to pass while away moves it before calling this.
    void restart()
    {
        closeGame();
        openStore();
        launch();
    }
    void subscribe()
    {
        // The lists are emptied here and the old subscriptions replaced below, so each launch
        // records from zero.
        stories.clear();
        missions.clear();
        storySubscription = jGameEvents::storyAsked.subscribe([this](int32_t story) { stories.push_back(story); });
        missionSubscription = jGameEvents::missionCounted.subscribe(
            [this](int32_t line, int32_t kind, int32_t amount, int32_t extra) {
                missions.emplace_back(line, kind, amount, extra);
            });
    }

    jFundManager& funds() const { return *game().fundManager; }
    // Fund numbers start at 1 and the list at 0. `at` throws on a number outside the list, where
    // an index would read past it.
    jFundItem& item(int fund) const { return *funds().fundItems.at(static_cast<std::size_t>(fund - 1)); }

    // Fund `fund` runs with `stake` and ends `secondsLeft` from now (past when negative), as the save holds it.
    void setRunning(int fund, int64_t stake, double secondsLeft)
    {
        jUserData* userData = jUserData::instance();
        std::vector<bool> stats = userData->getFundStats();
        stats.at(static_cast<std::size_t>(fund - 1)) = true;
        userData->setFundStats(stats);
        userData->setFundValue(fund, stake);
        userData->setFundTime(fund, clock.now().addSeconds(secondsLeft));
        // Comes last, because the rows take their state from the three values written above. With
        // a negative `secondsLeft` the row shows its reward button right away.
        funds().refreshFundItems();
    }

    // A failed ASSERT leaves only this helper, and the test goes on after it. The path in the
    // message tells which tap of a long test was the first to go wrong.
    void tapPath(const std::string& path)
    {
        GameObject* object = find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        // A visible object can still miss its tap, when a panel lies over it for instance, so
        // being active is not enough and the click itself is checked.
        TapResult tap = tapOn(object);
        ASSERT_TRUE(tap.clicked) << path << " did not take the tap";
    }
    void doubleTap(const std::string& path)
    {
        // The point is read once and both taps land on it before a frame runs. The second one
        // therefore meets whatever the first left there, even a different button.
        Vec2 at = find(path)->worldRect().center;
        scene->tap(at);
        scene->tap(at);
        step();
    }
    void openPopup() { tapPath(HUD_BUTTON); }
    void openContract(int fund)
    {
        openPopup();
        tapPath(fundButton(fund));
    }
    std::string text(const std::string& path) { return find(path)->getComponent<Text>()->text(); }
    bool isShown(const std::string& path) { return shown(find(path)); }
    // Counts from the last `audio.clearRequests()`, so a test clears the list just before the
    // action whose sound it wants to count.
    int played(const std::string& sound) const
    {
        std::vector<std::string> sounds = audio.soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    static std::string lastToast() { return jToast::instance()->toastMessage; }
    // Reads the store and not the game's memory, so a change that was made but not saved fails the
    // test. An absent key gives an empty list.
    std::vector<bool> savedStats() const { return store->loadOr("FUND_STATS", std::vector<bool>{}); }
    DateTime savedEnd(int fund) const { return store->loadOr("FUND_TIME_" + std::to_string(fund), DateTime{}); }
    // Measured from the saved end to the test clock, not from the row's own countdown;
    // `remainingTime` is the row's figure, and one test compares the two.
    double secondsLeft(int fund) const { return savedEnd(fund).secondsSince(clock.now()); }

    ScriptedAdService ads;
    std::vector<int32_t> stories;
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> missions;
    jEvent<int32_t>::Subscription storySubscription;
    jEvent<int32_t, int32_t, int32_t, int32_t>::Subscription missionSubscription;
};
}

TEST(FundTexts, ShowOnlyTheHoursAndMinutesOfADay)
{
    // The two texts differ only when hours and minutes stand together: 125 minutes is 2 hours and
    // 5, and the contract pads the 5 to two digits. A zero part is dropped, so 60 minutes shows
    // hours alone.
    const std::tuple<int32_t, const char*, const char*> durations[] = {
        {30, "30분", "30분"},        {60, "1시간", "1시간"},       {90, "1시간 30분", "1시간 30분"},
        {125, "2시간 5분", "2시간 05분"}, {1500, "1시간", "1시간"}, // 25 hours: the day drops out
    };
    for (const auto& [minutes, row, contract] : durations) {
        EXPECT_EQ(jFundItem::durationText(minutes), row) << minutes;
        EXPECT_EQ(jFundItem::contractDurationText(minutes), contract) << minutes;
    }
    // Unlike a duration, the timer keeps the zeros after its leading unit: 3600 seconds shows
    // hours, minutes and seconds. Fractions are cut, so 59.9 shows 59, and a time already past
    // shows 0.
    const std::pair<float, const char*> timers[] = {
        {59.9f, "59초"}, {61.0f, "1분 1초"}, {3599.0f, "59분 59초"}, {3600.0f, "1시간 0분 0초"}, {-0.5f, "0초"},
    };
    for (const auto& [seconds, shownText] : timers)
        EXPECT_EQ(jFundItem::timerText(seconds), shownText) << seconds;
}

TEST_F(FundTest, TheButtonWaitsForLevelSixAndTheFeatureStartsThere)
{
    startAt(5, 100000);
    EXPECT_FALSE(isShown(HUD_BUTTON));
    // A whole level's worth of experience carries the player from 5 to 6 in one call. The frames
    // after it let the HUD react, since the button has to appear without a restart.
    jWallet::addExp(jWallet::maxExp());
    step(2);
    ASSERT_EQ(jWallet::level(), 6);
    EXPECT_TRUE(isShown(HUD_BUTTON));
    openPopup();
    EXPECT_EQ(item(1).state, FundState::State_Wait);
    EXPECT_EQ(text(row(1) + "/object_Info_Fund/text_MinPrice"), "20,000");
    EXPECT_EQ(text(row(6) + "/object_Info_Fund/text_Duration"), "8시간");
}

TEST_F(FundTest, AContractPaysItsStakeOnceEvenOnADoubleTapAndStartsTheClock)
{
    startAt(7, 100000);
    openContract(1);
    // The panel opens at fund 1's minimum of 20,000, and one step up makes 40,000. The first
    // amount alone would not show that the chosen stake is the one paid.
    tapPath(contractPart("button_ContractValueUp"));
    EXPECT_EQ(text(contractPart("object_ContractValue/text_ContractValue")), "40,000");
    doubleTap(contractPart("button_Contract"));

    // 100,000 less one stake of 40,000. A second contract from the same double tap would leave
    // 20,000, and would also show as a 2 in the count and a second entry in `missions`.
    EXPECT_EQ(jWallet::gold(), 60000);
    EXPECT_EQ(store->loadOr("FUND_VALUE_1", int64_t{0}), 40000);
    EXPECT_EQ(savedStats(), (std::vector<bool>{true, false, false, false, false, false}));
    // Fund 1 lasts 30 minutes. The tolerance covers the frames that run between the tap and this
    // check.
    EXPECT_NEAR(secondsLeft(1), 30 * 60, 0.1);
    EXPECT_EQ(store->loadOr("TOTAL_ACCRUED_FUND_COUNT", std::vector<int32_t>{}),
              (std::vector<int32_t>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(missions, (std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>{{2, 1, 1, 1}}));
    EXPECT_FALSE(isShown(CONTRACT));
    EXPECT_EQ(item(1).state, FundState::State_Progress);
    EXPECT_TRUE(isShown(videoButton(1)));
    EXPECT_EQ(text(row(1) + "/object_Info_InFund/text_CurrentPrice"), "40,000");
    EXPECT_EQ(text(row(1) + "/object_Info_InFund/slider_Timer/text_Timer"), "30분 0초");
}

TEST_F(FundTest, TheStakeMovesInStepsOfTheMinimumUpToTenOfThem)
{
    startAt(7, 1'000'000);
    openContract(1);
    const std::string value = contractPart("object_ContractValue/text_ContractValue");
    // Drops the sounds of opening the panel, which would otherwise count against the silent tap
    // below.
    audio.clearRequests();
    tapPath(contractPart("button_ContractValueDown"));
    EXPECT_EQ(text(value), "20,000") << "the minimum does not go lower";
    EXPECT_EQ(played("button"), 0) << "and says nothing";

    // Nine steps of 20,000 on top of the first 20,000 give 200,000, ten times the minimum. The tap
    // after the loop is the first one refused.
    for (int i = 0; i < 9; ++i)
        tapPath(contractPart("button_ContractValueUp"));
    EXPECT_EQ(text(value), "200,000");
    tapPath(contractPart("button_ContractValueUp"));
    EXPECT_EQ(text(value), "200,000");
    EXPECT_EQ(lastToast(), "최대 투자 금액입니다.");
    // The player still holds 1,000,000 here, so this refusal is about the limit and must not use
    // the sound for too little gold.
    EXPECT_EQ(played("notenough"), 0);
    EXPECT_EQ(text(contractPart("button_Contract/text_Price")), "200,000") << "the price follows the stake";

    // At the maximum with too little gold for one more step, the gold refusal comes first.
    jWallet::setGold(210000, false, true);
    tapPath(contractPart("button_ContractValueUp"));
    EXPECT_EQ(lastToast(), jUserDefine::MESSAGE_NOTENOUGH_GOLD);
    EXPECT_EQ(played("notenough"), 1);

    // Neither refusal moved the stake: one step down from 200,000 gives 180,000.
    tapPath(contractPart("button_ContractValueDown"));
    EXPECT_EQ(text(value), "180,000");
}

TEST_F(FundTest, RefusalsChangeNothing)
{
    startAt(7, 30000, 3);
    openContract(1);
    tapPath(contractPart("button_ContractValueUp"));
    EXPECT_EQ(lastToast(), jUserDefine::MESSAGE_NOTENOUGH_GOLD) << "40,000 is more than the player holds";
    EXPECT_EQ(text(contractPart("object_ContractValue/text_ContractValue")), "20,000");

    // The panel opened with enough gold for its minimum of 20,000. Taking the wallet below that
    // while it is open leaves the refusal to the contract button itself.
    jWallet::setGold(10000, false, true);
    audio.clearRequests();
    tapPath(contractPart("button_Contract"));
    EXPECT_EQ(played("notenough"), 1);
    EXPECT_EQ(lastToast(), jUserDefine::MESSAGE_NOTENOUGH_GOLD);
    EXPECT_EQ(jWallet::gold(), 10000);
    // Asks whether the key exists at all, which is stricter than comparing its value: a refused
    // contract writes neither the flags nor an end time.
    EXPECT_FALSE(store->load("FUND_STATS").has_value());
    EXPECT_FALSE(store->load("FUND_TIME_1").has_value());
    EXPECT_TRUE(isShown(CONTRACT)) << "the panel stays for another try";
    EXPECT_TRUE(missions.empty());

    // The contract panel is still open after the refusal and has to go before a button of the
    // popup can be tapped.
    tapPath(std::string(CONTRACT) + "/Panel/button_Close");
    // Comes after the checks for absent keys, since this call writes them itself. Finishing fund 2
    // costs 10 gems, as the next test shows, and the player has 3.
    setRunning(2, 200000, 600);
    const DateTime end = savedEnd(2);
    audio.clearRequests();
    tapPath(gemButton(2));
    EXPECT_EQ(played("notenough"), 1);
    EXPECT_EQ(lastToast(), jUserDefine::MESSAGE_NOTENOUGH_GEM);
    EXPECT_EQ(jWallet::gem(), 3);
    EXPECT_EQ(savedEnd(2), end);
    EXPECT_EQ(item(2).state, FundState::State_Progress);
}

TEST_F(FundTest, GemsFinishAContractAtOnceForTheSamePriceOnce)
{
    startAt(7, 0, 100);
    openPopup();
    setRunning(2, 200000, 3000);
    doubleTap(gemButton(2));
    // One charge of 10 from 100; a double charge would leave 80. The contract had 3000 seconds to
    // go, and its saved end is moved to the present.
    EXPECT_EQ(jWallet::gem(), 90);
    EXPECT_NEAR(secondsLeft(2), 0.0, 0.1);
    EXPECT_EQ(item(2).state, FundState::State_Finish);
    EXPECT_TRUE(isShown(rewardButton(2)));
    EXPECT_FALSE(isShown(RECEIPT)) << "the second tap of a double tap collects nothing";
    EXPECT_TRUE(isShown(std::string(HUD_BUTTON) + "/object_Alert"));
}

TEST_F(FundTest, EachEarnedVideoBringsTheEndThirtyMinutesNearer)
{
    startAt(7, 0);
    openPopup();
    setRunning(2, 200000, 50 * 60);

    // The first video was requested when the game started, so it only needs an answer here. The
    // later steps depend on when the wrapper asks for another.
    auto ad = ads.answerLoad();
    tapPath(videoButton(2));
    ad->close();
    ads.pump();
    EXPECT_NEAR(secondsLeft(2), 50 * 60, 1.0) << "a video closed before its reward changes nothing";

    // The wrapper loads the next video when one is earned, not when one is dropped: this tap asks for one.
    tapPath(videoButton(2));
    ads.pump();
    ad = ads.answerLoad();
    tapPath(videoButton(2));
    ad->earn();
    ads.pump();
    ad->close();
    ads.pump();
    step(3);
    // 50 minutes less 30 for one earned video. Earning and closing are two separate answers, and
    // only one cut may come of them.
    EXPECT_NEAR(secondsLeft(2), 20 * 60, 1.0);
    EXPECT_EQ(item(2).state, FundState::State_Progress);
    EXPECT_FALSE(isShown(std::string(HUD_BUTTON) + "/object_Alert"));

    ad = ads.answerLoad();
    tapPath(videoButton(2));
    // 20 minutes less 30 puts the end 10 minutes in the past. The video is not closed before the
    // check, so earning alone has to finish the contract.
    ad->earn();
    ads.pump();
    EXPECT_EQ(item(2).state, FundState::State_Finish) << "a cut past now finishes the contract at once";
    EXPECT_TRUE(isShown(std::string(HUD_BUTTON) + "/object_Alert"));
    // The sound belongs to a countdown that runs out by itself, which the countdown test hears
    // once; a video that ends the contract leaves it out.
    EXPECT_EQ(played("complete"), 0);
}

TEST_F(FundTest, TheReceiptPaysTheStakeWithItsDrawnYieldOnce)
{
    struct Case {
        int64_t stake;
        int32_t ratio;
        int32_t bonus;
        const char* ratioText;
        const char* revenueText;
        int64_t total;
    };
    // The yield is stake × (ratio + bonus) / 100, cut toward zero. 600,000 at 5 + 4 gives 54,000;
    // 150 at -1 gives -1.5, so the player loses 1 and gets 149. A loss that is cut to zero is
    // shown with a plus sign.
    const Case cases[] = {
        {600000, -3, 0, "-3%", "-18,000", 582000},                              // a loss
        {600000, 5, 4, "5<color=#953f28ff>(+4)</color>%", "+54,000", 654000},  // the skill adds to the rate
        {50, -1, 0, "-1%", "+0", 50},                                           // -0.5 truncates to nothing
        {150, -1, 0, "-1%", "-1", 149},
    };
    startAt(7, 1000);
    openPopup();
    FundData& data = jDataManager::fundData[1];
    for (const Case& c : cases) {
        // Equal ends leave the draw a single possible result, so each case knows its ratio. Index
        // 1 of the table is fund 2.
        data.rewardMin = data.rewardMax = c.ratio;
        jUserDefine::ADD_FUND_REWARD = c.bonus;
        setRunning(2, c.stake, -1);
        // Read anew for each case, because the wallet keeps the payments of the cases before it.
        const int64_t before = jWallet::gold();
        tapPath(rewardButton(2));
        EXPECT_EQ(text(receiptPart("text_ReceiptInvest")), Format::groupDigits(c.stake));
        EXPECT_EQ(text(receiptPart("text_ReceiptRatio")), c.ratioText);
        EXPECT_EQ(text(receiptPart("text_ReceiptRevenue")), c.revenueText);
        EXPECT_EQ(text(receiptPart("text_ReceiptTotal")), Format::groupDigits(c.total));
        doubleTap(receiptPart("object_ReceiptButton"));
        EXPECT_EQ(jWallet::gold() - before, c.total) << c.revenueText;
        EXPECT_EQ(savedStats()[1], false);
        EXPECT_EQ(item(2).state, FundState::State_Wait);
        // The receipt stays on screen for a while after it pays. It has to be gone before the next
        // case taps the row beneath it.
        advance(2.1);
        EXPECT_FALSE(isShown(RECEIPT));
    }
    // The bonus is a global that outlives the fixture; left at the last case's value it could
    // reach the tests that run after this one.
    jUserDefine::ADD_FUND_REWARD = 0;
}

TEST_F(FundTest, TheYieldIsDrawnFromBothEndsOfTheRange)
{
    startAt(7, 1000);
    openPopup();
    FundData& data = jDataManager::fundData[0];
    data.rewardMin = 1;
    data.rewardMax = 2;
    setRunning(1, 20000, -1);
    std::set<std::string> seen;
    for (int draw = 0; draw < 40; ++draw) {
        // Calls the handler directly, so the yield can be drawn again and again without collecting
        // the receipt, which would end the contract.
        funds().clickedButton_Reward(item(1));
        seen.insert(text(receiptPart("text_ReceiptRatio")));
    }
    // Checks both that each end can be drawn and that nothing outside them is. With two equally
    // likely results, 40 draws miss one of them about once in 2^39 runs.
    EXPECT_EQ(seen, (std::set<std::string>{"1%", "2%"}));
}

TEST_F(FundTest, TheCountdownRunsWithThePopupClosedAndLightsTheAlert)
{
    startAt(7, 0);
    setRunning(1, 20000, 3.5);
    EXPECT_FALSE(isShown(POPUP));
    // At 3.0 of 3.5 seconds the contract still runs; two more seconds take it past the end. The
    // popup stays closed throughout, so the countdown cannot depend on it.
    advance(3.0);
    EXPECT_EQ(item(1).state, FundState::State_Progress);
    advance(2.0);
    EXPECT_EQ(item(1).state, FundState::State_Finish);
    EXPECT_EQ(played("complete"), 1);
    EXPECT_TRUE(isShown(std::string(HUD_BUTTON) + "/object_Alert"));
    EXPECT_EQ(funds().runningSequenceCount(), 0u) << "nothing runs once no contract does";
}

TEST_F(FundTest, TheSavedEndHoldsAcrossRestartPauseAndTimeAway)
{
    startAt(7, 100000);
    openContract(1);
    tapPath(contractPart("button_Contract"));
    const DateTime end = savedEnd(1);

    // Ten of the 30 minutes pass before the restart. The saved end must stay the same moment,
    // which leaves the row a little under 20 minutes.
    clock.moveDevice(10 * 60);
    restart();
    EXPECT_EQ(savedEnd(1), end);
    EXPECT_EQ(item(1).state, FundState::State_Progress);
    EXPECT_NEAR(item(1).remainingTime, secondsLeft(1), 0.5);
    EXPECT_LT(item(1).remainingTime, 20 * 60);
    EXPECT_FALSE(isShown(std::string(HUD_BUTTON) + "/object_Alert"));

    scene->notifyApplicationPause(true);
    // 10 + 25 minutes is more than the contract's 30, so it ends while the game is paused. The row
    // must learn this from the saved end on resume, as no frames ran in between.
    clock.moveDevice(25 * 60);
    scene->notifyApplicationPause(false);
    step();
    EXPECT_EQ(item(1).state, FundState::State_Finish) << "the contract ran on while the game was away";
    // The HUD's badge tells of it as the row does, back from the background or started again.
    EXPECT_TRUE(isShown(std::string(HUD_BUTTON) + "/object_Alert"));
    restart();
    EXPECT_TRUE(isShown(std::string(HUD_BUTTON) + "/object_Alert"));
}

TEST_F(FundTest, AClockSetBackNeverLengthensAContractOrPaysTwice)
{
    startAt(7, 100000);
    openContract(1);
    tapPath(contractPart("button_Contract"));

    // Seen from this clock the saved end lies three and a half hours ahead. Resuming limits it to
    // the fund's own 30 minutes, and the new end is saved as well as shown.
    clock.setDeviceNow(clock.now().addSeconds(-3 * 3600.0));
    scene->notifyApplicationPause(true);
    scene->notifyApplicationPause(false);
    step();
    EXPECT_LE(item(1).remainingTime, 30 * 60);
    EXPECT_NEAR(secondsLeft(1), 30 * 60, 0.5) << "the saved end is brought back within the duration";

    clock.moveDevice(31 * 60);
    // The clock moved without a pause notice, so the contract has to be found finished by the time
    // the popup is open again.
    tapPath(std::string(POPUP) + "/Panel/button_Close");
    openPopup();
    ASSERT_EQ(item(1).state, FundState::State_Finish) << "a clock set forward finishes it";
    tapPath(rewardButton(1));
    tapPath(receiptPart("object_ReceiptButton"));
    const int64_t collected = jWallet::gold();

    // An end saved for the collected contract would lie in the future again at this time. The
    // restart must still show the fund as waiting, with the gold unchanged.
    clock.setDeviceNow(clock.now().addSeconds(-3600.0));
    restart();
    openPopup();
    EXPECT_EQ(item(1).state, FundState::State_Wait);
    EXPECT_FALSE(isShown(rewardButton(1)));
    EXPECT_EQ(jWallet::gold(), collected);
}

TEST_F(FundTest, ContractsAskForTheirStoriesAtTheirMilestones)
{
    struct Case {
        std::vector<int32_t> counts;
        int fund;
        std::vector<int32_t> stories;
    };
    // Story 6 is asked for when the total over all funds reaches 100, story 8 when fund 6 reaches
    // 20. 98 + 1 is one short; 80 + 19 + 1 makes 100 and also brings fund 6 to 20, so the last
    // case asks for both, 6 first.
    const Case cases[] = {
        {{98, 0, 0, 0, 0, 0}, 1, {}},
        {{99, 0, 0, 0, 0, 0}, 1, {6}},
        {{0, 0, 0, 0, 0, 18}, 6, {}},
        {{0, 0, 0, 0, 0, 19}, 6, {8}},
        {{80, 0, 0, 0, 0, 19}, 6, {6, 8}},
    };
    for (const Case& c : cases) {
        save("TOTAL_ACCRUED_FUND_COUNT", c.counts);
        // The cases share one store, so a fund left running by the case before would have no
        // contract button to tap.
        save("FUND_STATS", std::vector<bool>(6, false));
        startAt(7, 3'000'000'000);
        openContract(c.fund);
        tapPath(contractPart("button_Contract"));
        EXPECT_EQ(stories, c.stories) << "fund " << c.fund << " after " << c.counts[0] << " and " << c.counts[5];
        closeGame();
        openStore();
    }
}

TEST_F(FundTest, TheHedgehogShortensDurationsOnceAndARunningContractByAFifth)
{
    // The third flag is the hedgehog. It takes a fifth off: 30 minutes become 24, and 480 become
    // 384, which is 6 hours 24.
    save("PET_STATS", std::vector<bool>{false, false, true});
    startAt(7, 100000);
    openPopup();
    EXPECT_EQ(text(row(1) + "/object_Info_Fund/text_Duration"), "24분");
    EXPECT_EQ(text(row(6) + "/object_Info_Fund/text_Duration"), "6시간 24분");
    tapPath(fundButton(1));
    EXPECT_NE(text(contractPart("text_ContractDesc")).find("24분 동안"), std::string::npos);
    tapPath(contractPart("button_Contract"));
    // 24 minutes, not 24 × 0.8: a contract made with the pet already owned takes the shortened
    // duration once.
    EXPECT_NEAR(secondsLeft(1), 24 * 60, 0.1);

    closeGame();
    openStore();
    save("PET_STATS", std::vector<bool>{false, false, false});
    launch();
    openPopup();
    setRunning(2, 200000, 50 * 60);
    // Raises the event itself in place of a purchase. The running contract goes from 50 to 40
    // minutes and fund 2's duration from 60 to 48; a second cut would give 32 and about 38.
    jGameEvents::petAdopted.raise(3);
    EXPECT_NEAR(secondsLeft(2), 40 * 60, 1.0);
    EXPECT_EQ(text(row(2) + "/object_Info_Fund/text_Duration"), "48분");
    jGameEvents::petAdopted.raise(3);
    EXPECT_EQ(text(row(2) + "/object_Info_Fund/text_Duration"), "48분") << "a second adoption shortens nothing";
    EXPECT_NEAR(secondsLeft(2), 40 * 60, 1.0);
}

TEST_F(FundTest, TheBackKeyClosesTheContractFirstAndNeverTheReceipt)
{
    startAt(7, 100000);
    openContract(1);
    // With both panels open, one press closes just the upper one. The receipt is different: below,
    // the same key leaves it and the popup as they are.
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(isShown(CONTRACT));
    EXPECT_TRUE(isShown(POPUP));

    setRunning(2, 200000, -1);
    tapPath(rewardButton(2));
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_TRUE(isShown(RECEIPT));
    EXPECT_TRUE(isShown(POPUP));
    tapPath(receiptPart("object_ReceiptButton"));
    // Waits until the collected receipt has left the screen; from then on the key closes the popup
    // again.
    advance(2.1);
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(isShown(POPUP));
}
