#include "platform/sqlite/SqliteSaveStore.h"

#include "engine/Log.h"
#include "platform/sqlite/SaveBackups.h"
#include "platform/sqlite/SaveFileCheck.h"
#include "platform/sqlite/SaveProgress.h"
#include "platform/sqlite/SaveValueCodec.h"
#include "platform/sqlite/SqliteCopy.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Ordered and never reordered: a save at version v runs every step above v once, each in its own
// transaction together with the version it reaches.
struct Migration {
    // The schema version the save has once this step commits; migrate skips the step when the save
    // is already there or past it.
    int version;
    const char* sql;
};
constexpr Migration MIGRATIONS[] = {
    {1,
     "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
     "CREATE TABLE save(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"},
};

#ifdef __EMSCRIPTEN__
// The browser's files live in the page's memory and die with it: a journal file there protects nothing
// a crash could leave behind, and making, growing and removing it at every commit was a large part of a
// frame. The rollback journal is kept in memory, and the page copies the folder to IndexedDB only
// between frames, never between a commit's writes and its sync (src/platform/web/page/page.js).
// Nothing else in the page opens the save while it is open, so the connection keeps its lock, and no
// transaction looks for a journal left by another or reads the file's change counter again.
constexpr const char* JOURNAL_SQL = "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=MEMORY";
#else
constexpr const char* JOURNAL_SQL = "PRAGMA journal_mode=WAL";
#endif

// Writing a key that exists replaces its type and value together, so a row cannot pair an old type
// with a new value.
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
        // A SELECT that returned a row stays active until it is reset, and an active read keeps
        // its read transaction open. The return code only repeats the last step's error, which the
        // caller has already handled.
        sqlite3_reset(statement_);
        // A reset keeps the bindings, and these point into the caller's strings; clearing them
        // leaves no dangling pointers in a statement that lives as long as the connection.
        sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the statement while the first holder is still reading its row.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool bindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // SQLite takes the length as an int, so a larger size would be cut or turn negative in the
    // cast below.
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    // SQLITE_STATIC makes SQLite use the caller's memory without copying it, so the text has to
    // live until the statement is cleared or finalized.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

fs::path homeDirectory()
{
    // A relative HOME is passed over, since the save would then move with the working directory.
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are checked. The
    // strings in entry lie inside buffer; the returned path copies the directory before buffer
    // goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

// Copies a whole database through the online backup API into `target` + ".tmp", makes it stand alone,
// checks it, then renames it to `target`. What failed goes to `failure`.
bool copyDatabase(sqlite3* from, const fs::path& target, const char* partialSuffix, std::string& failure)
{
    // With ".tmp", a target of a.db is built as a.db.tmp, and an existing a.db stays whole until
    // the rename. With an empty suffix the partial file is the target itself, and the rename
    // changes nothing; replaceWith uses that form because it does its own rename later.
    const fs::path partial(target.string() + partialSuffix);
    std::error_code error;
    fs::remove(partial, error);
    const bool copied = SqliteCopy::write(from, partial, failure);
    if (copied)
        fs::rename(partial, target, error);
    if (copied && !error)
        return true;
    if (error)
        failure = error.message();
    // A failed copy can leave its rollback journal behind, which must not stay to be matched with
    // a later file of the same name.
    for (const char* suffix : {"", "-journal"})
        fs::remove(fs::path(partial.string() + suffix), error);
    return false;
}

void removeWithCompanions(const fs::path& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(fs::path(path.string() + suffix), ignored);
}
}

// The check reports a version that is compared with this class's constant, so the two have to be
// raised together.
static_assert(SqliteSaveStore::SCHEMA_VERSION == SaveFileCheck::SCHEMA_VERSION);

SqliteSaveStore::SqliteSaveStore(const fs::path& path) : SqliteSaveStore(path, Options{}) {}

