#pragma once
// Paints the dough (product) icons: each dough its own shape and colour, from bread loaf to potato bread.
#include "effects/Canvas.h"

#include <string>
#include <string_view>

class DoughPainter {
public:
    static constexpr int SIZE = 128;

    // Dough number − 1, in the order of the shipped product table; later numbers reuse the pictures in turn,
    // marked with a coloured dot so no two look alike.
    static void draw(Canvas& canvas, int index);
    static SpritePtr icon(int index, std::string name);
    // A word the dough's title in the data holds, so the data and its picture can be checked to match.
    static std::string_view keyword(int index);
    static int designCount();
};
