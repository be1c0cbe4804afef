/*
 * Drives the export and import of saves on a running headless game, partly through the save
 * transfer object and partly through console commands. A fixture writes a save with known amounts,
 * starts the game on it and lets it play. The tests then export a copy, change the live game or
 * the copy, and import or check the copy. Results are read from the live save store, from the
 * game's static wallet and statistics, or from the copy opened as a store of its own. Those
 * statics belong to the running game, so an import shows in them after further frames have run.
 */
#include "app/Console.h"
#include "app/GameApp.h"
#include "data/jStatistics.h"
#include "data/jWallet.h"
#include "engine/GameObject.h"
#include "engine/ISaveTransfer.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/sqlite/SaveBackups.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "support/HeadlessOptions.h"
#include "support/SeenOpeningSave.h"
#include "ui/jPopupManager.h"
#include "ui/jSettingManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
using Outcome = ISaveTransfer::Outcome;

// Owns a folder and a running game per test. The folder holds the live save, its backups and the
// `docs` folder that exports without a path go to.
class SaveTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
            ("df-transfer-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "docs");
        // Set before the game starts, so that an export with an empty path lands in the test's
        // folder and not in the user's own documents.
        setenv("XDG_DOCUMENTS_DIR", (dir / "docs").c_str(), 1);
        writeSeenOpeningSave(dir / "save.db");
        {
            // The scope closes this store before the game opens the same file.
            SqliteSaveStore store(dir / "save.db");
            store.save("USER_DATA_GOLD", int64_t{4321});
            store.save("USER_DATA_STAT_GOLD_MISSION", int64_t{777});
        }
        app = std::make_unique<GameApp>(headlessOptions(dir / "save.db", 3));
        ASSERT_TRUE(app->start());
        // Plays 420 frames, so the tests begin with a game that is past its start.
        app->runFrames(60 * 7);
    }
    void TearDown() override
    {
        // The game goes first, because it works on files in the folder that is removed below.
        app.reset();
        unsetenv("XDG_DOCUMENTS_DIR");
        fs::remove_all(dir);
    }
    // Reads the store and not the wallet, so it shows what has been saved. A missing key gives -1,
    // which no test expects.
    int64_t savedGold() { return app->saveStore().loadOr("USER_DATA_GOLD", int64_t{-1}); }
    // Runs one command on a fresh console and returns its answer; the quit flag is dropped.
    std::string run(const std::string& line)
    {
        bool quit = false;
        return Console(*app).execute(line, quit);
    }
    std::size_t backups() const { return SaveBackups(dir / "save.db", 3).list().size(); }

    fs::path dir;
    std::unique_ptr<GameApp> app;
};
}

TEST_F(SaveTransferTest, AnExportReadBackInRestoresThatGameAndKeepsTheLeftSaveAsABackup)
{
    const ISaveTransfer::Answer exported = app->saveTransfer().exportSave("");
    ASSERT_EQ(exported.outcome, Outcome::Done);
    EXPECT_EQ(fs::path(exported.path).parent_path(), dir / "docs");
    EXPECT_EQ(app->saveTransfer().newestExport(), exported.path);

    // 99 set plus 1 gained makes 100, and the gain also lifts the mission statistic from 777 to
    // 778. Gold and statistic now both differ from the exported copy, so the checks can tell the
    // two games apart.
    jWallet::setGold(99, false, false);
    jWallet::gainGold(jStatistics::GoldSource::Type_Mission, 1, false, false);
    ASSERT_EQ(savedGold(), 100);
    const std::size_t before = backups();
    ASSERT_EQ(app->saveTransfer().importSave(exported.path).outcome, Outcome::Done);
    app->runFrames(1);
    EXPECT_EQ(savedGold(), 4321);
    // The wallet and the statistics are looked at after as many frames as the fixture's first
    // start was given.
    app->runFrames(60 * 7);
    EXPECT_EQ(jWallet::gold(), 4321) << "the game started again from the imported save";
    EXPECT_EQ(jStatistics::gold(jStatistics::GoldSource::Type_Mission), 777) << "the statistics travel with it";
    // One backup is added, but no more than 3 are kept: 1 before gives 2 after, and 3 before stays
    // 3.
    ASSERT_EQ(backups(), std::min<std::size_t>(before + 1, 3));
    // The front of the list has to be the save just left, recognised by its 100 gold and 778 from
    // missions.
    SqliteSaveStore left(SaveBackups(dir / "save.db", 3).list().front());
    EXPECT_EQ(left.loadOr("USER_DATA_GOLD", int64_t{-1}), 100);
    EXPECT_EQ(left.loadOr("USER_DATA_STAT_GOLD_MISSION", int64_t{-1}), 778);
}