SqliteSaveStore::SqliteSaveStore(const fs::path& path, Options options) : options_(std::move(options))
{
    std::error_code error;
    // Made absolute once, so a later change of working directory cannot split the save from its
    // backups. If that fails, the path is used as given.
    path_ = fs::absolute(path, error).lexically_normal();
    if (error)
        path_ = path;
    // Runs last, since it needs both options_ and path_. A save that cannot be used shows up in
    // openResult_, not as a failed construction.
    openResult_ = openOrRecover(now());
}

SqliteSaveStore::~SqliteSaveStore() { closeConnection(); }

fs::path SqliteSaveStore::defaultSavePath()
{
    fs::path base;
    // An unset, empty or relative XDG_DATA_HOME falls back to .local/share in the home directory.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome && fs::path(dataHome).is_absolute())
        base = dataHome;
    else
        base = homeDirectory() / ".local" / "share";
    return base / "doughfactory" / "save.db";
}

// A time given in the options stays fixed for the life of the store; without one, each call reads
// the wall clock.
DateTime SqliteSaveStore::now() const { return options_.now.value_or(wallNow()); }

SqliteSaveStore::OpenResult SqliteSaveStore::openOrRecover(DateTime now)
{
    const SaveBackups backups(path_, options_.backupsToKeep, options_.progressKeys);
    std::error_code error;
    if (path_.has_parent_path() && !fs::is_directory(path_.parent_path(), error))
        fs::create_directories(path_.parent_path(), error);
    const bool existed = !error && fs::exists(path_, error);
    if (error) {
        Log::error("save store: cannot reach " + path_.string() + ": " + error.message());
        return {};
    }
    backups.removeStrays();

    // An existing file with nothing in it (zero bytes) where backups lie is a lost save, not a new one.
    const bool emptyIsBroken = existed && !backups.list().empty();
    int version = 0;
    switch (openAndPrepare(version, emptyIsBroken)) {
    case Prepared::Ready:
        if (version > SCHEMA_VERSION)
            return {OpenOutcome::NewerVersion, {}, {}, {}};
        if (!write_)
            return {OpenOutcome::ReadOnly, {}, {}, {}};
        // An emptied or lost save beside backups holding progress: no copy of nothing pushes one out.
        if (SaveProgress::of(db_, options_.progressKeys).none()) {
            if (auto offered = backups.newestWithProgress()) {
                Log::warning("save store: " + path_.string() + " holds no progress, but the backup " +
                             offered->string() + " does; it is offered");
                return {OpenOutcome::BackupHoldsProgress, {}, {}, *offered};
            }
        }
        if (!existed || version == 0)
            return {OpenOutcome::Fresh, {}, {}, {}};
        // The file passed the full check just now, so what is copied is sound.
        takenBackup_ = backups.take(db_, now);
        return {OpenOutcome::Loaded, {}, {}, {}};
    case Prepared::Broken: closeConnection(); return recoverBroken(now);
    case Prepared::Failed: break;
    }
    closeConnection();
    Log::error("save store: " + path_.string() + " cannot be used; progress will not be saved");
    return {};
}

SqliteSaveStore::OpenResult SqliteSaveStore::recoverBroken(DateTime now)
{
    const SaveBackups backups(path_, options_.backupsToKeep, options_.progressKeys);
    auto moved = backups.moveAsideBroken(now);
    if (!moved) {
        Log::error("save store: the broken save stays in place; progress will not be saved");
        return {};
    }
    Log::warning("save store: the broken save was kept as " + moved->string());
    OpenResult result{OpenOutcome::StartedFresh, *moved, {}, {}};

    int version = 0;
    for (const fs::path& backup : backups.list()) {
        if (restoredBackups_.contains(backup.filename().string()))
            continue;
        if (!SaveBackups::isSound(backup)) {
            Log::warning("save store: the backup " + backup.string() + " is damaged; skipped");
            continue;
        }
        if (!backups.restore(backup))
            continue;
        restoredBackups_.insert(backup.filename().string());
        if (openAndPrepare(version, false) == Prepared::Ready) {
            Log::info("save store: restored the save from " + backup.string());
            result.outcome = OpenOutcome::RestoredFromBackup;
            result.restoredFrom = backup;
            return result;
        }
        closeConnection();
        removeWithCompanions(path_);
    }

    if (openAndPrepare(version, false) == Prepared::Ready) {
        Log::warning("save store: no sound backup; started a new save");
        return result;
    }
    closeConnection();
    Log::error("save store: could not start a new save at " + path_.string() + "; progress will not be saved");
    return {OpenOutcome::Unavailable, *moved, {}, {}};
}

