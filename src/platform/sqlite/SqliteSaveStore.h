#pragma once
// The save store on one SQLite file: typed rows by key, every write committed at once, backups at start.
#include "engine/ISaveStore.h"
#include "platform/sqlite/SqliteConnection.h"

#include <filesystem>
#include <optional>

struct sqlite3_stmt;

class SqliteSaveStore final : public ISaveStore {
public:
    // What opening found, so the game can tell the player when a save had to be recovered.
    enum class OpenOutcome {
        Fresh,              // there was no save yet; a new, empty one was made
        Loaded,             // the save opened and passed its check
        RestoredFromBackup, // the save was broken: kept aside, the newest sound backup put in its place
        StartedFresh,       // the save was broken and no backup was sound: kept aside, started empty
        Unavailable,        // nothing could be opened or made: loads find nothing, saves fail
    };
    struct OpenResult {
        OpenOutcome outcome = OpenOutcome::Unavailable;
        std::filesystem::path brokenFile;   // where a broken save was moved, when one was
        std::filesystem::path restoredFrom; // the backup put in its place, when one was
    };
    struct Options {
        // When the store opens; names the backup and broken copies. Empty means the wall clock.
        std::optional<DateTime> now;
        int backupsToKeep = 3;
        // How long a write waits for another process holding the file before it fails.
        int busyTimeoutMs = 2000;
    };

    static constexpr int SCHEMA_VERSION = 1;

    explicit SqliteSaveStore(std::filesystem::path path);
    SqliteSaveStore(std::filesystem::path path, Options options);
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    const OpenResult& openResult() const { return openResult_; }
    const std::filesystem::path& path() const { return path_; }

    // True only when a readable value is stored: a row that load() cannot read counts as absent.
    bool hasKey(std::string_view key) const override;
    std::optional<SaveValue> load(std::string_view key) const override;
    bool save(std::string_view key, const SaveValue& value) override;

    // $XDG_DATA_HOME/doughfactory/save.db, or ~/.local/share/doughfactory/save.db.
    static std::filesystem::path defaultSavePath();

private:
    enum class Prepared { Ready, Broken, Failed };

    OpenResult openOrRecover();
    OpenResult recoverBroken(DateTime now);
    // Opens the file, checks it, sets the journal, brings the schema up to date and readies the statements.
    Prepared openAndPrepare(bool& wasEmpty);
    // Checks a connection's file and reads its schema version without writing; Ready when it is our save.
    Prepared inspect(SqliteConnection& connection, int& version) const;
    // These return SQLITE_OK or the primary code of the failure. Version 0: no schema yet.
    int readSchemaVersion(SqliteConnection& connection, int& version) const;
    int migrate(int version);
    int writeSchemaVersion(int version);
    // Tables of that name (all tables when empty), -1 when the count failed.
    static int countTables(SqliteConnection& connection, std::string_view name);
    int prepareStatements();
    void finalizeStatements();
    void closeConnection();

    std::filesystem::path path_;
    Options options_;
    SqliteConnection db_;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    OpenResult openResult_;
};
