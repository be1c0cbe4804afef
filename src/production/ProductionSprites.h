#pragma once
// The production line's pictures from the sprite store, by 1-based number, and a safe way to show them.
#include "engine/Sprite.h"

#include <cstdint>

class Image;

class ProductionSprites {
public:
    static SpritePtr saleProduct(int32_t tableIndex);
    static SpritePtr supplyItem(int32_t groupIndex);
    static SpritePtr recycleItem(int32_t kind);
    static SpritePtr factoryThumbNail(int32_t groupIndex);
    // Shows `sprite` on `image`; a missing picture leaves the scene's placeholder as it is.
    static void show(Image* image, const SpritePtr& sprite);
};
