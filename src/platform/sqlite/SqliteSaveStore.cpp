#include "platform/sqlite/SqliteSaveStore.h"

#include "engine/Log.h"
#include "platform/sqlite/SaveBackups.h"
#include "platform/sqlite/SaveValueCodec.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Ordered and never reordered: a save at version v runs every step above v once, each in its own
// transaction together with the version it reaches.
struct Migration {
    int version;
    const char* sql;
};
constexpr Migration MIGRATIONS[] = {
    {1, "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
        "CREATE TABLE save(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"},
};

constexpr const char* WRITE_SQL = "INSERT INTO save(key, type, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* READ_SQL = "SELECT type, value FROM save WHERE key = ?1";

DateTime wallNow()
{
    using namespace std::chrono;
    return DateTime::fromMilliseconds(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Resets a cached statement however the call that used it ends, so it is ready for the next one.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool bindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

SaveValueCodec::Column readColumn(sqlite3_stmt* statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, index);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
    }
    default:
        return std::monostate{};
    }
}

fs::path homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

void removeWithCompanions(const fs::path& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(fs::path(path.string() + suffix), ignored);
}
}

SqliteSaveStore::SqliteSaveStore(fs::path path) : SqliteSaveStore(std::move(path), Options{}) {}

SqliteSaveStore::SqliteSaveStore(fs::path path, Options options) : path_(std::move(path)), options_(std::move(options))
{
    openResult_ = openOrRecover();
}

SqliteSaveStore::~SqliteSaveStore() { closeConnection(); }

fs::path SqliteSaveStore::defaultSavePath()
{
    fs::path base;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome && fs::path(dataHome).is_absolute())
        base = dataHome;
    else
        base = homeDirectory() / ".local" / "share";
    return base / "doughfactory" / "save.db";
}

SqliteSaveStore::OpenResult SqliteSaveStore::openOrRecover()
{
    const DateTime now = options_.now.value_or(wallNow());
    std::error_code error;
    if (path_.has_parent_path())
        fs::create_directories(path_.parent_path(), error);
    const bool existed = !error && fs::exists(path_, error);
    if (error) {
        Log::error("save store: cannot reach " + path_.string() + ": " + error.message());
        return {};
    }

    bool wasEmpty = false;
    switch (openAndPrepare(wasEmpty)) {
    case Prepared::Ready:
        if (!existed || wasEmpty)
            return {OpenOutcome::Fresh, {}, {}};
        // Only a save with something in it is worth a backup; an empty one would push out real ones.
        SaveBackups(path_, options_.backupsToKeep).take(db_, now);
        return {OpenOutcome::Loaded, {}, {}};
    case Prepared::Broken:
        closeConnection();
        return recoverBroken(now);
    case Prepared::Failed:
        break;
    }
    closeConnection();
    Log::error("save store: " + path_.string() + " cannot be used; progress will not be saved");
    return {};
}

SqliteSaveStore::OpenResult SqliteSaveStore::recoverBroken(DateTime now)
{
    SaveBackups backups(path_, options_.backupsToKeep);
    auto moved = backups.moveAsideBroken(now);
    if (!moved) {
        Log::error("save store: the broken save stays in place; progress will not be saved");
        return {};
    }
    Log::warning("save store: the broken save was kept as " + moved->string());
    OpenResult result{OpenOutcome::StartedFresh, *moved, {}};

    bool wasEmpty = false;
    for (const fs::path& backup : backups.list()) {
        if (!SaveBackups::isSound(backup)) {
            Log::warning("save store: the backup " + backup.string() + " is damaged; skipped");
            continue;
        }
        if (!backups.restore(backup))
            continue;
        if (openAndPrepare(wasEmpty) == Prepared::Ready) {
            Log::info("save store: restored the save from " + backup.string());
            result.outcome = OpenOutcome::RestoredFromBackup;
            result.restoredFrom = backup;
            return result;
        }
        closeConnection();
        removeWithCompanions(path_);
    }

    if (openAndPrepare(wasEmpty) == Prepared::Ready) {
        Log::warning("save store: no sound backup; started a new save");
        return result;
    }
    closeConnection();
    Log::error("save store: could not start a new save at " + path_.string() + "; progress will not be saved");
    return {OpenOutcome::Unavailable, *moved, {}};
}

