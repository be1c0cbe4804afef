#pragma once
// How a shape is coloured: one colour, or a blend of two along a line or outward from a centre.
#include "engine/Color.h"
#include "engine/Vec2.h"

// A straight (not premultiplied) colour with channels from 0 to 1.
struct PaintColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

class Paint {
public:
    static Paint solid(Color color);
    // `from` at `start`, `to` at `end`, held beyond both.
    static Paint linear(Color from, Color to, Vec2 start, Vec2 end);
    // Top colour at row `top`, bottom colour at row `bottom`.
    static Paint vertical(Color topColor, Color bottomColor, float top, float bottom);
    static Paint radial(Color inner, Color outer, Vec2 centre, float radius);

    PaintColor at(Vec2 p) const;

private:
    enum class Kind { Solid, Linear, Radial };

    Kind kind_ = Kind::Solid;
    PaintColor from_;
    PaintColor to_;
    Vec2 start_;
    // Linear: the direction scaled so the projection of a point is 0 at start and 1 at end.
    Vec2 axis_;
    float radius_ = 1.0f;
};
