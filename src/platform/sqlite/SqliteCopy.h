#pragma once
// A checked copy of an open database: SQLite's online backup into a file that stands alone and reads back whole.
#include <sqlite3.h>

#include <filesystem>
#include <string>

class SqliteCopy {
public:
    // Copies `from` into `target` (written over), without a -wal, and checks it as a save; false with what
    // failed in `failure`. The caller renames the copy into place and cleans up after a failure.
    static bool write(sqlite3* from, const std::filesystem::path& target, std::string& failure);
};