TEST_F(SaveTransferTest, ABrokenOrForeignFileIsRefusedAndChangesNothing)
{
    const fs::path good = dir / "good.db";
    ASSERT_EQ(app->saveTransfer().exportSave(good.string()).outcome, Outcome::Done);
    std::ofstream(dir / "notes.db") << "not a database at all, just words on a page";
    {
        SqliteConnection other;
        ASSERT_TRUE(other.open(dir / "other.db", SqliteConnection::Mode::ReadWrite));
        ASSERT_TRUE(other.exec("CREATE TABLE recipes(name TEXT); INSERT INTO recipes VALUES('bread')"));
    }
    // A save whose every page past the header is overwritten: still SQLite, no longer readable.
    fs::copy_file(good, dir / "torn.db");
    {
        // Opening for both reading and writing keeps the content; `out` alone would empty the
        // file.
        std::fstream torn(dir / "torn.db", std::ios::in | std::ios::out | std::ios::binary);
        torn.seekp(100);
        // The junk covers the rest of the file exactly, so its size stays the same: a file of 4096
        // bytes gets 3996 bytes after the 100 of the SQLite header.
        const std::string junk(static_cast<std::size_t>(fs::file_size(good)) - 100, '\x5a');
        torn.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    struct Case {
        const char* file;
        Outcome outcome;
    };
    // From no file at all, through a file that is no database and a sound database without the
    // game's tables, to one with just its header intact.
    const Case cases[] = {
        {"missing.db", Outcome::Missing},
        {"notes.db", Outcome::NotASave},
        {"other.db", Outcome::NotASave},
        {"torn.db", Outcome::Damaged},
    };
    // A value that differs from the 4321 in the good copy, so an import that slipped through would
    // show.
    jWallet::setGold(77, false, false);
    const std::size_t before = backups();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(app->saveTransfer().importSave((dir / c.file).string()).outcome, c.outcome);
        EXPECT_NE(run(std::string("save-import ") + (dir / c.file).string()).find("\"ok\":false"), std::string::npos);
        app->runFrames(1);
        EXPECT_EQ(savedGold(), 77);
    }
    // A refused import must not make a backup either, since that could push out an older one.
    EXPECT_EQ(backups(), before);
}

TEST_F(SaveTransferTest, TheConsoleExportsAndImportsByPath)
{
    const fs::path copy = dir / "copy.db";
    EXPECT_NE(run("save-export " + copy.string()).find("\"ok\":true"), std::string::npos);
    jWallet::setGold(12, false, false);
    EXPECT_NE(run("save-import " + copy.string()).find("\"ok\":true"), std::string::npos);
    // Read with no frame in between: the imported amount is in the store by the time the command
    // answers.
    EXPECT_EQ(savedGold(), 4321);
    EXPECT_NE(run("save-import").find("usage"), std::string::npos);
}

