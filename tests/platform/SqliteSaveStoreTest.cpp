/*
 * Tests the SQLite save store against real files, mostly in a temporary folder made for each test.
 * A typical test writes through one store, closes it by ending its scope, then looks at the file
 * through a new store or a plain SQLite connection, so it checks what reached the disk and not
 * what an object remembers. Opening times are passed in where the names of backups and broken
 * files matter, since those names contain the time. Failures are real ones: damaged bytes, file
 * permissions, a file size limit and a write lock held by another connection.
 */
#include "platform/sqlite/SqliteSaveStore.h"
#include "engine/Log.h"
#include "platform/sqlite/SaveValueCodec.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The text must be a date that DateTime::parse accepts, because the result is dereferenced without
// a check. Meant for literals.
DateTime at(const char* text) { return *DateTime::parse(text); }

// Fixes the clock for one opening of the store. The time ends up in the names of files the store
// sets aside: 2026-12-23 06:45:00 becomes 20261223-064500.
SqliteSaveStore::Options openedAt(const char* text)
{
    SqliteSaveStore::Options options;
    options.now = at(text);
    return options;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes are in the file before a caller opens a store on it.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Searches the whole log history for a piece of a line. SaveStoreFixture clears that history
// first, so a match comes from the current test.
bool logged(const std::string& part)
{
    const auto& lines = Log::history();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A plain connection of our own, to see the file the way the sqlite3 tool does.
class RawDb {
public:
    // sqlite3_open creates the database if the file is missing, which the SomeoneElsesDatabase
    // case relies on after removing the save.
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // The first row of `sql` (with at most one text parameter), each column as text; empty when no row.
    std::vector<std::string> row(const char* sql, const std::string& param = {})
    {
        sqlite3_stmt* statement = nullptr;
        std::vector<std::string> columns;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_);
            return columns;
        }
        if (sqlite3_bind_parameter_count(statement) > 0)
            sqlite3_bind_text(statement, 1, param.c_str(), -1, SQLITE_TRANSIENT);
        // A single step also completes statements without rows, so row() can run BEGIN IMMEDIATE,
        // ROLLBACK and CREATE TABLE; the result is then empty.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // SQLite converts numbers to text here, so an integer 7 comes back as "7". The
                // pointer does not outlive the statement, so the text is copied before
                // sqlite3_finalize. A null pointer stands for an SQL NULL.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                columns.emplace_back(text ? text : "NULL");
            }
        }
        sqlite3_finalize(statement);
        return columns;
    }

    // Stores a row by hand, as someone editing the file (or another build) might have left it.
    void put(const std::string& key, const std::string& type, const SaveValueCodec::Column& value)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO save(key, type, value) VALUES(?1, ?2, ?3)", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, type.c_str(), -1, SQLITE_TRANSIENT);
        // A value that is neither number nor text leaves the third parameter unbound, and SQLite
        // stores an unbound parameter as NULL. The Int64Null case gets its row this way.
        if (const auto* number = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(statement, 3, *number);
        else if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement, 3, text->c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
    }

private:
    sqlite3* db_ = nullptr;
};

// Does not derive from ::testing::Test, so that plain tests and parameterized ones can each add
// their own gtest base without ending up with two.
class SaveStoreFixture {
protected:
    SaveStoreFixture()
    {
        // Has to be a writable array, since mkdtemp replaces the X's in place with the name of the
        // folder it creates.
        char pattern[] = "/tmp/df-savestore-XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = dir_ / "save.db";
        Log::clearHistory();
    }
    ~SaveStoreFixture()
    {
        // The error_code overloads report failure without throwing, which matters in a destructor.
        // Owner rights are added back first because a folder without them could not be emptied.
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    std::vector<std::string> namesBeside(const std::string& part) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.find(part) != std::string::npos)
                names.push_back(name);
        }
        // directory_iterator gives entries in no particular order, so they are sorted to make
        // comparison with a fixed list possible.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path path_;
};

class SqliteSaveStoreTest : public SaveStoreFixture, public ::testing::Test {};

// ---- every type: round trip across a reopen, and the row as the sqlite3 tool shows it

