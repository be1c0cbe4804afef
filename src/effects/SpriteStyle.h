#pragma once
// The house look every painted sprite shares: soft outlines, a rounded body shade, a highlight and a ground shadow.
#include "effects/Canvas.h"
#include "engine/Color.h"

class SpriteStyle {
public:
    // A body of colour `base`: dark soft outline, top-lit gradient, shade along the lower edge, gloss at the top left.
    static void body(Canvas& canvas, const Shape& shape, Color base, float outline = 3.0f);
    // The same without the outline, for parts lying on a body (labels, patches).
    static void patch(Canvas& canvas, const Shape& shape, Color base);
    // A soft oval shadow on the ground under an object standing at `centre` (its bottom middle).
    static void groundShadow(Canvas& canvas, Vec2 centre, float width);
    // A small four-pointed twinkle.
    static void sparkle(Canvas& canvas, Vec2 centre, float radius, Color color);
    // A gold coin with a rim and an embossed star, seen face on.
    static void coin(Canvas& canvas, Vec2 centre, float radius);
    // A cut gem of colour `base` with light and dark facets.
    static void gem(Canvas& canvas, Vec2 centre, float radius, Color base);
    // A small dot in the top right corner of a `size` icon, coloured by `round` (1, 2, ...), telling apart
    // entries that reuse a picture.
    static void roundMark(Canvas& canvas, float size, int round);
    // An oval gloss spot inside `clip`.
    static void gloss(Canvas& canvas, const Shape& clip, Vec2 centre, Vec2 radii, float strength = 0.55f);
};
