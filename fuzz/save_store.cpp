// Fuzz target: a save file whose bytes are the input, opened by the save store beside a backup of the
// same bytes and an older sound one (recovering when the file is broken), then every stored key read
// and one value written and read back.
#include "FuzzLog.h"
#include "engine/Log.h"
#include "platform/sqlite/SqliteSaveStore.h"

#include <sqlite3.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr const char* SAVE_NAME = "save.db";
const DateTime OPENED_AT = DateTime::fromMilliseconds(1'735'689'600'000);

fs::path& scratch()
{
    static fs::path folder;
    return folder;
}
fs::path templateFolder() { return scratch() / "template"; }
fs::path workFolder() { return scratch() / "work"; }

void removeScratch()
{
    std::error_code ignored;
    fs::remove_all(scratch(), ignored);
}

SqliteSaveStore::Options fixedClock(DateTime now)
{
    SqliteSaveStore::Options options;
    options.now = now;
    return options;
}

fs::path& newestBackupName()
{
    static fs::path name;
    return name;
}

std::vector<fs::path> folderEntries(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

// The folder every run starts from: two backups the store took of a small played save, and no save.
// The newer one's bytes are replaced by the input each run, so recovery meets a damaged backup first;
// it is found by what the second backup added, whatever the backups' naming.
void makeTemplate()
{
    fs::create_directories(templateFolder());
    const fs::path save = templateFolder() / SAVE_NAME;
    {
        SqliteSaveStore store(save, fixedClock(OPENED_AT.addSeconds(-7200)));
        store.save("gold", int64_t{7060});
        store.save("level", int32_t{3});
        store.save("tutorialDone", true);
        store.save("lastPlayed", OPENED_AT.addSeconds(-7200));
        store.save("tableLevels", std::vector<int32_t>{1, 4, 2});
    }
    {
        SqliteSaveStore reopened(save, fixedClock(OPENED_AT.addSeconds(-3600)));
    }
    const std::vector<fs::path> before = folderEntries(templateFolder());
    {
        SqliteSaveStore reopened(save, fixedClock(OPENED_AT.addSeconds(-1800)));
    }
    for (const fs::path& name : folderEntries(templateFolder())) {
        if (std::find(before.begin(), before.end(), name) == before.end())
            newestBackupName() = name;
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(save.string() + suffix);
}

void writeFile(const fs::path& path, const uint8_t* data, size_t size)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void resetWorkFolder(const uint8_t* data, size_t size)
{
    fs::remove_all(workFolder());
    fs::copy(templateFolder(), workFolder());
    writeFile(workFolder() / SAVE_NAME, data, size);
    if (!newestBackupName().empty())
        writeFile(workFolder() / newestBackupName(), data, size);
}

// Every key in the file the store ended up with, read past the store so none is missed.
std::vector<std::string> storedKeys(const fs::path& save)
{
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key FROM save", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (const auto* key = sqlite3_column_text(statement, 0))
                keys.emplace_back(reinterpret_cast<const char*>(key),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return keys;
}

void readAndWrite(SqliteSaveStore& store)
{
    for (const std::string& key : storedKeys(store.path())) {
        store.hasKey(key);
        store.load(key);
    }
    const SaveValue written = int64_t{123456789};
    if (store.save("fuzz.written", written) && store.load("fuzz.written") != written) {
        std::fprintf(stderr, "a value the store wrote does not read back\n");
        std::abort();
    }
}

// Memory-backed where the machine has it: every commit syncs, and on a disk the syncs would set the pace.
fs::path scratchParent()
{
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return fs::temp_directory_path();
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLog::install();
    std::string pattern = (scratchParent() / "df-fuzz-save-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    scratch() = pattern;
    std::atexit(removeScratch);
    makeTemplate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resetWorkFolder(data, size);
    SqliteSaveStore store(workFolder() / SAVE_NAME, fixedClock(OPENED_AT));
    readAndWrite(store);
    // Damage found while reading is recovered as the game does, each round trying an older backup.
    for (int round = 0; store.isDamaged() && round <= SqliteSaveStore::Options{}.backupsToKeep + 1; ++round) {
        store.recoverFromDamage();
        readAndWrite(store);
    }
    Log::clearHistory();
    return 0;
}
