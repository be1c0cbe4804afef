#pragma once
// Paints the game's application icon at any size: a dough bun riding the factory belt, with a gold coin.
#include "engine/Sprite.h"

class AppIconPainter {
public:
    // A square icon of `size` pixels, every shape laid out in fractions of the size so each size is sharp.
    static SpritePtr paint(int size);
};
