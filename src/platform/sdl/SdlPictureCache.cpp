/*
 * Composes stretched, sliced and tiled sprites on the processor and keeps each result as a
 * texture. A request builds a key from the sprite's id, its pixel geometry and its tint; compose()
 * returns the kept picture for that key or draws a new one into a blank surface, which keep()
 * tints, uploads and stores. The frame counter marks when each picture was last asked for, and
 * endFrame() uses it to free the idle ones. The textures belong to the renderer, so the cache must
 * be destroyed first.
 */
#include "platform/sdl/SdlPictureCache.h"

#include "engine/Log.h"

#include <cmath>
#include <vector>

namespace {

// The sprite's pixels as a surface; it borrows them, so it must go before the sprite.
SDL_Surface* borrow(const Sprite& sprite)
{
    // SDL only reads from a source surface.
    void* pixels = const_cast<uint8_t*>(sprite.pixels.data());
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, sprite.width, sprite.height, 32, sprite.width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

SDL_Surface* blank(int width, int height)
{
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

// Copies `from` of `source` onto `to` of `target`, replacing what is there, stretched linearly as the
// renderer stretches; parts of `to` outside `target` are cut off.
void place(SDL_Surface* source, SDL_Rect from, SDL_Surface* target, SDL_Rect to)
{
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0)
        return;
    // Equal sizes need no stretching, and the blit itself cuts off what lies outside the target.
    if (from.w == to.w && from.h == to.h) {
        SDL_BlitSurface(source, &from, target, &to);
        return;
    }
    bool inside = to.x >= 0 && to.y >= 0 && to.x + to.w <= target->w && to.y + to.h <= target->h;
    if (inside) {
        SDL_SoftStretchLinear(source, &from, target, &to);
        return;
    }
    // The stretch needs a destination inside its surface, so a part that sticks out is first
    // stretched at full size here and then cut by the blit. Stretching only the visible piece
    // would change its proportions.
    SDL_Surface* part = blank(to.w, to.h);
    if (!part)
        return;
    SDL_SoftStretchLinear(source, &from, part, nullptr);
    // A new surface with alpha blends by default; without this the copy would mix with the target
    // instead of replacing it.
    SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(part, nullptr, target, &to);
    SDL_FreeSurface(part);
}

// Red 255, green 128 and blue 0 give 16744448. Alpha is left out, so a picture that only fades
// keeps its key and is not composed again.
int packed(Color tint) { return tint.r << 16 | tint.g << 8 | tint.b; }

// Multiplies the colours as the renderer's colour modulation does.
void applyTint(SDL_Surface* surface, Color tint)
{
    if (tint.r == 255 && tint.g == 255 && tint.b == 255)
        return;
    const std::array<uint8_t, 3> factor{tint.r, tint.g, tint.b};
    auto* row = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch)
        for (int x = 0; x < surface->w; ++x)
            for (std::size_t c = 0; c < 3; ++c) {
                uint8_t& value = row[x * 4 + static_cast<int>(c)];
                // The product is computed as int, so it cannot overflow the byte: 200 times 128
                // over 255 gives 100.
                value = static_cast<uint8_t>(value * factor[c] / 255);
            }
}

bool allOpaque(const SDL_Surface* surface)
{
    const auto* row = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch)
        for (int x = 0; x < surface->w; ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    return true;
}

}

SdlPictureCache::~SdlPictureCache()
{
    for (auto& [key, entry] : pictures_)
        SDL_DestroyTexture(entry.picture.texture);
}

std::size_t SdlPictureCache::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = std::hash<uint64_t>{}(key.sprite);
    for (int value : key.geometry)
        hash = hash * 1000003u ^ std::hash<int>{}(value);
    return hash;
}

SdlPicture SdlPictureCache::find(const Key& key)
{
    auto it = pictures_.find(key);
    if (it == pictures_.end())
        return {};
    // Every hit renews the picture's age, which is what keeps it from being dropped by endFrame().
    it->second.lastUsed = frame_;
    return it->second.picture;
}

SDL_Texture* SdlPictureCache::texture(SDL_Renderer* renderer, const void* rgba, int width, int height, int pitch)
{
    // A renderer without a window draws into an RGBA surface and takes the bytes as they are; one
    // with a window gets them converted first.
    const Uint32 format = SDL_RenderGetWindow(renderer) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (made && format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(made, nullptr, rgba, pitch);
    } else if (made) {
        std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format, pixels.data(), width * 4);
        SDL_UpdateTexture(made, nullptr, pixels.data(), width * 4);
    }
    return made;
}

