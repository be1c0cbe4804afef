/*
 * Turns a canvas point into a colour. The factories store the end colours and geometry, with
 * lengths floored so nothing divides by zero; at() reduces the point to one blend parameter, which
 * mix() clamps to 0..1. A solid paint ignores the point.
 */
#include "effects/Paint.h"

#include <algorithm>

namespace {

PaintColor toPaint(Color c)
{
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

PaintColor mix(const PaintColor& a, const PaintColor& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}

Paint Paint::solid(Color color)
{
    Paint p;
    p.from_ = toPaint(color);
    return p;
}

Paint Paint::linear(Color from, Color to, Vec2 start, Vec2 end)
{
    Paint p;
    p.kind_ = Kind::Linear;
    p.from_ = toPaint(from);
    p.to_ = toPaint(to);
    p.start_ = start;
    Vec2 d = end - start;
    float lengthSquared = std::max(d.x * d.x + d.y * d.y, 1e-6f);
    // Dividing by the squared length lets at() get the parameter from one dot product: from (0,
    // 10) to (0, 30) the axis is (0, 0.05), so a point at y 20 gives 10 * 0.05 = 0.5.
    p.axis_ = d * (1.0f / lengthSquared);
    return p;
}

Paint Paint::vertical(Color topColor, Color bottomColor, float top, float bottom)
{
    return linear(topColor, bottomColor, {0.0f, top}, {0.0f, bottom});
}

Paint Paint::radial(Color inner, Color outer, Vec2 centre, float radius)
{
    Paint p;
    p.kind_ = Kind::Radial;
    p.from_ = toPaint(inner);
    p.to_ = toPaint(outer);
    p.start_ = centre;
    // at() divides by the radius, so it must stay above zero.
    p.radius_ = std::max(radius, 1e-3f);
    return p;
}

PaintColor Paint::at(Vec2 p) const
{
    switch (kind_) {
    case Kind::Solid: return from_;
    case Kind::Linear: {
        Vec2 d = p - start_;
        return mix(from_, to_, d.x * axis_.x + d.y * axis_.y);
    }
    case Kind::Radial: return mix(from_, to_, (p - start_).length() / radius_);
    }
    return from_;
}