struct StoredCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and made of
    // letters, digits and underscores.
    const char* name;
    SaveValue value;
    // The store's own name for the type, kept in the row's type column.
    const char* type;
    // SQLite's storage class for the value column, as typeof() reports it. A bool and an int64 are
    // both "integer" here and differ only in the type name above.
    const char* sqlType;
    const char* text;
};

class SaveStoreTypes : public SaveStoreFixture, public ::testing::TestWithParam<StoredCase> {};

TEST_P(SaveStoreTypes, RoundTripsAcrossReopenAndIsStoredInItsReadableForm)
{
    const StoredCase& c = GetParam();
    {
        // The inner scope closes the store, so the one opened afterwards has to get the value from
        // the file.
        SqliteSaveStore store(path_);
        ASSERT_TRUE(store.save("KEY", c.value));
    }
    SqliteSaveStore reopened(path_);
    EXPECT_EQ(reopened.openResult().outcome, SqliteSaveStore::OpenOutcome::Loaded);
    EXPECT_TRUE(reopened.hasKey("KEY"));
    EXPECT_EQ(reopened.load("KEY"), std::optional<SaveValue>(c.value));

    RawDb raw(path_);
    EXPECT_EQ(raw.row("SELECT type, typeof(value), value FROM save WHERE key = ?1", "KEY"),
              (std::vector<std::string>{c.type, c.sqlType, c.text}));
}

// The integers sit at or near the ends of their ranges. 9007199254740993 is 2^53 + 1, which a
// double cannot hold: an array read through floating point would come back with 9007199254740992.
// The empty array shows that the element type survives without any elements.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, SaveStoreTypes,
    ::testing::Values(StoredCase{"BoolTrue", true, "bool", "integer", "1"},
                      StoredCase{"BoolFalse", false, "bool", "integer", "0"},
                      StoredCase{"Int32Negative", int32_t{-7}, "int32", "integer", "-7"},
                      StoredCase{"Int32Max", int32_t{2147483647}, "int32", "integer", "2147483647"},
                      StoredCase{"Int64Large", int64_t{9000000000000000000}, "int64", "integer", "9000000000000000000"},
                      StoredCase{"Int64Min", INT64_MIN, "int64", "integer", "-9223372036854775808"},
                      StoredCase{"DateTime", at("2026-12-23 06:45:00.125"), "datetime", "text",
                                 "2026-12-23 06:45:00.125"},
                      StoredCase{"BoolArray", std::vector<bool>{true, false, false}, "bool[]", "text", "[1,0,0]"},
                      StoredCase{"Int32Array", std::vector<int32_t>{1, -2, 300}, "int32[]", "text", "[1,-2,300]"},
                      StoredCase{"EmptyInt32Array", std::vector<int32_t>{}, "int32[]", "text", "[]"},
                      StoredCase{"Int64Array", std::vector<int64_t>{0, 9007199254740993, -1}, "int64[]", "text",
                                 "[0,9007199254740993,-1]"}),
    [](const ::testing::TestParamInfo<StoredCase>& row) { return std::string(row.param.name); });

TEST_F(SqliteSaveStoreTest, SavingUnderAKeyReplacesItsValueAndType)
{
    SqliteSaveStore store(path_);
    ASSERT_TRUE(store.save("USER_DATA_GEM", int32_t{5}));
    ASSERT_TRUE(store.save("USER_DATA_GEM", std::vector<bool>{true}));
    EXPECT_EQ(store.load("USER_DATA_GEM"), std::optional<SaveValue>(std::vector<bool>{true}));
    // The key now holds a bool array, so asking for an int32 gives the fallback 42, not the
    // earlier 5.
    EXPECT_EQ(store.loadOr<int32_t>("USER_DATA_GEM", 42), 42);
    EXPECT_FALSE(store.hasKey("NEVER_SAVED"));

    RawDb raw(path_);
    EXPECT_EQ(raw.row("SELECT count(*) FROM save"), std::vector<std::string>{"1"});
}

// ---- rows the store did not write the way it writes them

struct ForeignRow {
    const char* name;
    const char* type;
    SaveValueCodec::Column value;
    std::optional<SaveValue> expected; // none: reads as absent
};