SqliteSaveStore::Prepared SqliteSaveStore::verdictOf(const SaveFileCheck::Result& check, bool emptyIsBroken,
                                                     const fs::path& path)
{
    using Verdict = SaveFileCheck::Verdict;
    switch (check.verdict) {
    case Verdict::Sound: return Prepared::Ready;
    case Verdict::Empty:
        // Only openOrRecover passes emptyIsBroken as true. Where a new file is being created, or a
        // restored or imported one opened, an empty database is acceptable.
        if (!emptyIsBroken)
            return Prepared::Ready;
        Log::warning("save store: " + path.string() + " is empty though backups of it exist");
        return Prepared::Broken;
    case Verdict::Broken:
        Log::warning("save store: " + path.string() + " is damaged or not a save: " + check.problem);
        return Prepared::Broken;
    case Verdict::Failed: break;
    }
    return Prepared::Failed;
}

SqliteSaveStore::Prepared SqliteSaveStore::openAndPrepare(int& version, bool emptyIsBroken)
{
    // The first look is read-only and writes nothing: closing a writable connection would checkpoint or
    // drop the -wal of a damaged save, and a broken save is kept exactly as it was found.
    version = 0;
    Prepared looked = Prepared::Failed;
    if (fs::exists(path_)) {
        SqliteConnection probe;
        if (probe.open(path_, SqliteConnection::Mode::ReadOnly)) {
            const SaveFileCheck::Result check = SaveFileCheck::run(probe);
            version = check.version;
            looked = verdictOf(check, emptyIsBroken, path_);
        }
        if (looked == Prepared::Broken)
            return looked;
        // A newer build's save is read and never written: this build cannot know what writing would break.
        if (looked == Prepared::Ready && version > SCHEMA_VERSION) {
            Log::warning("save store: " + path_.string() + " was written by a newer version (schema " +
                         std::to_string(version) + "); it is read but not written");
            return openReadOnly(SqliteConnection::Mode::ReadOnly);
        }
    }
    if (!db_.open(path_, SqliteConnection::Mode::ReadWrite)) {
        Log::warning("save store: could not open " + path_.string() + " for writing: " + db_.errorMessage());
        return looked == Prepared::Ready ? openReadOnly(SqliteConnection::Mode::Immutable) : Prepared::Failed;
    }
    sqlite3_busy_timeout(db_.handle(), options_.busyTimeoutMs);
    // A new file, or one the read-only look could not check (no -shm possible, say): look again here.
    if (looked == Prepared::Failed) {
        const SaveFileCheck::Result check = SaveFileCheck::run(db_);
        version = check.version;
        looked = verdictOf(check, emptyIsBroken, path_);
        // Neither look could run: a read-only folder or mount, where only the file alone can be read.
        if (looked == Prepared::Failed && fs::exists(path_))
            return openReadOnly(SqliteConnection::Mode::Immutable);
        if (looked != Prepared::Ready)
            return looked;
    }
    if (db_.isReadOnly())
        return openReadOnly(SqliteConnection::Mode::ReadOnly);

    // NORMAL still syncs the file at the end of every commit, which the browser's page waits for.
    if (!db_.exec(JOURNAL_SQL) || !db_.exec("PRAGMA synchronous=NORMAL"))
        Log::warning("save store: could not set the journal of " + path_.string() + ": " + db_.errorMessage());
    int failure = migrate(version);
    if (failure == SQLITE_OK)
        failure = prepareStatements(true);
    if (failure == SQLITE_OK)
        return Prepared::Ready;
    if (SqliteConnection::meansBrokenFile(failure))
        return Prepared::Broken;
    return Prepared::Failed;
}

