#pragma once
// Writes an RGBA picture as PNG through libpng, tuned for speed: a screenshot is written while the player waits.
#include <SDL.h>

#include <string>

class PngWriter {
public:
    // Writes `surface` (any format; RGBA32 is written without a conversion) to `path`; on failure
    // returns false and sets `error`.
    static bool write(SDL_Surface* surface, const std::string& path, std::string& error);
};
