#include "platform/sdl/FontLocator.h"

#include <filesystem>

namespace {
// The page packs the fonts where Debian keeps them, so the same paths serve both builds.
constexpr const char* REGULAR = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr const char* BOLD = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
}

// The packed file system is in memory: there is nothing to look up ahead.
void FontLocator::prefetch() {}

std::string FontLocator::find(bool bold) { return lookUp(bold); }

std::string FontLocator::lookUp(bool bold)
{
    const char* file = bold ? BOLD : REGULAR;
    std::error_code error;
    return std::filesystem::exists(file, error) ? file : std::string{};
}
