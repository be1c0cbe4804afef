/*
 * Composites anti-aliased shapes into a float buffer of premultiplied colour, which becomes
 * straight 8-bit colour only when read out through pixel and toSprite. The fill methods share one
 * private paint method that clips to the canvas and hands blocks of at most 8 by 8 pixels to
 * paintBlock; body works the same way through bodyBlock but lays several layers per pixel. Another
 * canvas comes in through stamp, which averages bilinear samples. Painting goes over what is
 * already there, so the order of calls matters.
 */
#include "effects/Canvas.h"

#include <algorithm>
#include <cmath>

// Sizes below 1 become 1, so the buffer is never empty, and it starts fully transparent. Members
// initialise in declaration order, so the width and height must stay declared before the pixels
// sized from them.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.0f)
{
}

void Canvas::fill(const Shape& shape, const Paint& paint, float softness)
{
    this->paint(shape, nullptr, paint, softness);
}

void Canvas::fillWithin(const Shape& clip, const Shape& shape, const Paint& paint, float softness)
{
    this->paint(shape, &clip, paint, softness);
}

// Paints nine copies: on a 64 pixel wide canvas, a part that sticks out to x = -3 reappears at x =
// 61. Only the shape moves; the paint is still evaluated at canvas coordinates, so a gradient does
// not travel with the copies.
void Canvas::fillTiled(const Shape& shape, const Paint& paint, float softness)
{
    float w = static_cast<float>(width_);
    float h = static_cast<float>(height_);
    for (float dy : {-h, 0.0f, h})
        for (float dx : {-w, 0.0f, w})
            this->paint(shape.moved({dx, dy}), nullptr, paint, softness);
}

void Canvas::paint(const Shape& shape, const Shape* clip, const Paint& paint, float softness)
{
    // Keeps the reciprocal taken in paintBlock finite when a caller passes 0.
    softness = std::max(softness, 0.5f);
    ShapeBounds b = shape.bounds();
    if (clip) {
        // Only the overlap of both bounds can receive colour. Bounds lying well apart give a
        // minimum above the maximum, and the block loops then do not run.
        ShapeBounds c = clip->bounds();
        b = {Vec2{std::max(b.min.x, c.min.x), std::max(b.min.y, c.min.y)},
             Vec2{std::min(b.max.x, c.max.x), std::min(b.max.y, c.max.y)}};
    }
    // The fade reaches half the softness beyond the edge, so this margin keeps it from being cut
    // off at the bounds.
    float margin = softness + 1.0f;
    int x0 = std::max(0, static_cast<int>(std::floor(b.min.x - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.min.y - margin)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(b.max.x + margin)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(b.max.y + margin)));
    for (int by = y0; by < y1; by += BLOCK)
        for (int bx = x0; bx < x1; bx += BLOCK)
            paintBlock(shape, clip, paint, softness, bx, by, std::min(bx + BLOCK, x1), std::min(by + BLOCK, y1));
}

