#include "production/TableGameFixture.h"

#include "data/jUserData.h"
#include "production/jBoostManager.h"
#include "progression/jFundItem.h"
#include "progression/jFundManager.h"
#include "progression/jPropertyManager.h"
#include "progression/jRecycleManager.h"
#include "support/ScriptedAdService.h"
#include "ui/TuvoPlugin.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace {
constexpr double HOUR = 3600.0;

// The four kinds of timer that count down on the device clock, each read as the time it has left.
struct Timer {
    const char* name;
    std::function<std::optional<float>(jGameManager&)> left;
};

const std::array<Timer, 4> TIMERS{{
    {"booster",
     [](jGameManager& game) -> std::optional<float> {
         if (!game.boostManager->useTimer)
             return std::nullopt;
         return game.boostManager->remainingTime;
     }},
    {"supply buff",
     [](jGameManager& game) -> std::optional<float> {
         using Buff = jRecycleManager::Buff_Type;
         if (!game.recycleManager->isBuffRunning(Buff::Type_Supply))
             return std::nullopt;
         return game.recycleManager->remainingTime(Buff::Type_Supply);
     }},
    {"investment",
     [](jGameManager& game) -> std::optional<float> {
         const jFundItem* item = game.fundManager->fundItems.front();
         if (!item->useTimer)
             return std::nullopt;
         return item->remainingTime;
     }},
    {"skill upgrade",
     [](jGameManager& game) -> std::optional<float> {
         if (!game.propertyManager->useTimer)
             return std::nullopt;
         return game.propertyManager->remainTime;
     }},
}};

class TimerClockTest : public TableGameFixture {
protected:
    // A level-10 player with every kind of timer running, each ending `seconds` from now on the device clock.
    void saveRunningTimers(double seconds)
    {
        const DateTime end = clock.now().addSeconds(seconds);
        save(jUserData::USER_DATA_LEVEL, int32_t{10});
        save(jUserData::TABLE_COUNT, int32_t{2});
        save(jUserData::BOOST_TIME, end);
        save(jUserData::BUFF_TIME_SUPPLY, end);
        save(jUserData::FUND_STATS, std::vector<bool>{true, false, false, false, false, false});
        save("FUND_VALUE_1", int64_t{1000});
        save("FUND_TIME_1", end);
        save(jUserData::PROPERTY_INDEX, int32_t{1});
        save(jUserData::PROPERTY_TIME, end);
    }
    void start()
    {
        testAds = &ads;
        startTables(Conveyors::Stopped);
        if (ads.initDone) {
            auto done = std::move(ads.initDone);
            ads.initDone = nullptr;
            done({});
            ads.pump();
        }
    }
    void restart(double deviceMove)
    {
        closeGame();
        clock.moveDevice(deviceMove);
        openStore();
        start();
    }
    std::array<std::optional<float>, 4> timersLeft() const
    {
        std::array<std::optional<float>, 4> left;
        for (std::size_t i = 0; i < TIMERS.size(); ++i)
            left[i] = TIMERS[i].left(game());
        return left;
    }
    // Every timer still runs and has no more left than `before`.
    void expectNoMoreThan(const std::array<std::optional<float>, 4>& before)
    {
        const auto now = timersLeft();
        for (std::size_t i = 0; i < TIMERS.size(); ++i) {
            SCOPED_TRACE(TIMERS[i].name);
            ASSERT_TRUE(before[i].has_value());
            ASSERT_TRUE(now[i].has_value()) << "it had time left";
            EXPECT_LE(*now[i], *before[i] + 0.05f);
        }
    }

    ScriptedAdService ads;
};
}

// Each restart with the device clock an hour back used to find the saved end an hour off and give the
// timer its whole length again; it keeps what it had when the game was last seen.
TEST_F(TimerClockTest, AClockSetBackGivesNoTimerMoreThanItHadWhenLastSeen)
{
    saveRunningTimers(60.0);
    start();
    advance(20.0);
    auto before = timersLeft();
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        restart(-HOUR);
        expectNoMoreThan(before);
        before = timersLeft();
    }

    // Set back while the game runs: counted on in game time, and after a restart no more either.
    clock.moveDevice(-HOUR);
    advance(2.0);
    restart(0.0);
    expectNoMoreThan(before);

    // Forward past the end: over, and over for good when the clock goes back again.
    restart(HOUR);
    restart(-2 * HOUR);
    for (const Timer& timer : TIMERS)
        EXPECT_FALSE(timer.left(game()).has_value()) << timer.name;
}

// A video reward that arrives again after the booster started (the network reports one twice, late) does not
// start it over.
TEST_F(TimerClockTest, ALateSecondVideoRewardLeavesARunningBoosterAlone)
{
    save(jUserData::USER_DATA_LEVEL, int32_t{4});
    start();
    jBoostManager& boost = *game().boostManager;
    boost.showBoostPopup();
    auto video = ads.answerLoad();
    ASSERT_TRUE(tapOn(find("Canvas/BoostLayer/object_BoostPopup/Panel/Content/button_Boost")).hit);
    ASSERT_EQ(video->shows, 1);
    video->earn();
    ads.pump();
    video->close();
    ads.pump();
    step();
    ASSERT_TRUE(boost.useTimer);

    advance(100.0);
    video->earn();
    ads.pump();
    step();
    EXPECT_LT(boost.remainingTime, 201.0f);
    EXPECT_LT(jUserData::instance()->getBoostTime().secondsSince(jUserData::now()), 201.0);
}
