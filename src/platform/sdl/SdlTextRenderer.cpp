/*
 * Turns styled text into cached textures in two stages: layout measures and wraps the runs, then
 * rendering paints the lines onto a surface and uploads it. Measuring stores a block with its size
 * alone; a later request for the drawable block finds that entry and adds the texture. The line
 * layout itself is not stored, so that request lays the text out again from the same key. Both
 * stages take their fonts from the same function, which keeps drawn positions in step with
 * measured widths.
 */
#include "platform/sdl/SdlTextRenderer.h"

#include "engine/Log.h"
#include "engine/RichText.h"
#include "platform/sdl/SdlPictureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool isLeft(TextAlign align)
{
    return align == TextAlign::TopLeft || align == TextAlign::Left || align == TextAlign::BottomLeft;
}
bool isRight(TextAlign align)
{
    return align == TextAlign::TopRight || align == TextAlign::Right || align == TextAlign::BottomRight;
}

// A best-fit text was sized to its box by the widget and keeps to its own line breaks.
TextKey keyFor(const TextStyle& style, float wrapWidth, float scale)
{
    // With the width zeroed, a best-fit text shares one cache entry whatever width the caller
    // passes.
    return {style, style.bestFit ? 0.0f : wrapWidth, scale};
}

}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, std::size_t capacity) : renderer_(renderer), cache_(capacity)
{
}

void SdlTextRenderer::clear()
{
    cache_.clear();
    fonts_.clear();
}

Vec2 SdlTextRenderer::measure(const TextStyle& style, float wrapWidth, float scale)
{
    TextBlock& found = lookUp(keyFor(style, wrapWidth, scale));
    return {static_cast<float>(found.width), static_cast<float>(found.height)};
}

const TextBlock* SdlTextRenderer::block(const TextStyle& style, float wrapWidth, float scale)
{
    TextKey key = keyFor(style, wrapWidth, scale);
    TextBlock* found = cache_.find(key);
    // A block with a size but no texture was only measured so far, or failed to render, and goes
    // on to be rendered. A zero width or height is a final answer: nothing to draw.
    if (found && (found->texture || found->width <= 0 || found->height <= 0))
        return found->texture ? found : nullptr;
    Layout layout = layOut(key);
    if (!found)
        found = &cache_.insert(key, {layout.width, layout.height, nullptr});
    if (layout.width > 0 && layout.height > 0)
        found->texture = render(key, layout);
    return found->texture ? found : nullptr;
}

TextBlock& SdlTextRenderer::lookUp(const TextKey& key)
{
    if (TextBlock* cached = cache_.find(key))
        return *cached;
    Layout layout = layOut(key);
    return cache_.insert(key, {layout.width, layout.height, nullptr});
}

SdlTextRenderer::Layout SdlTextRenderer::layOut(const TextKey& key)
{
    Layout layout;
    // Without fonts the block becomes 0 by 0 and is cached like that, so it counts as nothing to
    // draw while the entry lasts.
    if (!fonts_.available())
        return layout;
    const TextStyle& style = key.style;
    auto rich = RichText::parse(style.text, {style.color, style.fontSize, style.bold}, style.richText);
    TextWrapper wrapper([&](std::string_view text, const RichRun& run) { return textWidth(text, run, key.scale); });
    // The measuring callback answers in pixels, so the limit must be in pixels too: 200 units at
    // scale 1.5 wrap at 300. A width of 0 stays 0 and keeps lines whole.
    auto wrapped = wrapper.wrap(rich, key.wrapWidth * key.scale);
    float maxWidth = 0.0f;
    for (auto& line : wrapped) {
        maxWidth = std::max(maxWidth, line.width);
        layout.lines.push_back(measureLine(std::move(line), style.lineSpacing, key.scale));
    }
    // The last line adds its own height instead of its advance, so no spacing trails the block.
    // Three lines of height 20 and advance 24 make 24 + 24 + 20 = 68 pixels.
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        layout.height += i + 1 < layout.lines.size() ? layout.lines[i].advance : layout.lines[i].height;
    layout.width = static_cast<int>(std::ceil(maxWidth));
    return layout;
}