void Canvas::paintBlock(const Shape& shape, const Shape* clip, const Paint& paint, float softness, int x0, int y0,
                        int x1, int y1)
{
    // Distances change by at most one pixel per pixel, so one look at the block's centre tells whether the
    // whole block is clear of the edge: fully outside (skip it) or fully inside (coverage 1, no more looks).
    // The reach is widened a little because the ellipse distance is an estimate.
    Vec2 centre{(static_cast<float>(x0) + static_cast<float>(x1)) * 0.5f,
                (static_cast<float>(y0) + static_cast<float>(y1)) * 0.5f};
    // For a full 8 by 8 block at softness 1 this is 1.3 * 5.66 + 2, about 9.4: a centre 10 pixels
    // outside skips the block, one 10 pixels inside gives full coverage throughout.
    float reach = 1.3f * 0.5f * std::hypot(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)) + softness + 1.0f;
    float centreDistance = shape.distance(centre);
    if (centreDistance > reach)
        return;
    bool shapeInside = centreDistance < -reach;
    bool clipInside = true;
    if (clip) {
        float clipDistance = clip->distance(centre);
        if (clipDistance > reach)
            return;
        clipInside = clipDistance < -reach;
    }
    float inverseSoftness = 1.0f / softness;
    for (int y = y0; y < y1; ++y) {
        float* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
        for (int x = x0; x < x1; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The edge itself gets 0.5. At softness 4, coverage is 1 from 2 pixels inside, 0.25 at
            // 1 pixel outside and 0 from 2 pixels outside.
            float coverage = shapeInside ? 1.0f : std::clamp(0.5f - shape.distance(p) * inverseSoftness, 0.0f, 1.0f);
            if (coverage <= 0.0f)
                continue;
            if (!clipInside) {
                // The clip's edge fades over one pixel whatever the softness, so a soft shade
                // still ends crisply at the body's outline.
                coverage *= std::clamp(0.5f - clip->distance(p), 0.0f, 1.0f);
                if (coverage <= 0.0f)
                    continue;
            }
            PaintColor c = paint.at(p);
            float alpha = c.a * coverage;
            float* px = row + static_cast<std::size_t>(x) * 4;
            float keep = 1.0f - alpha;
            // The paint's colour is straight, so it is multiplied by alpha here, while the stored
            // colour is already premultiplied and only scaled by what stays visible. White at
            // alpha 0.5 over opaque black gives 0.5 in each colour channel and alpha 1.
            px[0] = c.r * alpha + px[0] * keep;
            px[1] = c.g * alpha + px[1] * keep;
            px[2] = c.b * alpha + px[2] * keep;
            px[3] = alpha + px[3] * keep;
        }
    }
}

void Canvas::blend(float* px, const PaintColor& c, float coverage) const
{
    float alpha = c.a * coverage;
    float keep = 1.0f - alpha;
    px[0] = c.r * alpha + px[0] * keep;
    px[1] = c.g * alpha + px[1] * keep;
    px[2] = c.b * alpha + px[2] * keep;
    px[3] = alpha + px[3] * keep;
}

namespace {

// Alpha stays unmultiplied, because blend does that together with the coverage.
PaintColor toPaint(Color c)
{
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

float cover(float distance, float inverseSoftness) { return std::clamp(0.5f - distance * inverseSoftness, 0.0f, 1.0f); }

}

void Canvas::body(const Shape& shape, const BodyLook& look)
{
    ShapeBounds b = shape.bounds();
    float margin = look.outlineWidth + 2.0f;
    int x0 = std::max(0, static_cast<int>(std::floor(b.min.x - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.min.y - margin)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(b.max.x + margin)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(b.max.y + margin)));
    for (int by = y0; by < y1; by += BLOCK)
        for (int bx = x0; bx < x1; bx += BLOCK)
            bodyBlock(shape, look, bx, by, std::min(bx + BLOCK, x1), std::min(by + BLOCK, y1));
}

void Canvas::bodyBlock(const Shape& shape, const BodyLook& look, int x0, int y0, int x1, int y1)
{
    Vec2 centre{(static_cast<float>(x0) + static_cast<float>(x1)) * 0.5f,
                (static_cast<float>(y0) + static_cast<float>(y1)) * 0.5f};
    // Shade and gloss are both limited to the inside of the shape, so nothing lands beyond the
    // outline and their offsets need no part in this test. A block deep inside gets no shortcut,
    // since those layers still need distances at each pixel.
    float reach = 1.3f * 0.5f * std::sqrt(static_cast<float>((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0))) + 2.0f;
    if (shape.distance(centre) > reach + look.outlineWidth)
        return;
    const PaintColor outline = toPaint(look.outline);
    const PaintColor shade = toPaint(look.shade);
    const PaintColor gloss = toPaint(look.gloss);
    const float shadeInverse = 1.0f / std::max(look.shadeSoftness, 0.5f);
    const float glossInverse = 1.0f / std::max(look.glossSoftness, 0.5f);
    for (int y = y0; y < y1; ++y) {
        float* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
        for (int x = x0; x < x1; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = shape.distance(p);
            float* px = row + static_cast<std::size_t>(x) * 4;
            if (look.outlineWidth > 0.0f) {
                // Subtracting the width grows the shape: with width 3, half coverage lies 3 pixels
                // outside the edge. This covers the interior too, so a translucent fill lets the
                // outline colour show through. Where it is zero the fill would be as well, hence
                // the early continue.
                float ring = cover(d - look.outlineWidth, 1.0f);
                if (ring <= 0.0f)
                    continue;
                blend(px, outline, ring);
            }
            float inside = cover(d, 1.0f);
            if (inside <= 0.0f)
                continue;
            blend(px, look.fill.at(p), inside);
            // Measuring from the point minus the offset is the same as shifting the shape by the
            // offset. With an offset of (-2, -3) the shifted copy moves up and left, leaving a
            // shaded crescent at the lower right.
            float shaded = inside * (1.0f - cover(shape.distance(p - look.shadeOffset), shadeInverse));
            if (shaded > 0.0f)
                blend(px, shade, shaded);
            // Adding the inset shrinks the shape, so an inset of 3 keeps the gloss about 3 pixels
            // away from the edge.
            float glossy = cover(d + look.glossInset, 1.0f);
            if (glossy > 0.0f) {
                glossy *= 1.0f - cover(shape.distance(p - look.glossOffset), glossInverse);
                if (glossy > 0.0f)
                    blend(px, gloss, glossy);
            }
        }
    }
}

void Canvas::sample(const Canvas& source, float x, float y, float out[4])
{
    // Pixel centres sit at halves, so this shift makes 2.5 read pixel 2 alone, and 3.0 read pixels
    // 2 and 3 equally.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            int sx = x0 + dx;
            int sy = y0 + dy;
            // Neighbours outside the source add nothing and so count as transparent, which fades
            // the picture's border.
            if (sx < 0 || sy < 0 || sx >= source.width_ || sy >= source.height_)
                continue;
            float weight = (dx ? fx : 1.0f - fx) * (dy ? fy : 1.0f - fy);
            const float* px = source.pixels_.data() +
                (static_cast<std::size_t>(sy) * static_cast<std::size_t>(source.width_) +
                 static_cast<std::size_t>(sx)) *
                    4;
            for (int k = 0; k < 4; ++k)
                out[k] += px[k] * weight;
        }
}

