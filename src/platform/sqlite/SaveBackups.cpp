#include "platform/sqlite/SaveBackups.h"

#include "engine/Log.h"
#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {
constexpr const char* COMPANIONS[] = {"-wal", "-shm"};

fs::path withSuffix(const fs::path& path, const std::string& suffix)
{
    return fs::path(path.string() + suffix);
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// "20261223-064500" or "20261223-064500-2": the stamp and the tie-break counter (1 when absent).
std::optional<std::pair<std::string, int>> parseBackupSuffix(std::string_view rest)
{
    if (rest.size() < 15 || !allDigits(rest.substr(0, 8)) || rest[8] != '-' || !allDigits(rest.substr(9, 6)))
        return std::nullopt;
    std::string stampText(rest.substr(0, 15));
    if (rest.size() == 15)
        return std::pair{stampText, 1};
    std::string_view counter = rest.substr(15);
    if (counter.front() != '-' || !allDigits(counter.substr(1)) || counter.size() > 6)
        return std::nullopt;
    return std::pair{stampText, std::stoi(std::string(counter.substr(1)))};
}

void removeQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}
}

SaveBackups::SaveBackups(fs::path savePath, int keep) : savePath_(std::move(savePath)), keep_(std::max(keep, 1)) {}

std::string SaveBackups::stamp(DateTime when)
{
    const std::string text = when.toString(); // YYYY-MM-DD HH:MM:SS.fff
    return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2) + "-" + text.substr(11, 2) + text.substr(14, 2)
        + text.substr(17, 2);
}

std::vector<fs::path> SaveBackups::list() const
{
    struct Found {
        std::string stampText;
        int counter;
        fs::path path;
    };
    std::vector<Found> found;
    const std::string prefix = savePath_.filename().string() + ".backup-";
    fs::path folder = savePath_.parent_path().empty() ? fs::path(".") : savePath_.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(error))
            continue;
        if (auto parsed = parseBackupSuffix(std::string_view(name).substr(prefix.size())))
            found.push_back({parsed->first, parsed->second, it->path()});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.stampText, a.counter) > std::tie(b.stampText, b.counter);
    });
    std::vector<fs::path> paths;
    for (auto& f : found)
        paths.push_back(std::move(f.path));
    return paths;
}

fs::path SaveBackups::unusedName(const std::string& kind, DateTime now) const
{
    const std::string base = savePath_.string() + "." + kind + "-" + stamp(now);
    std::error_code error;
    fs::path candidate = base;
    for (int counter = 2; fs::exists(candidate, error) || fs::exists(withSuffix(candidate, "-wal"), error); ++counter)
        candidate = base + "-" + std::to_string(counter);
    return candidate;
}

std::optional<fs::path> SaveBackups::take(SqliteConnection& source, DateTime now) const
{
    const fs::path target = unusedName("backup", now);
    const fs::path partial = withSuffix(target, ".tmp");
    removeQuietly(partial);

    bool copied = false;
    std::string failure;
    {
        SqliteConnection copy;
        if (copy.open(partial, false)) {
            sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
            if (backup) {
                int rc = sqlite3_backup_step(backup, -1);
                sqlite3_backup_finish(backup);
                copied = rc == SQLITE_DONE;
                if (!copied)
                    failure = sqlite3_errstr(rc);
            } else {
                failure = sqlite3_errmsg(copy.handle());
            }
            // A backup stands alone: no -wal file needed to read it.
            if (copied && !copy.exec("PRAGMA journal_mode=DELETE")) {
                copied = false;
                failure = copy.errorMessage();
            }
        } else {
            failure = copy.errorMessage();
        }
    }
    std::error_code error;
    if (copied)
        fs::rename(partial, target, error);
    if (!copied || error) {
        Log::error("save store: could not write the backup " + target.string() + ": "
                   + (copied ? error.message() : failure));
        removeQuietly(partial);
        return std::nullopt;
    }
    prune(target);
    return target;
}

void SaveBackups::prune(const fs::path& keepAlways) const
{
    int others = 0;
    for (const fs::path& backup : list()) {
        if (backup == keepAlways || ++others < keep_)
            continue;
        removeQuietly(backup);
        for (const char* companion : COMPANIONS)
            removeQuietly(withSuffix(backup, companion));
    }
}

bool SaveBackups::isSound(const fs::path& backup)
{
    SqliteConnection connection;
    if (!connection.open(backup, true))
        return false;
    return connection.quickCheck() == SqliteConnection::Check::Sound;
}

bool SaveBackups::restore(const fs::path& backup) const
{
    const fs::path partial = withSuffix(savePath_, ".restoring");
    std::error_code error;
    fs::copy_file(backup, partial, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(partial, savePath_, error);
    if (error) {
        Log::error("save store: could not restore " + backup.string() + ": " + error.message());
        removeQuietly(partial);
        return false;
    }
    return true;
}

std::optional<fs::path> SaveBackups::moveAsideBroken(DateTime now) const
{
    const fs::path target = unusedName("broken", now);
    std::error_code error;
    fs::rename(savePath_, target, error);
    if (error) {
        Log::error("save store: could not move the broken save " + savePath_.string() + " aside: " + error.message());
        return std::nullopt;
    }
    // A stale -wal left beside a new save would be replayed into it, so it must go with the broken file.
    for (const char* companion : COMPANIONS) {
        const fs::path from = withSuffix(savePath_, companion);
        if (!fs::exists(from, error))
            continue;
        fs::rename(from, withSuffix(target, companion), error);
        if (error)
            fs::remove(from, error);
        if (error) {
            Log::error("save store: could not move " + from.string() + " aside: " + error.message());
            return std::nullopt;
        }
    }
    return target;
}