// An export goes only to a new or a regular file: a FIFO, a link or a device standing at the path is
// left as it was, and what a killed export left beside the path is cleared away.
TEST_F(SaveTransferTest, AnExportNeverReplacesWhatIsNotARegularFile)
{
    const fs::path fifo = dir / "fifo.db";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path pointedAt = dir / "notes.txt";
    std::ofstream(pointedAt) << "kept";
    const fs::path link = dir / "link.db";
    fs::create_symlink(pointedAt, link);
    // A device node of its own, never one in /dev: a fault here must not replace the machine's.
    const fs::path device = dir / "null.db";
    std::vector<fs::path> targets = {fifo, link};
    // Creating a device node takes privileges on Linux, so this target joins the list only when
    // the call succeeds.
    if (::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0)
        targets.push_back(device);
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        EXPECT_EQ(app->saveTransfer().exportSave(target.string()).outcome, Outcome::Failed);
        EXPECT_NE(run("save-export " + target.string()).find("\"ok\":false"), std::string::npos);
    }
    // `symlink_status` looks at the path itself. `status` would follow the link and report the
    // text file behind it.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    if (targets.size() == 3) {
        EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
    }

    const fs::path copy = dir / "copy.db";
    std::ofstream(copy) << "an older file, replaced";
    // The suffixes cover the temporary file with its SQLite side files, and the side files of the
    // final path, which SQLite would take as belonging to the new copy.
    for (const char* left : {".tmp", ".tmp-journal", ".tmp-wal", ".tmp-shm", "-wal", "-shm", "-journal"})
        std::ofstream(copy.string() + left) << "left by a killed export";
    ASSERT_EQ(app->saveTransfer().exportSave(copy.string()).outcome, Outcome::Done);
    for (const char* left : {".tmp", ".tmp-journal", ".tmp-wal", ".tmp-shm", "-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(copy.string() + left)) << left;
    // Opened after the checks for leftovers, because SQLite may create side files of its own
    // beside a database in use.
    EXPECT_EQ(SqliteSaveStore(copy).loadOr("USER_DATA_GOLD", int64_t{-1}), 4321);
}

// A sound save with tables, views or triggers that are not the game's is not our save.
TEST_F(SaveTransferTest, AnImportWithAnythingButOurTablesIsRefused)
{
    // Each case is a sound export changed by one piece of SQL. The last adds the two purchase
    // tables, which are accepted; `IF NOT EXISTS` lets it run whether or not the export already
    // has them.
    const struct {
        const char* file;
        const char* sql;
        Outcome outcome;
    } cases[] = {
        {"junk.db", "CREATE TABLE junk(x); INSERT INTO junk VALUES(randomblob(100000))", Outcome::NotASave},
        {"trigger.db", "CREATE TRIGGER t AFTER UPDATE ON save BEGIN DELETE FROM save; END", Outcome::NotASave},
        {"view.db", "CREATE VIEW v AS SELECT * FROM save", Outcome::NotASave},
        {"index.db", "CREATE INDEX i ON save(type)", Outcome::NotASave},
        {"bought.db",
         "CREATE TABLE IF NOT EXISTS store_transactions(transaction_id TEXT PRIMARY KEY, product TEXT NOT NULL, finished INTEGER "
         "NOT NULL DEFAULT 0); CREATE TABLE IF NOT EXISTS purchase_credits(transaction_id TEXT PRIMARY KEY, product TEXT NOT NULL)",
         Outcome::Done},
    };
    jWallet::setGold(55, false, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = dir / c.file;
        ASSERT_EQ(app->saveTransfer().exportSave(file.string()).outcome, Outcome::Done);
        {
            SqliteConnection edit;
            ASSERT_TRUE(edit.open(file, SqliteConnection::Mode::ReadWrite));
            ASSERT_TRUE(edit.exec(c.sql)) << edit.errorMessage();
        }
        // This only checks the file, so the 55 gold must survive even the case that is accepted.
        EXPECT_EQ(app->saveTransfer().checkImport(file.string()).outcome, c.outcome);
    }
    app->runFrames(1);
    EXPECT_EQ(savedGold(), 55);
}

// An imported save goes through exactly the rules of a load: amounts below zero read as 0, the level
// stops at the highest one the experience line carries, and the save then holds what the game shows,
// so nothing no game can produce survives an import.
TEST_F(SaveTransferTest, AnImportedSaveHoldsOnlyWhatALoadMakesOfIt)
{
    const fs::path edited = dir / "edited.db";
    ASSERT_EQ(app->saveTransfer().exportSave(edited.string()).outcome, Outcome::Done);
    {
        SqliteSaveStore file(edited);
        file.save("USER_DATA_GOLD", int64_t{-5000});
        // Still fits in 32 bits, so it is stored as given and the load has to bring it down.
        file.save("USER_DATA_LEVEL", int32_t{2000000000});
        file.save("USER_DATA_GEM", int32_t{-3});
        file.save("PROPERTY_POINT", int32_t{-7});
        file.save("USER_DATA_EXP", int32_t{-1});
        file.save("USER_DATA_MAXEXP", int32_t{0});
        file.save("USER_DATA_STAT_GOLD_DOUGH", int64_t{-90});
        file.save("USER_DATA_STAT_TAPS", int64_t{-2});
    }
    ASSERT_EQ(app->saveTransfer().importSave(edited.string()).outcome, Outcome::Done);
    // Gives the game time to load the imported values and write back what it made of them.
    app->runFrames(60 * 7);
    ISaveStore& save = app->saveStore();
    EXPECT_EQ(save.loadOr("USER_DATA_GOLD", int64_t{-1}), 0);
    EXPECT_EQ(save.loadOr("USER_DATA_LEVEL", int32_t{-1}), jWallet::highestLevel());
    EXPECT_EQ(save.loadOr("USER_DATA_GEM", int32_t{-1}), 0);
    EXPECT_EQ(save.loadOr("PROPERTY_POINT", int32_t{-1}), 0);
    EXPECT_EQ(save.loadOr("USER_DATA_EXP", int32_t{-1}), 0);
    EXPECT_EQ(save.loadOr("USER_DATA_MAXEXP", int32_t{-1}), 1);
    // A lower bound is enough here, while the taps below must be exactly 0, as the test makes
    // none.
    EXPECT_GE(save.loadOr("USER_DATA_STAT_GOLD_DOUGH", int64_t{-1}), 0);
    EXPECT_GE(jStatistics::gold(jStatistics::GoldSource::Type_Dough), 0);
    EXPECT_EQ(save.loadOr("USER_DATA_STAT_TAPS", int64_t{-1}), 0);
    // Keeps the level check meaningful: the highest level must lie far below the two billion
    // written into the copy.
    EXPECT_LT(jWallet::highestLevel(), 100000);
    GameObject* level = app->scene().find("Canvas/HUD/TopBar/LevelBadge/text_Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getComponent<Text>()->text(), "Lv." + std::to_string(jWallet::highestLevel()));
    EXPECT_EQ(app->scene().find("Canvas/HUD/TopBar/button_Gold/text_Gold")->getComponent<Text>()->text(), "0");
}

// A sound copy that has come less far (level, then experience) than the current game is imported only
// after saying so: the settings question tells the player, the console wants the word `force`.
TEST_F(SaveTransferTest, ACopyWithLessProgressIsToldBeforeItReplacesTheGame)
{
    struct Case {
        const char* name;
        int32_t copyLevel;
        int32_t copyExp;
        bool less;
    };
    // Compared with level 20 and 50 experience. Level decides first, so 19 with 900 is less and 21
    // with 0 is not; experience counts at equal levels, where 10 is less and 50 is not.
    const Case cases[] = {
        {"a lower level", 19, 900, true},
        {"the same level, less experience", 20, 10, true},
        {"the same progress", 20, 50, false},
        {"a higher level, less experience", 21, 0, false},
    };
    fs::path copy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each round, because the round before left the game at the level of its
        // copy.
        app->saveStore().save("USER_DATA_LEVEL", int32_t{20});
        app->saveStore().save("USER_DATA_EXP", int32_t{50});
        // Where the settings' import looks: the newest copy in the documents folder.
        const ISaveTransfer::Answer exported = app->saveTransfer().exportSave("");
        ASSERT_EQ(exported.outcome, Outcome::Done);
        copy = exported.path;
        {
            SqliteSaveStore edited(copy);
            edited.save("USER_DATA_LEVEL", c.copyLevel);
            edited.save("USER_DATA_EXP", c.copyExp);
        }
        const ISaveTransfer::Answer check = app->saveTransfer().checkImport(copy.string());
        EXPECT_EQ(check.outcome, Outcome::Done);
        // Less progress is reported beside the outcome, which stays `Done` because the copy itself
        // is sound.
        EXPECT_EQ(check.lessProgress, c.less);

        app->scene().findComponent<jSettingManager>()->clickedButton_Import();
        const std::string question = jPopupManager::instance()->text_Message->text();
        EXPECT_EQ(question.find("지금보다 진행 상황이 적습니다") != std::string::npos, c.less) << question;
        // Closes the question unanswered, so the console command below is what imports.
        jPopupManager::instance()->hidePopup();

        const std::string refused = run("save-import " + copy.string());
        EXPECT_EQ(refused.find("less progress") != std::string::npos, c.less) << refused;
        app->runFrames(1);
        // The plain command was refused here, so the level is still 20 until `force` is added. In
        // the other cases it has already imported the copy.
        if (c.less) {
            EXPECT_EQ(app->saveStore().loadOr("USER_DATA_LEVEL", int32_t{-1}), 20) << "nothing changed";
            EXPECT_NE(run("save-import " + copy.string() + " force").find("\"ok\":true"), std::string::npos);
        }
        EXPECT_EQ(app->saveStore().loadOr("USER_DATA_LEVEL", int32_t{-1}), c.copyLevel);
        app->runFrames(60 * 7);
        // Removed so that the next round's export is the one the settings find as the newest.
        fs::remove(copy);
    }
    // The copy is gone by now, so the usage answer comes from the unknown last word and not from
    // the file.
    EXPECT_NE(run("save-import " + copy.string() + " please").find("usage"), std::string::npos);
}
