#include "ServerClockFixture.h"

#include "production/jBoostManager.h"
#include "progression/jFundItem.h"
#include "progression/jFundManager.h"
#include "progression/jPropertyManager.h"
#include "progression/jRecycleManager.h"

#include <array>
#include <optional>
#include <random>

namespace {
constexpr double MINUTE = 60.0;
constexpr int64_t PER_MINUTE = 2 * 25000;
// The running income pays whole gold a second.
constexpr int64_t PER_SECOND = PER_MINUTE / 60;
constexpr std::size_t TIMER_COUNT = 4;

class TimeRuleSequenceTest : public ServerClockFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    using Left = std::array<std::optional<float>, TIMER_COUNT>;

    // Every device-clock timer running, far enough from its end to live through some of the sequence.
    void saveTimers()
    {
        const DateTime now = clock.now();
        save(jUserData::BOOST_TIME, now.addSeconds(240.0));
        save(jUserData::BUFF_TIME_SUPPLY, now.addSeconds(250.0));
        save(jUserData::FUND_STATS, std::vector<bool>{true, false, false, false, false, false});
        save("FUND_VALUE_1", int64_t{1000});
        save("FUND_TIME_1", now.addSeconds(1500.0));
        save(jUserData::PROPERTY_INDEX, int32_t{1});
        save(jUserData::PROPERTY_TIME, now.addSeconds(500.0));
    }
    Left timersLeft() const
    {
        using Buff = jRecycleManager::Buff_Type;
        const jGameManager& g = game();
        const jFundItem* fund = g.fundManager->fundItems.front();
        return {g.boostManager->useTimer ? std::optional<float>(g.boostManager->remainingTime) : std::nullopt,
                g.recycleManager->isBuffRunning(Buff::Type_Supply)
                    ? std::optional<float>(g.recycleManager->remainingTime(Buff::Type_Supply))
                    : std::nullopt,
                fund->useTimer ? std::optional<float>(fund->remainingTime) : std::nullopt,
                g.propertyManager->useTimer ? std::optional<float>(g.propertyManager->remainTime) : std::nullopt};
    }

    // No timer has more left than when last looked at, and none that ended runs again.
    void expectNoTimerGrew(const char* step)
    {
        const Left now = timersLeft();
        for (std::size_t i = 0; i < TIMER_COUNT; ++i) {
            if (ended[i]) {
                EXPECT_FALSE(now[i].has_value()) << "timer " << i << " ran again after " << step;
                continue;
            }
            if (!now[i]) {
                ended[i] = true;
                continue;
            }
            if (last[i]) {
                EXPECT_LE(*now[i], *last[i] + 0.05f) << "timer " << i << " grew at " << step;
            }
            last[i] = now[i];
        }
    }
    void expectNoGoldUnearned(const char* step)
    {
        const double minutes = trueTime().secondsSince(settledAtStart) / MINUTE;
        EXPECT_LE(static_cast<double>(gold() - START_GOLD), minutes * static_cast<double>(PER_MINUTE))
            << "paid twice at " << step;
    }

    double pick(std::initializer_list<double> values)
    {
        std::uniform_int_distribution<std::size_t> which(0, values.size() - 1);
        return *(values.begin() + which(random_));
    }
    // Time spent away and how far the device clock moves meanwhile: with it, back, or not at all.
    std::pair<double, double> away()
    {
        const double seconds = pick({0.0, 30.0, 10 * MINUTE, 2 * 3600.0});
        return {seconds, seconds + pick({0.0, 0.0, -3600.0, -seconds, 90.0})};
    }

    std::mt19937 random_{GetParam()};
    DateTime settledAtStart;
    Left last{};
    std::array<bool, TIMER_COUNT> ended{};
};
}

// Plays, quits, returns from the background, pending rewards, outages, late and early answers and device
// clock moves in a seeded order: factory gold never passes its earning over the server time that passed,
// and no timer grows.
TEST_P(TimeRuleSequenceTest, EverySpanIsPaidOnceAndNoTimerGrows)
{
    saveFactory(2, 150 * MINUTE);
    saveTimers();
    settledAtStart = savedTime();
    launch();
    expectNoTimerGrew("the start");
    for (int turn = 0; turn < 16; ++turn) {
        SCOPED_TRACE(turn);
        const char* step = "";
        switch (std::uniform_int_distribution<int>(0, 6)(random_)) {
        case 0:
            step = "play";
            play(pick({1.0, 6.0, 25.0}));
            break;
        case 1: {
            step = "restart";
            const auto [seconds, device] = away();
            restart(seconds, device);
            break;
        }
        case 2: {
            step = "resume";
            const auto [seconds, device] = away();
            pauseAndResume(seconds, device);
            play(1.0);
            break;
        }
        case 3:
            step = "clock move";
            clock.moveDevice(pick({-3600.0, -45.0, 120.0}));
            play(2.0);
            break;
        case 4:
            step = "service down or late or behind";
            replies.push_back({std::bernoulli_distribution(0.4)(random_), pick({0.0, 30.0, 3600.0, 86400.0}),
                               static_cast<int>(pick({0.0, 30.0, 400.0}))});
            break;
        case 5:
            step = "collect";
            if (offered())
                collect();
            play(3.0);
            break;
        default:
            step = "reward left pending";
            play(10.0);
            break;
        }
        expectNoGoldUnearned(step);
        expectNoTimerGrew(step);
    }

    // Once the service answers again, everything owed is paid, less at most a part of a minute per answer.
    replies.clear();
    restart();
    if (offered())
        collect();
    play(3.0);
    expectNoGoldUnearned("the end");
    const double owedSeconds = trueTime().secondsSince(settledAtStart) - MINUTE * (answers + 1);
    EXPECT_GE(static_cast<double>(gold() - START_GOLD), owedSeconds * static_cast<double>(PER_SECOND))
        << "time owed was never paid";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TimeRuleSequenceTest, ::testing::Values(1u, 2u, 3u, 4u));
