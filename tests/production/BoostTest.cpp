#include "TableGameFixture.h"

#include "core/jGameEvents.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "production/jBoostManager.h"
#include "progression/jWelcomeBackManager.h"
#include "support/ScriptedAdService.h"
#include "ui/TuvoPlugin.h"
#include "ui/jLevelUpManager.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {
const std::string BUTTON = "Canvas/HUD/object_BoostButton";
const std::string POPUP = "Canvas/BoostLayer/object_BoostPopup";
const std::string PANEL = POPUP + "/Panel/";
const std::string CONTENT = PANEL + "Content/";

class BoostTest : public TableGameFixture {
protected:
    void SetUp() override
    {
        TableGameFixture::SetUp();
        missionSubscription =
            jGameEvents::missionCounted.subscribe([this](int32_t line, int32_t kind, int32_t amount, int32_t extra) {
                missions.push_back({line, kind, amount, extra});
            });
    }

    // Starts (or restarts) the game on the save as it is, at `level` when given, with the scripted ad network.
    void start(int32_t level = 0)
    {
        if (level > 0)
            save(jUserData::USER_DATA_LEVEL, level);
        testAds = &ads;
        startTables(Conveyors::Stopped);
        // Ad initialisation answers, and the first video is loaded.
        TuvoPlugin::instance();
        if (ads.initDone) {
            auto done = std::move(ads.initDone);
            ads.initDone = nullptr;
            done({});
            ads.pump();
        }
    }
    void restart()
    {
        closeGame();
        start();
    }

    std::shared_ptr<ScriptedAdService::Ad> loadVideo() { return ads.answerLoad(); }

    // Taps the video button; the video plays and pays.
    void watchVideo()
    {
        auto video = loadVideo();
        ASSERT_TRUE(tapOn(find(CONTENT + "button_Boost")).hit);
        ASSERT_EQ(video->shows, 1);
        video->earn();
        ads.pump();
        video->close();
        ads.pump();
        step();
    }
    void openPopup() { ASSERT_TRUE(tapOn(find(BUTTON)).hit); }
    void boostFromPopup()
    {
        openPopup();
        watchVideo();
    }

    // Table 1's dough made at level 2 from a base price of 100, with no other bonus: 348 a dough.
    void priceDoughAt348()
    {
        jDataManager::saleItemsData.at(0).initPrice = 100;
        jDataManager::saleItemsLevel.at(0) = 2;
        jDataManager::refreshSaleItemsPrice();
        ASSERT_EQ(jDataManager::saleItemsPrice.at(0), 348);
    }

    void awayFor(double seconds)
    {
        scene->notifyApplicationPause(true);
        clock.moveDevice(seconds);
        scene->notifyApplicationPause(false);
        step();
    }

    jBoostManager& boost() const { return *game().boostManager; }
    std::string text(const std::string& path) const { return find(path)->getComponent<Text>()->text(); }
    bool running() const { return boost().useTimer && jUserDefine::BOOSTER_IS_USING; }
    double savedEndFromNow() const { return jUserData::instance()->getBoostTime().secondsSince(jUserData::now()); }
    void saveEndFromNow(double seconds) { save(jUserData::BOOST_TIME, clock.now().addSeconds(seconds)); }

    ScriptedAdService ads;
    std::vector<std::array<int32_t, 4>> missions;
    jEvent<int32_t, int32_t, int32_t, int32_t>::Subscription missionSubscription;
};
}

TEST_F(BoostTest, TheButtonWaitsForLevelFourAndThenShowsWithoutARestart)
{
    start(3);
    EXPECT_FALSE(shown(find(BUTTON)));
    ASSERT_TRUE(jWallet::addExp(jWallet::maxExp() - jWallet::exp()));
    step(2);
    ASSERT_EQ(jUserData::instance()->getUserLevel(), 4);
    EXPECT_TRUE(shown(find(BUTTON)));
    EXPECT_FALSE(shown(find(BUTTON + "/image_Timer"))) << "nothing runs yet";

    // It opens the idle popup with a tap and its sound.
    game().levelupManager->hideLevelUpPopup();
    audio.clearRequests();
    openPopup();
    EXPECT_EQ(audio.soundsPlayed(), std::vector<std::string>{"button"});
    EXPECT_EQ(text(PANEL + "text_Title"), "부스터");
    EXPECT_EQ(text(CONTENT + "text_Desc"), "5분 동안 50%의 추가 골드를 획득할 수 있어요.\n광고를 시청하시겠어요?");
    EXPECT_TRUE(shown(find(CONTENT + "button_Boost")));
    EXPECT_FALSE(shown(find(CONTENT + "object_Timer")));
}

