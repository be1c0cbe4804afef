#include "support/SaveFiles.h"
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace SaveFiles;

extern char** environ;

namespace {
// Starts the headless game on `save`, playing far longer than it will be let to; its output is dropped.
pid_t startGame(const fs::path& save, int seed, int frames)
{
    const std::vector<std::string> args = {DF_BINARY, "--headless",         "--frames", std::to_string(frames),
                                           "--seed",  std::to_string(seed), "--save",   save.string()};
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, DF_BINARY, &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct ChainResult {
    int kills = 0;
    std::vector<std::string> problems;
};

// Plays one save through `kills` runs, each killed with SIGKILL after a seeded random wait: during the
// start-up check and backup (the first few hundred milliseconds), while the art is made, or in play
// while gold is written. After each kill the file must pass integrity_check and hold no less gold than
// before; the broken-save path must never be needed.
ChainResult killRepeatedly(const fs::path& folder, unsigned seed, int kills)
{
    ChainResult result;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> waitMs(30, 3500);
    const fs::path save = folder / "save.db";
    // A played save to start from: a minute of play, quit normally.
    writeSeenOpeningSave(save);
    const pid_t first = startGame(save, static_cast<int>(seed), 3600);
    int firstStatus = 0;
    waitpid(first, &firstStatus, 0);
    long long lastGold = savedGold(save).value_or(0);
    if (lastGold <= 500)
        result.problems.push_back("the played save holds no earned gold: " + std::to_string(lastGold));
    for (int i = 0; i < kills; ++i) {
        const int wait = waitMs(random);
        const pid_t pid = startGame(save, static_cast<int>(seed) + i, 100000000);
        if (pid < 0) {
            result.problems.push_back("could not start the game");
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ++result.kills;
        const std::string where = "kill " + std::to_string(i) + " after " + std::to_string(wait) + " ms: ";
        if (!fs::exists(save))
            continue; // killed before the first start made the file
        if (auto check = scalar(save, "PRAGMA integrity_check"); check && *check != "ok")
            result.problems.push_back(where + "integrity_check says " + *check);
        const long long gold = savedGold(save).value_or(lastGold);
        if (gold < lastGold)
            result.problems.push_back(where + "gold fell from " + std::to_string(lastGold) + " to " +
                                      std::to_string(gold));
        lastGold = std::max(lastGold, gold);
    }
    // A clean start and quit after the last kill: it plays on from the save, and nothing is left over.
    const pid_t pid = startGame(save, 99, 120);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result.problems.push_back("the restart after the last kill failed");
    if (savedGold(save).value_or(-1) < lastGold)
        result.problems.push_back("the restart lost gold");
    int backups = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool backup = name.find(".backup-") != std::string::npos;
        const bool leftOver = name.find(".tmp") != std::string::npos || name.find(".restoring") != std::string::npos ||
            (backup && (name.ends_with("-journal") || name.ends_with("-wal") || name.ends_with("-shm")));
        if (leftOver || name.find(".broken-") != std::string::npos)
            result.problems.push_back("left beside the save: " + name);
        backups += backup && !leftOver ? 1 : 0;
    }
    if (backups != 3)
        result.problems.push_back("backups kept: " + std::to_string(backups));
    return result;
}
}

// Two saves side by side, sixteen kills each, at moments drawn from fixed seeds.
TEST(SaveCrashTest, KillsAtRandomMomentsNeverDamageTheSaveOrLoseGold)
{
    const fs::path root = fs::temp_directory_path() / ("df-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const unsigned seeds[] = {1234, 5678};
    ChainResult results[2];
    std::vector<std::thread> chains;
    for (int chain = 0; chain < 2; ++chain) {
        fs::create_directories(root / std::to_string(chain));
        chains.emplace_back(
            [&, chain] { results[chain] = killRepeatedly(root / std::to_string(chain), seeds[chain], 16); });
    }
    for (std::thread& chain : chains)
        chain.join();
    int kills = 0;
    for (const ChainResult& result : results) {
        kills += result.kills;
        for (const std::string& problem : result.problems)
            ADD_FAILURE() << problem;
    }
    EXPECT_EQ(kills, 32);
    fs::remove_all(root);
}
