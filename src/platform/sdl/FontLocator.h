#pragma once
// Finds the Korean font files on this system through fontconfig, with the Debian paths as fallback.
#include <string>

class FontLocator {
public:
    // Path of the regular or bold NanumGothic file; empty when no Korean font is found.
    static std::string find(bool bold);
};
