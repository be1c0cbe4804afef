/*
 * Derives a consistent set of outline, gradient, shade and gloss values from one base colour and
 * the size of a shape, and hands them to the canvas. The larger motifs are layered from these
 * bodies and plain fills, so the order of the calls decides what covers what. Nothing is kept
 * between calls; the measures scale with the given size, some with a lower limit that keeps them
 * visible on small icons.
 */
#include "effects/SpriteStyle.h"

#include "effects/BakeryPalette.h"

#include <algorithm>
#include <iterator>

namespace {

// How deep the shade and highlight reach into a body, from its size.
float shadeDepth(const Shape& shape)
{
    // Takes 14% of the shorter side: a 60 by 100 body gets 8.4. The limits keep an 8 pixel part at
    // 1.5 instead of 1.12, and a 150 pixel one at 14 instead of 21.
    ShapeBounds b = shape.bounds();
    float smaller = std::min(b.max.x - b.min.x, b.max.y - b.min.y);
    return std::clamp(smaller * 0.14f, 1.5f, 14.0f);
}

BodyLook lookOf(const Shape& shape, Color base, float outline)
{
    using P = BakeryPalette;
    ShapeBounds b = shape.bounds();
    float k = shadeDepth(shape);
    BodyLook look;
    look.outline = P::outlineOf(base);
    look.outlineWidth = outline;
    // The gradient spans the shape's own bounds, so a small part runs through the same full range
    // of tones as a large one.
    look.fill = Paint::vertical(P::lighter(base, 0.28f), P::darker(base, 0.06f), b.min.y, b.max.y);
    look.shade = P::alpha(P::darker(base, 0.38f), 0.6f);
    // Shade and gloss are offset in opposite directions. A depth of 10 gives (-3.5, -10) here and
    // (4.5, 8) for the gloss.
    look.shadeOffset = {-k * 0.35f, -k};
    look.gloss = P::alpha(P::WHITE, 0.5f);
    look.glossOffset = {k * 0.45f, k * 0.8f};
    look.glossInset = k * 0.3f;
    return look;
}

}

void SpriteStyle::body(Canvas& canvas, const Shape& shape, Color base, float outline)
{
    // A negative outline width counts as none.
    canvas.body(shape, lookOf(shape, base, std::max(outline, 0.0f)));
}

void SpriteStyle::patch(Canvas& canvas, const Shape& shape, Color base)
{
    canvas.body(shape, lookOf(shape, base, 0.0f));
}

void SpriteStyle::groundShadow(Canvas& canvas, Vec2 centre, float width)
{
    // Radii are half the width and 12% of it: a width of 72 gives an oval 72 wide and about 17
    // high.
    canvas.fill(Shape::ellipse(centre, {width * 0.5f, width * 0.12f}), BakeryPalette::SHADOW, 4.0f);
}

void SpriteStyle::sparkle(Canvas& canvas, Vec2 centre, float radius, Color color)
{
    canvas.fill(Shape::star(centre, radius, radius * 0.28f, 4), color);
}

void SpriteStyle::gloss(Canvas& canvas, const Shape& clip, Vec2 centre, Vec2 radii, float strength)
{
    canvas.fillWithin(clip, Shape::ellipse(centre, radii), BakeryPalette::alpha(BakeryPalette::WHITE, strength), 2.0f);
}

void SpriteStyle::coin(Canvas& canvas, Vec2 centre, float radius)
{
    using P = BakeryPalette;
    Shape disc = Shape::circle(centre, radius);
    // The rim line is 8% of the radius, but below a radius of 18.75 it stays at 1.5.
    body(canvas, disc, P::HONEY, std::max(1.5f, radius * 0.08f));
    canvas.fill(Shape::circle(centre, radius * 0.74f).ring(radius * 0.09f), P::alpha(P::darker(P::HONEY, 0.35f), 0.8f));
    Shape star = Shape::star(centre, radius * 0.45f, radius * 0.2f, 5);
    // The dark star goes first, shifted slightly right and down, so its edge shows from under the
    // light one and makes it look raised.
    canvas.fill(star.moved({radius * 0.04f, radius * 0.06f}), P::darker(P::HONEY, 0.3f));
    canvas.fill(star, P::lighter(P::BUTTER, 0.35f));
    gloss(canvas, disc, centre + Vec2{-radius * 0.38f, -radius * 0.45f}, {radius * 0.32f, radius * 0.18f}, 0.6f);
}

