/*
 * Kills the real game at chosen moments while it pays out an offline reward, then restarts it on
 * the same save to see whether the reward was paid once. Child runs a program over pipes,
 * TimeService uses it for the clock server, and ConsoleRun uses it for the game, driven by
 * one-line commands and answers. Each case prepares a fresh save and makes three runs: one that is
 * killed, one that collects if the offer is still there, and one that must offer nothing. The runs
 * share only the save file and the time service, so each run must end before the next begins.
 */
#include "support/SaveFiles.h"
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace SaveFiles;
using namespace std::chrono_literals;

// POSIX leaves this declaration to the program; Child uses it to hand the current environment on.
extern char** environ;

namespace {
constexpr const char* OFFLINE = "Canvas/OfflineRewardLayer/object_OfflineRewardPopup";
constexpr const char* COLLECT =
    "Canvas/OfflineRewardLayer/object_OfflineRewardPopup/Panel/Content/object_RewardButton/button_OfflineReward";
constexpr const char* COLLECT_BY_VIDEO =
    "Canvas/OfflineRewardLayer/object_OfflineRewardPopup/Panel/Content/object_RewardButton/button_OfflineRewardAds";
// Factory 1 at level 2 earns 50,000 a minute: two and a half hours away are 7,500,000.
constexpr long long REWARD = 7500000;
// Far below the reward, so that the gold alone tells whether the reward has been paid.
constexpr long long START_GOLD = 1000;

// A child process with its standard input and output on pipes; killed when it goes out of scope.
class Child {
public:
    // Takes the program's path as the first argument; posix_spawn does no PATH search. If a pipe
    // or the spawn fails, pid_ stays or becomes -1, and kill() and wait() then return -1 without
    // touching a process.
    Child(std::vector<std::string> args, const std::vector<std::string>& extraEnv)
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child keeps only the duplicates on its standard streams. If it held on to the write
        // end of its own input, it would never see end of file there.
        for (int fd : {in[0], in[1], out[0], out[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        // The extra entries come first, so a lookup that scans from the front meets them before an
        // inherited variable of the same name.
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        // These vectors hold pointers into the strings of args and env, so neither may change
        // between here and the spawn.
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        for (std::string& entry : env)
            envp.push_back(entry.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        // With the parent's copy of the write end closed, read() reports end of file once the
        // child is gone, which is how readLine() notices the end.
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
        // Without this, writing to an ended child would kill the test process. With it write()
        // fails and ask() returns an empty answer. The setting holds for the whole process.
        signal(SIGPIPE, SIG_IGN);
    }
    ~Child()
    {
        // Also reaps the child, so none is left behind when a failed ASSERT leaves the test early.
        // It does nothing if the child was already waited for.
        kill(SIGKILL);
        close(in_);
        close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line it prints; empty once it has ended (or after a long silence).
    std::string readLine()
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (buffer_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{out_, POLLIN, 0};
            // Waits at most 100 ms at a time so that the deadline is checked even when nothing
            // arrives.
            if (poll(&ready, 1, 100) <= 0)
                continue;
            char chunk[4096];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0)
                break;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
        const std::size_t end = buffer_.find('\n');
        if (end == std::string::npos)
            return {};
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
    }
    // One console command and its answer; empty when the process ended instead of answering.
    std::string ask(const std::string& command)
    {
        const std::string line = command + "\n";
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return {};
        return readLine();
    }
    // How it ended: its exit code, 128 + the signal that ended it, or -1.
    int kill(int signal)
    {
        // After the child is reaped pid_ is -1, and passing that to the system call would signal
        // every process the user may signal. The stored status is returned instead.
        if (pid_ <= 0)
            return status_;
        ::kill(pid_, signal);
        return wait();
    }
    // Blocks until the child ends, so the caller must have made it quit, crash or be killed. The
    // result is kept for later calls: exit code 3 gives 3, and SIGKILL, signal 9, gives 137.
    int wait()
    {
        if (pid_ <= 0)
            return status_;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

// The real time service, its clock two and a half hours past the save's settled time.
class TimeService {
public:
    TimeService() : child_({DF_TOOLS_DIR "/timeserver/timeserver", "--clock", "2026-12-23 09:00:00"}, {})
    {
        // The server's first line ends in its port, taken as the text after the last space.
        // Waiting for that line also means the server is up before a game is started against it.
        const std::string line = child_.readLine();
        port_ = line.substr(line.rfind(' ') + 1);
    }
    std::string url() const { return "http://127.0.0.1:" + port_; }

private:
    Child child_;
    std::string port_;
};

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
    // An empty crashAt adds no variable, so the game runs without a crash point.
    ConsoleRun(const fs::path& save, const TimeService& time, const std::string& crashAt)
        : game({DF_BINARY, "--headless", "--console", "--seed", "5", "--save", save.string(), "--time-service",
                time.url()},
               crashAt.empty() ? std::vector<std::string>{} : std::vector<std::string>{"DOUGHFACTORY_CRASH_AT=" + crashAt})
    {
        // Gives start-up at most 120 steps of 0.5, and takes the hidden intro as the sign that it
        // is through. If the process dies the answers are empty, started stays false and the
        // caller's ASSERT reports it.
        for (int i = 0; i < 120 && !started; ++i) {
            game.ask("advance 0.5");
            started = answerSays(game.ask("get Canvas/object_Intro"), "\"active\":false");
        }
        // A popup the answer opened finishes opening.
        game.ask("advance 1");
    }
    bool offered() { return answerSays(game.ask(std::string("get ") + OFFLINE), "\"active\":true"); }

    Child game;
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
    // The last field is the expected outcome: a kill before the commit is complete must leave the
    // offer standing, and one after it must not.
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
        // Lives through all three runs of the case, so the later starts ask the same clock.
        const TimeService time;
        {
            // The block ends the first process before the second one opens the same save.
            ConsoleRun first(save, time, c.crashAt);
            ASSERT_TRUE(first.started);
            ASSERT_TRUE(first.offered());
            if (c.how == How::KillWithPopupOpen) {
                first.game.kill(SIGKILL);
            } else if (c.byVideo) {
                // The video has to finish and be closed before the game steps on to the
                // collection. These answers are ignored because the process may end during any of
                // the commands.
                first.game.ask(std::string("tap ") + COLLECT_BY_VIDEO);
                first.game.ask("video finish");
                first.game.ask("video close");
                first.game.ask("step 2");
                EXPECT_EQ(first.game.kill(SIGKILL), 137) << "the crash point was not reached";
            } else {
                const std::string tapped = first.game.ask(std::string("tap ") + COLLECT);
                if (c.how == How::CrashAt) {
                    // The game dies while handling the tap, so its output closes without an
                    // answer.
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
        // Read while the second run is open but before it collects, so it shows what the killed
        // run left behind.
        const long long gold = goldIn(save);
        EXPECT_EQ(offered, c.offeredAgain);
        // Ties the two facts together: about 1,000 gold must come with an offer, and 7,501,000 or
        // more must come without one.
        EXPECT_EQ(offered, gold < REWARD) << "gold " << gold;
        if (offered) {
            EXPECT_TRUE(answerSays(second.game.ask(std::string("tap ") + COLLECT), "\"ok\":true"));
            second.game.ask("advance 2.5");
        }
        second.game.ask("quit");
        // Waiting for a clean exit makes sure the game is done with the save before the gold is
        // read again.
        EXPECT_EQ(second.game.wait(), 0);
        // Paid once: the reward, the start gold and at most a few minutes of sales and factory income.
        EXPECT_GE(goldIn(save), START_GOLD + REWARD);
        // Accepts 7,501,000 up to just under 8,501,000. A second payment would bring at least
        // 15,001,000 and fail.
        EXPECT_LT(goldIn(save), START_GOLD + REWARD + 1000000);
        // Text comparison works because the date format has fixed width and runs from year to
        // second. A missing row becomes an empty string, which sorts lower and fails.
        EXPECT_GE(scalar(save, "SELECT value FROM save WHERE key = 'SUPPLY_FACTORY_TIME'").value_or(""),
                  std::string("2026-12-23 09:00:00"));

        // The settled time has moved up to the clock, so a further start must find no absence left
        // to pay for.
        ConsoleRun third(save, time, "");
        ASSERT_TRUE(third.started);
        EXPECT_FALSE(third.offered()) << "offered a second time";
    }
    fs::remove_all(root);
}
