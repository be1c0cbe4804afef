/*
 * Paints the sprites of the production line, each method on its own canvas of fixed size that it
 * fills from back to front and turns into a sprite at the end. No state is kept between calls, so
 * the methods can be called in any order. Within a method the order matters: later parts hide the
 * ends of earlier ones, and a shape often serves again as the limit for the stripes and shading
 * laid on it. Coordinates are written for the canvas size, so changing a size means reworking the
 * numbers.
 */
#include "effects/LinePainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

namespace {

using P = BakeryPalette;
constexpr Color SKIN = Color::rgb(0xFCDDBE);

// Left and right copies of a part of a front-facing figure.
Shape mirrored(const Shape& left, float width, float leftX) { return left | left.moved({width - 2.0f * leftX, 0.0f}); }

// The features are placed relative to the given centre, so the face moves with the head. The
// glints keep the same offset on both sides, while eyes and cheeks are mirrored by side.
void face(Canvas& c, Vec2 centre)
{
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye = centre + Vec2{side * 10.0f, 3.0f};
        c.fill(Shape::ellipse(eye, {3.6f, 4.8f}), P::INK);
        c.fill(Shape::circle(eye + Vec2{1.0f, -1.8f}, 1.5f), P::WHITE);
        c.fill(Shape::ellipse(centre + Vec2{side * 17.0f, 11.0f}, {6.0f, 3.8f}), P::alpha(P::STRAWBERRY, 0.6f), 2.0f);
    }
    // Only the part of the ring below the box's upper edge survives, which turns a circle into a
    // smile. For a centre at row 54 the circle sits at row 62 and the box keeps row 63 and below.
    Shape smile = Shape::circle(centre + Vec2{0.0f, 8.0f}, 5.0f).ring(2.4f) &
        Shape::box(centre + Vec2{-8.0f, 9.0f}, centre + Vec2{8.0f, 16.0f});
    c.fill(smile, P::INK);
}

}

SpritePtr LinePainter::worker(Color role, std::string name)
{
    Canvas c(128, 128);
    SpriteStyle::groundShadow(c, {64, 121}, 76);
    // The second foot is the first one shifted by 128 - 2 × 53 = 22, from x 53 to 75. The last
    // argument therefore has to be the centre of the left part, or the pair ends up off the
    // middle.
    SpriteStyle::body(c, mirrored(Shape::ellipse({53, 117}, {9, 5}), 128, 53), P::COCOA, 2.0f);
    Shape arms = mirrored(Shape::capsule({39, 86}, {31, 101}, 7.5f), 128, 35);
    SpriteStyle::body(c, arms, role, 2.5f);
    SpriteStyle::body(c, mirrored(Shape::circle({30, 104}, 7.5f), 128, 30), SKIN, 2.0f);
    Shape torso = Shape::box({36, 74}, {92, 119}, 20);
    SpriteStyle::body(c, torso, role, 2.5f);
    Shape apron = Shape::box({50, 80}, {78, 100}, 6) | Shape::box({44, 94}, {84, 119}, 10);
    // A darker, slightly larger copy below the apron makes its edge. Both fills are limited to the
    // torso, so the apron cannot spill past the shirt's rounded corners.
    c.fillWithin(torso, apron.grown(1.5f), P::darker(role, 0.3f));
    c.fillWithin(torso, apron, Paint::vertical(P::WHITE, P::CREAM, 80, 119));
    c.fillWithin(torso, Shape::box({56, 103}, {72, 113}, 3).ring(1.8f), P::alpha(P::darker(role, 0.2f), 0.7f));

    SpriteStyle::body(c, mirrored(Shape::circle({38, 56}, 6.5f), 128, 38), SKIN, 2.0f);
    Shape head = Shape::circle({64, 54}, 27);
    SpriteStyle::body(c, head, SKIN, 2.5f);
    // The hair is limited to the head and reaches down to row 46. The hat band ends at row 42, so
    // a narrow fringe stays visible below it.
    c.fillWithin(head, Shape::ellipse({64, 34}, {30, 12}), P::CHOCOLATE);
    face(c, {64, 54});

    Shape hat = Shape::circle({47, 25}, 13) | Shape::circle({64, 17}, 16) | Shape::circle({81, 25}, 13) |
        Shape::box({43, 22}, {85, 39}, 6);
    SpriteStyle::body(c, hat, P::WHITE, 2.5f);
    Shape band = Shape::box({42, 32}, {86, 42}, 5);
    SpriteStyle::body(c, band, role, 2.0f);
    return c.toSprite(std::move(name));
}

