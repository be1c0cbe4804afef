#pragma once
// Keeps the most recently used text blocks as textures; the least recently used go beyond a capacity.
#include "engine/TextStyle.h"

#include <SDL.h>

#include <cstddef>
#include <list>
#include <unordered_map>

// Everything that changes how a text block looks.
struct TextKey {
    TextStyle style;
    // Wrap width in layout units (0: none) and pixels per layout unit.
    float wrapWidth = 0.0f;
    float scale = 1.0f;

    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
};

// A laid-out text in pixels; the texture is made the first time the block is drawn.
struct TextBlock {
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;
};

class SdlTextCache {
public:
    explicit SdlTextCache(std::size_t capacity);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The cached block, now the most recently used; null when absent. Valid until the next insert.
    TextBlock* find(const TextKey& key);
    // Adds a block, dropping the least recently used ones beyond the capacity.
    TextBlock& insert(const TextKey& key, TextBlock block);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    using Entry = std::pair<TextKey, TextBlock>;
    void evict();

    std::size_t capacity_;
    std::list<Entry> entries_;
    std::unordered_map<TextKey, std::list<Entry>::iterator, TextKeyHash> index_;
};