class SaveStoreForeignRows : public SaveStoreFixture, public ::testing::TestWithParam<ForeignRow> {};

TEST_P(SaveStoreForeignRows, ReadsOnlyWellFormedValuesOfTheirType)
{
    const ForeignRow& c = GetParam();
    {
        // Opened and closed only to create the tables, so that put() has a save table to insert
        // into.
        SqliteSaveStore store(path_);
    }
    // The temporary connection closes at the end of this statement, before the store opens the
    // file again.
    RawDb(path_).put("KEY", c.type, c.value);

    SqliteSaveStore store(path_);
    EXPECT_EQ(store.load("KEY"), c.expected);
    EXPECT_EQ(store.hasKey("KEY"), c.expected.has_value());
    if (!c.expected) {
        EXPECT_EQ(store.loadOr<int32_t>("KEY", 40), 40);
    }
}

// A value must match its type name in storage class, range and syntax, or the key reads as absent.
// 4294967296 is 2^32 and would turn into 0 if cut to 32 bits, so the range has to be checked
// before narrowing. The last three rows are accepted: spaces in an array, true and false as words,
// and a time without milliseconds.
INSTANTIATE_TEST_SUITE_P(
    HandEdited, SaveStoreForeignRows,
    ::testing::Values(
        ForeignRow{"Int32AsText", "int32", std::string("12"), std::nullopt},
        ForeignRow{"Int32OutOfRange", "int32", int64_t{4294967296}, std::nullopt},
        ForeignRow{"Int32OneOverMax", "int32", int64_t{2147483648}, std::nullopt},
        ForeignRow{"Int32OneUnderMin", "int32", int64_t{-2147483649}, std::nullopt},
        ForeignRow{"BoolTwo", "bool", int64_t{2}, std::nullopt},
        ForeignRow{"Int64Null", "int64", std::monostate{}, std::nullopt},
        ForeignRow{"UnknownType", "float", int64_t{1}, std::nullopt},
        ForeignRow{"DateTimeWords", "datetime", std::string("tomorrow"), std::nullopt},
        ForeignRow{"DateTimeAsNumber", "datetime", int64_t{1766000000}, std::nullopt},
        ForeignRow{"ArrayUnterminated", "int32[]", std::string("[1,2"), std::nullopt},
        ForeignRow{"ArrayEmptyElement", "int32[]", std::string("[1,,2]"), std::nullopt},
        ForeignRow{"ArrayTrailingText", "int32[]", std::string("[1,2] x"), std::nullopt},
        ForeignRow{"ArrayOfStrings", "int64[]", std::string("[\"1\"]"), std::nullopt},
        ForeignRow{"ArrayNotJson", "int32[]", std::string("1,2,3"), std::nullopt},
        ForeignRow{"Int32ArrayOutOfRange", "int32[]", std::string("[2147483648]"), std::nullopt},
        ForeignRow{"Int64ArrayOverflow", "int64[]", std::string("[99999999999999999999]"), std::nullopt},
        ForeignRow{"BoolArrayTwo", "bool[]", std::string("[1,2]"), std::nullopt},
        ForeignRow{"ArrayStoredAsInteger", "bool[]", int64_t{1}, std::nullopt},
        ForeignRow{"SpacedArray", "int32[]", std::string(" [ 4 , -5 ] "), std::vector<int32_t>{4, -5}},
        ForeignRow{"BoolArrayWords", "bool[]", std::string("[true,false]"), std::vector<bool>{true, false}},
        ForeignRow{"DateTimeWithoutMillis", "datetime", std::string("2026-12-23 06:45:00"), at("2026-12-23 06:45:00")}),
    [](const ::testing::TestParamInfo<ForeignRow>& row) { return std::string(row.param.name); });

// ---- the file itself

