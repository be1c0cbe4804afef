#include "app/GameApp.h"
#include "data/jWallet.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "support/HeadlessOptions.h"
#include "support/SaveFiles.h"
#include "ui/jPopupManager.h"
#include "ui/jToast.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace SaveFiles;

namespace {
constexpr const char* RESTORED = "저장 데이터가 손상되어 가장 최근 백업에서 불러왔습니다.";
constexpr const char* READ_ONLY = "저장 파일에 쓸 수 없어 새 진행 상황이 저장되지 않습니다.";
constexpr const char* NEWER = "더 새로운 버전에서 만든 저장 데이터라 진행 상황이 저장되지 않습니다.";
constexpr const char* UNAVAILABLE = "저장 파일을 열 수 없어 진행 상황이 저장되지 않습니다.";
constexpr const char* NO_TIME_SERVICE = "통신 상태를 확인해주세요.\n공장인수 수익이 제한될 수 있습니다.";
constexpr const char* TOAST_TEXT = "Canvas/ToastLayer/transform_Parent_Toast/Toast/text_Toast";
constexpr long long PLAYED_GOLD = 7060;

// What a player sees of one run: every toast shown, in order, and the gold in the wallet.
struct Seen {
    std::vector<std::string> toasts;
    long long gold = -1;

    bool showed(const std::string& text) const { return std::find(toasts.begin(), toasts.end(), text) != toasts.end(); }
};

class PlayedGame {
public:
    explicit PlayedGame(const fs::path& save, uint64_t seed = 5)
    {
        app_ = std::make_unique<GameApp>(headlessOptions(save, seed));
        started_ = app_->start();
    }

    // Plays `seconds` of game time, noting each toast as it appears; `during` runs once a second.
    void play(double seconds, const std::function<void(int second)>& during = {})
    {
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            if (during && frame % 60 == 0)
                during(frame / 60);
            app_->runFrames(1);
            if (GameObject* toast = app_->scene().find(TOAST_TEXT)) {
                const std::string& text = toast->getComponent<Text>()->text();
                if (seen_.toasts.empty() || seen_.toasts.back() != text)
                    seen_.toasts.push_back(text);
            }
        }
        seen_.gold = jWallet::gold();
    }

    bool started() const { return started_; }
    const Seen& seen() const { return seen_; }
    // Quits the way closing the window does, saving what was earned.
    void quit() { app_.reset(); }

private:
    std::unique_ptr<GameApp> app_;
    bool started_ = false;
    Seen seen_;
};

std::vector<std::string> namesIn(const fs::path& folder, const std::string& part)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveFolder : public ::testing::Test {
protected:
    // One played save for the whole table: ten seconds of play, then 7,060 gold put in by hand and a
    // start that backs it up, so the save and its newest backup both hold 7,060.
    static void SetUpTestSuite()
    {
        played_ = fs::temp_directory_path() / ("df-played-" + std::to_string(::getpid()));
        fs::remove_all(played_);
        fs::create_directories(played_);
        {
            PlayedGame first(played_ / "save.db");
            first.play(10);
        }
        exec(played_ / "save.db", "UPDATE save SET value = 7060 WHERE key = 'USER_DATA_GOLD'");
        {
            PlayedGame second(played_ / "save.db");
            second.play(0.1);
        }
    }
    static void TearDownTestSuite() { fs::remove_all(played_); }

    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("df-damaged-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Copies the played save into `folder` (made when missing).
    static void copyPlayed(const fs::path& folder)
    {
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(played_))
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    }

    static inline fs::path played_;
    fs::path dir;
};

enum class Survives {
    Backup, // the save was set aside; the newest backup's 7,060 is played on
    TheSave, // the save itself, untouched: 7,060 or more
    Either, // a flipped bit in unused space changes nothing; elsewhere it is damage
};

struct DamagedCase {
    std::string name;
    std::function<void(const fs::path& save)> damage;
    Survives survives;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedSaveTable : public SaveFolder, public ::testing::WithParamInterface<DamagedCase> {};

void flipBit(const fs::path& save, std::size_t offset)
{
    std::string bytes = readBytes(save);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x10);
    writeBytes(save, bytes);
}

void setHeaderBytes(const fs::path& save, std::size_t offset, const std::string& bytes)
{
    std::string file = readBytes(save);
    file.replace(offset, bytes.size(), bytes);
    writeBytes(save, file);
}

