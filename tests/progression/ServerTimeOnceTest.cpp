#include "ServerClockFixture.h"

#include "core/jUserDefine.h"
#include "ui/jTutorial.h"

#include <cstdint>
#include <string>

namespace {
constexpr double HOUR = 3600.0;
constexpr double MINUTE = 60.0;
const std::string FACTORY_POPUP = "Canvas/SupplyFactoryLayer/object_FactoryPopup";

class ServerTimeOnceTest : public ServerClockFixture {
protected:
    // Factory gold can never be more than its earning over the server time that has passed.
    void expectAtMostEarned(int64_t perMinute, DateTime settledAtStart)
    {
        const double minutes = trueTime().secondsSince(settledAtStart) / MINUTE;
        EXPECT_LE(static_cast<double>(gold() - START_GOLD), minutes * static_cast<double>(perMinute));
    }
    void tap(const std::string& path)
    {
        GameObject* object = find(path);
        ASSERT_TRUE(shown(object)) << path;
        ASSERT_TRUE(tapOn(object).hit) << path;
    }
};
}

// Left pending while the player plays, the reward keeps the span it offers and no more: the time played is
// paid by the running income only, whether the game quits or the reward is taken.
TEST_F(ServerTimeOnceTest, APendingRewardNeverPaysTheTimePlayedUnderIt)
{
    const int64_t perMinute = 2 * FACTORY_1_PER_MINUTE;
    saveFactory(2, 150 * MINUTE);
    const DateTime settledAtStart = savedTime();
    launch();
    ASSERT_TRUE(offered());
    EXPECT_EQ(factory().offlineEarning, 150 * perMinute);

    play(10 * MINUTE);
    EXPECT_GT(savedTime(), settledAtStart) << "the seconds the running income paid are settled";
    EXPECT_LE(savedTime(), settledAtStart.addSeconds(10 * MINUTE + 10.0));
    restart(10 * MINUTE);
    ASSERT_TRUE(offered()) << "the pending span is still owed";
    EXPECT_EQ(factory().offlineEarning, (150 + 10) * perMinute) << "the ten minutes away, not the ten played";

    collect();
    play(3.0);
    expectAtMostEarned(perMinute, settledAtStart);
    restart();
    EXPECT_FALSE(offered());
    expectAtMostEarned(perMinute, settledAtStart);
}

// A later answer while the reward waits (back from the background) offers the longer span once.
TEST_F(ServerTimeOnceTest, AReturnWhileTheRewardWaitsOffersTheTimeAwayOnTop)
{
    const int64_t perMinute = 2 * FACTORY_1_PER_MINUTE;
    saveFactory(2, 150 * MINUTE);
    const DateTime settledAtStart = savedTime();
    launch();
    ASSERT_TRUE(offered());
    play(2 * MINUTE);
    pauseAndResume(30 * MINUTE);
    play(1.0);
    EXPECT_EQ(factory().offlineEarning, (150 + 30) * perMinute);
    collect();
    play(3.0);
    expectAtMostEarned(perMinute, settledAtStart);
}

// Without the time service the running income still pays, and what it paid is settled.
TEST_F(ServerTimeOnceTest, TimePlayedWithTheServiceDownIsPaidOnce)
{
    const int64_t perMinute = 2 * FACTORY_1_PER_MINUTE;
    saveFactory(2, 0.0);
    const DateTime settledAtStart = savedTime();
    replies.push_back({true});
    launch();
    ASSERT_FALSE(factory().isServerTimeLoaded);
    play(20 * MINUTE);
    restart(10 * MINUTE);
    ASSERT_TRUE(factory().isServerTimeLoaded);
    ASSERT_TRUE(offered());
    EXPECT_EQ(factory().offlineEarning, 10 * perMinute) << "the time played is not paid again";
    collect();
    expectAtMostEarned(perMinute, settledAtStart);
}

// An answer behind the settled time moves nothing back, and nothing is paid for it later.
TEST_F(ServerTimeOnceTest, AnAnswerBehindTheSettledTimeNeverMovesItBack)
{
    const int64_t perMinute = FACTORY_1_PER_MINUTE;
    saveFactory(1, 0.0);
    const DateTime settledAtStart = savedTime();
    replies.push_back({false, 24 * HOUR});
    launch();
    ASSERT_TRUE(factory().isServerTimeLoaded);
    EXPECT_FALSE(offered());
    play(MINUTE);
    EXPECT_GE(savedTime(), settledAtStart);
    restart();
    EXPECT_FALSE(offered()) << "the day the early answer reported is not owed";
    EXPECT_GE(savedTime(), settledAtStart);
    expectAtMostEarned(perMinute, settledAtStart);
}

// The first takeover settles at the server time of the takeover, not at the one read at start-up.
TEST_F(ServerTimeOnceTest, TheFirstTakeoverSettlesAtTheTimeOfTheTakeover)
{
    save("USER_DATA_LEVEL", int32_t{15});
    save("USER_DATA_GOLD", int64_t{3000000});
    launch();
    ASSERT_TRUE(factory().isServerTimeLoaded);
    play(10 * MINUTE);
    const DateTime takenOver = trueTime();
    tap("Canvas/HUD/button_SupplyFactory");
    tap(FACTORY_POPUP + "/Panel/Content/SupplyFactoryItem_1/object_Slot/button_Purchase");
    tap("Canvas/SupplyFactoryLayer/object_FactoryPurchase/Panel/Content/button_PurchaseConfirm");
    ASSERT_EQ(jDataManager::factoryLevels.front(), 1);
    EXPECT_NEAR(savedTime().secondsSince(takenOver), 0.0, 2.0);

    restart(5 * MINUTE);
    ASSERT_TRUE(offered());
    EXPECT_EQ(factory().offlineEarning, 5 * FACTORY_1_PER_MINUTE) << "only the time since the takeover";
}

// A reward found on a return while a lesson runs waits for the lesson's end, so it never covers the lesson's
// hole; the welcome-back summary waits behind it.
TEST_F(ServerTimeOnceTest, AReturnDuringALessonOffersTheRewardOnceTheLessonEnds)
{
    const int64_t perMinute = 2 * FACTORY_1_PER_MINUTE;
    saveFactory(2, 0.0);
    save("USER_DATA_TUTORIAL_3", false);
    launch();
    ASSERT_FALSE(offered());
    jTutorial::instance()->startTutorial(3);
    play(1.0);
    ASSERT_TRUE(jUserDefine::IS_TUTORIAL);

    pauseAndResume(30 * MINUTE);
    play(2.0);
    ASSERT_TRUE(jUserDefine::IS_TUTORIAL);
    EXPECT_FALSE(offered()) << "the reward waits under a running lesson";
    EXPECT_TRUE(factory().isOfflineRewardActive()) << "what waits behind the reward waits on";
    EXPECT_FALSE(game().welcomeBackManager->isActive());

    jTutorial::instance()->clickedButton_Skip();
    play(1.0);
    ASSERT_TRUE(offered());
    EXPECT_EQ(factory().offlineEarning, 30 * perMinute);
    collect();
    play(3.0);
    EXPECT_FALSE(factory().isOfflineRewardActive());
}
