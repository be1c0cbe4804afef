/*
 * Reduces a save to a flag for holding any value and one number per key, so that two saves can be
 * ranked. Reading from a file opens it read-only and then takes the same path as an open database.
 * Failures raise no error; they count as no values or as 0.
 */
#include "platform/sqlite/SaveProgress.h"

#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace {
// The first column of the first row, as a whole number; none when there is no such row.
std::optional<int64_t> firstNumber(sqlite3* db, const char* sql, const std::string& parameter)
{
    sqlite3_stmt* statement = nullptr;
    std::optional<int64_t> number;
    // A missing save table fails the prepare, and a value that is not INTEGER, such as a TEXT
    // date-time, gives none as well. SQLITE_STATIC makes no copy, so `parameter` must outlive the
    // statement.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        (parameter.empty() ||
         sqlite3_bind_text(statement, 1, parameter.data(), static_cast<int>(parameter.size()), SQLITE_STATIC) ==
             SQLITE_OK) &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
        number = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return number;
}
}

SaveProgress SaveProgress::of(SqliteConnection& database, const std::vector<std::string>& keys)
{
    SaveProgress progress;
    if (!database)
        return progress;
    sqlite3* db = database.handle();
    progress.holdsValues_ = firstNumber(db, "SELECT count(*) FROM save", {}).value_or(0) > 0;
    for (const std::string& key : keys)
        progress.numbers_.push_back(firstNumber(db, "SELECT value FROM save WHERE key = ?1", key).value_or(0));
    return progress;
}

SaveProgress SaveProgress::ofFile(const std::filesystem::path& file, const std::vector<std::string>& keys)
{
    SqliteConnection database;
    if (!database.open(file, SqliteConnection::Mode::ReadOnly))
        return {};
    return of(database, keys);
}

std::strong_ordering SaveProgress::operator<=>(const SaveProgress& other) const
{
    if (holdsValues_ != other.holdsValues_)
        return holdsValues_ <=> other.holdsValues_;
    const std::size_t common = std::min(numbers_.size(), other.numbers_.size());
    // The first difference decides: {3, 10} is ahead of {3, 7}, and {2, 99} is behind both.
    for (std::size_t i = 0; i < common; ++i)
        if (numbers_[i] != other.numbers_[i])
            return numbers_[i] <=> other.numbers_[i];
    // A file that could not be opened has no numbers, so it ranks below an empty save read with
    // two keys, {0, 0}.
    return numbers_.size() <=> other.numbers_.size();
}
