/*
 * Keeps rendered text blocks in a list ordered from most to least recently used, with a hash index
 * from key to list position. A hit moves its entry to the front, and an insert evicts from the
 * back. The cache owns the textures, so a returned block is usable only until its entry is
 * replaced, evicted or cleared.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {
void combine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void destroy(TextBlock& block)
{
    if (block.texture)
        SDL_DestroyTexture(block.texture);
    block.texture = nullptr;
}
}

std::size_t TextKeyHash::operator()(const TextKey& key) const
{
    const TextStyle& s = key.style;
    std::size_t seed = std::hash<std::string>{}(s.text);
    combine(seed, std::hash<int>{}(s.fontSize));
    combine(seed,
            std::hash<uint32_t>{}(static_cast<uint32_t>(s.color.r) << 24 | static_cast<uint32_t>(s.color.g) << 16 |
                                  static_cast<uint32_t>(s.color.b) << 8 | s.color.a));
    combine(seed, std::hash<int>{}(static_cast<int>(s.align)));
    combine(seed, std::hash<int>{}(s.bold * 4 + s.richText * 2 + s.bestFit));
    combine(seed, std::hash<float>{}(s.lineSpacing));
    combine(seed, std::hash<float>{}(key.wrapWidth));
    combine(seed, std::hash<float>{}(key.scale));
    return seed;
}

// A capacity of 0 becomes 1, so the eviction inside insert never drops the entry it is about to
// return.
SdlTextCache::SdlTextCache(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {}

SdlTextCache::~SdlTextCache() { clear(); }

TextBlock* SdlTextCache::find(const TextKey& key)
{
    auto it = index_.find(key);
    if (it == index_.end())
        return nullptr;
    // Splicing relinks the node without copying it, so the iterators held in the index stay valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
}

TextBlock& SdlTextCache::insert(const TextKey& key, TextBlock block)
{
    if (auto it = index_.find(key); it != index_.end()) {
        destroy(it->second->second);
        entries_.erase(it->second);
        index_.erase(it);
    }
    entries_.emplace_front(key, block);
    index_.emplace(key, entries_.begin());
    evict();
    return entries_.front().second;
}

void SdlTextCache::evict()
{
    while (entries_.size() > capacity_) {
        destroy(entries_.back().second);
        // The key is read from the list node, so the index entry must go before pop_back.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
}

void SdlTextCache::clear()
{
    for (auto& entry : entries_)
        destroy(entry.second);
    entries_.clear();
    index_.clear();
}
