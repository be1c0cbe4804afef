#pragma once
// One owned SQLite connection with the few plain calls the save store and its backups need.
#include <filesystem>
#include <string>

struct sqlite3;

class SqliteConnection {
public:
    enum class Check { Sound, Broken, Failed };
    // ReadOnly still follows another writer's -wal; Immutable reads the file alone, for a folder or
    // mount where not even the -shm beside it can be made.
    enum class Mode { ReadWrite, ReadOnly, Immutable };

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens `path` (created when missing in ReadWrite mode); false, with errorMessage(), when it cannot.
    bool open(const std::filesystem::path& path, Mode mode);
    void close();
    // Runs fixed SQL without parameters; false, with errorMessage(), on any error.
    bool exec(const char* sql);
    // Sound when `PRAGMA integrity_check` says "ok"; Broken when the file is no database or is damaged;
    // Failed when the check could not run (locked, unreadable), which says nothing about the file.
    Check integrityCheck();
    // Whether writes to this connection's file are refused (opened read-only, or a write-protected file).
    bool isReadOnly() const;

    sqlite3* handle() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }
    const std::string& errorMessage() const { return error_; }
    // The primary result code of the last failed call, 0 when none failed.
    int errorCode() const { return errorCode_; }
    // Whether a result code means the file itself is damaged or not a database.
    static bool meansBrokenFile(int code);

private:
    void recordError(int code);

    sqlite3* db_ = nullptr;
    std::string error_;
    int errorCode_ = 0;
};