// The piece repeats without a seam because slats and bolts both come every 32 rows and 4 × 32 is
// the canvas height of 128. A new spacing has to divide 128 as well.
SpritePtr LinePainter::conveyorBelt(Color rail, std::string name)
{
    Canvas c(96, 128);
    Color rubber = P::darker(P::COCOA, 0.35f);
    // The long boxes run from row -2 to 130, past both ends of the canvas, so no end edge shows
    // where two pieces meet.
    c.fill(Shape::box({10, -2}, {86, 130}), rubber);
    Color slat = P::mix(P::STEEL, P::COCOA, 0.45f);
    for (int k = 0; k < 4; ++k) {
        // The slats start at rows 4, 36, 68 and 100 and are 24 tall, leaving gaps of 8. The last
        // ends at row 124 and the next piece's first starts at 132, so the gap across the joint is
        // 8 too.
        float y = 4.0f + 32.0f * static_cast<float>(k);
        Shape piece = Shape::box({14, y}, {82, y + 24}, 5);
        c.fill(piece.grown(1.5f), P::alpha(P::INK, 0.8f));
        SpriteStyle::patch(c, piece, slat);
    }
    for (float left : {0.0f, 84.0f}) {
        Shape bar = Shape::box({left, -2}, {left + 12, 130});
        c.fill(bar, Paint::linear(P::lighter(rail, 0.35f), P::darker(rail, 0.3f), {left, 0}, {left + 12, 0}));
        for (int k = 0; k < 4; ++k) {
            Vec2 bolt{left + 6.0f, 16.0f + 32.0f * static_cast<float>(k)};
            c.fill(Shape::circle(bolt, 2.6f), P::darker(rail, 0.5f));
            c.fill(Shape::circle(bolt + Vec2{-0.7f, -0.7f}, 1.0f), P::alpha(P::WHITE, 0.7f));
        }
    }
    // These dark lines straddle the inner edges of the rails, at x 12 and 84, so they have to
    // follow the rails.
    c.fill(Shape::box({11, -2}, {13, 130}), P::alpha(P::INK, 0.7f));
    c.fill(Shape::box({83, -2}, {85, 130}), P::alpha(P::INK, 0.7f));
    return c.toSprite(std::move(name));
}

SpritePtr LinePainter::conveyorCell(std::string name)
{
    Canvas c(96, 96);
    SpriteStyle::groundShadow(c, {48, 84}, 84);
    Shape tray = Shape::box({6, 20}, {90, 82}, 18);
    SpriteStyle::body(c, tray, P::CRUST, 3.0f);
    Shape liner = Shape::box({17, 29}, {79, 71}, 11);
    c.fill(liner.grown(2.0f), P::darker(P::CRUST, 0.35f));
    c.fill(liner, P::CREAM);
    // The check pattern comes from two separate translucent passes. One stripe covers at 0.28, and
    // where two cross the cover is 1 - 0.72 × 0.72, about 0.48. Joining the stripes into one shape
    // would lose the darker squares.
    for (int k = 0; k < 7; ++k) {
        float x = 19.0f + 10.0f * static_cast<float>(k);
        c.fillWithin(liner, Shape::box({x, 20}, {x + 5, 80}), P::alpha(P::BERRY, 0.28f));
    }
    for (int k = 0; k < 5; ++k) {
        float y = 31.0f + 9.0f * static_cast<float>(k);
        c.fillWithin(liner, Shape::box({10, y}, {86, y + 4.5f}), P::alpha(P::BERRY, 0.28f));
    }
    // Taking away a copy moved 4 down leaves a strip along the upper edge, which reads as the
    // tray's rim casting a shadow inwards.
    c.fillWithin(liner, liner - liner.moved({0, 4}), P::alpha(P::INK, 0.25f), 2.0f);
    return c.toSprite(std::move(name));
}

SpritePtr LinePainter::supplyCrate(std::string name)
{
    Canvas c(96, 96);
    SpriteStyle::groundShadow(c, {48, 89}, 84);
    Shape crate = Shape::box({10, 18}, {86, 88}, 7);
    SpriteStyle::body(c, crate, P::CARAMEL, 3.0f);
    Shape inner = Shape::box({17, 25}, {79, 81}, 3);
    Color board = P::darker(P::CARAMEL, 0.12f);
    c.fill(inner, board);
    for (float y : {43.0f, 62.0f})
        c.fill(Shape::box({17, y}, {79, y + 1.6f}), P::alpha(P::darker(P::CARAMEL, 0.5f), 0.6f));
    // The wider dark brace below the light one shows as an edge on both sides, and both stop at
    // the inner boards.
    c.fillWithin(inner, Shape::capsule({18, 80}, {78, 26}, 5.0f).grown(1.5f), P::darker(P::CARAMEL, 0.45f));
    c.fillWithin(inner, Shape::capsule({18, 80}, {78, 26}, 5.0f), P::lighter(P::CARAMEL, 0.15f));
    // Shrinking by 3.5, half the ring's width of 7, puts the frame between the crate's edge at x
    // 10 and the inner boards at x 17. The intersection keeps it off the outline.
    c.fill(crate.grown(-3.5f).ring(7.0f) & crate, P::alpha(P::lighter(P::CARAMEL, 0.1f), 0.9f));
    for (Vec2 nail : {Vec2{17, 25}, Vec2{79, 25}, Vec2{17, 81}, Vec2{79, 81}})
        c.fill(Shape::circle(nail, 2.4f), P::darker(P::CARAMEL, 0.6f));
    SpriteStyle::gloss(c, crate, {28, 24}, {12, 3});
    return c.toSprite(std::move(name));
}

