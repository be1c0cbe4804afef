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
    // `savePath` is made absolute, so "save.db", "./save.db" and the full path name the same copies.
    SaveBackups(const std::filesystem::path& savePath, int keep);

    // Backups of this save, newest first: by the sequence number in their names, never by a clock.
    std::vector<std::filesystem::path> list() const;
    // Copies the open database into <save>.backup-<sequence>-<stamp>, checks the copy, then drops the
    // oldest so that `keep` remain. The new backup's path, or none when the copy failed.
    std::optional<std::filesystem::path> take(SqliteConnection& source, DateTime now) const;
    // Whether a backup opens read-only and passes the full save check.
    static bool isSound(const std::filesystem::path& backup);
    // Puts a copy of `backup` where the save lives (written beside it, then renamed into place).
    bool restore(const std::filesystem::path& backup) const;
    // Moves the save and its -wal/-shm companions to <save>.broken-<stamp>; the new path, or none.
    std::optional<std::filesystem::path> moveAsideBroken(DateTime now) const;
    // Removes what an interrupted backup or restore left: partial copies and their journals.
    void removeStrays() const;

    // "YYYYMMDD-HHMMSS" on the local clock.
    static std::string stamp(DateTime when);

private:
    struct Found {
        long long sequence;
        std::string stampText;
        int counter;
        std::filesystem::path path;
    };
    std::vector<Found> found() const;
    std::filesystem::path folder() const;
    std::filesystem::path unusedBrokenName(DateTime now) const;
    void prune(const std::filesystem::path& keepAlways) const;

    std::filesystem::path savePath_;
    int keep_;
};
