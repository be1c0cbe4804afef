#include "engine/Log.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace SaveFiles;
using Outcome = SqliteSaveStore::OpenOutcome;

namespace {
SqliteSaveStore::Options at(const char* when)
{
    SqliteSaveStore::Options options;
    options.now = *DateTime::parse(when);
    return options;
}

class SaveRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/df-recovery-XXXXXX";
        dir = mkdtemp(pattern);
        save = dir / "save.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> names(const std::string& part) const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(part) != std::string::npos)
                found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // A save with enough keys to span several pages of the table and of its key index.
    void writePlayed(int64_t gold, const char* when)
    {
        SqliteSaveStore store(save, at(when));
        for (int i = 0; i < 120; ++i)
            ASSERT_TRUE(store.save("TABLE_LEVELS_" + std::to_string(i), std::vector<int32_t>(8, i)));
        ASSERT_TRUE(store.save("USER_DATA_GOLD", gold));
    }

    fs::path dir;
    fs::path save;
};
}

// Every byte position of a played save: a flipped bit either changes nothing any read can see, or the
// save is set aside and the backup restored. Never a store that opens and then fails its reads, and
// never a backup taken of a damaged file.
TEST_F(SaveRecoveryTest, AFlippedBitAnywhereIsFoundBeforeThePlayerReadsOrABackupIsTaken)
{
    writePlayed(7060, "2026-12-23 06:00:00");
    {
        SqliteSaveStore backedUp(save, at("2026-12-23 07:00:00"));
    }
    const std::string sound = readBytes(save);
    fs::copy_file(dir / names(".backup-").front(), dir / "pristine");
    int setAside = 0;
    int offsets = 0;
    for (std::size_t offset = 0; offset < sound.size(); offset += 509, ++offsets) {
        for (const std::string& name : names("save.db"))
            fs::remove(dir / name);
        fs::copy_file(dir / "pristine", dir / "save.db.backup-1-20261223-070000");
        std::string bytes = sound;
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x04);
        writeBytes(save, bytes);

        SqliteSaveStore store(save, at("2026-12-23 08:00:00"));
        const Outcome outcome = store.openResult().outcome;
        ASSERT_TRUE(outcome == Outcome::Loaded || outcome == Outcome::RestoredFromBackup) << "offset " << offset;
        setAside += outcome == Outcome::RestoredFromBackup ? 1 : 0;
        EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 7060) << "offset " << offset;
        for (int i = 0; i < 120; ++i)
            ASSERT_EQ(store.read("TABLE_LEVELS_" + std::to_string(i)).state, SaveRead::State::Present) << offset;
        EXPECT_FALSE(store.isDamaged()) << "offset " << offset;
        for (const std::string& backup : names(".backup-"))
            EXPECT_EQ(scalar(dir / backup, "PRAGMA integrity_check"), "ok") << "offset " << offset << " " << backup;
    }
    // Free space inside pages takes many flips harmlessly; the rest must have been found.
    EXPECT_GE(setAside, offsets / 5) << setAside << " of " << offsets;
}

TEST_F(SaveRecoveryTest, AZeroByteSaveComesBackFromItsBackup)
{
    writePlayed(7060, "2026-12-23 06:00:00");
    {
        SqliteSaveStore backedUp(save, at("2026-12-23 07:00:00"));
    }
    fs::resize_file(save, 0);
    SqliteSaveStore store(save, at("2026-12-23 08:00:00"));
    EXPECT_EQ(store.openResult().outcome, Outcome::RestoredFromBackup);
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 7060);
}

// A backup stamped by a clock that once ran years ahead is still older than the ones taken after it.
TEST_F(SaveRecoveryTest, BackupsRankByTheirNumberNotByTheirClock)
{
    writePlayed(100, "2026-12-23 06:00:00");
    const char* starts[] = {"2031-01-01 00:00:00", "2026-12-23 07:00:00", "2026-12-23 08:00:00"};
    int64_t gold = 100;
    for (const char* when : starts) {
        SqliteSaveStore store(save, at(when));
        ASSERT_TRUE(store.save("USER_DATA_GOLD", gold += 100));
    }
    // Backups: 1 (2031) holds 100, 2 holds 200, 3 holds 300; the save holds 400.
    writeBytes(save, "garbage");
    SqliteSaveStore store(save, at("2026-12-23 09:00:00"));
    EXPECT_EQ(store.openResult().restoredFrom.filename(), "save.db.backup-3-20261223-080000");
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 300);
}

