#include "support/ConsoleProcess.h"
#include "support/SaveFiles.h"
#include "support/SeenOpeningSave.h"
#include "support/TimeServiceProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace SaveFiles;

namespace {
constexpr const char* OFFLINE = "Canvas/OfflineRewardLayer/object_OfflineRewardPopup";
constexpr const char* COLLECT =
    "Canvas/OfflineRewardLayer/object_OfflineRewardPopup/Panel/Content/object_RewardButton/button_OfflineReward";
constexpr const char* COLLECT_BY_VIDEO =
    "Canvas/OfflineRewardLayer/object_OfflineRewardPopup/Panel/Content/object_RewardButton/button_OfflineRewardAds";
// Factory 1 at level 2 earns 50,000 a minute: two and a half hours away are 7,500,000.
constexpr long long REWARD = 7500000;
constexpr long long START_GOLD = 1000;
// The time service's clock, two and a half hours past the save's settled time.
constexpr const char* SERVICE_CLOCK = "2026-12-23 09:00:00";

// Writes the state of a player away since 06:30, on top of a save whose opening is already seen.
// Only the first factory has a level, so the reward comes from it alone. The store closes on
// return, before the game opens the file.
void writeAwaySave(const fs::path& save)
{
    writeSeenOpeningSave(save);
    SqliteSaveStore store(save);
    store.save("USER_DATA_LEVEL", int32_t{15});
    store.save("USER_DATA_GOLD", int64_t{START_GOLD});
    store.save("TABLE_COUNT", int32_t{3});
    store.save("SUPPLY_FACTORY_LEVEL", std::vector<int32_t>{2, 0, 0, 0, 0});
    store.save("SUPPLY_FACTORY_TIME", *DateTime::parse("2026-12-23 06:30:00"));
}

bool answerSays(const std::string& answer, const std::string& part) { return answer.find(part) != std::string::npos; }

// The console on `save`, run until start-up (which waits for the time service) is through.
struct ConsoleRun {
    ConsoleRun(const fs::path& save, const TimeServiceProcess& time, const std::string& crashAt)
        : game(DF_BINARY, {"--headless", "--console", "--seed", "5", "--save", save.string(), "--time-service", time.url()},
               crashAt.empty() ? std::vector<std::string>{} : std::vector<std::string>{"DOUGHFACTORY_CRASH_AT=" + crashAt})
    {
        started = game.waitForStart();
        // A popup the answer opened finishes opening.
        game.ask("advance 1");
    }
    bool offered() { return answerSays(game.ask(std::string("get ") + OFFLINE), "\"active\":true"); }

    ConsoleProcess game;
    bool started = false;
};

// A save without gold gives -1, which fails the lower bound checked at the end of a case.
long long goldIn(const fs::path& save) { return savedGold(save).value_or(-1); }
}

// Whatever moment of the collection a kill meets, the next start either offers the same reward again
// with the gold not yet holding it, or holds it once and offers nothing: never both, never neither.
TEST(OfflineRewardCrashTest, AKillAtAnyMomentOfTheCollectionPaysTheRewardExactlyOnce)
{
    const fs::path root = fs::temp_directory_path() / ("df-offline-crash-" + std::to_string(::getpid()));
    enum class How { KillWithPopupOpen, CrashAt, KillAfterCollecting };
    struct Case {
        const char* name;
        How how;
        const char* crashAt;
        bool byVideo;
        bool offeredAgain;
    };
    const Case cases[] = {
        {"killed with the popup open", How::KillWithPopupOpen, "", false, true},
        {"before the commit", How::CrashAt, "before_offline_collect", false, true},
        // Written but not committed: the kill rolls it all back.
        {"inside the commit", How::CrashAt, "in_offline_collect", false, true},
        {"inside the commit, by video", How::CrashAt, "in_offline_collect", true, true},
        {"after the commit", How::CrashAt, "after_offline_collect", false, false},
        {"killed after collecting", How::KillAfterCollecting, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path save = root / "save.db";
        writeAwaySave(save);
        const TimeServiceProcess time(SERVICE_CLOCK);
        {
            ConsoleRun first(save, time, c.crashAt);
            ASSERT_TRUE(first.started);
            ASSERT_TRUE(first.offered());
            if (c.how == How::KillWithPopupOpen) {
                first.game.kill(SIGKILL);
            } else if (c.byVideo) {
                first.game.ask(std::string("tap ") + COLLECT_BY_VIDEO);
                first.game.ask("video finish");
                first.game.ask("video close");
                first.game.ask("step 2");
                EXPECT_EQ(first.game.kill(SIGKILL), 137) << "the crash point was not reached";
            } else {
                const std::string tapped = first.game.ask(std::string("tap ") + COLLECT);
                if (c.how == How::CrashAt) {
                    EXPECT_EQ(tapped, "");
                    EXPECT_EQ(first.game.wait(), 137) << "the crash point was not reached";
                } else {
                    ASSERT_TRUE(answerSays(tapped, "\"ok\":true")) << tapped;
                    first.game.kill(SIGKILL);
                }
            }
        }

        ConsoleRun second(save, time, "");
        ASSERT_TRUE(second.started);
        const bool offered = second.offered();
        const long long gold = goldIn(save);
        EXPECT_EQ(offered, c.offeredAgain);
        EXPECT_EQ(offered, gold < REWARD) << "gold " << gold;
        if (offered) {
            EXPECT_TRUE(answerSays(second.game.ask(std::string("tap ") + COLLECT), "\"ok\":true"));
            second.game.ask("advance 2.5");
        }
        second.game.ask("quit");
        EXPECT_EQ(second.game.wait(), 0);
        // Paid once: the reward, the start gold and at most a few minutes of sales and factory income.
        EXPECT_GE(goldIn(save), START_GOLD + REWARD);
        EXPECT_LT(goldIn(save), START_GOLD + REWARD + 1000000);
        EXPECT_GE(scalar(save, "SELECT value FROM save WHERE key = 'SUPPLY_FACTORY_TIME'").value_or(""),
                  std::string("2026-12-23 09:00:00"));

        ConsoleRun third(save, time, "");
        ASSERT_TRUE(third.started);
        EXPECT_FALSE(third.offered()) << "offered a second time";
    }
    fs::remove_all(root);
}