// Takes the largest ascent and the largest descent separately, so runs of different sizes fit on
// one baseline. Ascents 18 and 30 with descents 8 and 5 give a height of 38, more than either font
// needs alone.
SdlTextRenderer::LaidLine SdlTextRenderer::measureLine(WrappedLine line, float lineSpacing, float scale)
{
    LaidLine laid;
    int descent = 0;
    int skip = 0;
    for (const auto& piece : line.pieces) {
        TTF_Font* font = fontFor(piece.run, scale);
        if (!font)
            continue;
        laid.ascent = std::max(laid.ascent, TTF_FontAscent(font));
        // SDL_ttf gives the descent as a negative distance below the baseline, hence the sign
        // change.
        descent = std::max(descent, -TTF_FontDescent(font));
        skip = std::max(skip, TTF_FontLineSkip(font));
    }
    laid.height = laid.ascent + descent;
    laid.advance = static_cast<int>(std::lround(static_cast<float>(skip) * lineSpacing));
    laid.line = std::move(line);
    return laid;
}

TTF_Font* SdlTextRenderer::fontFor(const RichRun& run, float scale)
{
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(run.size) * scale));
    // A small size at a small scale can round to 0, so at least one pixel is requested.
    return fonts_.font(std::max(1, pixelSize), run.bold);
}

float SdlTextRenderer::textWidth(std::string_view text, const RichRun& run, float scale)
{
    TTF_Font* font = fontFor(run, scale);
    if (!font || text.empty())
        return 0.0f;
    int width = 0;
    int height = 0;
    // A string_view need not end in a null character, which the C function relies on, so the text
    // is copied first.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0)
        return 0.0f;
    return static_cast<float>(width);
}

SDL_Texture* SdlTextRenderer::render(const TextKey& key, const Layout& layout)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Texture* texture = nullptr;
    if (surface) {
        SDL_FillRect(surface.get(), nullptr, 0);
        int top = 0;
        for (const auto& line : layout.lines) {
            drawLine(surface.get(), line, top, key.style.align, layout.width, key.scale);
            top += line.advance;
        }
        texture = SdlPictureCache::texture(renderer_, surface->pixels, surface->w, surface->h, surface->pitch);
    }
    if (!texture) {
        // A block that failed keeps no texture and is tried again on each request; the flag stops
        // that from filling the log.
        if (!renderFailureLogged_)
            Log::error(std::string("text: could not make a texture for a text block: ") + SDL_GetError());
        renderFailureLogged_ = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++texturesRendered_;
    return texture;
}

void SdlTextRenderer::drawLine(SDL_Surface* target, const LaidLine& line, int top, TextAlign align, int blockWidth,
                               float scale)
{
    // Lines are aligned within the block's own width, not the wrap width. A 120-pixel line in a
    // 200-pixel block starts at 0, 40 or 80 for left, centre or right.
    float x = 0.0f;
    if (isRight(align))
        x = static_cast<float>(blockWidth) - line.line.width;
    else if (!isLeft(align))
        x = (static_cast<float>(blockWidth) - line.line.width) * 0.5f;
    int baseline = top + line.ascent;
    for (const auto& piece : line.line.pieces) {
        TTF_Font* font = fontFor(piece.run, scale);
        if (font && !piece.run.text.empty()) {
            const Color& c = piece.run.color;
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, piece.run.text.c_str(), SDL_Color{c.r, c.g, c.b, c.a}));
            if (glyphs) {
                // Copied, not blended: blending onto the clear block would darken the glyphs' soft edges.
                SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
                // Lowers smaller fonts onto the shared baseline: with a line ascent of 30, a font
                // of ascent 18 starts 12 pixels below the line's top.
                SDL_Rect where{static_cast<int>(std::lround(x)), baseline - TTF_FontAscent(font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs.get(), nullptr, target, &where);
            }
        }
        // Moves on even when the piece could not be drawn, so later pieces keep their measured
        // places.
        x += piece.width;
    }
}
