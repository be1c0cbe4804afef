#pragma once
// Lays out rich text with SDL_ttf at the device's pixel size and keeps each block as a cached texture.
#include "engine/TextStyle.h"
#include "engine/Vec2.h"
#include "platform/sdl/SdlFontCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/TextWrapper.h"

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

class SdlTextRenderer {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 400;

    SdlTextRenderer(SDL_Renderer* renderer, std::size_t capacity = DEFAULT_CAPACITY);
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // Size in pixels of the text wrapped at `wrapWidth` layout units (0, or a best-fit style: no
    // wrapping), drawn at `scale` pixels per layout unit.
    Vec2 measure(const TextStyle& style, float wrapWidth, float scale);
    // The block with its texture, rendered only if it is not cached; null when there is nothing to draw.
    const TextBlock* block(const TextStyle& style, float wrapWidth, float scale);
    // Drops every cached block and font size (after the output's scale changed).
    void clear();

    // How many blocks were turned into textures so far.
    std::size_t texturesRendered() const { return texturesRendered_; }

private:
    struct LaidLine {
        WrappedLine line;
        int ascent = 0;
        int height = 0;
        int advance = 0;
    };
    struct Layout {
        std::vector<LaidLine> lines;
        int width = 0;
        int height = 0;
    };

    TextBlock& lookUp(const TextKey& key);
    Layout layOut(const TextKey& key);
    LaidLine measureLine(WrappedLine line, float lineSpacing, float scale);
    TTF_Font* fontFor(const RichRun& run, float scale);
    float textWidth(std::string_view text, const RichRun& run, float scale);
    SDL_Texture* render(const TextKey& key, const Layout& layout);
    void drawLine(SDL_Surface* target, const LaidLine& line, int top, TextAlign align, int blockWidth, float scale);

    SDL_Renderer* renderer_;
    SdlFontCache fonts_;
    SdlTextCache cache_;
    std::size_t texturesRendered_ = 0;
    bool renderFailureLogged_ = false;
};
