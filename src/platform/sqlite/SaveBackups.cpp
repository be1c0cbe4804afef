/*
 * Keeps numbered copies of the save database beside it and can put one back. Backups and restores
 * are written under a temporary name and then renamed, so an interruption leaves a stray file and
 * not a half-written backup or save. One folder scan, sorted newest first, serves numbering,
 * pruning and the choice of a backup to restore. To replace a broken save, move it aside before
 * restoring, because restoring does not touch a leftover -wal.
 */
#include "platform/sqlite/SaveBackups.h"

#include "engine/Log.h"
#include "platform/sqlite/SaveFileCheck.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteCopy.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {
constexpr const char* COMPANIONS[] = {"-wal", "-shm"};
constexpr const char* JOURNALS[] = {"-journal", "-wal", "-shm"};
constexpr const char* PARTIAL = ".tmp";
constexpr const char* RESTORING = ".restoring";

fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.string() + suffix); }

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool allDigits(std::string_view text)
{
    return !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool isStamp(std::string_view text)
{
    // Checks the shape alone, eight digits, a dash and six digits, not whether the date exists.
    return text.size() == 15 && allDigits(text.substr(0, 8)) && text[8] == '-' && allDigits(text.substr(9, 6));
}

struct Suffix {
    long long sequence;
    std::string stampText;
    int counter;
};

// "12-20261223-064500": sequence 12. Backups of earlier builds, "20261223-064500" or
// "20261223-064500-2", rank below every numbered one (sequence 0), by their stamp and counter.
std::optional<Suffix> parseBackupSuffix(std::string_view rest)
{
    // At most 12 digits are accepted, which keeps std::stoll in range. In "20261223-064500" the
    // text after the first dash is too short for a stamp, so it falls through to the unnumbered
    // forms.
    const auto dash = rest.find('-');
    if (dash != std::string_view::npos && dash <= 12 && allDigits(rest.substr(0, dash)) &&
        isStamp(rest.substr(dash + 1)))
        return Suffix{std::stoll(std::string(rest.substr(0, dash))), std::string(rest.substr(dash + 1)), 1};
    if (rest.size() < 15 || !isStamp(rest.substr(0, 15)))
        return std::nullopt;
    if (rest.size() == 15)
        return Suffix{0, std::string(rest.substr(0, 15)), 1};
    std::string_view counter = rest.substr(15);
    // A dash and at most five digits, so std::stoi cannot overflow.
    if (counter.front() != '-' || !allDigits(counter.substr(1)) || counter.size() > 6)
        return std::nullopt;
    return Suffix{0, std::string(rest.substr(0, 15)), std::stoi(std::string(counter.substr(1)))};
}

void removeQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

// A bare file name has an empty parent path, which cannot be listed as a folder. The absolute form
// also stays right if the working directory changes.
fs::path absoluteOf(const fs::path& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}
}

// A keep count below 1 is raised to 1, the backup just taken.
SaveBackups::SaveBackups(const fs::path& savePath, int keep, std::vector<std::string> progressKeys)
    : savePath_(absoluteOf(savePath)), keep_(std::max(keep, 1)), progressKeys_(std::move(progressKeys))
{
}

std::string SaveBackups::stamp(DateTime when)
{
    const std::string text = when.toString(); // YYYY-MM-DD HH:MM:SS.fff
    // Picks the digits by position: "2026-12-23 06:45:00.000" becomes "20261223-064500".
    return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2) + "-" + text.substr(11, 2) + text.substr(14, 2) +
        text.substr(17, 2);
}

fs::path SaveBackups::folder() const { return savePath_.parent_path(); }

std::vector<SaveBackups::Found> SaveBackups::found() const
{
    std::vector<Found> backups;
    const std::string prefix = savePath_.filename().string() + ".backup-";
    std::error_code error;
    // Errors end the scan instead of throwing; a folder that cannot be read gives an empty list.
    for (fs::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(error))
            continue;
        // Names ending in .tmp or a journal suffix do not parse, so unfinished copies are never
        // offered as backups.
        if (auto parsed = parseBackupSuffix(std::string_view(name).substr(prefix.size())))
            backups.push_back({parsed->sequence, parsed->stampText, parsed->counter, folder() / name});
    }
    std::sort(backups.begin(), backups.end(), [](const Found& a, const Found& b) {
        // The sequence is compared first, so setting the clock back does not reorder numbered
        // backups. Stamps have fixed-width fields, so comparing them as text follows time.
        return std::tie(a.sequence, a.stampText, a.counter) > std::tie(b.sequence, b.stampText, b.counter);
    });
    return backups;
}

std::vector<fs::path> SaveBackups::list() const
{
    std::vector<fs::path> paths;
    for (Found& backup : found())
        paths.push_back(std::move(backup.path));
    return paths;
}

fs::path SaveBackups::unusedBrokenName(DateTime now) const
{
    const std::string base = savePath_.string() + ".broken-" + stamp(now);
    std::error_code error;
    fs::path candidate = base;
    // The -wal name must be free too, because the companion moves along under the same base. Taken
    // names lead to "-2", "-3" and so on.
    for (int counter = 2; fs::exists(candidate, error) || fs::exists(withSuffix(candidate, "-wal"), error); ++counter)
        candidate = base + "-" + std::to_string(counter);
    return candidate;
}