TEST_F(SqliteSaveStoreTest, FirstOpenMakesFoldersAndAWalFileWithASchemaVersion)
{
    const fs::path nested = dir_ / "a" / "b" / "save.db";
    {
        SqliteSaveStore store(nested);
        EXPECT_EQ(store.openResult().outcome, SqliteSaveStore::OpenOutcome::Fresh);
        ASSERT_TRUE(store.save("TABLE_COUNT", int32_t{1}));
    }
    ASSERT_TRUE(fs::exists(nested));
    RawDb raw(nested);
    // WAL mode is recorded in the database file itself, so a plain connection sees it after the
    // store has closed.
    EXPECT_EQ(raw.row("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(raw.row("SELECT value FROM meta WHERE key = ?1", "schema_version"),
              std::vector<std::string>{std::to_string(SqliteSaveStore::SCHEMA_VERSION)});
    // The version belongs in the meta table only; as a row in save it would share a namespace with
    // the game's own keys.
    EXPECT_TRUE(raw.row("SELECT key FROM save WHERE key = ?1", "schema_version").empty());
}

TEST_F(SqliteSaveStoreTest, KeysAreDataNeverSql)
{
    // Pasted into SQL text, this key would end the string literal and drop the table, and the
    // saves and loads below would fail. Bound as a parameter, it is a key like any other.
    const std::string key = "X'); DROP TABLE save; --";
    SqliteSaveStore store(path_);
    ASSERT_TRUE(store.save(key, int64_t{1}));
    ASSERT_TRUE(store.save("OTHER", int64_t{2}));
    EXPECT_EQ(store.loadOr<int64_t>(key, 0), 1);
    EXPECT_EQ(store.loadOr<int64_t>("OTHER", 0), 2);
}

struct Damage {
    const char* name;
    // Called while no store has the file open. A plain function pointer is enough because the
    // lambdas capture nothing.
    void (*apply)(const fs::path& save);
};

class SaveStoreDamage : public SaveStoreFixture, public ::testing::TestWithParam<Damage> {};

TEST_P(SaveStoreDamage, BrokenSaveIsKeptAsideAndANewOneStarts)
{
    {
        // This first start finds no save and so makes no backup. That is why the damaged file
        // leads to StartedFresh below and not to a restore. The 200 arrays make the file large
        // enough for ScribbledPages to overwrite its middle.
        SqliteSaveStore store(path_, openedAt("2026-12-23 06:40:00"));
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(store.save("KEY_" + std::to_string(i), std::vector<int64_t>(20, i)));
    }
    GetParam().apply(path_);
    const std::string brokenBytes = readFile(path_);
    // SQLite looks for a write-ahead log under the database's name plus "-wal". Left in place,
    // this one would sit beside the new save, so it has to move away together with the broken
    // file.
    writeFile(dir_ / "save.db-wal", "stale log that must not be replayed into the new save");

    SqliteSaveStore store(path_, openedAt("2026-12-23 06:45:00"));
    const auto& result = store.openResult();
    EXPECT_EQ(result.outcome, SqliteSaveStore::OpenOutcome::StartedFresh);
    EXPECT_EQ(result.brokenFile, dir_ / "save.db.broken-20261223-064500");
    EXPECT_EQ(readFile(result.brokenFile), brokenBytes);
    EXPECT_TRUE(fs::exists(dir_ / "save.db.broken-20261223-064500-wal"));

    EXPECT_FALSE(store.hasKey("KEY_1"));
    EXPECT_TRUE(store.save("USER_DATA_GOLD", int64_t{500}));
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 500);
}

// Three kinds of damage: a file without an SQLite header, one with a good header but ruined pages,
// and a sound database whose save table has other columns. The last shows that a file SQLite can
// open is not enough; its tables must fit too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveStoreDamage,
    ::testing::Values(Damage{"NotADatabase", [](const fs::path& save) { writeFile(save, std::string(8192, 'x')); }},
                      Damage{"ScribbledPages",
                             [](const fs::path& save) {
                                 std::string bytes = readFile(save);
                                 ASSERT_GT(bytes.size(), 4096u * 3);
                                 // Overwrites bytes 4096 to 12287 and keeps the first 4096, which
                                 // hold the SQLite header, so the file still looks like a database
                                 // when opened. The size check above keeps the range inside the
                                 // file.
                                 std::fill(bytes.begin() + 4096, bytes.begin() + 4096 * 3, '\xff');
                                 writeFile(save, bytes);
                             }},
                      Damage{"SomeoneElsesDatabase",
                             [](const fs::path& save) {
                                 fs::remove(save);
                                 RawDb other(save);
                                 other.row("CREATE TABLE save(id INTEGER PRIMARY KEY, blob BLOB)");
                             }}),
    [](const ::testing::TestParamInfo<Damage>& row) { return std::string(row.param.name); });

