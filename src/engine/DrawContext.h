#pragma once
// What a widget needs to draw itself: the clip of the masks above it and the inherited alpha.
#include "engine/Rect.h"

struct DrawContext {
    bool clipped = false;
    Rect clip;
    float alpha = 1.0f;
    // The draw scales above (press feedback): a point p is drawn at p * scale + offset.
    float scale = 1.0f;
    Vec2 offset;

    const Rect* clipRect() const { return clipped ? &clip : nullptr; }
    // Where a rectangle of the layout is drawn.
    Rect place(const Rect& rect) const { return {rect.center * scale + offset, rect.size * scale}; }
    // Everything below is drawn `factor` times as large about `pivot` (a point of the layout).
    void scaleAbout(Vec2 pivot, float factor)
    {
        offset += pivot * ((1.0f - factor) * scale);
        scale *= factor;
    }
};
