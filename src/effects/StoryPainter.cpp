/*
 * Draws two speaker portraits and an open book from overlapping shapes at fixed pixel coordinates,
 * with y growing downwards. Each picture is built from back to front on its own canvas, which
 * becomes the sprite at the end, so moving a call changes what hides what. The portraits share a
 * backdrop, skin tone and cheeks and add their faces after the hair.
 */
#include "effects/StoryPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

namespace {

using P = BakeryPalette;
constexpr Color SKIN = Color::rgb(0xFCDDBE);
// Side of the portrait canvases, whose middle is x = 96. A part centred at x = 50 gets its twin
// 192 - 100 = 92 further right, at 142, equally far from that middle.
constexpr float SIZE = 192.0f;

// A left part and its copy mirrored across the picture's middle.
Shape mirrored(const Shape& left, float leftX) { return left | left.moved({SIZE - 2.0f * leftX, 0.0f}); }

// The round pale backdrop both portraits stand in, so they read as a pair of speakers.
void backdrop(Canvas& c, Color tone)
{
    Shape disc = Shape::circle({96, 92}, 88);
    // The light centre lies up and to the left of the disc's own centre, so the backdrop brightens
    // on that side.
    c.fill(disc, Paint::radial(P::lighter(tone, 0.55f), P::lighter(tone, 0.15f), {80, 70}, 110));
    c.fill(disc.ring(3.0f), P::alpha(P::darker(tone, 0.3f), 0.6f));
}

// The cheeks lie `apart` to each side of `centre`, so the full distance between them is twice
// that.
void blush(Canvas& c, Vec2 centre, float apart)
{
    for (float side : {-1.0f, 1.0f})
        c.fill(Shape::ellipse(centre + Vec2{side * apart, 0.0f}, {9.0f, 5.5f}), P::alpha(P::STRAWBERRY, 0.6f), 2.5f);
}

void zevFace(Canvas& c)
{
    // Round dark glasses with a glint: nobody has seen zev's eyes.
    for (float side : {-1.0f, 1.0f}) {
        // Centres fall at x = 76 and 116. With a radius of 15 the inner edges are at 91 and 101,
        // so the bridge from 90 to 102 touches both glasses.
        Vec2 lens{96.0f + side * 20.0f, 92.0f};
        c.fill(Shape::circle(lens, 15.0f), P::SESAME);
        c.fill(Shape::circle(lens, 15.0f).ring(3.0f), P::INK);
        c.fill(Shape::leaf(lens + Vec2{-8, -4}, lens + Vec2{-2, -10}, 4.0f), P::alpha(P::WHITE, 0.75f));
    }
    c.fill(Shape::capsule({90, 90}, {102, 90}, 2.2f), P::INK);
    blush(c, {96, 114}, 30.0f);
    // A knowing half smile.
    Shape smile = Shape::circle({100, 112}, 10.0f).ring(2.6f) & Shape::box({92, 116}, {114, 126});
    // The box keeps just the ring's lower arc, from y = 116 down. The ring is centred at x = 100,
    // 4 right of the face's middle, which makes the smile lopsided.
    c.fill(smile, P::INK);
}

void mokoFace(Canvas& c)
{
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye{96.0f + side * 18.0f, 96.0f};
        c.fill(Shape::ellipse(eye, {6.5f, 8.5f}), P::INK);
        // The glints use the same offsets in both eyes, not mirrored ones, so the light seems to
        // come from one side.
        c.fill(Shape::circle(eye + Vec2{2.0f, -3.0f}, 2.6f), P::WHITE);
        c.fill(Shape::circle(eye + Vec2{-2.0f, 3.0f}, 1.2f), P::alpha(P::WHITE, 0.8f));
    }
    blush(c, {96, 112}, 30.0f);
    // Cutting the circle at its centre line leaves the lower half, an open smile.
    Shape mouth = Shape::circle({96, 110}, 8.0f) & Shape::box({84, 110}, {108, 122});
    c.fill(mouth, P::darker(P::BERRY, 0.35f));
    // The tongue is intersected with the mouth so that it cannot spill over the lip.
    c.fill(Shape::ellipse({96, 116}, {5, 2.5f}) & mouth, P::STRAWBERRY);
}

}

SpritePtr StoryPainter::zev(std::string name)
{
    Canvas c(192, 192);
    backdrop(c, P::LAVENDER);
    // The coat runs to y = 210, past the canvas edge at 192, so the figure is cut off by the
    // picture instead of ending in an outline.
    Shape coat = Shape::box({34, 138}, {158, 210}, 36);
    SpriteStyle::body(c, coat, P::BLUEBERRY, 3.0f);
    Shape collar = mirrored(Shape::polygon({{62, 134}, {92, 150}, {70, 178}, {48, 150}}), 62);
    SpriteStyle::body(c, collar, P::darker(P::BLUEBERRY, 0.25f), 2.5f);
    // The neck comes before the scarf and the head, which cover its lower and upper ends.
    SpriteStyle::body(c, Shape::box({84, 126}, {108, 146}, 6), SKIN, 2.0f);
    // The long scarf, one end thrown over the shoulder.
    Shape scarf = Shape::box({66, 134}, {126, 150}, 8) | Shape::box({110, 140}, {128, 188}, 7);
    SpriteStyle::body(c, scarf, P::PUMPKIN, 2.5f);
    // The stripes are 22 wide and the hanging end 18, so they reach both edges and the clip trims
    // the rest.
    for (float y : {156.0f, 168.0f, 180.0f})
        c.fillWithin(scarf, Shape::box({108, y}, {130, y + 4}), P::alpha(P::BUTTER, 0.8f));

    Shape head = Shape::ellipse({96, 96}, {42, 44});
    SpriteStyle::body(c, head, SKIN, 3.0f);
    // Hair swept to one side, a strand falling over the brow.
    Shape hair = Shape::ellipse({92, 62}, {50, 28}) | Shape::leaf({52, 66}, {104, 88}, 20.0f) |
        Shape::leaf({118, 50}, {144, 92}, 12.0f);
    // Cuts the face opening out of the hair. It is centred 12 right of the head's middle, which
    // leaves more hair on the left.
    Shape hairOnHead = hair - Shape::ellipse({108, 100}, {32, 22});
    SpriteStyle::body(c, hairOnHead, P::PLUM, 3.0f);
    SpriteStyle::gloss(c, hairOnHead, {80, 52}, {18, 6});
    // The glasses must follow the hair, or the falling strand would cover them.
    zevFace(c);
    SpriteStyle::sparkle(c, {156, 42}, 9.0f, P::BUTTER);
    return c.toSprite(std::move(name));
}