// Each temporary store opens, saves one value and closes within its statement, so the next start
// backs up what the previous one saved. The 300 from the last start is in no backup and is lost
// with the file.
TEST_F(SqliteSaveStoreTest, BrokenSaveComesBackFromTheNewestSoundBackup)
{
    {
        SqliteSaveStore(path_, openedAt("2026-12-23 06:00:00")).save("USER_DATA_GOLD", int64_t{100});
    }
    {
        SqliteSaveStore(path_, openedAt("2026-12-23 07:00:00")).save("USER_DATA_GOLD", int64_t{200});
    }
    {
        SqliteSaveStore(path_, openedAt("2026-12-23 08:00:00")).save("USER_DATA_GOLD", int64_t{300});
    }
    // Backups hold the state at each start: number 1 (07:00) has 100, number 2 (08:00) has 200.
    writeFile(path_, "garbage");
    // With the save and its newest backup both unreadable, the restore has to pass over number 2
    // and use number 1, which brings back 100.
    writeFile(dir_ / "save.db.backup-2-20261223-080000", "garbage too");

    SqliteSaveStore store(path_, openedAt("2026-12-23 09:00:00"));
    EXPECT_EQ(store.openResult().outcome, SqliteSaveStore::OpenOutcome::RestoredFromBackup);
    EXPECT_EQ(store.openResult().restoredFrom, dir_ / "save.db.backup-1-20261223-070000");
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 100);
    EXPECT_TRUE(store.save("USER_DATA_GOLD", int64_t{150}));
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 150);
    EXPECT_TRUE(logged("damaged"));
}

TEST_F(SqliteSaveStoreTest, EveryStartKeepsABackupAndOnlyTheLastThreeStay)
{
    // The last two starts share the same second, so only the running number keeps their backups
    // apart and in order.
    const char* starts[] = {"2026-12-23 06:44:00", "2026-12-23 06:45:00", "2026-12-23 06:46:00", "2026-12-23 06:47:00",
                            "2026-12-23 06:47:00"};
    int32_t start = 0;
    for (const char* when : starts) {
        SqliteSaveStore store(path_, openedAt(when));
        ASSERT_TRUE(store.save("STARTS", ++start));
    }
    // The first start found no save, so there was nothing to back up.
    EXPECT_EQ(namesBeside(".backup-"),
              (std::vector<std::string>{"save.db.backup-2-20261223-064600", "save.db.backup-3-20261223-064700",
                                        "save.db.backup-4-20261223-064700"}));
    // Start 5 made backup 4 before saving its own number, so the copy holds the 4 that start 4
    // left. Backup 1 has gone because three are kept.
    EXPECT_EQ(RawDb(dir_ / "save.db.backup-4-20261223-064700").row("SELECT value FROM save WHERE key = ?1", "STARTS"),
              std::vector<std::string>{"4"});
    // In "delete" mode a backup is one self-contained file with no log beside it to keep or lose.
    EXPECT_EQ(RawDb(dir_ / "save.db.backup-4-20261223-064700").row("PRAGMA journal_mode"),
              std::vector<std::string>{"delete"});
}

// ---- failed writes

