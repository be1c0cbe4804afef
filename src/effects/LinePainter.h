#pragma once
// Paints the production line: bakers, conveyor belts and cells, crates, the receiver counter and hatch, boxes and bubbles.
#include "engine/Color.h"
#include "engine/Sprite.h"

#include <string>

class LinePainter {
public:
    // 128 × 128 cute baker seen from the front; `role` tints the shirt and the hat band.
    static SpritePtr worker(Color role, std::string name);
    // 96 × 128 belt piece that tiles vertically; `rail` colours its side rails.
    static SpritePtr conveyorBelt(Color rail, std::string name);
    // 96 × 96 tray riding on the sale belt.
    static SpritePtr conveyorCell(std::string name);
    // 96 × 96 wooden supply crate.
    static SpritePtr supplyCrate(std::string name);
    // 256 × 160 shop counter with an awning, where sold dough is paid for.
    static SpritePtr receiver(std::string name);
    // 112 × 180 sale hatch over the top of the sale belt: a wooden booth under a striped awning, a sign
    // plate for its label, an up arrow and the dark mouth the boxes ride into.
    static SpritePtr saleHatch(std::string name);
    // 96 × 96 ribboned pastry box flown to the counter.
    static SpritePtr saleBox(std::string name);
    // 128 × 128 round speech bubble with a tail at the bottom.
    static SpritePtr bubble(std::string name);
    // 64 × 64 small coin that floats up when gold is paid.
    static SpritePtr goldFloat(std::string name);
};
