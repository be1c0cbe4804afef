#pragma once
// The copies kept beside a save file: start-up backups (the newest few) and broken saves moved aside.
#include "engine/DateTime.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class SqliteConnection;

class SaveBackups {
public:
    SaveBackups(std::filesystem::path savePath, int keep);

    // Backups of this save, newest first (by the time in their names).
    std::vector<std::filesystem::path> list() const;
    // Copies the open database into <save>.backup-<stamp>, then drops the oldest beyond `keep`
    // (never the one just taken). The new backup's path, or none when the copy failed.
    std::optional<std::filesystem::path> take(SqliteConnection& source, DateTime now) const;
    // Whether a backup opens read-only and passes its integrity check.
    static bool isSound(const std::filesystem::path& backup);
    // Puts a copy of `backup` where the save lives (written beside it, then renamed into place).
    bool restore(const std::filesystem::path& backup) const;
    // Moves the save and its -wal/-shm companions to <save>.broken-<stamp>; the new path, or none.
    std::optional<std::filesystem::path> moveAsideBroken(DateTime now) const;

    // "YYYYMMDD-HHMMSS" on the local clock.
    static std::string stamp(DateTime when);

private:
    std::filesystem::path unusedName(const std::string& kind, DateTime now) const;
    void prune(const std::filesystem::path& keepAlways) const;

    std::filesystem::path savePath_;
    int keep_;
};
