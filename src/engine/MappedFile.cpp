#include "engine/MappedFile.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

std::shared_ptr<const MappedFile> MappedFile::open(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    void* mapped = MAP_FAILED;
    if (fstat(fd, &status) == 0 && status.st_size > 0)
        mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping outlives the descriptor.
    ::close(fd);
    if (mapped == MAP_FAILED)
        return nullptr;
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<const uint8_t*>(mapped), static_cast<std::size_t>(status.st_size)));
}

MappedFile::~MappedFile() { munmap(const_cast<uint8_t*>(data_), size_); }

void MappedFile::release(const uint8_t* from, std::size_t size) const
{
    if (from < data_ || size == 0 || from + size > data_ + size_)
        return;
    // A read of one page maps the pages around it that the system already holds (64 KB by default), so
    // the whole windows the bytes touch go, clipped to the mapping. Nothing here was ever written: a
    // neighbour's bytes on those pages come back from the file unchanged when next read.
    constexpr uintptr_t WINDOW = 64 * 1024;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(data_);
    const uintptr_t mappedEnd = (start + size_ + page - 1) / page * page;
    const uintptr_t first = std::max(start, reinterpret_cast<uintptr_t>(from) / WINDOW * WINDOW);
    const uintptr_t end = std::min(mappedEnd, (reinterpret_cast<uintptr_t>(from + size) + WINDOW - 1) / WINDOW * WINDOW);
    // Where a mapping is only a copy in memory, the system takes the advice as a no-op.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}
