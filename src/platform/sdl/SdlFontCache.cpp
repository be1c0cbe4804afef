/*
 * Starts SDL_ttf, looks up the font files on demand and keeps one open font for each weight. A
 * request in font() first passes available(), which runs the file search, then takes the weight's
 * slot, opens the font if the slot is empty and resizes it if the size differs. Failures to open
 * or resize return null and share one flag, so only the first is logged.
 */
#include "platform/sdl/SdlFontCache.h"

#include "engine/Log.h"
#include "platform/sdl/FontLocator.h"

#include <algorithm>

namespace {
constexpr int MIN_PIXEL_SIZE = 1;
constexpr int MAX_PIXEL_SIZE = 512;
}

SdlFontCache::SdlFontCache()
{
    if (TTF_Init() != 0) {
        Log::error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

bool SdlFontCache::available()
{
    if (ready_ && !located_) {
        // Set before the search, so a search that finds nothing is not repeated at every later
        // call.
        located_ = true;
        regularPath_ = FontLocator::find(false);
        boldPath_ = FontLocator::find(true);
        if (regularPath_.empty())
            Log::error("text: no Korean font found (install fonts-nanum); texts will not be drawn");
    }
    return ready_ && !regularPath_.empty();
}

SdlFontCache::~SdlFontCache()
{
    // The fonts are closed while SDL_ttf is still running, so this comes before TTF_Quit.
    clear();
    if (ready_)
        TTF_Quit();
}

void SdlFontCache::clear()
{
    for (Face& face : faces_) {
        if (face.font)
            TTF_CloseFont(face.font);
        face = {};
    }
}

TTF_Font* SdlFontCache::font(int pixelSize, bool bold)
{
    if (!available())
        return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    Face& face = faces_[bold ? 1 : 0];
    if (!face.font) {
        // A failed open leaves the slot null, so the next request for this weight tries again.
        face.font = open(pixelSize, bold);
        face.pixelSize = pixelSize;
        return face.font;
    }
    // A new size drops the face's rendered glyphs: it is set only when it changes.
    if (face.pixelSize != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            if (!failureLogged_)
                Log::error("text: could not size the font to " + std::to_string(pixelSize) + ": " + TTF_GetError());
            failureLogged_ = true;
            return nullptr;
        }
        face.pixelSize = pixelSize;
    }
    return face.font;
}

TTF_Font* SdlFontCache::open(int pixelSize, bool bold)
{
    // Without a bold file the regular face is emboldened by SDL_ttf.
    bool synthetic = bold && boldPath_.empty();
    const std::string& path = bold && !synthetic ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!failureLogged_)
            Log::error("text: could not open " + path + ": " + TTF_GetError());
        failureLogged_ = true;
        return nullptr;
    }
    if (synthetic)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}
