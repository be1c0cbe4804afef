#pragma once
// The sprite store's picture of a 1-based material or dough number, for the conveyors and strips.
#include "engine/Sprite.h"

#include <cstdint>

class ConveyorIcons {
public:
    // Null, with a log line, when the store holds no picture for that number.
    static SpritePtr supplyItem(int32_t index);
    static SpritePtr saleProduct(int32_t index);
};