TEST_F(SaveRecoveryTest, ThreeBackupsStayWhateverFormThePathIsGivenIn)
{
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    const char* forms[] = {"save.db", "./save.db", "save.db", "./save.db", "save.db"};
    int32_t start = 0;
    for (const char* form : forms) {
        SqliteSaveStore store(form);
        EXPECT_EQ(store.path(), save);
        ASSERT_TRUE(store.save("STARTS", ++start));
    }
    {
        SqliteSaveStore store(save);
    }
    fs::current_path(previous);
    EXPECT_EQ(names(".backup-").size(), 3u) << ::testing::PrintToString(names(""));
}

TEST_F(SaveRecoveryTest, WhatAnInterruptedBackupLeftIsRemovedAtStart)
{
    writePlayed(500, "2026-12-23 06:00:00");
    {
        SqliteSaveStore backedUp(save, at("2026-12-23 07:00:00"));
    }
    const std::vector<std::string> strays = {
        "save.db.backup-2-20261223-080000.tmp",     "save.db.backup-2-20261223-080000.tmp-journal",
        "save.db.backup-2-20261223-080000.tmp-wal", "save.db.backup-2-20261223-080000.tmp-shm",
        "save.db.backup-1-20261223-070000-journal", "save.db.restoring"};
    for (const std::string& stray : strays)
        writeBytes(dir / stray, std::string(4096, 's'));
    writeBytes(dir / "other.db.backup-1-20261223-070000.tmp", "not ours");

    SqliteSaveStore store(save, at("2026-12-23 08:00:00"));
    EXPECT_EQ(store.openResult().outcome, Outcome::Loaded);
    for (const std::string& stray : strays)
        EXPECT_FALSE(fs::exists(dir / stray)) << stray;
    EXPECT_TRUE(fs::exists(dir / "other.db.backup-1-20261223-070000.tmp"));
    EXPECT_EQ(names("save.db.backup-"),
              (std::vector<std::string>{"save.db.backup-1-20261223-070000", "save.db.backup-2-20261223-080000"}));
}

// Damage found in play: the store stops writing at once, and recovering sets the save aside and brings
// back the newest backup; a second damage goes to the next backup, never the same one again.
TEST_F(SaveRecoveryTest, DamageFoundInPlayStopsWritesAndRecoversFromEachBackupOnce)
{
    writePlayed(100, "2026-12-23 06:00:00");
    const char* starts[] = {"2026-12-23 07:00:00", "2026-12-23 08:00:00"};
    int64_t gold = 100;
    for (const char* when : starts) {
        SqliteSaveStore store(save, at(when));
        ASSERT_TRUE(store.save("USER_DATA_GOLD", gold += 100));
    }
    SqliteSaveStore store(save, at("2026-12-23 09:00:00"));
    store.reportDamage("USER_DATA_GOLD", "is of another type");
    EXPECT_TRUE(store.isDamaged());
    EXPECT_FALSE(store.save("USER_DATA_GOLD", int64_t{1}));

    // Backup 3 was taken at this start, a copy of the damaged save: it is dropped, never restored.
    store.recoverFromDamage();
    EXPECT_EQ(store.openResult().outcome, Outcome::RestoredFromBackup);
    EXPECT_EQ(store.openResult().restoredFrom.filename(), "save.db.backup-2-20261223-080000");
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 200);
    EXPECT_FALSE(fs::exists(dir / "save.db.backup-3-20261223-090000"));

    store.reportDamage("USER_DATA_GOLD", "is of another type");
    store.recoverFromDamage();
    EXPECT_EQ(store.openResult().restoredFrom.filename(), "save.db.backup-1-20261223-070000");
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 100);
    EXPECT_TRUE(store.save("USER_DATA_GOLD", int64_t{250}));
    // Each broken save is kept with its -wal and -shm, as they were found.
    EXPECT_EQ(names(".broken-").size(), 6u) << ::testing::PrintToString(names(".broken-"));
}