TEST_F(SqliteSaveStoreTest, WriteToAReadOnlyFileFailsAndKeepsTheOldValue)
{
    {
        SqliteSaveStore(path_).save("USER_DATA_GEM", int32_t{7});
    }
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root may write to a file whatever its permission bits say, so the write would succeed and
    // the test would prove nothing.
    if (geteuid() == 0 && access(path_.c_str(), W_OK) == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop writes";

    SqliteSaveStore store(path_);
    EXPECT_FALSE(store.save("USER_DATA_GEM", int32_t{8}));
    EXPECT_TRUE(logged("could not write USER_DATA_GEM"));
    EXPECT_EQ(store.loadOr<int32_t>("USER_DATA_GEM", 0), 7);
}

// Files may not grow past a limit while it is set: a full disk, as far as SQLite can tell.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal must be ignored before the limit drops. A write past RLIMIT_FSIZE raises
        // SIGXFSZ, which by default ends the process; once ignored, the write fails with an error
        // that SQLite can report.
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges. The limit applies to the whole process, so keep the
        // object's scope short.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler does, so no write can meet the low limit with the
        // default signal action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SqliteSaveStoreTest, WriteOnAFullDiskFailsWholeAndTheStoreCarriesOn)
{
    SqliteSaveStore store(path_);
    ASSERT_TRUE(store.save("SALE_ITEM_COUNT", std::vector<int64_t>{1, 2, 3}));
    // As text this is 200000 numbers of 9 digits with commas and brackets, about 2 MB, far above
    // the 64 KiB limit set below.
    const std::vector<int64_t> huge(200000, 123456789);
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(store.save("SALE_ITEM_COUNT", huge));
    }
    EXPECT_TRUE(logged("could not write SALE_ITEM_COUNT"));
    EXPECT_EQ(store.load("SALE_ITEM_COUNT"), std::optional<SaveValue>(std::vector<int64_t>{1, 2, 3}));
    // A second store on the same file shows that the old value is on disk too, not just in the
    // first store's memory.
    EXPECT_EQ(SqliteSaveStore(path_).load("SALE_ITEM_COUNT"), std::optional<SaveValue>(std::vector<int64_t>{1, 2, 3}));

    // The same store repeats the same write once the limit is gone, so the failed attempt must not
    // have left it stuck in a transaction.
    EXPECT_TRUE(store.save("SALE_ITEM_COUNT", huge));
    EXPECT_EQ(store.load("SALE_ITEM_COUNT"), std::optional<SaveValue>(huge));
}

TEST_F(SqliteSaveStoreTest, UnusablePathLeavesAStoreThatRefusesWritesWithoutCrashing)
{
    // A plain file stands where the folder should be, so the path cannot be created, whatever
    // rights the user has.
    writeFile(dir_ / "not-a-folder", "a file where a folder should be");
    SqliteSaveStore store(dir_ / "not-a-folder" / "save.db");
    EXPECT_EQ(store.openResult().outcome, SqliteSaveStore::OpenOutcome::Unavailable);
    EXPECT_FALSE(store.save("USER_DATA_GOLD", int64_t{1}));
    EXPECT_FALSE(store.hasKey("USER_DATA_GOLD"));
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 500), 500);
}

// ---- where the save lives by default

