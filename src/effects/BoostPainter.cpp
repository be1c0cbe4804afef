/*
 * Each picture is painted on a fresh canvas, from the back layer to the front, and returned as a
 * named sprite.
 */
#include "effects/BoostPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

namespace {
using P = BakeryPalette;
constexpr int BADGE_SIZE = 88;
constexpr Vec2 CENTRE{44, 44};

Shape bolt()
{
    return Shape::polygon({{50, 14}, {26, 48}, {41, 48}, {35, 74}, {62, 37}, {47, 37}, {55, 14}});
}
}

SpritePtr BoostPainter::badge(std::string name)
{
    Canvas c(BADGE_SIZE, BADGE_SIZE);
    SpriteStyle::body(c, Shape::circle(CENTRE, 36), P::HONEY, 3.0f);
    // The same bolt grown by 3 pixels goes underneath, so a dark rim stays visible around the
    // white one.
    c.fill(bolt().grown(3.0f), P::outlineOf(P::PUMPKIN));
    c.fill(bolt(), P::WHITE);
    SpriteStyle::sparkle(c, {67, 22}, 6, P::WHITE);
    return c.toSprite(std::move(name));
}

SpritePtr BoostPainter::timerRing(std::string name)
{
    Canvas c(BADGE_SIZE, BADGE_SIZE);
    // Shares the badge's canvas size and centre, so the two pictures line up when laid over each
    // other.
    const Shape band = Shape::circle(CENTRE, 39).ring(9);
    c.fill(band.grown(1.5f), P::outlineOf(P::MINT));
    c.fill(band, P::MINT);
    return c.toSprite(std::move(name));
}

SpritePtr BoostPainter::videoMark(std::string name)
{
    Canvas c(48, 36);
    const Shape screen = Shape::box({3, 3}, {45, 33}, 7);
    c.fill(screen, P::outlineOf(P::MINT));
    // Shrinking the screen by 2.5 pixels leaves that much of the mint outline showing as a frame.
    c.fill(screen.grown(-2.5f), P::WHITE);
    c.fill(Shape::polygon({{19, 10}, {19, 26}, {32, 18}}), P::BERRY);
    return c.toSprite(std::move(name));
}
