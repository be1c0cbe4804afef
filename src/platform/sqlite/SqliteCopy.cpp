#include "platform/sqlite/SqliteCopy.h"

#include "platform/sqlite/SaveFileCheck.h"
#include "platform/sqlite/SqliteConnection.h"

bool SqliteCopy::write(sqlite3* from, const std::filesystem::path& target, std::string& failure)
{
    SqliteConnection copy;
    if (!copy.open(target, SqliteConnection::Mode::ReadWrite)) {
        failure = copy.errorMessage();
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", from, "main");
    if (!backup) {
        failure = sqlite3_errmsg(copy.handle());
        return false;
    }
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        failure = sqlite3_errstr(rc);
        return false;
    }
    // A copy stands alone: no -wal file needed to read it.
    if (!copy.exec("PRAGMA journal_mode=DELETE")) {
        failure = copy.errorMessage();
        return false;
    }
    // A copy that does not read back whole is no copy; it must never push out a good one.
    if (SaveFileCheck::run(copy).verdict != SaveFileCheck::Verdict::Sound) {
        failure = "the copy does not pass the save check";
        return false;
    }
    return true;
}
