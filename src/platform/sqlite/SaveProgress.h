#pragma once
// How far a save file has come: whether it holds any value, then the whole numbers under chosen keys, in order.
#include <compare>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class SqliteConnection;

class SaveProgress {
public:
    // Read from the save table of an open database; an absent key counts 0, a database without a
    // save table holds nothing.
    static SaveProgress of(SqliteConnection& database, const std::vector<std::string>& keys);
    // The same from a file opened read-only; nothing when it cannot be read.
    static SaveProgress ofFile(const std::filesystem::path& file, const std::vector<std::string>& keys);

    bool none() const { return !holdsValues_; }
    // A save holding anything is ahead of an empty one; between two, the keys' numbers decide in order.
    // Written out: not every standard library used here compares vectors with <=> yet.
    std::strong_ordering operator<=>(const SaveProgress& other) const;
    bool operator==(const SaveProgress&) const = default;

private:
    bool holdsValues_ = false;
    std::vector<int64_t> numbers_;
};
