/*
 * Draws the interface's buttons, panels, bars and badges, each on a fresh canvas of fixed size. A
 * method lays filled shapes over one another from back to front, usually a shadow or outline
 * first, then the body, then shades and highlights clipped to it, and turns the canvas into a
 * sprite at the end. The order of the fills therefore matters: one moved earlier can vanish under
 * those that follow. Nothing is kept between calls.
 */
#include "effects/UiPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

namespace {

using P = BakeryPalette;

// A card with a darker lip under it, so it reads as raised.
void raisedCard(Canvas& c, Vec2 min, Vec2 max, float radius, Color face, float lip)
{
    // With `min` {3, 3}, `max` {93, 93} and `lip` 6 the card covers y 3 to 87 and the base 9 to
    // 93, which leaves a six-pixel strip of the base showing under the card.
    Shape card = Shape::box(min, max - Vec2{0.0f, lip}, radius);
    Shape base = Shape::box(min + Vec2{0.0f, lip}, max, radius);
    c.fill((card | base).grown(2.5f), P::outlineOf(face));
    c.fill(base, P::darker(face, 0.32f));
    SpriteStyle::patch(c, card, face);
}

}

SpritePtr UiPainter::settingSwitch(bool on, std::string name)
{
    Canvas c(128, 64);
    Color track = on ? P::MINT : P::mix(P::STEEL, P::CRUST, 0.25f);
    Shape groove = Shape::box({6, 9}, {122, 55}, 23);
    SpriteStyle::body(c, groove, track);
    // A shape minus its copy moved down leaves a band along its upper edge, here up to five pixels
    // deep, so the groove looks sunken. Moving the copy up instead shades the lower edge, as
    // button does.
    c.fillWithin(groove, groove - groove.moved({0, 5}), P::alpha(P::darker(track, 0.5f), 0.45f), 2.0f);
    if (on)
        c.fill(Shape::capsule({38, 24}, {38, 40}, 3.5f), P::alpha(P::WHITE, 0.9f));
    else
        c.fill(Shape::circle({90, 32}, 9).ring(5), P::alpha(P::WHITE, 0.85f));
    // The knob sits on the side away from the mark: x 94 with the bar at 38 when on, x 34 with the
    // ring at 90 when off.
    Vec2 knob{on ? 94.0f : 34.0f, 31.0f};
    c.fill(Shape::circle(knob + Vec2{0, 4}, 21), P::alpha(P::SHADOW, 0.8f), 3.0f);
    Shape knobShape = Shape::circle(knob, 20);
    SpriteStyle::body(c, knobShape, P::CREAM, 2.5f);
    SpriteStyle::gloss(c, knobShape, knob + Vec2{-6, -8}, {8, 5});
    return c.toSprite(std::move(name));
}

SpritePtr UiPainter::supplyRow(bool locked, std::string name)
{
    Canvas c(96, 96);
    Color face = locked ? P::mix(P::STEEL, P::DOUGH, 0.35f) : P::CREAM;
    raisedCard(c, {3, 3}, {93, 93}, 24, face, 6);
    Shape inner = Shape::box({12, 11}, {84, 78}, 16);
    c.fill(inner.ring(2.0f), P::alpha(locked ? P::darker(face, 0.3f) : P::CARAMEL, 0.35f));
    return c.toSprite(std::move(name), 32);
}

SpritePtr UiPainter::tableGauge(bool atMaximum, std::string name)
{
    Canvas c(96, 32);
    Shape bar = Shape::capsule({16, 16}, {80, 16}, 11);
    Color top = atMaximum ? P::BUTTER : P::HONEY;
    Color bottom = atMaximum ? P::HONEY : P::PUMPKIN;
    c.fill(bar.grown(2.5f), P::outlineOf(bottom));
    c.fill(bar, Paint::vertical(P::lighter(top, 0.2f), bottom, 5, 27));
    c.fillWithin(bar, Shape::capsule({14, 10}, {82, 10}, 3.5f), P::alpha(P::WHITE, 0.55f), 1.5f);
    if (atMaximum) {
        SpriteStyle::sparkle(c, {9, 15}, 6, P::WHITE);
        SpriteStyle::sparkle(c, {87, 18}, 5, P::WHITE);
    }
    return c.toSprite(std::move(name), 15);
}