SdlPicture SdlPictureCache::keep(const Key& key, SDL_Surface* composed, Color tint)
{
    // Takes over `composed` and frees it on both paths. The tint goes in before the upload, since
    // the texture is never written again.
    applyTint(composed, tint);
    SdlPicture picture;
    picture.texture = texture(renderer_, composed->pixels, composed->w, composed->h, composed->pitch);
    if (!picture.texture) {
        Log::error(std::string("renderer: could not make a texture for a composed picture: ") + SDL_GetError());
        SDL_FreeSurface(composed);
        return {};
    }
    // Drawn at the size it was composed at, so no filtering is needed.
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeNearest);
    picture.opaque = allOpaque(composed);
    SDL_SetTextureBlendMode(picture.texture, picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(composed);
    pictures_[key] = {picture, frame_};
    return picture;
}

template <class Draw>
SdlPicture SdlPictureCache::compose(const Key& key, const Sprite& sprite, int width, int height, Color tint, Draw draw)
{
    if (SdlPicture found = find(key); found.texture)
        return found;
    SDL_Surface* source = borrow(sprite);
    SDL_Surface* composed = source ? blank(width, height) : nullptr;
    if (!composed) {
        // Reached with a null source as well, which SDL_FreeSurface ignores.
        SDL_FreeSurface(source);
        return {};
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    draw(source, composed);
    SDL_FreeSurface(source);
    // The source surface only borrows these pixels, so it is freed before they are released.
    sprite.pixels.release();
    return keep(key, composed, tint);
}

SdlPicture SdlPictureCache::sliced(const Sprite& sprite, const std::array<int, 4>& xs, const std::array<int, 4>& ys,
                                   Color tint)
{
    // The first edges are always 0 and are left out. Edges count from the picture's own corner, so
    // moving a picture does not make a new one.
    Key key{sprite.id, {xs[1], xs[2], xs[3], ys[1], ys[2], ys[3], packed(tint)}};
    const std::array<int, 4> sx{0, sprite.border, sprite.width - sprite.border, sprite.width};
    const std::array<int, 4> sy{0, sprite.border, sprite.height - sprite.border, sprite.height};
    return compose(key, sprite, xs[3], ys[3], tint, [&](SDL_Surface* source, SDL_Surface* composed) {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                place(source, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]}, composed,
                      {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]});
    });
}

SdlPicture SdlPictureCache::scaled(const Sprite& sprite, int width, int height, Color tint)
{
    // A negative third number keeps these apart from the sliced pictures.
    Key key{sprite.id, {width, height, -1, 0, 0, 0, packed(tint)}};
    return compose(key, sprite, width, height, tint, [&](SDL_Surface* source, SDL_Surface* composed) {
        place(source, {0, 0, sprite.width, sprite.height}, composed, {0, 0, width, height});
    });
}

SdlPicture SdlPictureCache::tiled(const Sprite& sprite, int width, int height, float tileWidth, float tileHeight,
                                  Color tint)
{
    // Tile sizes are keyed in steps of 1/1024 pixel, so 10.5 becomes 10752. The -2 stands where
    // the other two kinds hold zero or more, which keeps tiled pictures apart from them.
    Key key{sprite.id,
            {width, height, static_cast<int>(std::lround(tileWidth * 1024.0f)),
             static_cast<int>(std::lround(tileHeight * 1024.0f)), -2, 0, packed(tint)}};
    const SDL_Rect whole{0, 0, sprite.width, sprite.height};
    return compose(key, sprite, width, height, tint, [&](SDL_Surface* source, SDL_Surface* composed) {
        for (int row = 0; static_cast<float>(row) * tileHeight < static_cast<float>(height); ++row) {
            for (int col = 0; static_cast<float>(col) * tileWidth < static_cast<float>(width); ++col) {
                // Whole-pixel edges, as the renderer snaps each tile it draws.
                int left = static_cast<int>(std::lround(static_cast<float>(col) * tileWidth));
                int top = static_cast<int>(std::lround(static_cast<float>(row) * tileHeight));
                // Computed exactly as the next tile's left edge, so tiles meet: a width of 10.5
                // gives edges 0, 11, 21 and 32. The last tile may reach past the picture, where
                // place() cuts it.
                int right = static_cast<int>(std::lround(static_cast<float>(col + 1) * tileWidth));
                int bottom = static_cast<int>(std::lround(static_cast<float>(row + 1) * tileHeight));
                place(source, whole, composed, {left, top, right - left, bottom - top});
            }
        }
    });
}

void SdlPictureCache::endFrame()
{
    ++frame_;
    std::erase_if(pictures_, [this](auto& item) {
        // A picture last used in frame 10 is still kept when the counter reaches 130 and goes when
        // it reaches 131.
        if (frame_ - item.second.lastUsed <= KEEP_FRAMES)
            return false;
        SDL_DestroyTexture(item.second.picture.texture);
        return true;
    });
}
