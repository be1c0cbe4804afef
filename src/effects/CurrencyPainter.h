#pragma once
// Paints the one set of currency pictures every price, reward and counter shows: gold coin, gem, skill point.
#include "engine/Sprite.h"

#include <string>

class CurrencyPainter {
public:
    // Every currency picture is this square, so they line up wherever they stand side by side.
    static constexpr int SIZE = 128;

    // A gold coin with a rim and an embossed star.
    static SpritePtr gold(std::string name);
    // A cut sky-blue gem with a twinkle.
    static SpritePtr gem(std::string name);
    // A lavender medal with a raised cream star and a ribbon notch: the coin's shape, told apart by colour.
    static SpritePtr skillPoint(std::string name);
    // The money list's entries: 0 gem, 1 gold.
    static SpritePtr money(int index, std::string name);
};