// Leaves write_ null, which is how the other methods recognise a save that must not be written.
SqliteSaveStore::Prepared SqliteSaveStore::openReadOnly(SqliteConnection::Mode mode)
{
    closeConnection();
    if (!db_.open(path_, mode)) {
        Log::error("save store: could not open " + path_.string() + " to read: " + db_.errorMessage());
        return Prepared::Failed;
    }
    sqlite3_busy_timeout(db_.handle(), options_.busyTimeoutMs);
    // Checked again because this mode ignores the -wal: an earlier look may have read the file
    // together with its -wal, or not have run at all.
    if (mode == SqliteConnection::Mode::Immutable) {
        const SaveFileCheck::Result check = SaveFileCheck::run(db_);
        if (check.verdict != SaveFileCheck::Verdict::Sound && check.verdict != SaveFileCheck::Verdict::Empty) {
            Log::error("save store: " + path_.string() + " cannot be read here: " + check.problem);
            closeConnection();
            return Prepared::Failed;
        }
    }
    // An empty file has no save table to read from: every key is absent.
    if (prepareStatements(false) != SQLITE_OK)
        finalizeStatements();
    Log::warning("save store: " + path_.string() + " can be read but not written; progress will not be saved");
    return Prepared::Ready;
}

// Brings the save up from the given version. At 0 the step to version 1 runs; at 1 it is skipped.
// Steps commit one by one, so after a failure the next open goes on from the last version reached.
int SqliteSaveStore::migrate(int version)
{
    for (const Migration& step : MIGRATIONS) {
        if (step.version <= version)
            continue;
        int failure = SQLITE_OK;
        // BEGIN IMMEDIATE takes the write lock at once, so another writer shows up here and not
        // halfway through a step. The error code is saved right away, since the ROLLBACK below is
        // another call that can replace it.
        if (!db_.exec("BEGIN IMMEDIATE") || !db_.exec(step.sql))
            failure = db_.errorCode();
        else if (failure = writeSchemaVersion(step.version); failure == SQLITE_OK && !db_.exec("COMMIT"))
            failure = db_.errorCode();
        if (failure != SQLITE_OK) {
            Log::error("save store: could not bring " + path_.string() + " to schema " + std::to_string(step.version) +
                       ": " + sqlite3_errmsg(db_.handle()));
            db_.exec("ROLLBACK");
            return failure;
        }
    }
    return SQLITE_OK;
}

// Needs the meta table, which the first step creates in the same transaction. The one row is
// overwritten at each step, so it holds the latest version.
int SqliteSaveStore::writeSchemaVersion(int version)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_.handle(),
                                "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                -1, &statement, nullptr);
    if (rc == SQLITE_OK && bindText(statement, 1, "schema_version") &&
        sqlite3_bind_int(statement, 2, version) == SQLITE_OK)
        rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    // A finished INSERT reports SQLITE_DONE, which migrate needs to see as SQLITE_OK. Extended
    // codes are cut to their primary code: 267 & 0xff gives 11, SQLITE_CORRUPT.
    return rc == SQLITE_DONE ? SQLITE_OK : (rc & 0xff);
}

