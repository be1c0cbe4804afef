/*
 * Paints each picture on a fresh square canvas, with the body first and a white sparkle last near
 * the upper right corner, so the pictures match in size and layout. Coin and gem come from the
 * shared SpriteStyle shapes, while the skill point is built up here.
 */
#include "effects/CurrencyPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

namespace {

using P = BakeryPalette;
constexpr Color GEM_BLUE = Color::rgb(0x56B8F0);
// Half of SIZE; with the radius of 52 this leaves 12 pixels on each side for the outline.
constexpr Vec2 CENTRE{64, 64};
// Shown at 28 to 54 units, so the outline is thicker than on the larger icons and the inner detail bolder.
constexpr float RADIUS = 52.0f;

}

SpritePtr CurrencyPainter::gold(std::string name)
{
    Canvas c(SIZE, SIZE);
    SpriteStyle::coin(c, CENTRE, RADIUS);
    SpriteStyle::sparkle(c, {104, 22}, 10, P::WHITE);
    return c.toSprite(std::move(name));
}

SpritePtr CurrencyPainter::gem(std::string name)
{
    Canvas c(SIZE, SIZE);
    SpriteStyle::gem(c, {64, 60}, RADIUS, GEM_BLUE);
    SpriteStyle::sparkle(c, {106, 22}, 10, P::WHITE);
    return c.toSprite(std::move(name));
}

SpritePtr CurrencyPainter::skillPoint(std::string name)
{
    Canvas c(SIZE, SIZE);
    Shape disc = Shape::circle(CENTRE, RADIUS);
    SpriteStyle::body(c, disc, P::LAVENDER, 4.0f);
    c.fill(Shape::circle(CENTRE, RADIUS * 0.76f).ring(RADIUS * 0.08f), P::alpha(P::darker(P::LAVENDER, 0.4f), 0.8f));
    Shape star = Shape::star(CENTRE + Vec2{0, 2}, RADIUS * 0.5f, RADIUS * 0.22f, 5, -1.5707964f);
    // Shifted about 2 pixels right and 3.6 down, and painted before the cream star, so only a dark
    // sliver stays visible as its shadow.
    c.fill(star.moved({RADIUS * 0.04f, RADIUS * 0.07f}), P::darker(P::LAVENDER, 0.45f));
    SpriteStyle::body(c, star, P::CREAM, 0.0f);
    SpriteStyle::gloss(c, disc, CENTRE + Vec2{-RADIUS * 0.38f, -RADIUS * 0.45f}, {RADIUS * 0.32f, RADIUS * 0.18f},
                       0.6f);
    SpriteStyle::sparkle(c, {104, 22}, 10, P::WHITE);
    return c.toSprite(std::move(name));
}

SpritePtr CurrencyPainter::money(int index, std::string name)
{
    // An index other than 0, even a negative one, gives gold.
    return index == 0 ? gem(std::move(name)) : gold(std::move(name));
}
