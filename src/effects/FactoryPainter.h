#pragma once
// Paints the supply factories: a round badge per material and a 256 × 160 picture of each table group's factory.
#include "engine/Sprite.h"

#include <string>
#include <string_view>

class FactoryPainter {
public:
    // Supply material number − 1: the material on a badge in its colour.
    static SpritePtr roundIcon(int index, std::string name);
    // Table group number − 1: windmill, rice mill, barley barn, corn silo, starch works.
    static SpritePtr thumbnail(int index, std::string name);

    static std::string_view keyword(int index);
};