int SqliteSaveStore::prepareStatements(bool writable)
{
    // Drops statements from an earlier open, which would otherwise leak when the pointers are
    // overwritten.
    finalizeStatements();
    sqlite3* db = db_.handle();
    int rc = sqlite3_prepare_v3(db, READ_SQL, -1, SQLITE_PREPARE_PERSISTENT, &read_, nullptr);
    // A null write_ after a read-only open is intended; preparing it there would make the store
    // look writable.
    if (rc == SQLITE_OK && writable)
        rc = sqlite3_prepare_v3(db, WRITE_SQL, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    if (rc != SQLITE_OK) {
        Log::error("save store: " + path_.string() + " does not hold a save table: " + sqlite3_errmsg(db));
        finalizeStatements();
    }
    return rc & 0xff;
}

// Can be called at any time, since finalizing a null statement does nothing. The pointers are
// nulled because read and save test them to learn what is possible.
void SqliteSaveStore::finalizeStatements()
{
    sqlite3_finalize(write_);
    sqlite3_finalize(read_);
    write_ = nullptr;
    read_ = nullptr;
}

void SqliteSaveStore::closeConnection()
{
    // Statements go before their connection, because SQLite cannot fully close a database that
    // still has some.
    finalizeStatements();
    db_.close();
}

// The first damage is kept and later reports are dropped, so the log names the cause and not what
// followed from it. It is const because read, a const method, finds damage too.
void SqliteSaveStore::markDamaged(bool fileBroken, std::string what) const
{
    if (damage_)
        return;
    Log::error("save store: " + what + "; no more writes until the save is recovered");
    damage_ = Damage{fileBroken, std::move(what)};
}

void SqliteSaveStore::reportDamage(std::string_view key, std::string_view what)
{
    // A newer build may have changed what a key holds; its save is not written, so nothing is at risk.
    if (openResult_.outcome == OpenOutcome::NewerVersion) {
        Log::warning("save store: " + std::string(key) + " " + std::string(what) + " in a newer version's save");
        return;
    }
    markDamaged(true, std::string(key) + " " + std::string(what));
}

bool SqliteSaveStore::refusesWrites() const
{
    const OpenOutcome outcome = openResult_.outcome;
    return outcome == OpenOutcome::ReadOnly || outcome == OpenOutcome::NewerVersion ||
        outcome == OpenOutcome::Unavailable;
}

void SqliteSaveStore::recoverFromDamage()
{
    if (!damage_)
        return;
    // Copied out before the reset destroys it; the choices below depend on it.
    const bool fileBroken = damage_->fileBroken;
    damage_.reset();
    // Closing would fold the -wal into the broken file; it is kept aside beside it instead, as found.
    if (fileBroken && db_)
        sqlite3_db_config(db_.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeConnection();
    // A value the game cannot use passes the file check, so the backup taken at this start holds it too.
    if (fileBroken && takenBackup_) {
        std::error_code ignored;
        fs::remove(*takenBackup_, ignored);
        Log::warning("save store: dropped the backup " + takenBackup_->string() + ", a copy of the damaged save");
    }
    takenBackup_.reset();
    // A broken file goes straight to the backups, without another check it might pass. Any other
    // failure, such as a read error that does not mean damage, opens the same file again from the
    // start and lets the checks decide.
    openResult_ = fileBroken ? recoverBroken(now()) : openOrRecover(now());
}

bool SqliteSaveStore::exportTo(const fs::path& target)
{
    std::string failure = "the save is not open";
    std::error_code error;
    const fs::file_status standing = fs::symlink_status(target, error);
    // Renamed over, a FIFO, a device or a link would be replaced by the copy, and what it pointed at lost.
    if (fs::exists(standing) && !fs::is_regular_file(standing)) {
        Log::error("save store: did not export the save to " + target.string() + ": it is not a regular file");
        return false;
    }
    const fs::path partial(target.string() + ".tmp");
    removeWithCompanions(partial);
    if (db_ && !damage_ && copyDatabase(db_.handle(), target, ".tmp", failure)) {
        // Left beside the new copy, an old file's journal or -wal would be replayed into it.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            fs::remove(fs::path(target.string() + suffix), error);
        return true;
    }
    removeWithCompanions(partial);
    Log::error("save store: could not export the save to " + target.string() + ": " + failure);
    return false;
}

bool SqliteSaveStore::isAheadOf(const std::filesystem::path& file)
{
    if (options_.progressKeys.empty())
        return false;
    return SaveProgress::ofFile(file, options_.progressKeys) < SaveProgress::of(db_, options_.progressKeys);
}

bool SqliteSaveStore::replaceWith(const fs::path& source)
{
    if (!write_ || damage_) {
        Log::error("save store: the save cannot be written; " + source.string() + " was not imported");
        return false;
    }
    SqliteConnection from;
    std::string failure;
    // Copied beside the save under the name an interrupted restore leaves, which every start clears away.
    const fs::path incoming(path_.string() + ".restoring-import");
    if (!from.open(source, SqliteConnection::Mode::ReadOnly)) {
        failure = from.errorMessage();
    } else if (SaveFileCheck::Result check = SaveFileCheck::run(from);
               check.verdict != SaveFileCheck::Verdict::Sound || check.version > SCHEMA_VERSION) {
        failure = "it is not a sound save of this version: " + check.problem;
    } else if (copyDatabase(from.handle(), incoming, "", failure)) {
        from.close();
        if (!SaveBackups(path_, options_.backupsToKeep, options_.progressKeys).take(db_, now())) {
            failure = "the current save could not be backed up";
        } else {
            closeConnection();
            std::error_code error;
            // The closed save has folded its -wal in; nothing of it may be replayed into the new file.
            for (const char* suffix : {"-wal", "-shm"})
                fs::remove(fs::path(path_.string() + suffix), error);
            fs::rename(incoming, path_, error);
            // Not renamed, the old save is still in place and opens again as it was.
            int version = 0;
            const bool opened = openAndPrepare(version, false) == Prepared::Ready;
            takenBackup_.reset();
            if (opened && !error) {
                openResult_ = {OpenOutcome::Loaded, {}, {}, {}};
                Log::info("save store: imported the save from " + source.string());
                return true;
            }
            if (!opened) {
                Log::error("save store: the save did not open after the import; recovering");
                closeConnection();
                openResult_ = recoverBroken(now());
                return false;
            }
            failure = error.message();
        }
    }
    std::error_code ignored;
    fs::remove(incoming, ignored);
    Log::error("save store: could not import " + source.string() + ": " + failure);
    return false;
}

SaveRead SqliteSaveStore::read(std::string_view key) const
{
    // Damage, or no usable save table, gives the default result and not Unreadable, which is kept
    // for a key whose read failed just now.
    if (damage_ || !read_)
        return {};
    StatementUse use(read_);
    if (!bindText(read_, 1, key))
        return {};
    const int rc = sqlite3_step(read_);
    // No row means the key was never saved, which is no error.
    if (rc == SQLITE_DONE)
        return {};
    if (rc != SQLITE_ROW) {
        markDamaged(SqliteConnection::meansBrokenFile(rc),
                    "could not read " + std::string(key) + ": " + sqlite3_errmsg(db_.handle()));
        return {SaveRead::State::Unreadable, std::nullopt};
    }
    // This pointer belongs to the statement and is valid only until its reset, so it is used
    // before StatementUse goes out of scope at the return.
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
    auto value = SaveValueCodec::decode(type ? type : "", SaveValueCodec::readColumn(read_, 1));
    if (value)
        return {SaveRead::State::Present, std::move(value)};
    const std::string what = std::string(key) + " holds an unreadable " + (type ? type : "untyped") + " value";
    if (openResult_.outcome == OpenOutcome::NewerVersion)
        Log::warning("save store: " + what + " (a newer version's form)");
    else
        markDamaged(true, what);
    return {SaveRead::State::Unreadable, std::nullopt};
}

bool SqliteSaveStore::save(std::string_view key, const SaveValue& value)
{
    if (damage_) {
        Log::warning("save store: " + std::string(key) + " was not written: the save is damaged");
        return false;
    }
    if (!write_) {
        Log::error("save store: the save cannot be written; " + std::string(key) + " was not written");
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
        writeFailedInTransaction_ = writeFailedInTransaction_ || sqlite3_get_autocommit(db_.handle()) == 0;
        return false;
    }
    tellMoment("write_", key);
    // Outside a transaction the one statement is its own transaction: committed when it is done.
    const int rc = sqlite3_step(write_);
    if (rc == SQLITE_DONE)
        return true;
    if (sqlite3_get_autocommit(db_.handle()) == 0)
        writeFailedInTransaction_ = true;
    if (SqliteConnection::meansBrokenFile(rc))
        markDamaged(true, "could not write " + std::string(key) + ": " + sqlite3_errmsg(db_.handle()));
    else
        Log::error("save store: could not write " + std::string(key) + ": " + sqlite3_errmsg(db_.handle()));
    return false;
}

void SqliteSaveStore::tellMoment(std::string_view prefix, std::string_view moment) const
{
    if (momentWatcher_)
        momentWatcher_(std::string(prefix) + std::string(moment));
}

// Runs writes so that they are kept together or not at all. For example, if the second of three
// saves fails, the flag is set and the first and third are rolled back with it.
bool SqliteSaveStore::saveTogether(std::string_view moment, const std::function<void()>& writes)
{
    // Inside a transaction already (a purchase's credit, an outer group): these writes join it.
    if (write_ && sqlite3_get_autocommit(db_.handle()) == 0) {
        // The outer call owns the commit, so true here means only that no write has failed in the
        // transaction so far, including those made before this group; the outer group can still
        // roll back.
        writes();
        return !writeFailedInTransaction_;
    }
    // Told before the transaction starts, even if it then cannot; "in_" comes after the writes but
    // before the commit, and "after_" only once they are committed.
    tellMoment("before_", moment);
    if (damage_ || !write_ || !db_.exec("BEGIN IMMEDIATE")) {
        Log::error("save store: could not start writing " + std::string(moment) + " together" +
                   (write_ && !damage_ ? ": " + db_.errorMessage() : std::string{}));
        return false;
    }
    writeFailedInTransaction_ = false;
    writes();
    tellMoment("in_", moment);
    const bool committed = !writeFailedInTransaction_ && !damage_ && db_.exec("COMMIT");
    writeFailedInTransaction_ = false;
    if (!committed) {
        Log::error("save store: " + std::string(moment) + " was not committed; none of its writes were kept");
        // SQLite ends the transaction by itself on some errors, and a ROLLBACK without one would
        // only be another error.
        if (sqlite3_get_autocommit(db_.handle()) == 0)
            db_.exec("ROLLBACK");
        return false;
    }
    tellMoment("after_", moment);
    return true;
}

// Called at the start of each ledger write, so the tables appear with the first purchase and also
// guard those methods against a damaged or read-only save.
bool SqliteSaveStore::ensurePurchaseTables()
{
    if (damage_ || !write_)
        return false;
    // Additive tables the save's own check never reads: an older build opens such a save unchanged.
    if (db_.exec("CREATE TABLE IF NOT EXISTS store_transactions(transaction_id TEXT PRIMARY KEY, "
                 "product TEXT NOT NULL, finished INTEGER NOT NULL DEFAULT 0)") &&
        db_.exec("CREATE TABLE IF NOT EXISTS purchase_credits(transaction_id TEXT PRIMARY KEY, product TEXT NOT NULL)"))
        return true;
    Log::error("save store: could not make the purchase tables: " + db_.errorMessage());
    return false;
}

// Binds the parameters to ?1, ?2 and so on in order and steps once. Callers compare the raw code:
// SQLITE_DONE for a completed write, SQLITE_ROW for a SELECT that found something.
int SqliteSaveStore::runStatement(const char* sql, std::initializer_list<std::string_view> parameters) const
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_.handle(), sql, -1, &statement, nullptr);
    int index = 1;
    for (std::string_view parameter : parameters)
        if (rc == SQLITE_OK && !bindText(statement, index++, parameter))
            rc = SQLITE_TOOBIG;
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    // Finalizing also releases a SELECT that stopped at its first row. After a failed prepare the
    // statement is null, which is allowed.
    sqlite3_finalize(statement);
    return rc;
}