namespace {
SqliteSaveStore::Options withProgress(const char* when)
{
    SqliteSaveStore::Options options = at(when);
    options.progressKeys = {"USER_DATA_LEVEL", "USER_DATA_EXP"};
    return options;
}

struct LostProgress {
    const char* name;
    std::function<void(const fs::path& save)> lose;
};

void PrintTo(const LostProgress& c, std::ostream* out) { *out << c.name; }

class LostProgressTest : public SaveRecoveryTest, public ::testing::WithParamInterface<LostProgress> {};
}

// A save emptied or gone while backups hold level 12: the start says so by offering the newest of them
// and takes no copy of nothing; a new game played on over many starts never pushes it out.
TEST_P(LostProgressTest, TheNewestBackupWithProgressIsOfferedAndNeverRotatedOut)
{
    int32_t exp = 0;
    for (const char* when : {"2026-12-23 06:00:00", "2026-12-23 07:00:00", "2026-12-23 08:00:00"}) {
        SqliteSaveStore store(save, withProgress(when));
        ASSERT_TRUE(store.save("USER_DATA_LEVEL", int32_t{12}));
        ASSERT_TRUE(store.save("USER_DATA_EXP", exp += 10));
    }
    // Backups 1 and 2 hold level 12 with 10 and 20 experience; the save holds 30.
    const std::vector<std::string> before = names(".backup-");
    ASSERT_EQ(before.size(), 2u);
    GetParam().lose(save);
    {
        SqliteSaveStore store(save, withProgress("2026-12-23 09:00:00"));
        EXPECT_EQ(store.openResult().outcome, Outcome::BackupHoldsProgress);
        EXPECT_EQ(store.openResult().offeredBackup.filename(), "save.db.backup-2-20261223-080000");
        EXPECT_EQ(names(".backup-"), before);
        // Declined: a new game starts on the save.
        ASSERT_TRUE(store.save("USER_DATA_EXP", int32_t{5}));
    }
    for (const char* when : {"2026-12-24 06:00:00", "2026-12-25 06:00:00", "2026-12-26 06:00:00",
                             "2026-12-27 06:00:00"}) {
        SqliteSaveStore store(save, withProgress(when));
        EXPECT_EQ(store.openResult().outcome, Outcome::Loaded);
        ASSERT_TRUE(store.save("USER_DATA_EXP", store.loadOr<int32_t>("USER_DATA_EXP", 0) + 1));
    }
    // The three newest, and beside them the one further on than the save.
    const std::vector<std::string> after = names(".backup-");
    EXPECT_EQ(after.size(), 4u) << ::testing::PrintToString(after);
    EXPECT_NE(std::find(after.begin(), after.end(), "save.db.backup-2-20261223-080000"), after.end())
        << ::testing::PrintToString(after);
    EXPECT_EQ(scalar(dir / "save.db.backup-2-20261223-080000", "SELECT value FROM save WHERE key = 'USER_DATA_EXP'"),
              "20");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LostProgressTest,
                         ::testing::Values(LostProgress{"TableEmptied",
                                                        [](const fs::path& s) { exec(s, "DELETE FROM save"); }},
                                           LostProgress{"FileMissing",
                                                        [](const fs::path& s) {
                                                            for (const char* end : {"", "-wal", "-shm"})
                                                                fs::remove(s.string() + end);
                                                        }}),
                         [](const ::testing::TestParamInfo<LostProgress>& row) { return row.param.name; });

// Play only adds to the level and experience: a save ahead of its backups prunes them as ever.
TEST_F(SaveRecoveryTest, ASaveAheadOfItsBackupsKeepsTheNewestThree)
{
    for (int32_t start = 1; start <= 6; ++start) {
        SqliteSaveStore store(save, withProgress(("2026-12-2" + std::to_string(start) + " 06:00:00").c_str()));
        ASSERT_TRUE(store.save("USER_DATA_LEVEL", start));
    }
    EXPECT_EQ(names(".backup-"), (std::vector<std::string>{"save.db.backup-3-20261224-060000",
                                                           "save.db.backup-4-20261225-060000",
                                                           "save.db.backup-5-20261226-060000"}));
}
