/*
 * Implements the helpers shared by the SDL tests and hooks SDL's shutdown into the test run.
 * Picture turns a file into RGBA pixels once, on construction, and its probes and the tolerance
 * comparison then work on that memory, so the file may disappear afterwards.
 */
#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace sdltest {

namespace {
// Shuts SDL down once after every test so the leak checker sees a clean exit.
class SdlEnvironment : public ::testing::Environment {
public:
    void SetUp() override { useDummyDrivers(); }
    void TearDown() override { SDL_Quit(); }
};
// Registered during static initialisation, so no main() has to do it; GoogleTest takes ownership
// of the object.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);
}

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart, the counter several objects within one
    // process.
    path_ = std::filesystem::temp_directory_path() /
        ("df-sdl-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() { std::filesystem::remove_all(path_); }

Picture::Picture(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return;
    // RGBA32 means the byte order r, g, b, a on any machine, which at() relies on.
    surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
}

Color Picture::at(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width × 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

int Picture::countDiffering(int x0, int y0, int x1, int y1, Color background, int tolerance) const
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!near(at(x, y), background, tolerance))
                ++count;
    return count;
}

bool near(Color a, Color b, int tolerance)
{
    auto close = [tolerance](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}