void SpriteStyle::gem(Canvas& canvas, Vec2 centre, float radius, Color base)
{
    using P = BakeryPalette;
    float r = radius;
    Vec2 c = centre;
    // Five corners, widest at 0.12 r above the centre. The facets below reuse these corners and
    // the two inner points at 0.2 r, so they meet without gaps; move a corner in all of them
    // together.
    Shape outline = Shape::polygon({c + Vec2{-r * 0.55f, -r * 0.62f}, c + Vec2{r * 0.55f, -r * 0.62f},
                                    c + Vec2{r, -r * 0.12f}, c + Vec2{0.0f, r * 0.9f}, c + Vec2{-r, -r * 0.12f}});
    // A larger copy underneath leaves a dark border around the gem.
    canvas.fill(outline.grown(std::max(1.5f, r * 0.07f)), P::outlineOf(base));
    canvas.fill(outline, base);
    // Crown facets on top, light on the left, and the long pavilion facets below.
    canvas.fill(
        Shape::polygon({c + Vec2{-r * 0.55f, -r * 0.62f}, c + Vec2{-r * 0.2f, -r * 0.12f}, c + Vec2{-r, -r * 0.12f}}),
        P::lighter(base, 0.45f));
    canvas.fill(Shape::polygon({c + Vec2{-r * 0.55f, -r * 0.62f}, c + Vec2{r * 0.55f, -r * 0.62f},
                                c + Vec2{r * 0.2f, -r * 0.12f}, c + Vec2{-r * 0.2f, -r * 0.12f}}),
                P::lighter(base, 0.6f));
    canvas.fill(
        Shape::polygon({c + Vec2{r * 0.55f, -r * 0.62f}, c + Vec2{r, -r * 0.12f}, c + Vec2{r * 0.2f, -r * 0.12f}}),
        P::lighter(base, 0.2f));
    canvas.fill(
        Shape::polygon({c + Vec2{-r * 0.2f, -r * 0.12f}, c + Vec2{r * 0.2f, -r * 0.12f}, c + Vec2{0.0f, r * 0.9f}}),
        P::lighter(base, 0.15f));
    canvas.fill(Shape::polygon({c + Vec2{r * 0.2f, -r * 0.12f}, c + Vec2{r, -r * 0.12f}, c + Vec2{0.0f, r * 0.9f}}),
                P::darker(base, 0.25f));
    sparkle(canvas, c + Vec2{-r * 0.45f, -r * 0.35f}, r * 0.28f, P::WHITE);
}

void SpriteStyle::roundMark(Canvas& canvas, float size, int round)
{
    using P = BakeryPalette;
    static constexpr Color marks[] = {P::BERRY, P::BLUEBERRY, P::MINT, P::PLUM, P::PUMPKIN, P::SKY};
    // Rounds 1 to 6 take the colours in order and 7 starts again at the first. Zero or less also
    // gets the first.
    Color color = marks[static_cast<std::size_t>(std::max(round - 1, 0)) % std::size(marks)];
    Vec2 centre{size * 0.84f, size * 0.16f};
    body(canvas, Shape::circle(centre, size * 0.09f), color, 2.0f);
    // The star has 5, 6, 7, then 4 points, so round 7 shares the colour of round 1 but has 7
    // points instead of 5. The pair repeats after 12 rounds.
    canvas.fill(Shape::star(centre, size * 0.06f, size * 0.025f, 4 + round % 4), P::WHITE);
}