class EnvironmentVariable {
public:
    // Sets a variable for the object's lifetime; a null value removes it. The name is kept as a
    // pointer and must outlive the object, as the literals used here do.
    EnvironmentVariable(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, because setenv may invalidate what getenv
        // returned. saved_ stays empty if the variable was not set, so the destructor can tell
        // "unset" from "set to an empty string".
        if (const char* old = std::getenv(name))
            saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(SqliteSaveStorePath, FollowsXdgDataHomeElseTheHomeFolder)
{
    struct Case {
        // Null means the variable is not set at all, which must give the same path as an empty
        // value.
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/doughfactory/save.db"},
        {nullptr, "/home/baker/.local/share/doughfactory/save.db"},
        {"", "/home/baker/.local/share/doughfactory/save.db"},
        // Relative values are to be ignored by the XDG rules.
        {"relative/dir", "/home/baker/.local/share/doughfactory/save.db"},
    };
    EnvironmentVariable home("HOME", "/home/baker");
    for (const Case& c : cases) {
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(SqliteSaveStore::defaultSavePath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}
}

// ---- writes saved together

TEST_F(SqliteSaveStoreTest, WritesSavedTogetherCommitAsOneOrLeaveNothing)
{
    SqliteSaveStore store(path_);
    std::vector<std::string> moments;
    // Records the moments in the order the store announces them. The string_view is copied into a
    // string, so the list does not depend on the store's buffers.
    store.setMomentWatcher([&](std::string_view moment) { moments.emplace_back(moment); });
    ASSERT_TRUE(store.save("USER_DATA_GOLD", int64_t{1000}));

    EXPECT_TRUE(store.saveTogether("offline_collect", [&] {
        store.save("USER_DATA_GOLD", int64_t{7501000});
        store.save("SUPPLY_FACTORY_TIME", at("2026-12-23 09:00:00"));
    }));
    // Each write is named too, the group's inside its moments.
    EXPECT_EQ(moments,
              (std::vector<std::string>{"write_USER_DATA_GOLD", "before_offline_collect", "write_USER_DATA_GOLD",
                                        "write_SUPPLY_FACTORY_TIME", "in_offline_collect", "after_offline_collect"}));
    {
        SqliteSaveStore reopened(path_);
        EXPECT_EQ(reopened.loadOr<int64_t>("USER_DATA_GOLD", 0), 7501000);
        EXPECT_EQ(reopened.loadOr<DateTime>("SUPPLY_FACTORY_TIME", {}), at("2026-12-23 09:00:00"));
    }

    // The second write meets a full disk: the first one goes back with it, and the store carries on.
    moments.clear();
    const std::vector<int64_t> huge(200000, 123456789);
    {
        FileSizeLimit limit(64 * 1024);
        // The callback ignores the results of its saves. The store itself must notice that one of
        // them failed, refuse the commit and return false.
        EXPECT_FALSE(store.saveTogether("offline_collect", [&] {
            store.save("USER_DATA_GOLD", int64_t{15001000});
            store.save("SALE_ITEM_COUNT", huge);
        }));
    }
    // The failed write is still named and "in_offline_collect" still comes, so neither proves
    // success. Only "after_offline_collect" marks a commit, and it is missing here.
    EXPECT_EQ(moments,
              (std::vector<std::string>{"before_offline_collect", "write_USER_DATA_GOLD", "write_SALE_ITEM_COUNT",
                                        "in_offline_collect"}));
    EXPECT_TRUE(logged("offline_collect was not committed"));
    EXPECT_EQ(store.loadOr<int64_t>("USER_DATA_GOLD", 0), 7501000);
    EXPECT_EQ(SqliteSaveStore(path_).loadOr<int64_t>("USER_DATA_GOLD", 0), 7501000);
    // A transaction left open would keep this write from reaching the file, where the second store
    // looks for it.
    EXPECT_TRUE(store.save("USER_DATA_GOLD", int64_t{8000000}));
    EXPECT_EQ(SqliteSaveStore(path_).loadOr<int64_t>("USER_DATA_GOLD", 0), 8000000);
}

TEST_F(SqliteSaveStoreTest, AGroupThatCannotStartRunsNothingAndOneInsideACreditJoinsIt)
{
    SqliteSaveStore::Options options;
    // Limits the wait for a lock held elsewhere, so the refused group below fails quickly.
    options.busyTimeoutMs = 50;
    SqliteSaveStore store(path_, options);
    ASSERT_TRUE(store.save("USER_DATA_GEM", int32_t{5}));
    {
        // Another process holds the write lock.
        RawDb other(path_);
        // IMMEDIATE takes the write lock at once, and SQLite allows one writer at a time. The
        // store's group cannot begin until the ROLLBACK below.
        other.row("BEGIN IMMEDIATE");
        bool ran = false;
        EXPECT_FALSE(store.saveTogether("offline_collect", [&] { ran = true; }));
        EXPECT_FALSE(ran) << "writes that cannot commit together must not be written one by one";
        other.row("ROLLBACK");
    }

    // Within a purchase's credit the group is part of the credit's commit.
    EXPECT_EQ(store.creditOnce("t-1", "gem_250", [&] {
        // SQLite refuses a BEGIN inside an open transaction, so the inner group has to join the
        // credit's one and still report success. The 255 is read through a second store after the
        // credit has returned.
        EXPECT_TRUE(store.saveTogether("offline_collect", [&] { store.save("USER_DATA_GEM", int32_t{255}); }));
    }),
              CreditOutcome::Credited);
    EXPECT_EQ(SqliteSaveStore(path_).loadOr<int32_t>("USER_DATA_GEM", 0), 255);
}
