#pragma once
// An axis-aligned rectangle in layout units, given by its centre and full size.
#include "engine/Vec2.h"

#include <algorithm>

struct Rect {
    Vec2 center;
    Vec2 size;

    float left() const { return center.x - size.x * 0.5f; }
    float right() const { return center.x + size.x * 0.5f; }
    float bottom() const { return center.y - size.y * 0.5f; }
    float top() const { return center.y + size.y * 0.5f; }
    // A mirrored rectangle (negative size) covers the same ground as its unmirrored self.
    bool contains(Vec2 p) const
    {
        float halfWidth = std::fabs(size.x) * 0.5f;
        float halfHeight = std::fabs(size.y) * 0.5f;
        return std::fabs(p.x - center.x) <= halfWidth && std::fabs(p.y - center.y) <= halfHeight;
    }
    bool overlaps(const Rect& o) const
    {
        return left() < o.right() && o.left() < right() && bottom() < o.top() && o.bottom() < top();
    }
    static Rect fromEdges(float l, float b, float r, float t)
    {
        return {{(l + r) * 0.5f, (b + t) * 0.5f}, {std::max(0.0f, r - l), std::max(0.0f, t - b)}};
    }
    Rect intersect(const Rect& o) const
    {
        return fromEdges(std::max(left(), o.left()), std::max(bottom(), o.bottom()), std::min(right(), o.right()),
                         std::min(top(), o.top()));
    }
};
