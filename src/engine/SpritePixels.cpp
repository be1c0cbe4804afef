/*
 * Serves bytes from a shared mapping until the first non-const access, when own() copies them into
 * a vector used from then on.
 */
#include "engine/SpritePixels.h"

#include <algorithm>

SpritePixels SpritePixels::mapped(std::shared_ptr<const MappedFile> file, std::size_t offset, std::size_t size)
{
    SpritePixels pixels;
    pixels.file_ = std::move(file);
    pixels.offset_ = offset;
    pixels.size_ = size;
    return pixels;
}

bool SpritePixels::operator==(const SpritePixels& other) const
{
    return size() == other.size() && std::equal(data(), data() + size(), other.data());
}

void SpritePixels::append(std::initializer_list<uint8_t> bytes)
{
    std::vector<uint8_t>& own = this->own();
    own.insert(own.end(), bytes);
}

void SpritePixels::release() const
{
    // Owned bytes have no file to be read back from, so they stay.
    if (file_)
        file_->release(data(), size_);
}

std::vector<uint8_t>& SpritePixels::own()
{
    if (file_) {
        const uint8_t* bytes = file_->data() + offset_;
        // Copy before dropping file_: this may be the last reference that keeps the mapping alive.
        owned_.assign(bytes, bytes + size_);
        file_.reset();
        size_ = 0;
        offset_ = 0;
    }
    return owned_;
}
