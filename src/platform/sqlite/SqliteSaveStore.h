#pragma once
// The save store on one SQLite file: typed rows by key, every write committed at once, backups at start.
#include "engine/IPurchaseService.h"
#include "engine/ISaveStore.h"
#include "platform/sqlite/SaveFileCheck.h"
#include "platform/sqlite/SqliteConnection.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

class SqliteSaveStore final : public ISaveStore {
public:
    // What opening (or recovering) found, so the game can tell the player.
    enum class OpenOutcome {
        Fresh, // there was no save yet; a new, empty one was made
        Loaded, // the save opened and passed its check
        RestoredFromBackup, // the save was broken: kept aside, the newest sound backup put in its place
        StartedFresh, // the save was broken and no backup was sound: kept aside, started empty
        ReadOnly, // the save reads but its file, folder or mount refuses writes
        NewerVersion, // a newer build wrote the save: it is read, and never written over
        Unavailable, // nothing could be opened or made: loads find nothing, saves fail
        // The save is missing or holds nothing while a backup holds progress: it plays as found, and the
        // backup is offered (no backup is taken of the empty save)
        BackupHoldsProgress,
    };
    struct OpenResult {
        OpenOutcome outcome = OpenOutcome::Unavailable;
        std::filesystem::path brokenFile; // where a broken save was moved, when one was
        std::filesystem::path restoredFrom; // the backup put in its place, when one was
        std::filesystem::path offeredBackup; // the newest backup holding progress, when the save holds none
    };
    struct Options {
        // When the store opens; names the backup and broken copies. Empty means the wall clock.
        std::optional<DateTime> now;
        int backupsToKeep = 3;
        // Keys whose whole numbers, compared in order, say how far a save has come; any value at all is
        // further than none. The newest backup further on than the save is never pruned.
        std::vector<std::string> progressKeys;
        // How long a write waits for another process holding the file before it fails.
        int busyTimeoutMs = 2000;
    };

    static constexpr int SCHEMA_VERSION = 1;

    // Opens the save at `path` and recovers it when it is broken; openResult() says what happened.
    explicit SqliteSaveStore(const std::filesystem::path& path);
    SqliteSaveStore(const std::filesystem::path& path, Options options);
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    const OpenResult& openResult() const { return openResult_; }
    // Absolute, whatever form it was given in.
    const std::filesystem::path& path() const { return path_; }

    SaveRead read(std::string_view key) const override;
    bool save(std::string_view key, const SaveValue& value) override;
    // One BEGIN IMMEDIATE … COMMIT around `writes`; a save that fails inside rolls all of them back.
    bool saveTogether(std::string_view moment, const std::function<void()>& writes) override;
    // Told "before_", "in_" (the writes done, not yet committed) and "after_" followed by a group's
    // moment, and "write_" followed by the key before each write (for the crash tests); it may end the process.
    void setMomentWatcher(std::function<void(std::string_view)> watcher) { momentWatcher_ = std::move(watcher); }
    bool isDamaged() const override { return damage_.has_value(); }
    void reportDamage(std::string_view key, std::string_view what) override;
    // Read-only, a newer version's or unavailable: the outcomes that never write.
    bool refusesWrites() const override;

    // After damage: a broken save is kept aside and the newest sound backup not yet tried in this run
    // takes its place (or a new save starts); a read that merely failed reopens the file and checks it
    // again. openResult() then says what happened, and the game must read everything anew.
    void recoverFromDamage();

    // Purchases live beside the save in two tables of their own: the store's transactions, and the
    // transactions the game has credited. Both are made at first use; the save table is not touched.
    struct StoreTransaction {
        std::string transactionId;
        std::string productId;
        bool finished = false;
    };
    // A transaction the store charged, not yet finished; false when it could not be written.
    bool recordTransaction(std::string_view transactionId, std::string_view productId);
    bool finishTransaction(std::string_view transactionId);
    // Every transaction recorded, oldest first.
    std::vector<StoreTransaction> transactions() const;
    // Runs `credit` (whose saves join the same transaction) and records `transactionId` as credited, in
    // one commit; a transaction credited before runs nothing. Failed when nothing could be committed.
    CreditOutcome creditOnce(std::string_view transactionId, std::string_view productId,
                             const std::function<void()>& credit);
    bool isCredited(std::string_view transactionId) const;
    // A consistent copy of the open save at `target` (SQLite's online backup, standing alone without a
    // -wal, checked), written beside it and renamed into place; false, with a log line, when it failed.
    bool exportTo(const std::filesystem::path& target);
    // Puts a copy of `source` in place of the save, the current save first kept as a backup. The copy is
    // checked before anything is replaced; false leaves the save as it was. The game must then read
    // everything anew.
    bool replaceWith(const std::filesystem::path& source);
    // Whether the save at `file` has come less far than this one, by the progress keys; false without them.
    bool isAheadOf(const std::filesystem::path& file);

    // $XDG_DATA_HOME/doughfactory/save.db, or ~/.local/share/doughfactory/save.db.
    static std::filesystem::path defaultSavePath();

private:
    enum class Prepared { Ready, Broken, Failed };
    struct Damage {
        bool fileBroken; // a broken file or a value that cannot be used, not a read that merely failed
        std::string what;
    };

    OpenResult openOrRecover(DateTime now);
    OpenResult recoverBroken(DateTime now);
    // Opens the file, checks it, sets the journal, brings the schema up to date and readies the statements.
    // An empty file counts as broken when `emptyIsBroken`; `version` is the schema found, 0 for none.
    Prepared openAndPrepare(int& version, bool emptyIsBroken);
    // Reads without writing, from a newer build's save or where the file, folder or mount refuse writes.
    Prepared openReadOnly(SqliteConnection::Mode mode);
    static Prepared verdictOf(const SaveFileCheck::Result& check, bool emptyIsBroken,
                              const std::filesystem::path& path);
    int migrate(int version);
    int writeSchemaVersion(int version);
    int prepareStatements(bool writable);
    void finalizeStatements();
    void closeConnection();
    void markDamaged(bool fileBroken, std::string what) const;
    bool ensurePurchaseTables();
    // Runs one statement with text parameters; SQLITE_DONE, SQLITE_ROW (a row was found) or an error code.
    int runStatement(const char* sql, std::initializer_list<std::string_view> parameters) const;
    DateTime now() const;
    void tellMoment(std::string_view prefix, std::string_view moment) const;

    std::filesystem::path path_;
    Options options_;
    SqliteConnection db_;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    OpenResult openResult_;
    mutable std::optional<Damage> damage_;
    // Backups restored in this run: one that turned out damaged in play is not restored again.
    std::set<std::string> restoredBackups_;
    // The backup taken at this open: a copy of what may yet turn out damaged in play.
    std::optional<std::filesystem::path> takenBackup_;
    std::function<void(std::string_view)> momentWatcher_;
    // Set when a save fails inside an open transaction, so the group it belongs to is rolled back.
    bool writeFailedInTransaction_ = false;
};
