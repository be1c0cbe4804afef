#pragma once
// A picture being painted: anti-aliased shapes composited over each other, then handed out as a sprite.
#include "effects/Paint.h"
#include "effects/Shape.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

// The layers of a shaded body, painted in one pass: outline, fill, a shade where the shape shifted by
// `shadeOffset` no longer covers, and a gloss where the shape shifted by `glossOffset` no longer covers
// (kept `glossInset` pixels inside the edge).
struct BodyLook {
    Color outline;
    float outlineWidth = 0.0f;
    Paint fill;
    Color shade;
    Vec2 shadeOffset;
    float shadeSoftness = 2.0f;
    Color gloss;
    Vec2 glossOffset;
    float glossInset = 0.0f;
    float glossSoftness = 1.5f;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Paints over what is there; `softness` is how many pixels the edge fades over (1 is a crisp edge).
    void fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    void fill(const Shape& shape, Color color, float softness = 1.0f) { fill(shape, Paint::solid(color), softness); }
    // Paints only where `clip` is too, as shading inside a body.
    void fillWithin(const Shape& clip, const Shape& shape, const Paint& paint, float softness = 1.0f);
    void fillWithin(const Shape& clip, const Shape& shape, Color color, float softness = 1.0f)
    {
        fillWithin(clip, shape, Paint::solid(color), softness);
    }
    // A shaded body in one pass; the same picture as painting its layers one after the other.
    void body(const Shape& shape, const BodyLook& look);
    // Paints the shape and its copies one canvas away on every side, so the picture tiles without seams.
    void fillTiled(const Shape& shape, const Paint& paint, float softness = 1.0f);
    void fillTiled(const Shape& shape, Color color, float softness = 1.0f)
    {
        fillTiled(shape, Paint::solid(color), softness);
    }

    // Paints a copy of `source`, scaled by `scale`, with its top left corner at `topLeft`.
    void stamp(const Canvas& source, Vec2 topLeft, float scale);

    Color pixel(int x, int y) const;
    SpritePtr toSprite(std::string name, int border = 0) const;

private:
    // Premultiplied colour of `source` at a point in its pixels, blended between the four nearest.
    static void sample(const Canvas& source, float x, float y, float out[4]);
    void paint(const Shape& shape, const Shape* clip, const Paint& paint, float softness);
    void paintBlock(const Shape& shape, const Shape* clip, const Paint& paint, float softness, int x0, int y0, int x1,
                    int y1);

    void bodyBlock(const Shape& shape, const BodyLook& look, int x0, int y0, int x1, int y1);
    void blend(float* px, const PaintColor& c, float coverage) const;

    static constexpr int BLOCK = 8;

    int width_;
    int height_;
    // Premultiplied RGBA, 0 to 1, row-major from the top.
    std::vector<float> pixels_;
};