SpritePtr StoryPainter::moko(std::string name)
{
    Canvas c(192, 192);
    backdrop(c, P::STRAWBERRY);
    Shape body = Shape::box({40, 140}, {152, 210}, 34);
    SpriteStyle::body(c, body, P::MINT, 3.0f);
    Shape apron = Shape::box({66, 150}, {126, 210}, 14);
    // The apron is as long as the body shape, and clipping to the body keeps it inside the rounded
    // silhouette.
    c.fillWithin(body, apron, Paint::vertical(P::WHITE, P::CREAM, 150, 200));
    c.fillWithin(body, Shape::circle({82, 176}, 4) | Shape::circle({110, 184}, 3), P::alpha(P::DOUGH, 0.9f));
    SpriteStyle::body(c, Shape::box({84, 128}, {108, 148}, 6), SKIN, 2.0f);

    // Two hair knots shaped like dough balls.
    SpriteStyle::body(c, mirrored(Shape::circle({50, 58}, 22), 50), P::CARAMEL, 3.0f);
    // The head follows the hair knots, so they appear to sit behind it.
    Shape head = Shape::ellipse({96, 98}, {44, 42});
    SpriteStyle::body(c, head, SKIN, 3.0f);
    // The brackets matter: minus binds tighter than | in C++, so without them the face opening
    // would be cut from the last side lock alone, and the fringe would cover the face.
    Shape fringe = (Shape::ellipse({96, 70}, {48, 28}) | Shape::ellipse({60, 96}, {12, 26}) |
                    Shape::ellipse({132, 96}, {12, 26})) -
        Shape::ellipse({96, 104}, {34, 24});
    SpriteStyle::body(c, fringe, P::CARAMEL, 3.0f);
    // The strawberry headscarf knotted on top.
    Shape scarf = Shape::box({54, 54}, {138, 70}, 8);
    SpriteStyle::body(c, scarf, P::BERRY, 2.5f);
    SpriteStyle::body(c, Shape::leaf({96, 58}, {118, 40}, 14.0f) | Shape::leaf({96, 58}, {74, 40}, 14.0f), P::BERRY,
                      2.5f);
    // The dots sit 18 apart along the scarf's middle line, y = 62, symmetrically about x = 96.
    for (float x : {66.0f, 84.0f, 102.0f, 120.0f})
        c.fillWithin(scarf, Shape::circle({x, 62}, 2.4f), P::WHITE);
    mokoFace(c);
    SpriteStyle::sparkle(c, {34, 118}, 7.0f, P::WHITE);
    return c.toSprite(std::move(name));
}

SpritePtr StoryPainter::book(std::string name)
{
    Canvas c(96, 96);
    SpriteStyle::groundShadow(c, {48, 86}, 72);
    Shape cover = Shape::box({10, 20}, {86, 82}, 10);
    SpriteStyle::body(c, cover, P::BERRY, 3.0f);
    for (float side : {-1.0f, 1.0f}) {
        // The left page spans x = 14 to 48 and the right one 48 to 82, leaving 4 of the cover
        // showing at each side. Both start 4 above the cover's top edge.
        Shape page = Shape::box({48.0f + (side < 0 ? -34.0f : 0.0f), 16}, {48.0f + (side < 0 ? 0.0f : 34.0f), 76}, 6);
        SpriteStyle::body(c, page, P::CREAM, 2.0f);
        for (float y : {30.0f, 40.0f, 50.0f, 60.0f}) {
            // Lines run from 22 to 42 and from 54 to 74, so each page has a margin of 8 outside
            // and 6 at the fold.
            float x0 = side < 0 ? 22.0f : 54.0f;
            c.fill(Shape::capsule({x0, y}, {x0 + 20.0f, y}, 1.5f), P::alpha(P::CRUST, 0.7f));
        }
    }
    // Drawn after the pages to cover the seam where their outlines meet.
    c.fill(Shape::capsule({48, 16}, {48, 78}, 1.8f), P::alpha(P::COCOA, 0.8f));
    // A bookmark ribbon; its middle point is 6 higher than the two tips, which makes the notch.
    c.fill(Shape::polygon({{62, 10}, {72, 10}, {72, 34}, {67, 28}, {62, 34}}), P::BUTTER);
    return c.toSprite(std::move(name));
}