SpritePtr LinePainter::receiver(std::string name)
{
    Canvas c(256, 160);
    SpriteStyle::groundShadow(c, {128, 153}, 236);
    // The posts come first so that both ends are hidden later: the awning covers their tops and
    // the counter top, from row 62, covers their feet.
    for (float x : {22.0f, 234.0f})
        SpriteStyle::body(c, Shape::capsule({x, 30}, {x, 66}, 3.5f), P::STEEL, 2.0f);

    Shape counter = Shape::box({14, 72}, {242, 150}, 12);
    SpriteStyle::body(c, counter, P::CRUST, 3.0f);
    for (int k = 0; k < 3; ++k) {
        // Panels start at x 28, 100 and 172 and are 56 wide, which leaves 16 between them and 14
        // to each side of the counter.
        float x = 28.0f + 72.0f * static_cast<float>(k);
        Shape panel = Shape::box({x, 92}, {x + 56, 138}, 7);
        c.fill(panel.grown(1.5f), P::darker(P::CRUST, 0.4f));
        SpriteStyle::patch(c, panel, P::darker(P::CRUST, 0.1f));
    }
    Shape top = Shape::box({6, 62}, {250, 80}, 8);
    SpriteStyle::body(c, top, P::CREAM, 3.0f);

    Shape register_ = Shape::box({168, 34}, {222, 64}, 7);
    SpriteStyle::body(c, register_, P::BERRY, 2.5f);
    c.fill(Shape::box({176, 40}, {214, 50}, 3), P::lighter(P::MINT, 0.3f));
    for (int k = 0; k < 3; ++k)
        c.fill(Shape::circle({182.0f + 13.0f * static_cast<float>(k), 57}, 2.6f), P::CREAM);
    Shape basket = Shape::box({40, 48}, {100, 66}, 8);
    // The loaves go in before the basket, whose front then hides their lower halves.
    SpriteStyle::body(c, Shape::capsule({50, 46}, {84, 38}, 8) | Shape::circle({64, 44}, 9), P::CARAMEL, 2.0f);
    SpriteStyle::body(c, basket, P::darker(P::CARAMEL, 0.2f), 2.5f);

    Shape awning = Shape::box({6, 4}, {250, 28}, 6);
    // Eight scallops share the width of 244, so each is 30.5 wide with a radius of 15.25. The
    // first is centred at 6 + 15.25 = 21.25 and the last ends exactly at x 250.
    for (int k = 0; k < 8; ++k)
        awning = awning | Shape::circle({21.25f + 30.5f * static_cast<float>(k), 28}, 15.25f);
    c.fill(awning.grown(3.0f), P::outlineOf(P::BERRY));
    c.fill(awning, P::CREAM);
    // Every second scallop is coloured, and the others keep the cream below. The stripes use the
    // scallops' 30.5 spacing, so each ends in one whole scallop; change both loops together.
    for (int k = 0; k < 8; k += 2) {
        float x = 6.0f + 30.5f * static_cast<float>(k);
        c.fillWithin(awning, Shape::box({x, 0}, {x + 30.5f, 48}), P::BERRY);
    }
    // Here the copy moves up, so the strip left over follows the lower scalloped edge and shades
    // it.
    c.fillWithin(awning, awning - awning.moved({0, -5}), P::alpha(P::INK, 0.25f), 2.0f);
    c.fillWithin(awning, Shape::box({6, 4}, {250, 11}, 4), P::alpha(P::WHITE, 0.35f));
    return c.toSprite(std::move(name));
}

