#pragma once
// A picture's RGBA bytes: its own, or read in place from a mapped file (the sprite cache's), whose pages
// the renderer can give back once it has copied them.
#include "engine/MappedFile.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class SpritePixels {
public:
    SpritePixels() = default;
    // Painted bytes, the picture's own.
    SpritePixels(std::vector<uint8_t> bytes) : owned_(std::move(bytes)) {}
    // `size` bytes at `offset` in `file`, which stays mapped while any picture reads from it.
    static SpritePixels mapped(std::shared_ptr<const MappedFile> file, std::size_t offset, std::size_t size);

    const uint8_t* data() const { return file_ ? file_->data() + offset_ : owned_.data(); }
    std::size_t size() const { return file_ ? size_ : owned_.size(); }
    bool empty() const { return size() == 0; }
    uint8_t operator[](std::size_t i) const { return data()[i]; }
    bool operator==(const SpritePixels& other) const;

    // Writing makes mapped bytes the picture's own first.
    uint8_t* data() { return own().data(); }
    uint8_t& operator[](std::size_t i) { return own()[i]; }
    void resize(std::size_t size) { own().resize(size); }
    void assign(std::size_t size, uint8_t value) { own().assign(size, value); }
    void reserve(std::size_t size) { own().reserve(size); }
    void append(std::initializer_list<uint8_t> bytes);

    // Mapped bytes may leave memory until they are next read (a texture holds a copy now); the bytes a
    // picture owns stay.
    void release() const;

private:
    std::vector<uint8_t>& own();

    std::vector<uint8_t> owned_;
    std::shared_ptr<const MappedFile> file_;
    std::size_t offset_ = 0;
    std::size_t size_ = 0;
};
