#pragma once
// A picture painted by code: RGBA pixels, a name, and an optional nine-slice border.
#include "engine/SpritePixels.h"

#include <cstdint>
#include <memory>
#include <string>

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    // Row-major, top row first, bytes R, G, B, A.
    SpritePixels pixels;
    // Pixels kept unstretched at each edge when drawn larger (0: stretch the whole picture).
    int border = 0;
    // Unique per sprite so renderers can cache their textures.
    uint64_t id = nextId();

    static uint64_t nextId();
};

using SpritePtr = std::shared_ptr<const Sprite>;
