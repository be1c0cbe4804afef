#pragma once
// The copies kept beside a save file: start-up backups (the newest few) and broken saves moved aside.
#include "engine/DateTime.h"
#include "platform/sqlite/SaveProgress.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class SqliteConnection;

class SaveBackups {
public:
    // `savePath` is made absolute, so "save.db", "./save.db" and the full path name the same copies.
    // `progressKeys` say how far a save has come (see SaveProgress).
    SaveBackups(const std::filesystem::path& savePath, int keep, std::vector<std::string> progressKeys = {});

    // Backups of this save, newest first: by the sequence number in their names, never by a clock.
    std::vector<std::filesystem::path> list() const;
    // Copies the open database into <save>.backup-<sequence>-<stamp>, checks the copy, then drops the
    // oldest so that `keep` remain, except the newest backup that is further on than the save: a save
    // that lost its progress never pushes out the last copy of it. The new backup's path, or none.
    std::optional<std::filesystem::path> take(SqliteConnection& source, DateTime now) const;
    // The newest sound backup holding any progress, or none.
    std::optional<std::filesystem::path> newestWithProgress() const;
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
    void prune(const std::filesystem::path& keepAlways, const SaveProgress& saveProgress) const;

    std::filesystem::path savePath_;
    int keep_;
    std::vector<std::string> progressKeys_;
};
