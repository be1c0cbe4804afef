#include "platform/sqlite/SaveFileCheck.h"

#include "platform/sqlite/SaveValueCodec.h"

#include <sqlite3.h>

#include <array>
#include <fstream>
#include <string_view>

namespace {
using Verdict = SaveFileCheck::Verdict;

// A failed statement says Broken when its code means a damaged file, else that the check could not run.
SaveFileCheck::Result failure(sqlite3* db, int rc)
{
    const Verdict verdict = SqliteConnection::meansBrokenFile(rc) ? Verdict::Broken : Verdict::Failed;
    // The message belongs to the connection and can change with its next call, so it is copied
    // into the result here.
    return {verdict, 0, sqlite3_errmsg(db)};
}

// Runs `sql` and hands each row to `row` until it returns false; SQLITE_OK when every row was seen.
template <class Row>
int eachRow(sqlite3* db, const char* sql, Row row)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // A row callback returning false turns rc into SQLITE_ABORT and ends the loop. Running out of
    // rows ends it with SQLITE_DONE, which is turned into SQLITE_OK below; other codes pass
    // through as errors.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        rc = row(statement) ? SQLITE_OK : SQLITE_ABORT;
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite trusts these header bytes and calls a file with odd ones "unsupported" or read-only, not
// damaged; no build of SQLite that wrote a save of this game writes other values there.
std::string headerProblem(sqlite3* db)
{
    const char* name = sqlite3_db_filename(db, "main");
    if (!name || !*name)
        return {};
    std::array<unsigned char, 100> header{};
    std::ifstream in(name, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return {};
    if (header[18] < 1 || header[18] > 2 || header[19] < 1 || header[19] > 2)
        return "the header's file format versions are damaged";
    const unsigned schemaFormat = (header[44] << 24) | (header[45] << 16) | (header[46] << 8) | header[47];
    if (schemaFormat > 4)
        return "the header's schema format is damaged";
    return {};
}

std::string_view columnText(sqlite3_stmt* statement, int index)
{
    // The text is fetched before its byte count, since fetching may convert the column. The view
    // is good only until the statement steps on or is finalised, so text that must last has to be
    // copied.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index)))
                : std::string_view();
}
}

SaveFileCheck::Result SaveFileCheck::run(SqliteConnection& connection)
{
    if (!connection)
        return {Verdict::Failed, 0, "no open database"};
    if (std::string problem = headerProblem(connection.handle()); !problem.empty())
        return {Verdict::Broken, 0, problem};
    switch (connection.integrityCheck()) {
    case SqliteConnection::Check::Sound: break;
    case SqliteConnection::Check::Broken: return {Verdict::Broken, 0, connection.errorMessage()};
    case SqliteConnection::Check::Failed: return {Verdict::Failed, 0, connection.errorMessage()};
    }
    Result result = readVersion(connection);
    if (result.verdict != Verdict::Sound)
        return result;
    // A newer build may store forms this one does not know; its values are not ours to judge.
    if (result.version > SCHEMA_VERSION)
        return result;
    return readEveryValue(connection, result.version);
}

SaveFileCheck::Result SaveFileCheck::readVersion(SqliteConnection& connection)
{
    sqlite3* db = connection.handle();
    int tables = 0;
    bool hasMeta = false;
    int rc = eachRow(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", [&](sqlite3_stmt* row) {
        ++tables;
        hasMeta = hasMeta || columnText(row, 0) == "meta";
        return true;
    });
    if (rc != SQLITE_OK)
        return failure(db, rc);
    // Has to come before the meta test, or a database that was never given its schema would be
    // called Broken.
    if (tables == 0)
        return {Verdict::Empty, 0, {}};
    if (!hasMeta)
        return {Verdict::Broken, 0, "holds tables but is not a save of this game"};

    // Starts out as the bad answer, so a missing row, a value that is not an integer or one out of
    // range all leave it standing.
    Result result{Verdict::Broken, 0, "has no readable schema version"};
    rc = eachRow(db, "SELECT value FROM meta WHERE key = 'schema_version'", [&](sqlite3_stmt* row) {
        // The bounds are tested on the 64-bit value, so the int read below cannot cut it short.
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER && sqlite3_column_int64(row, 0) > 0 &&
            sqlite3_column_int64(row, 0) <= 1000000)
            result = {Verdict::Sound, sqlite3_column_int(row, 0), {}};
        return false;
    });
    // The callback stops after its first row on purpose, so SQLITE_ABORT is the normal ending
    // here, while in readEveryValue() it marks a bad value.
    if (rc != SQLITE_OK && rc != SQLITE_ABORT)
        return failure(db, rc);
    return result;
}

SaveFileCheck::Result SaveFileCheck::readEveryValue(SqliteConnection& connection, int version)
{
    sqlite3* db = connection.handle();
    std::string problem;
    const int rc = eachRow(db, "SELECT key, type, value FROM save", [&](sqlite3_stmt* row) {
        // A value passes only if decode() accepts it for its type name. The first one that fails
        // ends the scan, and its key goes into the message.
        if (sqlite3_column_type(row, 0) == SQLITE_TEXT &&
            SaveValueCodec::decode(columnText(row, 1), SaveValueCodec::readColumn(row, 2)))
            return true;
        problem = "the value of " + std::string(columnText(row, 0)) + " cannot be read";
        return false;
    });
    if (rc == SQLITE_ABORT)
        return {Verdict::Broken, version, problem};
    if (rc != SQLITE_OK) {
        Result result = failure(db, rc);
        // A save table of another shape (no such column) is not our save.
        if (rc == SQLITE_ERROR)
            result.verdict = Verdict::Broken;
        return result;
    }
    return {Verdict::Sound, version, {}};
}
