#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

SqliteConnection::~SqliteConnection() { close(); }

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), error_(std::move(other.error_)), errorCode_(other.errorCode_)
{
}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept
{
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        error_ = std::move(other.error_);
        errorCode_ = other.errorCode_;
    }
    return *this;
}

namespace {
// "file:" URI of a path, so the immutable flag can be given; only the URI's own marks need escaping.
std::string immutableUri(const std::filesystem::path& path)
{
    std::string uri = "file:";
    for (char c : path.string()) {
        switch (c) {
        case '%': uri += "%25"; break;
        case '?': uri += "%3f"; break;
        case '#': uri += "%23"; break;
        default: uri += c; break;
        }
    }
    return uri + "?immutable=1";
}
}

bool SqliteConnection::open(const std::filesystem::path& path, Mode mode)
{
    close();
    int rc = SQLITE_OK;
    switch (mode) {
    case Mode::ReadWrite:
        rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case Mode::ReadOnly: rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); break;
    case Mode::Immutable:
        rc = sqlite3_open_v2(immutableUri(path).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        break;
    }
    if (rc != SQLITE_OK) {
        recordError(rc);
        close();
        return false;
    }
    // Extended codes let a full disk be told apart from other I/O errors in the log.
    sqlite3_extended_result_codes(db_, 1);
    error_.clear();
    errorCode_ = 0;
    return true;
}

void SqliteConnection::close()
{
    if (db_) {
        // Statements are owned and finalised by their users before this; close_v2 copes if one lingers.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqliteConnection::exec(const char* sql)
{
    if (!db_) {
        error_ = "no open database";
        errorCode_ = SQLITE_MISUSE;
        return false;
    }
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        errorCode_ = rc & 0xff;
        error_ = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteConnection::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

SqliteConnection::Check SqliteConnection::integrityCheck()
{
    if (!db_)
        return Check::Failed;
    sqlite3_stmt* statement = nullptr;
    // integrity_check, not quick_check: a flipped bit inside an index passes the quick one, and then
    // every lookup by key fails as malformed.
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        recordError(rc);
        sqlite3_finalize(statement);
        return meansBrokenFile(errorCode_) ? Check::Broken : Check::Failed;
    }
    rc = sqlite3_step(statement);
    Check result = Check::Broken;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (text && std::strcmp(text, "ok") == 0)
            result = Check::Sound;
        else
            error_ = text ? text : "integrity_check found damage";
    } else {
        recordError(rc);
        result = meansBrokenFile(errorCode_) ? Check::Broken : Check::Failed;
    }
    sqlite3_finalize(statement);
    return result;
}

bool SqliteConnection::meansBrokenFile(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void SqliteConnection::recordError(int code)
{
    errorCode_ = code & 0xff;
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
}