SpritePtr UiPainter::button(Color base, std::string name)
{
    Canvas c(96, 96);
    // Face and lip are the same box eight pixels apart, so the lip shows as an eight-pixel strip
    // below; one outline is drawn round both together.
    Shape face = Shape::box({4, 4}, {92, 84}, 26);
    Shape lip = Shape::box({4, 12}, {92, 92}, 26);
    c.fill((face | lip).grown(3.0f), P::outlineOf(base));
    c.fill(lip, P::darker(base, 0.3f));
    c.fill(face, Paint::vertical(P::lighter(base, 0.3f), base, 4, 84));
    c.fillWithin(face, Shape::box({14, 9}, {82, 36}, 14), P::alpha(P::WHITE, 0.38f), 2.0f);
    c.fillWithin(face, face - face.moved({0, -4}), P::alpha(P::darker(base, 0.2f), 0.5f), 2.0f);
    return c.toSprite(std::move(name), 36);
}

SpritePtr UiPainter::popupPanel(std::string name)
{
    Canvas c(128, 128);
    Shape frame = Shape::box({4, 3}, {124, 119}, 36);
    // The shadow goes down first and reaches six pixels lower than the frame, to y 125, so it
    // shows mainly along the foot.
    c.fill(frame.moved({0, 6}), P::alpha(P::SHADOW, 0.9f), 3.0f);
    SpriteStyle::body(c, frame, P::CRUST, 3.0f);
    Shape inner = Shape::box({14, 13}, {114, 109}, 27);
    c.fill(inner.grown(1.5f), P::darker(P::CRUST, 0.35f));
    c.fill(inner, Paint::vertical(P::CREAM, P::lighter(P::DOUGH, 0.45f), 13, 109));
    c.fillWithin(inner, inner - inner.moved({0, 5}), P::alpha(P::CARAMEL, 0.35f), 2.0f);
    return c.toSprite(std::move(name), 48);
}

SpritePtr UiPainter::popupHeader(std::string name)
{
    Canvas c(128, 64);
    Shape ribbon = Shape::box({4, 6}, {124, 54}, 22);
    c.fill(ribbon.moved({0, 4}), P::alpha(P::SHADOW, 0.8f), 2.0f);
    SpriteStyle::body(c, ribbon, P::BERRY, 3.0f);
    c.fill(Shape::box({14, 12}, {114, 48}, 15).ring(2.0f), P::alpha(P::WHITE, 0.35f));
    return c.toSprite(std::move(name), 28);
}

SpritePtr UiPainter::timerBarBack(std::string name)
{
    Canvas c(96, 28);
    // timerBarFill uses the same canvas and end points with radius 9 instead of 11, so laid over
    // this one at the same size it leaves a two-pixel rim of groove. Change the two together.
    Shape groove = Shape::capsule({14, 14}, {82, 14}, 11);
    c.fill(groove.grown(2.0f), P::INK);
    c.fill(groove, Paint::vertical(P::darker(P::COCOA, 0.4f), P::COCOA, 3, 25));
    c.fillWithin(groove, groove - groove.moved({0, 3}), P::alpha(P::INK, 0.6f), 1.5f);
    return c.toSprite(std::move(name), 13);
}

SpritePtr UiPainter::timerBarFill(std::string name)
{
    Canvas c(96, 28);
    Shape bar = Shape::capsule({14, 14}, {82, 14}, 9);
    c.fill(bar, Paint::vertical(P::lighter(P::MINT, 0.35f), P::darker(P::MINT, 0.15f), 5, 23));
    c.fillWithin(bar, Shape::capsule({12, 9}, {84, 9}, 2.5f), P::alpha(P::WHITE, 0.6f), 1.5f);
    return c.toSprite(std::move(name), 13);
}