SqliteSaveStore::Prepared SqliteSaveStore::openAndPrepare(bool& wasEmpty)
{
    // The first look is read-only and writes nothing: closing a writable connection would checkpoint or
    // drop the -wal of a damaged save, and a broken save is kept exactly as it was found.
    int version = 0;
    Prepared looked = Prepared::Failed;
    if (fs::exists(path_)) {
        SqliteConnection probe;
        if (probe.open(path_, true))
            looked = inspect(probe, version);
        if (looked == Prepared::Broken)
            return looked;
    }
    if (!db_.open(path_, false)) {
        Log::error("save store: could not open " + path_.string() + ": " + db_.errorMessage());
        return Prepared::Failed;
    }
    // A new file, or one the read-only look could not check (no -shm possible, say): look again here.
    if (looked == Prepared::Failed && (looked = inspect(db_, version)) != Prepared::Ready)
        return looked;

    wasEmpty = version == 0;
    sqlite3_busy_timeout(db_.handle(), options_.busyTimeoutMs);
    if (!db_.exec("PRAGMA journal_mode=WAL") || !db_.exec("PRAGMA synchronous=NORMAL"))
        Log::warning("save store: could not set the journal of " + path_.string() + ": " + db_.errorMessage());
    int failure = migrate(version);
    if (failure == SQLITE_OK)
        failure = prepareStatements();
    if (failure == SQLITE_OK)
        return Prepared::Ready;
    // A file of another shape (SQLITE_ERROR: no such column) is not our save; moving it aside loses nothing.
    if (SqliteConnection::meansBrokenFile(failure) || failure == SQLITE_ERROR)
        return Prepared::Broken;
    return Prepared::Failed;
}

SqliteSaveStore::Prepared SqliteSaveStore::inspect(SqliteConnection& connection, int& version) const
{
    switch (connection.quickCheck()) {
    case SqliteConnection::Check::Sound:
        break;
    case SqliteConnection::Check::Broken:
        Log::warning("save store: " + path_.string() + " is damaged or not a database: " + connection.errorMessage());
        return Prepared::Broken;
    case SqliteConnection::Check::Failed:
        return Prepared::Failed;
    }
    const int failure = readSchemaVersion(connection, version);
    if (failure == SQLITE_OK && version == 0 && countTables(connection, {}) > 0) {
        Log::warning("save store: " + path_.string() + " holds tables but is not a save of this game");
        return Prepared::Broken;
    }
    if (failure == SQLITE_OK)
        return Prepared::Ready;
    return SqliteConnection::meansBrokenFile(failure) || failure == SQLITE_ERROR ? Prepared::Broken : Prepared::Failed;
}

int SqliteSaveStore::migrate(int version)
{
    if (version > SCHEMA_VERSION)
        Log::warning("save store: " + path_.string() + " was written by a newer version (schema "
                     + std::to_string(version) + "); reading it by key");

    for (const Migration& step : MIGRATIONS) {
        if (step.version <= version)
            continue;
        int failure = SQLITE_OK;
        if (!db_.exec("BEGIN IMMEDIATE") || !db_.exec(step.sql))
            failure = db_.errorCode();
        else if (failure = writeSchemaVersion(step.version); failure == SQLITE_OK && !db_.exec("COMMIT"))
            failure = db_.errorCode();
        if (failure != SQLITE_OK) {
            Log::error("save store: could not bring " + path_.string() + " to schema " + std::to_string(step.version)
                       + ": " + sqlite3_errmsg(db_.handle()));
            db_.exec("ROLLBACK");
            return failure;
        }
    }
    return SQLITE_OK;
}

