#pragma once
// Paints the supply material icons: a sack of flour, a sack of rice, a corn cob, and the other raw materials.
#include "effects/Canvas.h"
#include "engine/Color.h"

#include <string>
#include <string_view>

class MaterialPainter {
public:
    static constexpr int SIZE = 128;

    // Material number − 1, in the order of the shipped supply table; later numbers reuse the pictures in turn,
    // marked with a coloured dot so no two look alike.
    static void draw(Canvas& canvas, int index);
    static SpritePtr icon(int index, std::string name);
    // The main colour of a material, for the factory that makes it.
    static Color colour(int index);
    // A word the material's title in the data holds, so the data and its picture can be checked to match.
    static std::string_view keyword(int index);
    static int designCount();
};
