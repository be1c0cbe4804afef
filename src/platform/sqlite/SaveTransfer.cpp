/*
 * Writes copies of the save for the player and vets files offered for import. An export picks a
 * target, lets the store write it and then tells the optional callback. An import runs from cheap
 * tests of the file to the full save check, and each stage can end it with its own outcome. An
 * accepted import replaces nothing here: its path waits in `pending_` until the app takes it.
 */
#include "platform/sqlite/SaveTransfer.h"

#include "platform/sqlite/SaveBackups.h"
#include "platform/sqlite/SaveFileCheck.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteSaveStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {
constexpr const char* PREFIX = "doughfactory-save-";
constexpr const char* EXTENSION = ".db";

bool isExportName(const std::string& name)
{
    // The 3 is the length of the extension, and the strict comparison asks for at least one
    // character between prefix and extension: "doughfactory-save-.db" has 21 characters and is
    // refused. It also keeps `name.size() - 3` from wrapping below zero.
    return name.rfind(PREFIX, 0) == 0 && name.size() > std::string(PREFIX).size() + 3 &&
        name.compare(name.size() - 3, 3, EXTENSION) == 0;
}

// Whether the file begins as every SQLite database does.
bool looksLikeDatabase(const fs::path& path)
{
    char header[16] = {};
    std::ifstream in(path, std::ios::binary);
    // The sixteenth byte is a NUL, so both strings are built with a length; without it the literal
    // would stop at 15 characters and never match. A file shorter than 16 bytes fails the read.
    return in.read(header, sizeof header) && std::string(header, sizeof header) == std::string("SQLite format 3\0", 16);
}