void setGold(const fs::path& save, const std::string& type, const std::string& value)
{
    exec(save, "UPDATE save SET type = '" + type + "', value = " + value + " WHERE key = 'USER_DATA_GOLD'");
}
}

// The player never sees 500 gold in place of a save that held 7,060 without a word, and a damaged
// file is never written over: it is kept aside, byte for byte.
TEST_P(DamagedSaveTable, ThePlayerIsToldAndTheNewestGoodStateIsPlayed)
{
    const DamagedCase& c = GetParam();
    copyPlayed(dir);
    const fs::path save = dir / "save.db";
    c.damage(save);
    const std::string damagedBytes = readBytes(save);

    PlayedGame game(save);
    ASSERT_TRUE(game.started());
    game.play(12);
    const Seen seen = game.seen();
    game.quit();

    std::vector<std::string> broken = namesIn(dir, ".broken-");
    std::erase_if(broken, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
    const bool setAside = !broken.empty();
    if (c.survives == Survives::Backup || (c.survives == Survives::Either && setAside)) {
        EXPECT_TRUE(seen.showed(RESTORED)) << ::testing::PrintToString(seen.toasts);
        EXPECT_EQ(seen.gold, PLAYED_GOLD);
        ASSERT_EQ(broken.size(), 1u) << ::testing::PrintToString(broken);
        EXPECT_TRUE(readBytes(dir / broken.front()) == damagedBytes)
            << "the damaged file is kept as it was: " << ::testing::PrintToString(namesIn(dir, ""));
    } else {
        EXPECT_TRUE(seen.toasts.empty()) << ::testing::PrintToString(seen.toasts);
        EXPECT_GE(seen.gold, PLAYED_GOLD);
        EXPECT_TRUE(broken.empty());
    }
    // Whatever happened, what is left beside the save is sound and the game carries on from it.
    EXPECT_EQ(scalar(save, "PRAGMA integrity_check"), "ok");
    EXPECT_GE(savedGold(save).value_or(0), PLAYED_GOLD);
    EXPECT_LE(namesIn(dir, ".backup-").size(), 3u);
    for (const std::string& backup : namesIn(dir, ".backup-"))
        EXPECT_EQ(scalar(dir / backup, "PRAGMA integrity_check"), "ok") << backup;
}

std::vector<DamagedCase> damagedCases()
{
    std::vector<DamagedCase> cases = {
        {"TruncatedToHalf", [](const fs::path& s) { fs::resize_file(s, fs::file_size(s) / 2); }, Survives::Backup},
        {"TruncatedByOneByte", [](const fs::path& s) { fs::resize_file(s, fs::file_size(s) - 1); }, Survives::Either},
        {"ZeroBytes", [](const fs::path& s) { fs::resize_file(s, 0); }, Survives::Backup},
        {"HeaderScribbled", [](const fs::path& s) { writeBytes(s, std::string(100, 'x') + readBytes(s).substr(100)); },
         Survives::Backup},
        {"SchemaFormatDamaged", [](const fs::path& s) { setHeaderBytes(s, 44, std::string("\x7f\0\0\x04", 4)); },
         Survives::Backup},
        {"SchemaFormatTooHigh", [](const fs::path& s) { setHeaderBytes(s, 44, std::string("\0\0\0\x05", 4)); },
         Survives::Backup},
        {"WriteVersionDamaged", [](const fs::path& s) { setHeaderBytes(s, 18, "\x12"); }, Survives::Backup},
        {"ReadVersionDamaged", [](const fs::path& s) { setHeaderBytes(s, 19, "\x12"); }, Survives::Backup},
        {"GoldAsText", [](const fs::path& s) { setGold(s, "int64", "'7060'"); }, Survives::Backup},
        {"GoldAsFraction", [](const fs::path& s) { setGold(s, "int64", "1.5"); }, Survives::Backup},
        {"GoldNull", [](const fs::path& s) { setGold(s, "int64", "NULL"); }, Survives::Backup},
        {"GoldBlob", [](const fs::path& s) { setGold(s, "int64", "x'0102'"); }, Survives::Backup},
        {"GoldUnderAnotherType", [](const fs::path& s) { setGold(s, "int32", "7060"); }, Survives::Backup},
        {"ArrayNotJson",
         [](const fs::path& s) { exec(s, "UPDATE save SET value = '[1,0' WHERE key = 'SALE_ITEM_LEVEL'"); },
         Survives::Backup},
        {"GoldUnderAnUnknownType", [](const fs::path& s) { setGold(s, "float", "7060"); }, Survives::Backup},
        {"StatisticUnderAnotherType",
         [](const fs::path& s) { exec(s, "INSERT OR REPLACE INTO save VALUES ('USER_DATA_STAT_TAPS', 'bool', 1)"); },
         Survives::Backup},
    };
    // Bit flips across the whole file: headers, the save table, its key index, free space.
    for (std::size_t offset : {28u, 100u, 1000u, 4200u, 6000u, 8300u, 10000u, 12500u, 16400u, 20411u})
        cases.push_back({"BitFlipAt" + std::to_string(offset),
                         [offset](const fs::path& s) { flipBit(s, offset % fs::file_size(s)); }, Survives::Either});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSaveTable, ::testing::ValuesIn(damagedCases()),
                         [](const ::testing::TestParamInfo<DamagedCase>& row) { return row.param.name; });

TEST_F(SaveFolder, ANewerVersionsSaveIsShownAndNeverWrittenOver)
{
    copyPlayed(dir);
    const fs::path save = dir / "save.db";
    exec(save,
         "UPDATE meta SET value = 2 WHERE key = 'schema_version';"
         "INSERT INTO save(key, type, value) VALUES('NEW_FEATURE', 'float', 1.5)");
    const std::string before = readBytes(save);

    PlayedGame game(save);
    game.play(12);
    // What is wrong, and nothing else: writes that fail by design are no full disk.
    EXPECT_EQ(game.seen().toasts, std::vector<std::string>{NEWER});
    EXPECT_GE(game.seen().gold, PLAYED_GOLD);
    game.quit();

    EXPECT_TRUE(readBytes(save) == before);
    EXPECT_TRUE(namesIn(dir, ".broken-").empty());
}

// A read-only mount: the save's own values are shown, the player is told nothing will be saved, and
// the file is left as it was.
TEST_F(SaveFolder, AReadOnlyMountShowsTheSavedValues)
{
    SmallMount mount(dir / "mnt", "4m");
    if (!mount.mounted())
        GTEST_SKIP() << "this machine does not let tests mount a tmpfs";
    copyPlayed(dir / "mnt");
    ASSERT_TRUE(mount.remountReadOnly());
    const fs::path save = dir / "mnt" / "save.db";
    const std::string before = readBytes(save);

    PlayedGame game(save);
    game.play(12);
    EXPECT_EQ(game.seen().toasts, std::vector<std::string>{READ_ONLY});
    EXPECT_GE(game.seen().gold, PLAYED_GOLD);
    game.quit();
    EXPECT_TRUE(readBytes(save) == before);
}

// A save emptied or gone while a backup holds 7,060 gold: the player is asked, and saying yes plays on
// from that backup.
TEST_F(SaveFolder, ALostSaveOffersTheBackupThatHoldsTheProgress)
{
    const std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
        {"emptied", [](const fs::path& s) { exec(s, "DELETE FROM save"); }},
        {"missing",
         [](const fs::path& s) {
             for (const char* end : {"", "-wal", "-shm"})
                 fs::remove(s.string() + end);
         }},
    };
    for (const auto& [kind, lose] : kinds) {
        SCOPED_TRACE(kind);
        fs::remove_all(dir);
        copyPlayed(dir);
        const fs::path save = dir / "save.db";
        lose(save);

        PlayedGame game(save);
        game.play(12);
        EXPECT_LT(game.seen().gold, PLAYED_GOLD);
        jPopupManager* popup = jPopupManager::instance();
        ASSERT_TRUE(popup && popup->isActive());
        EXPECT_EQ(popup->text_Title->text(), "백업 불러오기");
        EXPECT_NE(popup->text_Message->text().find("진행 상황이 없습니다"), std::string::npos);
        popup->clickedButton_OK();
        game.play(12);
        EXPECT_GE(game.seen().gold, PLAYED_GOLD);
        game.quit();
        EXPECT_GE(savedGold(save).value_or(0), PLAYED_GOLD);
    }
}

