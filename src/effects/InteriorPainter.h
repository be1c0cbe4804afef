#pragma once
// Paints the interior: the four floor tiles (seamless 128 × 128 patterns) and the four work table styles.
#include "engine/Sprite.h"

#include <string>
#include <string_view>

class InteriorPainter {
public:
    // Floor tile number − 1: plain grey tiles, bakery checks, wooden boards, marble.
    static SpritePtr tile(int index, std::string name);
    // Table style number − 1, 256 × 104 seen from the front and above: worn workbench, solid wood, mint tiles, gold.
    static SpritePtr table(int index, std::string name);

    static std::string_view tileKeyword(int index);
    static std::string_view tableKeyword(int index);
};