SpritePtr UiPainter::tab(bool open, std::string name)
{
    Canvas c(128, 128);
    // Rounded on top and square at the foot, like a folder's tab; the open one reaches the top of its box
    // while the others sit lower, so it stands out of the row.
    float top = open ? 3.0f : 17.0f;
    // The box runs on to y 180, so its lower corners, which start to curve at 150, fall below the
    // cut at 122 and the foot comes out square.
    Shape shape = Shape::box({5, top}, {123, 180}, 30) & Shape::box({0, 0}, {128, 122});
    Color face = open ? P::CREAM : P::mix(P::CRUST, P::CARAMEL, 0.3f);
    c.fill(shape.grown(2.5f), P::outlineOf(face));
    c.fill(shape, Paint::vertical(P::lighter(face, open ? 0.2f : 0.12f), P::darker(face, 0.08f), top, 122));
    if (open) {
        // The bands span the whole canvas and are clipped to the tab, so they follow its rounded
        // top. With `top` at 3 the coloured band ends at y 17 and the dark line fills 17 to 20.
        c.fillWithin(shape, Shape::box({0, 0}, {128, top + 14}), P::BERRY);
        c.fillWithin(shape, Shape::box({0, top + 14}, {128, top + 17}), P::darker(P::BERRY, 0.3f));
        c.fillWithin(shape, Shape::box({0, top + 3}, {128, top + 7}), P::alpha(P::WHITE, 0.35f), 1.5f);
    } else {
        // Sunken: a soft shade under the top edge instead of a highlight.
        c.fillWithin(shape, shape - shape.moved({0, 6}), P::alpha(P::darker(face, 0.45f), 0.55f), 3.0f);
        // The ring is made before the cut, so the line runs over the top and down the sides and
        // stops at y 116; cutting first would draw a line across the foot too.
        c.fill(Shape::box({16, top + 12}, {112, 140}, 20).ring(2.0f) & Shape::box({0, 0}, {128, 116}),
               P::alpha(P::lighter(face, 0.5f), 0.3f));
    }
    return c.toSprite(std::move(name), 40);
}

SpritePtr UiPainter::tabBar(std::string name)
{
    Canvas c(64, 64);
    c.fill(Shape::box({0, 0}, {64, 64}), Paint::vertical(P::darker(P::CRUST, 0.12f), P::darker(P::CRUST, 0.3f), 0, 64));
    for (float y : {24.0f, 44.0f})
        c.fill(Shape::box({0, y}, {64, y + 1.5f}), P::alpha(P::darker(P::CRUST, 0.45f), 0.35f));
    c.fill(Shape::box({0, 0}, {64, 5}), P::COCOA);
    c.fill(Shape::box({0, 5}, {64, 8}), P::alpha(P::lighter(P::CRUST, 0.4f), 0.7f));
    return c.toSprite(std::move(name), 12);
}

SpritePtr UiPainter::alert(std::string name)
{
    Canvas c(64, 64);
    Shape badge = Shape::circle({32, 32}, 26);
    SpriteStyle::body(c, badge, P::BERRY, 3.0f);
    c.fill(Shape::capsule({32, 17}, {32, 35}, 5.0f), P::WHITE);
    c.fill(Shape::circle({32, 46}, 5.5f), P::WHITE);
    return c.toSprite(std::move(name));
}

SpritePtr UiPainter::lock(std::string name)
{
    Canvas c(96, 96);
    // The ring's band is centred 19 pixels from x 48, which is where the legs stand, at 29 and 67,
    // and their radius of 4.5 matches its width of 9. The cut at 42 overlaps the legs, which start
    // at 40, so no gap opens.
    Shape arch = Shape::circle({48, 40}, 19).ring(9) & Shape::box({0, 0}, {96, 42});
    Shape shackle = arch | Shape::capsule({29, 40}, {29, 52}, 4.5f) | Shape::capsule({67, 40}, {67, 52}, 4.5f);
    SpriteStyle::body(c, shackle, P::STEEL, 2.5f);
    SpriteStyle::groundShadow(c, {48, 88}, 64);
    Shape body = Shape::box({18, 44}, {78, 86}, 11);
    // Drawn after the shackle so that it covers the legs' lower ends, which reach past y 56.
    SpriteStyle::body(c, body, P::HONEY, 3.0f);
    c.fill(Shape::circle({48, 60}, 6.5f) | Shape::polygon({{44, 62}, {52, 62}, {54, 76}, {42, 76}}), P::INK);
    return c.toSprite(std::move(name));
}

SpritePtr UiPainter::closeBadge(std::string name)
{
    Canvas c(64, 64);
    // alert draws the same badge, so a change of its size or colour has to be made in both to keep
    // them alike.
    Shape badge = Shape::circle({32, 32}, 26);
    SpriteStyle::body(c, badge, P::BERRY, 3.0f);
    Shape cross = Shape::capsule({22, 22}, {42, 42}, 4.5f) | Shape::capsule({42, 22}, {22, 42}, 4.5f);
    c.fill(cross, P::WHITE);
    return c.toSprite(std::move(name));
}
