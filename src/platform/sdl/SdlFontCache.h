#pragma once
// Opens the Korean font once per pixel size and weight, and keeps it for the renderer's lifetime.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

class SdlFontCache {
public:
    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // False when SDL_ttf or the font is missing; text then draws nothing (logged once). The files
    // are looked up at the first call, so a renderer made early does not wait on fontconfig.
    bool available();
    // The font at `pixelSize` (clamped to a sane range); null when unavailable.
    TTF_Font* font(int pixelSize, bool bold);
    // Closes every open size; a resized window needs other sizes.
    void clear();

private:
    TTF_Font* open(int pixelSize, bool bold);

    bool ready_ = false;
    bool located_ = false;
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool failureLogged_ = false;
};
