#pragma once
// Finds the Korean font files on this system through fontconfig, with the Debian paths as fallback.
#include <string>

class FontLocator {
public:
    // Starts looking both files up on a worker thread (fontconfig reads its whole font cache, some
    // milliseconds), so the first text drawn finds them ready. Calling it again does nothing.
    static void prefetch();
    // Path of the regular or bold NanumGothic file; empty when no Korean font is found. Waits for
    // the lookup prefetch started, or looks up both files now.
    static std::string find(bool bold);

private:
    static std::string lookUp(bool bold);
};