TEST_F(BoostTest, AnEarnedVideoStartsItOnceAndTheOpenPopupSwitchesToItsRunningLook)
{
    start(4);
    openPopup();
    watchVideo();

    ASSERT_TRUE(running());
    EXPECT_TRUE(shown(find(POPUP))) << "the popup stays open";
    EXPECT_EQ(text(PANEL + "text_Title"), "부스터 사용 중");
    EXPECT_EQ(text(CONTENT + "object_Timer/text_UsingDesc"), "50%의 추가 골드 획득 중");
    EXPECT_TRUE(shown(find(CONTENT + "object_Timer")));
    EXPECT_FALSE(shown(find(CONTENT + "button_Boost"))) << "a running booster cannot be extended";
    EXPECT_TRUE(shown(find(BUTTON + "/image_Timer")));
    EXPECT_NEAR(savedEndFromNow(), 300.0, 0.1);
    EXPECT_EQ(missions, (std::vector<std::array<int32_t, 4>>{{2, 2, 1, 1}}));

    // Halfway the timer, its bar and the HUD ring all show half; the ring shrinks with the popup closed too.
    advance(150.0);
    EXPECT_EQ(text(CONTENT + "object_Timer/text_Timer"), "02:30");
    EXPECT_NEAR(find(CONTENT + "object_Timer/slider_Timer")->getComponent<Slider>()->value(), 0.5f, 0.01f);
    EXPECT_NEAR(boost().image_Timer->fillAmount(), 0.5f, 0.01f);
    ASSERT_TRUE(tapOn(find(PANEL + "button_Close")).hit);
    advance(75.0);
    EXPECT_NEAR(boost().image_Timer->fillAmount(), 0.25f, 0.01f);
    EXPECT_EQ(missions.size(), 1u);
}

TEST_F(BoostTest, NoRewardNoBooster)
{
    start(4);
    openPopup();

    // The player closes the video before its reward.
    auto video = loadVideo();
    ASSERT_TRUE(tapOn(find(CONTENT + "button_Boost")).hit);
    ASSERT_EQ(video->shows, 1);
    video->close();
    ads.pump();
    step();
    EXPECT_FALSE(boost().useTimer);
    EXPECT_FALSE(jUserDefine::BOOSTER_IS_USING);
    EXPECT_TRUE(shown(find(CONTENT + "button_Boost")));

    // No video is ready: the player is told, and nothing starts.
    ASSERT_TRUE(tapOn(find(CONTENT + "button_Boost")).hit);
    ads.pump();
    step();
    EXPECT_EQ(lastToast(), jUserDefine::MESSAGE_NO_ADS);
    EXPECT_FALSE(boost().useTimer);
    EXPECT_FALSE(jUserData::instance()->getBoostTime() > jUserData::now());
    EXPECT_TRUE(missions.empty());
}

TEST_F(BoostTest, DoughSellsForHalfAsMuchAgainWhileItRunsAndExactlyAsBeforeAtTheEnd)
{
    start(4);
    priceDoughAt348();
    boostFromPopup();
    EXPECT_EQ(jDataManager::saleItemsPrice.at(0), 522);

    advance(298.0);
    EXPECT_TRUE(running());
    EXPECT_EQ(jDataManager::saleItemsPrice.at(0), 522);
    advance(2.5);
    EXPECT_FALSE(boost().useTimer);
    EXPECT_EQ(jDataManager::saleItemsPrice.at(0), 348);
    EXPECT_EQ(text(PANEL + "text_Title"), "부스터");
    EXPECT_FALSE(shown(find(CONTENT + "object_Timer")));
    EXPECT_FALSE(shown(find(BUTTON + "/image_Timer")));
    EXPECT_TRUE(shown(find(CONTENT + "button_Boost"))) << "the next video may start another";
}

