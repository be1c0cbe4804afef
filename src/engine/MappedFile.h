#pragma once
// A file mapped read-only into memory: its bytes are read in place, and only the pages read take memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

class MappedFile {
public:
    // The whole file mapped; null when it cannot be opened or mapped, or is empty.
    static std::shared_ptr<const MappedFile> open(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Lets the system take the pages holding `size` bytes at `from` (inside the file) out of the process
    // until they are read again, when they come back from the file unchanged.
    void release(const uint8_t* from, std::size_t size) const;

private:
    MappedFile(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    const uint8_t* data_;
    std::size_t size_;
};