void Canvas::stamp(const Canvas& source, Vec2 topLeft, float scale)
{
    if (scale <= 0.0f)
        return;
    int x0 = std::max(0, static_cast<int>(std::floor(topLeft.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(topLeft.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(topLeft.x + static_cast<float>(source.width_) * scale)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(topLeft.y + static_cast<float>(source.height_) * scale)));
    float inverse = 1.0f / scale;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Four samples a pixel keep a shrunken picture smooth.
            float sum[4] = {0, 0, 0, 0};
            // At scale 0.5 and a whole-number corner, the four samples hit the centres of a 2 by 2
            // group of source pixels, giving their exact average.
            for (float oy : {0.25f, 0.75f})
                for (float ox : {0.25f, 0.75f}) {
                    float value[4];
                    sample(source, (static_cast<float>(x) + ox - topLeft.x) * inverse,
                           (static_cast<float>(y) + oy - topLeft.y) * inverse, value);
                    for (int k = 0; k < 4; ++k)
                        sum[k] += value[k] * 0.25f;
                }
            float* px = pixels_.data() +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
            // The sum is already premultiplied, so it is added as it is, without another
            // multiplication by alpha.
            float keep = 1.0f - sum[3];
            for (int k = 0; k < 4; ++k)
                px[k] = sum[k] + px[k] * keep;
        }
}

Color Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    const float* px = pixels_.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    float a = px[3];
    // Guards the division below, which undoes the premultiplying: a stored red of 0.25 at alpha
    // 0.5 is a straight 0.5 and rounds to 128.
    if (a <= 0.0f)
        return {0, 0, 0, 0};
    return {byte(px[0] / a), byte(px[1] / a), byte(px[2] / a), byte(a)};
}

SpritePtr Canvas::toSprite(std::string name, int border) const
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width_;
    sprite->height = height_;
    sprite->border = border;
    // The buffer holds four floats per pixel, the same count as the channel values appended below.
    sprite->pixels.reserve(pixels_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Color c = pixel(x, y);
            sprite->pixels.append({c.r, c.g, c.b, c.a});
        }
    return sprite;
}