TEST_F(BoostTest, TheTimerReadsWholeMinutesAndSeconds)
{
    const std::vector<std::pair<float, std::string>> cases = {
        {125.7f, "02:05"}, {300.0f, "05:00"}, {59.99f, "00:59"}, {0.4f, "00:00"}, {-0.2f, "00:00"}, {3600.0f, "60:00"},
    };
    for (const auto& [seconds, shownText] : cases)
        EXPECT_EQ(jBoostManager::timerText(seconds), shownText) << seconds;

    // In the game, a saved booster with 125.7 s left at the moment the popup opens.
    saveEndFromNow(125.7 + 7.0);
    start(4);
    openPopup();
    EXPECT_EQ(text(CONTENT + "object_Timer/text_Timer"), "02:05");
}

TEST_F(BoostTest, ARestartCarriesOnWithTheTimeLeftOrFindsItOver)
{
    start(4);
    priceDoughAt348();
    boostFromPopup();
    advance(180.0);
    restart();
    ASSERT_TRUE(running());
    EXPECT_NEAR(boost().remainingTime, 120.0f - 7.0f, 1.0f) << "start-up itself takes its 7 s";
    EXPECT_TRUE(shown(find(BUTTON + "/image_Timer")));

    // Five minutes after the start it is over, shown idle.
    closeGame();
    clock.moveDevice(120.0);
    start();
    // The welcome-back summary tells of it too; closed, the booster's button is free to tap again.
    ASSERT_TRUE(stepUntilAnswered([this] { return game().welcomeBackManager->isActive(); }));
    game().welcomeBackManager->clickedButton_Close();
    EXPECT_FALSE(boost().useTimer);
    EXPECT_FALSE(jUserDefine::BOOSTER_IS_USING);
    EXPECT_FALSE(shown(find(BUTTON + "/image_Timer")));
    openPopup();
    EXPECT_EQ(text(PANEL + "text_Title"), "부스터");
    EXPECT_TRUE(shown(find(CONTENT + "button_Boost")));
}

TEST_F(BoostTest, TimeAwayShortensItOrEndsIt)
{
    start(4);
    priceDoughAt348();
    boostFromPopup();
    awayFor(100.0);
    ASSERT_TRUE(running());
    EXPECT_NEAR(boost().remainingTime, 200.0f, 0.5f);
    EXPECT_EQ(text(CONTENT + "object_Timer/text_Timer"), "03:19");

    awayFor(250.0);
    EXPECT_FALSE(boost().useTimer);
    EXPECT_EQ(jDataManager::saleItemsPrice.at(0), 348);
    EXPECT_FALSE(shown(find(BUTTON + "/image_Timer")));
}

TEST_F(BoostTest, ADeviceClockSetBackNeverLengthensIt)
{
    // Set back by an hour after the booster started: the saved end lies an hour further off.
    saveEndFromNow(3600.0);
    start(4);
    ASSERT_TRUE(running());
    EXPECT_LE(boost().remainingTime, 300.0f);
    EXPECT_GT(boost().remainingTime, 290.0f);
    EXPECT_LE(savedEndFromNow(), 300.0) << "the end is pulled back, so a restart gives nothing more";
    advance(100.0);
    restart();
    EXPECT_LE(boost().remainingTime, 200.0f);
    EXPECT_GE(boost().remainingTime, 180.0f);

    // Set back while away: the time left stays what it was, never more and never below zero.
    const float before = boost().remainingTime;
    awayFor(-600.0);
    ASSERT_TRUE(running());
    EXPECT_LE(boost().remainingTime, before);
    EXPECT_GT(boost().remainingTime, before - 1.0f);
    EXPECT_LE(savedEndFromNow(), static_cast<double>(before));
}

TEST_F(BoostTest, ABoosterThatRanOutInTheGameStaysOverAfterARestart)
{
    start(4);
    boostFromPopup();
    // The device clock goes back while the game runs; the game counts on in game time and ends it.
    clock.moveDevice(-600.0);
    advance(301.0);
    ASSERT_FALSE(boost().useTimer);
    EXPECT_LE(savedEndFromNow(), 0.0);
    restart();
    EXPECT_FALSE(boost().useTimer);
    EXPECT_FALSE(jUserDefine::BOOSTER_IS_USING);
}

TEST_F(BoostTest, TheBackKeyClosesThePopupBeforeAskingToQuit)
{
    start(4);
    openPopup();
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(shown(find(POPUP)));
    EXPECT_FALSE(shown(find("Canvas/PopupLayer/object_Popup")));
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_TRUE(shown(find("Canvas/PopupLayer/object_Popup")));
}