bool SqliteSaveStore::recordTransaction(std::string_view transactionId, std::string_view productId)
{
    if (!ensurePurchaseTables())
        return false;
    // Recording the same id again keeps the first row, including its finished mark, and still
    // returns true.
    const int rc = runStatement("INSERT OR IGNORE INTO store_transactions(transaction_id, product) VALUES(?1, ?2)",
                                {transactionId, productId});
    if (rc != SQLITE_DONE)
        Log::error("save store: could not record the purchase " + std::string(transactionId) + ": " +
                   sqlite3_errmsg(db_.handle()));
    return rc == SQLITE_DONE;
}

bool SqliteSaveStore::finishTransaction(std::string_view transactionId)
{
    if (!ensurePurchaseTables())
        return false;
    // An id that was never recorded matches no row and still counts as done.
    const int rc =
        runStatement("UPDATE store_transactions SET finished = 1 WHERE transaction_id = ?1", {transactionId});
    if (rc != SQLITE_DONE)
        Log::error("save store: could not finish the purchase " + std::string(transactionId) + ": " +
                   sqlite3_errmsg(db_.handle()));
    return rc == SQLITE_DONE;
}

// Lists the rows in the order they were recorded, finished or not. It asks for read_ and not
// write_, so it works on a read-only save.
std::vector<SqliteSaveStore::StoreTransaction> SqliteSaveStore::transactions() const
{
    std::vector<StoreTransaction> found;
    if (damage_ || !read_)
        return found;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.handle(),
                           "SELECT transaction_id, product, finished FROM store_transactions ORDER BY rowid", -1,
                           &statement, nullptr) != SQLITE_OK) {
        // No table yet: nothing was ever bought.
        sqlite3_finalize(statement);
        return found;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Copies each text at once, because the next step invalidates SQLite's pointer; NULL
        // becomes an empty string.
        auto text = [statement](int column) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(value ? value : "");
        };
        found.push_back({text(0), text(1), sqlite3_column_int(statement, 2) != 0});
    }
    sqlite3_finalize(statement);
    return found;
}

