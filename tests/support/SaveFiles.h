#pragma once
// Save files handled as an outsider would: the sqlite3 tool's view, raw bytes, and small mounts to fill or freeze.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace SaveFiles {

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `sql` on the file (folding its -wal in); false, with a test failure, when it fails.
inline bool exec(const std::filesystem::path& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// The first column of the first row of `sql`, as text; none when there is no row or the query fails.
inline std::optional<std::string> scalar(const std::filesystem::path& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "NULL";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

inline std::optional<long long> savedGold(const std::filesystem::path& path)
{
    auto text = scalar(path, "SELECT value FROM save WHERE key = 'USER_DATA_GOLD'");
    if (!text)
        return std::nullopt;
    return std::stoll(*text);
}

// A small tmpfs over `folder`, where the machine lets tests mount (root in a container, say).
class SmallMount {
public:
    SmallMount(const std::filesystem::path& folder, const std::string& size) : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        const std::string data = "size=" + size;
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, data.c_str()) == 0;
    }
    ~SmallMount()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;

    bool mounted() const { return mounted_; }
    bool remountReadOnly()
    {
        return mounted_ && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

} // namespace SaveFiles
