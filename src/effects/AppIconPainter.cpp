/*
 * Paints a square icon back to front on one canvas: the tile, the belt, the bun, then a coin and a
 * sparkle. Later shapes cover earlier ones, so the order of calls in the paint method decides what
 * hides what. Positions are fractions of the side length, while outline widths have a floor in
 * pixels.
 */
#include "effects/AppIconPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

#include <algorithm>

namespace {

using P = BakeryPalette;

// The warm tile the icon stands on, lit from the top like the game's panels.
void tile(Canvas& c, float s)
{
    Shape square = Shape::box({s * 0.04f, s * 0.04f}, {s * 0.96f, s * 0.96f}, s * 0.2f);
    // A slightly larger cocoa shape goes down first; the tile painted over it leaves only a thin
    // rim showing.
    c.fill(square.grown(s * 0.012f), P::COCOA, std::max(1.0f, s * 0.006f));
    c.fill(square, Paint::vertical(P::lighter(P::HONEY, 0.55f), P::CARAMEL, s * 0.04f, s * 0.96f));
    SpriteStyle::gloss(c, square, {s * 0.34f, s * 0.16f}, {s * 0.3f, s * 0.08f}, 0.35f);
}

void belt(Canvas& c, float s, float outline)
{
    Shape band = Shape::box({s * 0.1f, s * 0.72f}, {s * 0.9f, s * 0.84f}, s * 0.06f);
    SpriteStyle::body(c, band, P::STEEL, outline);
    for (int k = 0; k < 5; ++k) {
        // Centres run 0.2, 0.35, 0.5, 0.65 and 0.8 of the width, symmetric within the band's 0.1
        // to 0.9.
        Vec2 at{s * (0.2f + 0.15f * static_cast<float>(k)), s * 0.78f};
        c.fill(Shape::circle(at, s * 0.032f), P::darker(P::STEEL, 0.35f));
        c.fill(Shape::circle(at, s * 0.012f), P::lighter(P::STEEL, 0.4f));
    }
}

void bun(Canvas& c, float s, float outline)
{
    SpriteStyle::groundShadow(c, {s * 0.5f, s * 0.73f}, s * 0.56f);
    Shape dough = Shape::ellipse({s * 0.48f, s * 0.53f}, {s * 0.3f, s * 0.21f});
    SpriteStyle::body(c, dough, P::DOUGH, outline);
    Color cut = P::darker(P::DOUGH, 0.22f);
    for (float x : {0.36f, 0.48f, 0.6f})
        c.fillWithin(dough, Shape::capsule({s * (x - 0.04f), s * 0.58f}, {s * (x + 0.04f), s * 0.44f}, s * 0.016f),
                     P::alpha(cut, 0.75f));
    for (Vec2 spot : {Vec2{0.3f, 0.5f}, Vec2{0.42f, 0.4f}, Vec2{0.56f, 0.62f}, Vec2{0.68f, 0.5f}})
        c.fillWithin(dough, Shape::circle(spot * s, s * 0.012f), P::alpha(P::WHITE, 0.85f));
}

}

SpritePtr AppIconPainter::paint(int size)
{
    Canvas canvas(size, size);
    const auto s = static_cast<float>(size);
    // The floor takes over below about 84 pixels: at 48, 0.018 of the size would be only 0.86
    // pixels.
    const float outline = std::max(1.5f, s * 0.018f);
    tile(canvas, s);
    belt(canvas, s, outline);
    bun(canvas, s, outline);
    SpriteStyle::coin(canvas, {s * 0.76f, s * 0.25f}, s * 0.13f);
    SpriteStyle::sparkle(canvas, {s * 0.56f, s * 0.18f}, s * 0.05f, P::WHITE);
    return canvas.toSprite("app_icon");
}