// Whether an intact database holds this game's two tables, so a fault in it makes it a damaged save.
bool holdsSaveTables(SqliteConnection& connection)
{
    sqlite3_stmt* statement = nullptr;
    // Stays 0 when the query fails, which then reads as not holding the tables.
    int found = 0;
    if (sqlite3_prepare_v2(connection.handle(),
                           "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('meta', 'save')", -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        found = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return found == 2;
}

// Whether everything in the schema is the game's own: its save, its meta and its purchase ledgers with
// their key indexes. Anything more (a junk table every start would copy, a trigger) is not our save.
bool holdsOnlyOurSchema(SqliteConnection& connection)
{
    sqlite3_stmt* statement = nullptr;
    // Starts at -1 so that a failed query is not taken for a count of 0 and the file is refused.
    // Views and triggers match neither branch of the condition, so they count as foreign whatever
    // their name.
    int foreign = -1;
    if (sqlite3_prepare_v2(connection.handle(),
                           "SELECT count(*) FROM sqlite_schema WHERE NOT ("
                           "(type = 'table' AND name IN ('meta', 'save', 'store_transactions', 'purchase_credits')) OR "
                           "(type = 'index' AND name LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\' AND tbl_name IN "
                           "('meta', 'save', 'store_transactions', 'purchase_credits')))",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        foreign = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return foreign == 0;
}

DateTime wallNow()
{
    using namespace std::chrono;
    return DateTime::fromMilliseconds(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}
}

// Only a reference to the store is kept, so the store must outlive this object.
SaveTransfer::SaveTransfer(SqliteSaveStore& store, fs::path documents)
    : store_(store), documents_(std::move(documents))
{
}

fs::path SaveTransfer::documentsFolder()
{
    // A relative value is passed over, as it would point somewhere else with each working
    // directory.
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return fs::current_path();
    std::error_code error;
    const fs::path documents = fs::path(home) / "Documents";
    return fs::is_directory(documents, error) ? documents : fs::path(home);
}

fs::path SaveTransfer::datedName() const
{
    const std::string base = documents_.string() + "/" + PREFIX + SaveBackups::stamp(wallNow());
    fs::path candidate = base + EXTENSION;
    std::error_code error;
    // Stamps are only as fine as a second, so a second export within it gets "-2" before the
    // extension, the next "-3". An error from `exists` counts as a free name and ends the loop.
    for (int counter = 2; fs::exists(candidate, error); ++counter)
        candidate = base + "-" + std::to_string(counter) + EXTENSION;
    return candidate;
}

ISaveTransfer::Answer SaveTransfer::exportSave(const std::string& path)
{
    std::error_code error;
    // Only the default folder is created. The error is not looked at, since the outcome rests on
    // what `exportTo` returns.
    if (path.empty())
        fs::create_directories(documents_, error);
    const fs::path target = path.empty() ? datedName() : fs::path(path);
    if (store_.exportTo(target)) {
        if (afterExport_)
            afterExport_(target.string());
        return {Outcome::Done, target.string()};
    }
    return {Outcome::Failed, target.string()};
}

std::string SaveTransfer::newestExport() const
{
    fs::path newest;
    fs::file_time_type newestTime{};
    std::error_code error;
    // A folder that cannot be opened sets `error` before the first pass, so the result is an empty
    // string.
    for (fs::directory_iterator it(documents_, error), end; !error && it != end; it.increment(error)) {
        if (!isExportName(it->path().filename().string()) || !it->is_regular_file(error))
            continue;
        const fs::file_time_type written = it->last_write_time(error);
        // Equal write times go to the greater path, so the answer does not hang on the order in
        // which the folder is listed.
        if (newest.empty() || written > newestTime || (written == newestTime && it->path() > newest)) {
            newest = it->path();
            newestTime = written;
        }
    }
    return newest.string();
}

ISaveTransfer::Answer SaveTransfer::checkImport(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return {Outcome::Missing, path};
    if (!looksLikeDatabase(path))
        return {Outcome::NotASave, path};
    SqliteConnection connection;
    if (!connection.open(path, SqliteConnection::Mode::ReadOnly))
        return {Outcome::Failed, path};
    const SaveFileCheck::Result check = SaveFileCheck::run(connection);
    switch (check.verdict) {
    case SaveFileCheck::Verdict::Sound:
        // Tested before the schema, because a newer build may have added tables that would
        // otherwise make its save look foreign.
        if (check.version > SqliteSaveStore::SCHEMA_VERSION)
            return {Outcome::Newer, path};
        if (!holdsOnlyOurSchema(connection))
            return {Outcome::NotASave, path};
        return {Outcome::Done, path, store_.isAheadOf(path)};
    case SaveFileCheck::Verdict::Empty: return {Outcome::NotASave, path};
    case SaveFileCheck::Verdict::Broken:
        // The save check says Broken both for damage and for a healthy database of another
        // program, so the two are told apart here. A file that passes the integrity check but
        // lacks `meta` or `save` is not a save; one that has both tables and an unreadable value
        // is a damaged save.
        return {connection.integrityCheck() == SqliteConnection::Check::Sound && !holdsSaveTables(connection)
                    ? Outcome::NotASave
                    : Outcome::Damaged,
                path};
    case SaveFileCheck::Verdict::Failed: break;
    }
    return {Outcome::Failed, path};
}

ISaveTransfer::Answer SaveTransfer::importSave(const std::string& path)
{
    Answer answer = checkImport(path);
    // A refused file leaves `pending_` as it was, so an import accepted earlier still waits; a
    // later accepted one replaces it.
    if (answer.outcome != Outcome::Done)
        return answer;
    std::error_code error;
    // Made absolute now, because the path is used later and a change of working directory would
    // make a relative one name another file.
    const fs::path absolute = fs::absolute(path, error);
    pending_ = error ? fs::path(path) : absolute;
    return answer;
}

// The exchange empties `pending_`; moving from it alone would leave it holding a moved-from path,
// and a second call would report an import again.
std::optional<fs::path> SaveTransfer::takePendingImport() { return std::exchange(pending_, std::nullopt); }