// A level-15 player whose save is restored from a backup while the time service is down (nothing
// listens where the tests point it) sees both notices, the restore first, each for its own time.
TEST_F(SaveFolder, ARestoreAtTheTakeoverLevelIsToldWhileTheTimeServiceIsDown)
{
    copyPlayed(dir);
    for (const std::string& name : namesIn(dir, "save.db")) {
        if (name.ends_with("-wal") || name.ends_with("-shm"))
            continue;
        exec(dir / name, "INSERT OR REPLACE INTO save(key, type, value) VALUES('USER_DATA_LEVEL', 'int32', 15)");
    }
    const fs::path save = dir / "save.db";
    fs::resize_file(save, fs::file_size(save) / 2);

    PlayedGame game(save);
    ASSERT_TRUE(game.started());
    game.play(12);
    const std::vector<std::string>& toasts = game.seen().toasts;
    const auto restored = std::find(toasts.begin(), toasts.end(), RESTORED);
    ASSERT_NE(restored, toasts.end()) << ::testing::PrintToString(toasts);
    EXPECT_NE(std::find(restored, toasts.end(), NO_TIME_SERVICE), toasts.end()) << ::testing::PrintToString(toasts);
}

// A save folder that cannot be made (a file stands where it would go): the player is told the game
// cannot save, not that the disk is full, and plays on from a new game.
TEST_F(SaveFolder, AnUnavailableSaveSaysSo)
{
    writeBytes(dir / "taken", "not a folder");
    PlayedGame game(dir / "taken" / "save.db");
    ASSERT_TRUE(game.started());
    game.play(12);
    EXPECT_EQ(game.seen().toasts, std::vector<std::string>{UNAVAILABLE});
    EXPECT_GT(game.seen().gold, 0);
}

