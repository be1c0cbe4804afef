#pragma once
// Nine-slice, tiled and stretched pictures composed once at the pixel size they are drawn and in their
// tint's colour (the software renderer's tinted copies are slow), kept while they are in use.
#include "engine/Color.h"
#include "engine/Sprite.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>

// A texture and whether every one of its pixels is opaque (it can then be copied without blending).
struct SdlPicture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
};

class SdlPictureCache {
public:
    // Pictures unused for this many frames are freed.
    static constexpr uint64_t KEEP_FRAMES = 120;

    explicit SdlPictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlPictureCache();
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;

    // A texture of RGBA pixels for `renderer`, laid out as its target is (the window's order, an offscreen
    // picture's), so SDL copies and blends it without converting each pixel; null when it cannot.
    static SDL_Texture* texture(SDL_Renderer* renderer, const void* rgba, int width, int height, int pitch);

    // Each picture's colours are multiplied by `tint` (its alpha is left to the copy).
    // `sprite` cut along its border and stretched so its parts end at `xs` and `ys` (pixels from the
    // picture's top-left corner, xs[0] = ys[0] = 0).
    SdlPicture sliced(const Sprite& sprite, const std::array<int, 4>& xs, const std::array<int, 4>& ys, Color tint);
    // `sprite` stretched to `width` × `height` pixels.
    SdlPicture scaled(const Sprite& sprite, int width, int height, Color tint);
    // `sprite` repeated over `width` × `height` pixels in tiles `tileWidth` × `tileHeight` pixels large.
    SdlPicture tiled(const Sprite& sprite, int width, int height, float tileWidth, float tileHeight, Color tint);
    // Ends a frame: pictures not drawn in the last KEEP_FRAMES frames go.
    void endFrame();
    std::size_t size() const { return pictures_.size(); }

private:
    struct Key {
        uint64_t sprite;
        std::array<int, 7> geometry;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        SdlPicture picture;
        uint64_t lastUsed = 0;
    };

    SdlPicture find(const Key& key);
    SdlPicture keep(const Key& key, SDL_Surface* composed, Color tint);
    // The kept picture for `key`, or one composed now: `draw(source, composed)` copies the sprite's
    // pixels (unblended) into a blank picture of `width` × `height`.
    template <class Draw>
    SdlPicture compose(const Key& key, const Sprite& sprite, int width, int height, Color tint, Draw draw);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> pictures_;
    uint64_t frame_ = 0;
};
