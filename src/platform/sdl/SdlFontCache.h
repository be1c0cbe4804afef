#pragma once
// Opens the Korean font once per weight, keeps it for the renderer's lifetime and sets it to each pixel
// size asked for: every size open at once cost 175 KB a face.
#include <SDL_ttf.h>

#include <array>
#include <string>

class SdlFontCache {
public:
    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // False when SDL_ttf or the font is missing; text then draws nothing (logged once). The files
    // are looked up at the first call, so a renderer made early does not wait on fontconfig.
    bool available();
    // The font at `pixelSize` (clamped to a sane range), at that size until the next call for the same
    // weight; null when unavailable.
    TTF_Font* font(int pixelSize, bool bold);
    // Closes both faces.
    void clear();

private:
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };

    TTF_Font* open(int pixelSize, bool bold);

    bool ready_ = false;
    bool located_ = false;
    std::string regularPath_;
    std::string boldPath_;
    // Regular, then bold.
    std::array<Face, 2> faces_;
    bool failureLogged_ = false;
};