SpritePtr LinePainter::saleHatch(std::string name)
{
    Canvas c(112, 180);
    Shape booth = Shape::box({6, 14}, {106, 178}, 14);
    SpriteStyle::body(c, booth, P::CHOCOLATE, 3.0f);
    for (float x : {31.0f, 56.0f, 81.0f})
        c.fillWithin(booth, Shape::box({x - 1.0f, 40}, {x + 1.0f, 178}), P::alpha(P::darker(P::CHOCOLATE, 0.4f), 0.5f));

    Shape plate = Shape::box({14, 50}, {98, 86}, 10);
    c.fill(plate.moved({0, 3}), P::alpha(P::INK, 0.45f), 2.0f);
    SpriteStyle::body(c, plate, P::CREAM, 2.5f);

    Shape arrow = Shape::polygon({{56, 94}, {78, 114}, {66, 114}, {66, 128}, {46, 128}, {46, 114}, {34, 114}});
    SpriteStyle::body(c, arrow, P::HONEY, 2.5f);

    Shape mouth = Shape::box({18, 138}, {94, 178}, 10);
    // The mouth reaches the booth's bottom edge at row 178 and has no sill, so it looks open
    // towards the belt.
    c.fill(mouth.grown(2.0f), P::darker(P::CHOCOLATE, 0.5f));
    c.fill(mouth, Paint::vertical(P::INK, P::darker(P::INK, 0.5f), 138, 178));
    c.fillWithin(mouth, Shape::box({18, 138}, {94, 146}), P::alpha(P::CHOCOLATE, 0.6f));

    Shape awning = Shape::box({2, 4}, {110, 22}, 5);
    // Same construction as the receiver's awning with four scallops: 108 / 4 = 27 wide, the first
    // centred at 2 + 13.5 = 15.5, the last ending at x 110. The stripe loop below relies on the
    // same 27.
    for (int k = 0; k < 4; ++k)
        awning = awning | Shape::circle({15.5f + 27.0f * static_cast<float>(k), 22}, 13.5f);
    c.fill(awning.grown(3.0f), P::outlineOf(P::BERRY));
    c.fill(awning, P::CREAM);
    for (int k = 0; k < 4; k += 2) {
        float x = 2.0f + 27.0f * static_cast<float>(k);
        c.fillWithin(awning, Shape::box({x, 0}, {x + 27.0f, 40}), P::BERRY);
    }
    c.fillWithin(awning, awning - awning.moved({0, -5}), P::alpha(P::INK, 0.25f), 2.0f);
    c.fillWithin(awning, Shape::box({2, 4}, {110, 10}, 3), P::alpha(P::WHITE, 0.35f));
    return c.toSprite(std::move(name));
}

SpritePtr LinePainter::saleBox(std::string name)
{
    Canvas c(96, 96);
    SpriteStyle::groundShadow(c, {48, 88}, 76);
    Color paper = P::lighter(P::STRAWBERRY, 0.45f);
    Shape front = Shape::box({16, 38}, {80, 86}, 6);
    SpriteStyle::body(c, front, paper, 3.0f);
    Shape lid = Shape::box({11, 28}, {85, 44}, 5);
    SpriteStyle::body(c, lid, P::STRAWBERRY, 3.0f);
    // Painted after both box and lid so that the ribbon runs unbroken from row 28 to 86.
    SpriteStyle::patch(c, Shape::box({43, 28}, {53, 86}), P::BERRY);
    c.fillWithin(front, Shape::box({16, 44}, {80, 52}), P::alpha(P::WHITE, 0.45f));
    Shape bow = Shape::ellipse({36, 21}, {11, 7.5f}) | Shape::ellipse({60, 21}, {11, 7.5f});
    SpriteStyle::body(c, bow, P::BERRY, 2.5f);
    // The bow's loops end at x 47 and begin again at 49; the knot covers that gap and so has to
    // follow them.
    SpriteStyle::body(c, Shape::circle({48, 23}, 5.5f), P::darker(P::BERRY, 0.1f), 2.0f);
    return c.toSprite(std::move(name));
}

SpritePtr LinePainter::bubble(std::string name)
{
    Canvas c(128, 128);
    // Circle and tail are one shape, so the outline runs round both. The tail's base at row 100
    // lies inside the circle, which leaves no gap between them.
    Shape shape = Shape::circle({64, 58}, 50) | Shape::polygon({{50, 100}, {78, 100}, {60, 122}});
    c.fill(shape.moved({0, 3}), P::alpha(P::SHADOW, 0.7f), 3.0f);
    c.fill(shape.grown(3.0f), P::mix(P::SKY, P::INK, 0.45f));
    c.fill(shape, Paint::radial(P::WHITE, P::lighter(P::SKY, 0.55f), {56, 46}, 64));
    SpriteStyle::gloss(c, shape, {40, 28}, {16, 9}, 0.9f);
    return c.toSprite(std::move(name));
}

SpritePtr LinePainter::goldFloat(std::string name)
{
    Canvas c(64, 64);
    SpriteStyle::coin(c, {32, 34}, 22);
    SpriteStyle::sparkle(c, {52, 12}, 7, P::WHITE);
    return c.toSprite(std::move(name));
}