namespace {
// Fills the mount's free space with one file, as a download would; removing it frees the space.
void fillUp(const fs::path& filler)
{
    std::ofstream out(filler, std::ios::binary);
    const std::string block(64 * 1024, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
        out.flush();
}

// Every write beyond the first byte of any file fails, as on a full disk (where no tmpfs can be mounted).
class WritesFail {
public:
    WritesFail()
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WritesFail() { lift(); }
    WritesFail(const WritesFail&) = delete;
    WritesFail& operator=(const WritesFail&) = delete;
    void lift()
    {
        if (lifted_)
            return;
        lifted_ = true;
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool lifted_ = false;
};
}

// The disk fills while playing: the player is told once, the gold earned meanwhile stays in memory,
// and once there is room again the player is told so and the gold reaches the save.
TEST_F(SaveFolder, ADiskThatFillsWhilePlayingLosesNothingEarned)
{
    SmallMount mount(dir / "mnt", "2m");
    const fs::path folder = mount.mounted() ? dir / "mnt" : dir;
    copyPlayed(folder);
    const fs::path save = folder / "save.db";
    std::optional<WritesFail> injected;

    PlayedGame game(save);
    game.play(60, [&](int second) {
        if (second == 10) {
            if (mount.mounted())
                fillUp(folder / "filler");
            else
                injected.emplace();
        }
        if (second == 40) {
            if (mount.mounted())
                fs::remove(folder / "filler");
            else
                injected->lift();
        }
    });
    const Seen seen = game.seen();
    EXPECT_EQ(seen.toasts, (std::vector<std::string>{jToast::MESSAGE_SAVE_FAILING, jToast::MESSAGE_SAVE_WORKING}));
    EXPECT_GT(seen.gold, PLAYED_GOLD);
    game.quit();
    EXPECT_EQ(savedGold(save), seen.gold) << "the gold earned while the disk was full is saved";
    EXPECT_EQ(scalar(save, "PRAGMA integrity_check"), "ok");
}

// The disk is full when the player quits: nothing could be written, so the last saved gold stays,
// whole; the next start on a disk with room plays on from it.
TEST_F(SaveFolder, QuittingOnAFullDiskKeepsTheLastSavedState)
{
    SmallMount mount(dir / "mnt", "2m");
    if (!mount.mounted())
        GTEST_SKIP() << "this machine does not let tests mount a tmpfs";
    copyPlayed(dir / "mnt");
    const fs::path save = dir / "mnt" / "save.db";
    {
        PlayedGame game(save);
        game.play(30, [&](int second) {
            if (second == 5)
                fillUp(dir / "mnt" / "filler");
        });
        EXPECT_TRUE(game.seen().showed(jToast::MESSAGE_SAVE_FAILING));
    }
    fs::remove(dir / "mnt" / "filler");
    EXPECT_EQ(scalar(save, "PRAGMA integrity_check"), "ok");
    const long long kept = savedGold(save).value_or(0);
    EXPECT_GE(kept, PLAYED_GOLD);

    PlayedGame again(save);
    again.play(1);
    EXPECT_GE(again.seen().gold, kept);
}