std::optional<fs::path> SaveBackups::take(SqliteConnection& source, DateTime now) const
{
    const std::vector<Found> existing = found();
    // The first entry has the highest number, so gaps are not refilled: 4 and 7 lead to 8. If only
    // unnumbered backups exist, their 0 leads to 1.
    const long long sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    const fs::path target = withSuffix(savePath_, ".backup-" + std::to_string(sequence) + "-" + stamp(now));
    const fs::path partial = withSuffix(target, PARTIAL);
    removeQuietly(partial);

    std::string failure;
    const bool copied = SqliteCopy::write(source.handle(), partial, failure);
    std::error_code error;
    if (copied)
        fs::rename(partial, target, error);
    if (!copied || error) {
        Log::error("save store: could not write the backup " + target.string() + ": " +
                   (copied ? error.message() : failure));
        removeQuietly(partial);
        for (const char* journal : JOURNALS)
            removeQuietly(withSuffix(partial, journal));
        return std::nullopt;
    }
    // Old backups are pruned only once the new one has its final name, so a failed attempt costs
    // none of them.
    prune(target, SaveProgress::of(source, progressKeys_));
    return target;
}

// Keeps the newest backups up to the limit, plus the newest one whose progress exceeds the save's,
// so a save that lost progress does not push out that copy. With a limit of 3 and backups 9 (new),
// 8, 7, 6 and 5, where only 6 and 5 are further on, 6 stays as the extra and 5 goes.
void SaveBackups::prune(const fs::path& keepAlways, const SaveProgress& saveProgress) const
{
    int kept = 1; // keepAlways
    bool furtherKept = false;
    for (const fs::path& backup : list()) {
        // Once a backup further on is found, the remaining files are not opened for their
        // progress.
        const bool further = !furtherKept && SaveProgress::ofFile(backup, progressKeys_) > saveProgress;
        furtherKept = furtherKept || further;
        // The new backup was counted up front, so the test for it must come before the increment.
        if (backup.filename() == keepAlways.filename() || ++kept <= keep_ || further)
            continue;
        removeQuietly(backup);
        for (const char* journal : JOURNALS)
            removeQuietly(withSuffix(backup, journal));
    }
}

std::optional<fs::path> SaveBackups::newestWithProgress() const
{
    // The list runs newest first, so the first match is the answer. A sound backup without
    // progress is passed over for an older one that has some.
    for (const fs::path& backup : list())
        if (isSound(backup) && !SaveProgress::ofFile(backup, progressKeys_).none())
            return backup;
    return std::nullopt;
}

bool SaveBackups::isSound(const fs::path& backup)
{
    SqliteConnection connection;
    // Opened read-only, as a check must not change the backup.
    if (!connection.open(backup, SqliteConnection::Mode::ReadOnly))
        return false;
    return SaveFileCheck::run(connection).verdict == SaveFileCheck::Verdict::Sound;
}

bool SaveBackups::restore(const fs::path& backup) const
{
    const fs::path partial = withSuffix(savePath_, RESTORING);
    std::error_code error;
    // Copied, not moved, so the backup remains for another attempt. If the copy fails, the current
    // save has not been touched.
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
    const fs::path target = unusedBrokenName(now);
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
        // Deleting is the fallback when the move fails. It overwrites the error, so only a
        // companion that could be neither moved nor deleted counts as a failure.
        if (error)
            fs::remove(from, error);
        if (error) {
            Log::error("save store: could not move " + from.string() + " aside: " + error.message());
            // The save itself has already been moved by now; the empty result says that a
            // companion is still in the way.
            return std::nullopt;
        }
    }
    return target;
}

// Must not run while a backup or restore is being written, since it would delete that temporary
// file.
void SaveBackups::removeStrays() const
{
    const std::string backupPrefix = savePath_.filename().string() + ".backup-";
    const std::string restoringPrefix = savePath_.filename().string() + RESTORING;
    // Collected first and deleted afterwards, because it is unspecified whether a running
    // directory scan notices removals.
    std::vector<fs::path> strays;
    std::error_code error;
    for (fs::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Matches both the temporary copy, "….tmp", and its own journals, such as "….tmp-journal".
        const bool partialBackup = name.rfind(backupPrefix, 0) == 0 &&
            (endsWith(name, PARTIAL) || name.find(std::string(PARTIAL) + "-") != std::string::npos);
        // Backups are finished in rollback mode with no journal; one beside a finished backup is left over.
        const bool backupJournal = name.rfind(backupPrefix, 0) == 0 &&
            std::any_of(std::begin(JOURNALS), std::end(JOURNALS), [&](const char* j) { return endsWith(name, j); });
        if (partialBackup || backupJournal || name.rfind(restoringPrefix, 0) == 0)
            strays.push_back(it->path());
    }
    for (const fs::path& stray : strays) {
        Log::info("save store: removed " + stray.filename().string() + ", left by an interrupted backup");
        removeQuietly(stray);
    }
}