bool SqliteSaveStore::isCredited(std::string_view transactionId) const
{
    if (damage_ || !read_)
        return false;
    // A missing table makes the prepare fail, which is not SQLITE_ROW either, so a save without
    // purchases answers false.
    return runStatement("SELECT 1 FROM purchase_credits WHERE transaction_id = ?1", {transactionId}) == SQLITE_ROW;
}

CreditOutcome SqliteSaveStore::creditOnce(std::string_view transactionId, std::string_view productId,
                                          const std::function<void()>& credit)
{
    if (!ensurePurchaseTables())
        return CreditOutcome::Failed;
    // Immediate: no other writer can come between the look at the ledger and the row that closes it.
    if (!db_.exec("BEGIN IMMEDIATE")) {
        Log::error("save store: could not start crediting " + std::string(transactionId) + ": " + db_.errorMessage());
        return CreditOutcome::Failed;
    }
    writeFailedInTransaction_ = false;
    if (runStatement("SELECT 1 FROM purchase_credits WHERE transaction_id = ?1", {transactionId}) == SQLITE_ROW) {
        db_.exec("ROLLBACK");
        return CreditOutcome::AlreadyCredited;
    }
    credit();
    const int rc = runStatement("INSERT INTO purchase_credits(transaction_id, product) VALUES(?1, ?2)",
                                {transactionId, productId});
    // A save of the credit that failed fails the whole credit: it is never recorded as made without it.
    const bool written = !writeFailedInTransaction_ && !damage_;
    writeFailedInTransaction_ = false;
    if (written && rc == SQLITE_DONE && db_.exec("COMMIT"))
        return CreditOutcome::Credited;
    Log::error("save store: could not commit the credit of " + std::string(transactionId) + ": " +
               sqlite3_errmsg(db_.handle()));
    db_.exec("ROLLBACK");
    return CreditOutcome::Failed;
}
