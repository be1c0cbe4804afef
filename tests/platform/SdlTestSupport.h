#pragma once
// Shared helpers of the SDL tests: dummy drivers, temporary files and reading pictures back.
#include "engine/Color.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const Color& c, std::ostream* out)
{
    *out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace sdltest {

// The dummy drivers need no display or sound card; ctest sets them too.
inline void useDummyDrivers()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A fresh directory under the system's temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A PNG read back into RGBA pixels.
class Picture {
public:
    explicit Picture(const std::string& path);
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Color at(int x, int y) const;
    // Pixels in [x0, x1) × [y0, y1) that differ from `background` by more than `tolerance` in a channel.
    int countDiffering(int x0, int y0, int x1, int y1, Color background, int tolerance = 40) const;

private:
    struct Deleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Deleter> surface_;
};

bool near(Color a, Color b, int tolerance = 8);

}