int SqliteSaveStore::readSchemaVersion(SqliteConnection& connection, int& version) const
{
    version = 0;
    const int metaTables = countTables(connection, "meta");
    if (metaTables < 0)
        return sqlite3_errcode(connection.handle()) & 0xff;
    if (metaTables == 0)
        return SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(connection.handle(), "SELECT value FROM meta WHERE key = ?1", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = bindText(statement, 1, "schema_version") ? sqlite3_step(statement) : SQLITE_TOOBIG;
    if (rc == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
        version = sqlite3_column_int(statement, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        Log::warning("save store: " + path_.string() + " has no readable schema version");
        rc = SQLITE_ERROR;
    } else {
        Log::error("save store: could not read the schema of " + path_.string() + ": "
                   + sqlite3_errmsg(connection.handle()));
    }
    sqlite3_finalize(statement);
    return rc & 0xff;
}

int SqliteSaveStore::countTables(SqliteConnection& connection, std::string_view name)
{
    sqlite3_stmt* statement = nullptr;
    const char* sql = name.empty() ? "SELECT count(*) FROM sqlite_schema WHERE type = 'table'"
                                   : "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1";
    int count = -1;
    if (sqlite3_prepare_v2(connection.handle(), sql, -1, &statement, nullptr) == SQLITE_OK
        && (name.empty() || bindText(statement, 1, name)) && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

int SqliteSaveStore::writeSchemaVersion(int version)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_.handle(),
                                "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                -1, &statement, nullptr);
    if (rc == SQLITE_OK && bindText(statement, 1, "schema_version")
        && sqlite3_bind_int(statement, 2, version) == SQLITE_OK)
        rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : (rc & 0xff);
}

int SqliteSaveStore::prepareStatements()
{
    finalizeStatements();
    sqlite3* db = db_.handle();
    int rc = sqlite3_prepare_v3(db, WRITE_SQL, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, READ_SQL, -1, SQLITE_PREPARE_PERSISTENT, &read_, nullptr);
    if (rc != SQLITE_OK) {
        Log::error("save store: " + path_.string() + " does not hold a save table: " + sqlite3_errmsg(db));
        finalizeStatements();
    }
    return rc & 0xff;
}

void SqliteSaveStore::finalizeStatements()
{
    sqlite3_finalize(write_);
    sqlite3_finalize(read_);
    write_ = nullptr;
    read_ = nullptr;
}

void SqliteSaveStore::closeConnection()
{
    finalizeStatements();
    db_.close();
}

bool SqliteSaveStore::hasKey(std::string_view key) const { return load(key).has_value(); }

std::optional<SaveValue> SqliteSaveStore::load(std::string_view key) const
{
    if (!read_)
        return std::nullopt;
    StatementUse use(read_);
    if (!bindText(read_, 1, key))
        return std::nullopt;
    const int rc = sqlite3_step(read_);
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::error("save store: could not read " + std::string(key) + ": " + sqlite3_errmsg(db_.handle()));
        return std::nullopt;
    }
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
    auto value = SaveValueCodec::decode(type ? type : "", readColumn(read_, 1));
    if (!value)
        Log::warning("save store: " + std::string(key) + " holds an unreadable " + (type ? type : "untyped")
                     + " value; read as absent");
    return value;
}

bool SqliteSaveStore::save(std::string_view key, const SaveValue& value)
{
    if (!write_) {
        Log::error("save store: no save is open; " + std::string(key) + " was not written");
        return false;
    }
    const SaveValueCodec::Stored stored = SaveValueCodec::encode(value);
    StatementUse use(write_);
    bool bound = bindText(write_, 1, key) && bindText(write_, 2, stored.type);
    if (const auto* number = std::get_if<int64_t>(&stored.value))
        bound = bound && sqlite3_bind_int64(write_, 3, *number) == SQLITE_OK;
    else if (const auto* text = std::get_if<std::string>(&stored.value))
        bound = bound && bindText(write_, 3, *text);
    if (!bound) {
        Log::error("save store: could not write " + std::string(key) + ": the value is too large");
        return false;
    }
    // Outside a transaction the one statement is its own transaction: committed when it is done.
    if (sqlite3_step(write_) != SQLITE_DONE) {
        Log::error("save store: could not write " + std::string(key) + ": " + sqlite3_errmsg(db_.handle()));
        return false;
    }
    return true;
}
