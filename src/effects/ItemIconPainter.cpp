/*
 * Paints 128 × 128 icons from simple shapes, one free function per picture, and hands them out as
 * sprites. Each public painter passes one of four constant tables to fromList, which picks a row,
 * lets painted run its function on a fresh canvas and turns the canvas into a sprite. The keyword
 * lookups read the same tables with the same remainder, so a word and its picture come from one
 * row. Inside a drawing the order of calls is the depth order: later shapes cover earlier ones, so
 * moving a call changes what hides what. Row order is the meaning of the index, so reordering a
 * table changes which number gets which picture.
 */
#include "effects/ItemIconPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

#include <array>
#include <cstdlib>
#include <functional>

namespace {

using P = BakeryPalette;
using Draw = std::function<void(Canvas&)>;
constexpr Color GEM_BLUE = Color::rgb(0x56B8F0);
constexpr Color GEM_PINK = Color::rgb(0xF06C9B);
constexpr Color EXP_PURPLE = Color::rgb(0x9D7FE6);

// Each call gets its own canvas, so nothing carries over between icons. The drawing function runs
// to its end before the canvas is turned into a sprite, and it is not kept afterwards.
SpritePtr painted(const Draw& draw, std::string name)
{
    Canvas c(ItemIconPainter::SIZE, ItemIconPainter::SIZE);
    draw(c);
    return c.toSprite(std::move(name));
}

// Rows grow downwards, so the arrow hangs below its tip: size is its full height and 1.2 × size
// its width. With the tip at (86, 28) and size 38 it reaches down to row 66 and spans about x 63
// to 109, the head ending near row 49.
Shape upArrow(Vec2 tip, float size)
{
    return Shape::polygon({tip, tip + Vec2{size * 0.6f, size * 0.55f}, tip + Vec2{size * 0.22f, size * 0.55f},
                           tip + Vec2{size * 0.22f, size}, tip + Vec2{-size * 0.22f, size},
                           tip + Vec2{-size * 0.22f, size * 0.55f}, tip + Vec2{-size * 0.6f, size * 0.55f}});
}

// Must come first in a buff icon, because the disc fills the middle of the canvas and would cover
// anything painted before it.
void badge(Canvas& c, Color color)
{
    Shape disc = Shape::circle({64, 64}, 50);
    SpriteStyle::body(c, disc, color, 3.5f);
    c.fill(Shape::circle({64, 64}, 42).ring(2.5f), P::alpha(P::WHITE, 0.45f));
}

// --- recycle items ---

void plasticCap(Canvas& c)
{
    // The two radii differ by only 3, so the 30 points read as a ridged rim rather than as a star.
    Shape cap = Shape::star({64, 64}, 46, 43, 30);
    SpriteStyle::body(c, cap, P::BLUEBERRY, 3.0f);
    Shape top = Shape::circle({64, 64}, 34);
    // The darker copy, 1.5 larger, goes under the top and stays visible as a thin edge around it.
    c.fill(top.grown(1.5f), P::darker(P::BLUEBERRY, 0.3f));
    SpriteStyle::patch(c, top, P::lighter(P::BLUEBERRY, 0.2f));
    c.fill(Shape::circle({64, 64}, 24).ring(2.0f), P::alpha(P::WHITE, 0.35f));
}

void canLid(Canvas& c)
{
    Shape disc = Shape::circle({64, 64}, 46);
    SpriteStyle::body(c, disc, P::STEEL, 3.0f);
    c.fill(Shape::circle({64, 64}, 38).ring(3.0f), P::alpha(P::darker(P::STEEL, 0.4f), 0.6f));
    // Cutting the small box out leaves a finger hole in the lower half of the tab. The rivet at
    // row 48 sits in the solid part above the hole, which starts at row 60.
    Shape tab = Shape::box({48, 38}, {80, 80}, 15) - Shape::box({56, 60}, {72, 72}, 5);
    SpriteStyle::body(c, tab, P::lighter(P::STEEL, 0.25f), 2.5f);
    SpriteStyle::body(c, Shape::circle({64, 48}, 4.5f), P::darker(P::STEEL, 0.2f), 1.5f);
}

void bottleCap(Canvas& c)
{
    Shape crown = Shape::star({64, 64}, 47, 41, 21).grown(1.0f);
    SpriteStyle::body(c, crown, P::BERRY, 3.0f);
    Shape top = Shape::circle({64, 64}, 33);
    c.fill(top.grown(2.0f), P::darker(P::BERRY, 0.35f));
    SpriteStyle::patch(c, top, P::lighter(P::BERRY, 0.15f));
    c.fill(Shape::star({64, 64}, 16, 7, 5), P::CREAM);
}

// --- exchanges ---

void supplyBuff(Canvas& c)
{
    badge(c, P::SKY);
    Shape crate = Shape::box({40, 58}, {84, 98}, 5);
    SpriteStyle::body(c, crate, P::CARAMEL, 2.5f);
    // Both planks are joined into one shape before filling. The colour is translucent, so two
    // separate fills would show a darker patch where they cross.
    c.fill(Shape::capsule({44, 94}, {80, 62}, 3) | Shape::box({40, 76}, {84, 79}),
           P::alpha(P::darker(P::CARAMEL, 0.4f), 0.7f));
    // Painted last because it overlaps the crate: the arrow reaches row 66 while the crate starts
    // at row 58.
    SpriteStyle::body(c, upArrow({86, 28}, 38), P::WHITE, 2.5f);
}

void productionBuff(Canvas& c)
{
    badge(c, P::MINT);
    SpriteStyle::body(c, Shape::ellipse({56, 82}, {24, 18}), P::DOUGH, 2.5f);
    Shape bolt = Shape::polygon({{84, 20}, {64, 58}, {78, 58}, {66, 92}, {98, 48}, {82, 48}, {94, 20}});
    SpriteStyle::body(c, bolt, P::BUTTER, 2.5f);
}

void saleBuff(Canvas& c)
{
    badge(c, P::BERRY);
    SpriteStyle::coin(c, {54, 76}, 24);
    SpriteStyle::body(c, upArrow({88, 26}, 38), P::WHITE, 2.5f);
}

void allBuffs(Canvas& c)
{
    badge(c, P::LAVENDER);
    // The dots repeat the badge colours of the supply, production and sale icons, so a change to
    // one of those badges should be made here too.
    const std::array<std::pair<Vec2, Color>, 3> dots{{{{64, 40}, P::SKY}, {{42, 78}, P::MINT}, {{86, 78}, P::BERRY}}};
    for (auto [at, color] : dots)
        SpriteStyle::body(c, Shape::circle(at, 15), color, 2.5f);
    // The star overlaps the upper dot, whose lower edge is at row 55 while the star starts at row
    // 50, so it has to follow the loop.
    SpriteStyle::body(c, Shape::star({64, 66}, 16, 7, 5), P::BUTTER, 2.0f);
}

void goldPile(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 100);
    for (int k = 0; k < 4; ++k) {
        // Coins are stacked from the bottom up, at rows 104, 95, 86 and 77. Each one covers the
        // back of the coin below and leaves about 9 rows of its front edge showing; counting the
        // other way would turn the pile upside down.
        float y = 104.0f - 9.0f * static_cast<float>(k);
        Shape side = Shape::ellipse({48, y}, {28, 10});
        SpriteStyle::body(c, side, P::darker(P::HONEY, 0.1f), 2.0f);
    }
    SpriteStyle::coin(c, {82, 70}, 34);
    SpriteStyle::sparkle(c, {104, 28}, 9, P::WHITE);
}

void experience(Canvas& c)
{
    Shape star = Shape::star({64, 68}, 50, 24, 5).grown(3.0f);
    SpriteStyle::body(c, star, EXP_PURPLE, 3.0f);
    // The two bars form a plus centred on (64, 68), the same centre as the star.
    c.fill(Shape::capsule({64, 56}, {64, 80}, 4.5f) | Shape::capsule({52, 68}, {76, 68}, 4.5f), P::WHITE);
    SpriteStyle::sparkle(c, {104, 22}, 9, P::WHITE);
}

void gems(Canvas& c)
{
    SpriteStyle::gem(c, {46, 74}, 32, GEM_PINK);
    SpriteStyle::gem(c, {82, 58}, 36, GEM_BLUE);
}

// --- investments ---

void piggyBank(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 96);
    Color pink = P::STRAWBERRY;
    // The legs go in before the body, which hides their upper ends. At x 40 the body reaches down
    // to about row 102, so only the part of the leg below that shows.
    SpriteStyle::body(c, Shape::capsule({40, 96}, {40, 110}, 6) | Shape::capsule({84, 96}, {84, 110}, 6),
                      P::darker(pink, 0.1f), 2.5f);
    // The ear's base at row 46 lies inside the body painted next, so only its tip stands out.
    SpriteStyle::body(c, Shape::polygon({{44, 46}, {54, 30}, {62, 46}}).grown(2.0f), P::darker(pink, 0.05f), 2.5f);
    Shape pig = Shape::ellipse({62, 74}, {44, 32});
    SpriteStyle::body(c, pig, pink, 3.0f);
    SpriteStyle::body(c, Shape::ellipse({104, 76}, {9, 11}), P::darker(pink, 0.12f), 2.5f);
    c.fill(Shape::circle({102, 74}, 2) | Shape::circle({107, 78}, 2), P::darker(pink, 0.5f));
    c.fill(Shape::ellipse({84, 66}, {3, 4}), P::INK);
    // The slot spans x 52 to 72, so its middle is x 62, the same as the coin above it. Move the
    // two together.
    c.fill(Shape::box({52, 46}, {72, 51}, 2.5f), P::darker(pink, 0.5f));
    SpriteStyle::coin(c, {62, 30}, 16);
}

void wheatFarm(Canvas& c)
{
    // The ellipse would run down to row 138, past the canvas. Intersecting it with the box cuts it
    // flat at row 116.
    Shape hill = Shape::ellipse({64, 112}, {62, 26}) & Shape::box({0, 0}, {128, 116});
    SpriteStyle::body(c, hill, P::MATCHA, 3.0f);
    // Five stalks fan out from a narrow foot. For k = 2 the foot is at x 70 and the tip at (94,
    // 38); for k = 0 the stalk is upright from (64, 96) to (64, 30). The outer tips sit 4 rows
    // lower per step, which rounds off the top of the sheaf.
    for (int k = -2; k <= 2; ++k) {
        float x = 64.0f + 9.0f * static_cast<float>(k);
        Vec2 base{64.0f + 3.0f * static_cast<float>(k), 96};
        Vec2 tip{x + 6.0f * static_cast<float>(k), 30.0f + 4.0f * static_cast<float>(std::abs(k))};
        c.fill(Shape::capsule(base, tip, 2.2f), P::darker(P::HONEY, 0.25f));
        Vec2 along = tip - base;
        for (int g = 0; g < 4; ++g) {
            // Grains sit at 62, 72, 82 and 92 percent of the way up the stalk, so they follow its
            // slant. Each is turned about its own centre, which tilts it without moving it off the
            // stalk.
            Vec2 at = base + along * (0.62f + 0.1f * static_cast<float>(g));
            c.fill(Shape::ellipse(at, {4.0f, 6.0f}).rotated(0.15f * static_cast<float>(k), at), P::HONEY);
        }
    }
    // The band has to cover every stalk where it crosses: at row 78 the outermost one is near x
    // 77, inside the band's right edge at 82.
    SpriteStyle::body(c, Shape::box({46, 74}, {82, 82}, 3), P::BERRY, 2.0f);
    SpriteStyle::sparkle(c, {102, 26}, 8, P::WHITE);
}

void pastrySchool(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 96);
    Shape scroll = Shape::capsule({24, 96}, {104, 84}, 11);
    SpriteStyle::body(c, scroll, P::CREAM, 3.0f);
    // The turn of -0.15 matches the scroll's slope, 12 rows up over 80 columns, and the pivot (64,
    // 90) is the scroll's midpoint. A change to the scroll's ends needs both values changed.
    SpriteStyle::body(c, Shape::box({58, 80}, {70, 102}, 2).rotated(-0.15f, {64, 90}), P::BERRY, 2.0f);
    Shape crown = Shape::box({42, 46}, {86, 66}, 6);
    SpriteStyle::body(c, crown, P::SESAME, 3.0f);
    Shape board = Shape::polygon({{64, 20}, {110, 40}, {64, 58}, {18, 40}});
    // The board follows the crown of the cap and hides its upper edge, which makes the crown look
    // as if it sits underneath.
    SpriteStyle::body(c, board, P::SESAME, 3.0f);
    c.fill(Shape::capsule({64, 39}, {98, 50}, 1.8f) | Shape::capsule({98, 50}, {98, 70}, 1.8f), P::HONEY);
    SpriteStyle::body(c, Shape::ellipse({98, 74}, {4, 7}), P::HONEY, 1.5f);
}

void dessertCafe(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 100);
    Shape top = Shape::polygon({{18, 58}, {92, 40}, {110, 56}, {40, 74}});
    Shape front = Shape::polygon({{18, 58}, {40, 74}, {40, 108}, {18, 92}});
    Shape side = Shape::polygon({{40, 74}, {110, 56}, {110, 90}, {40, 108}});
    // The three faces share their corners, with (40, 74) common to all. Outlining their union once
    // gives a border round the whole slice and none along the inner edges.
    c.fill((top | front | side).grown(3.0f), P::outlineOf(P::DOUGH));
    c.fill(side, P::DOUGH);
    c.fill(front, P::darker(P::DOUGH, 0.08f));
    // Each stripe rises 18 rows from left to right, as the side face does, so the layers look
    // parallel to its edges. At the left edge they cover rows 84 to 89 and 95 to 100.
    for (float y : {0.0f, 11.0f})
        c.fill(Shape::polygon({{40, 84 + y}, {110, 66 + y}, {110, 71 + y}, {40, 89 + y}}), P::STRAWBERRY);
    c.fill(top, P::lighter(P::CREAM, 0.3f));
    for (Vec2 at : {Vec2{36, 58}, Vec2{62, 52}, Vec2{88, 46}})
        SpriteStyle::body(c, Shape::circle(at, 7), P::WHITE, 1.5f);
    Shape berry = Shape::circle({60, 38}, 11) | Shape::polygon({{49, 40}, {71, 40}, {60, 56}});
    SpriteStyle::body(c, berry, P::BERRY, 2.5f);
    c.fill(Shape::star({60, 30}, 8, 3, 5), P::MATCHA);
}

void ovenStock(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 100);
    Shape oven = Shape::box({18, 30}, {92, 110}, 10);
    SpriteStyle::body(c, oven, P::BERRY, 3.0f);
    Shape window = Shape::box({28, 56}, {82, 98}, 7);
    c.fill(window.grown(2.0f), P::darker(P::BERRY, 0.5f));
    c.fill(window, Paint::radial(P::BUTTER, P::PUMPKIN, {55, 80}, 34));
    for (float x : {34.0f, 48.0f})
        c.fill(Shape::circle({x, 42}, 4.5f), P::CREAM);
    Shape chart = Shape::polygon({{56, 104}, {78, 80}, {90, 90}, {106, 66}, {114, 72}, {92, 104}}).grown(1.0f);
    SpriteStyle::body(c, chart, P::MINT, 2.5f);
    // The arrow spans rows 52 to 74, so the pivot at row 62 is close to its middle and the turn
    // tilts it almost in place.
    SpriteStyle::body(c, upArrow({112, 52}, 22).rotated(0.6f, {112, 62}), P::MINT, 2.5f);
}

void spaceBakery(Canvas& c)
{
    // Both flames start at row 96, above the hull's flat end at row 100, so the hull painted later
    // hides where they begin.
    Shape flame = Shape::leaf({64, 96}, {64, 124}, 18);
    c.fill(flame, P::PUMPKIN);
    c.fill(Shape::leaf({64, 96}, {64, 116}, 9), P::BUTTER);
    Shape fins = Shape::polygon({{40, 76}, {28, 104}, {50, 96}}) | Shape::polygon({{88, 76}, {100, 104}, {78, 96}});
    SpriteStyle::body(c, fins, P::BERRY, 2.5f);
    // The leaf would taper to a point at row 104; the box cuts it at row 100 to give the rocket a
    // flat base.
    Shape hull = Shape::leaf({64, 8}, {64, 104}, 44) & Shape::box({0, 0}, {128, 100});
    SpriteStyle::body(c, hull, P::WHITE, 3.0f);
    // The box is as wide as the canvas, and limiting the fill to the hull is what shapes it into a
    // nose cone.
    c.fillWithin(hull, Shape::box({0, 0}, {128, 28}), P::BERRY);
    Shape window = Shape::circle({64, 56}, 13);
    SpriteStyle::body(c, window, P::SKY, 3.0f);
    SpriteStyle::body(c, Shape::ellipse({64, 58}, {8, 5}), P::CARAMEL, 1.5f);
    for (Vec2 s : {Vec2{18, 22}, Vec2{106, 36}, Vec2{20, 70}})
        SpriteStyle::sparkle(c, s, 6, P::BUTTER);
}

// --- pets ---

void whiskers(Canvas& c, Vec2 nose)
{
    // Each whisker starts 10 beside the nose and ends 24 beside it, while its height offset
    // doubles from 3 to 6, so each pair spreads outwards.
    for (float side : {-1.0f, 1.0f})
        for (float dy : {-3.0f, 3.0f})
            c.fill(Shape::capsule(nose + Vec2{side * 10, dy}, nose + Vec2{side * 24, dy * 2.0f}, 0.9f),
                   P::alpha(P::INK, 0.7f));
}

// The gap is half the distance between the eyes: 14 puts the cat's at x 50 and 78. The glint's
// offset is not multiplied by side, so both eyes catch the light from the same direction.
void eyes(Canvas& c, Vec2 centre, float gap)
{
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye = centre + Vec2{side * gap, 0};
        c.fill(Shape::ellipse(eye, {4.2f, 5.4f}), P::INK);
        c.fill(Shape::circle(eye + Vec2{1.2f, -2.0f}, 1.7f), P::WHITE);
    }
}

void cat(Canvas& c)
{
    Color fur = Color::rgb(0xF5C15A);
    SpriteStyle::groundShadow(c, {64, 118}, 90);
    SpriteStyle::body(c, Shape::capsule({96, 108}, {112, 70}, 7), fur, 3.0f);
    Shape torso = Shape::ellipse({64, 96}, {32, 22});
    SpriteStyle::body(c, torso, fur, 3.0f);
    Shape ears = Shape::polygon({{28, 22}, {50, 34}, {32, 54}}).grown(3.0f) |
        Shape::polygon({{100, 22}, {78, 34}, {96, 54}}).grown(3.0f);
    SpriteStyle::body(c, ears, fur, 3.0f);
    // The lower corners of the inner ears fall inside the head, which is painted next and trims
    // them.
    c.fill(Shape::polygon({{33, 30}, {44, 36}, {35, 46}}) | Shape::polygon({{95, 30}, {84, 36}, {93, 46}}),
           P::STRAWBERRY);
    Shape head = Shape::ellipse({64, 60}, {38, 32});
    SpriteStyle::body(c, head, fur, 3.0f);
    // The stripes start right at the top of the head, row 28, and their round ends reach above it.
    // Filling within the head cuts that off.
    for (float x : {56.0f, 64.0f, 72.0f})
        c.fillWithin(head, Shape::capsule({x, 28}, {x, 40}, 2.4f), P::darker(fur, 0.3f));
    c.fill(Shape::ellipse({56, 74}, {10, 8}) | Shape::ellipse({72, 74}, {10, 8}), P::CREAM);
    eyes(c, {64, 60}, 14);
    c.fill(Shape::polygon({{60, 68}, {68, 68}, {64, 73}}), P::BERRY);
    whiskers(c, {64, 74});
}

void dog(Canvas& c)
{
    Color fur = Color::rgb(0xB67D4C);
    SpriteStyle::groundShadow(c, {64, 118}, 90);
    Shape torso = Shape::ellipse({64, 98}, {30, 20});
    SpriteStyle::body(c, torso, fur, 3.0f);
    Shape head = Shape::ellipse({64, 60}, {36, 32});
    SpriteStyle::body(c, head, fur, 3.0f);
    // Unlike the cat's, these ears follow the head and hang over its sides. The pivots and angles
    // mirror each other about x 64.
    Shape ears = Shape::ellipse({28, 62}, {11, 22}).rotated(0.3f, {28, 50}) |
        Shape::ellipse({100, 62}, {11, 22}).rotated(-0.3f, {100, 50});
    SpriteStyle::body(c, ears, P::darker(fur, 0.35f), 3.0f);
    Shape muzzle = Shape::ellipse({64, 76}, {16, 12});
    SpriteStyle::body(c, muzzle, P::CREAM, 2.0f);
    eyes(c, {64, 56}, 14);
    c.fill(Shape::ellipse({64, 70}, {6, 4.5f}), P::INK);
    c.fill(Shape::capsule({64, 74}, {64, 80}, 1.3f), P::INK);
    // Keeping only what lies below row 82 gives the tongue a straight upper edge under the mouth
    // line.
    SpriteStyle::body(c, Shape::ellipse({64, 86}, {5, 6}) & Shape::box({0, 82}, {128, 128}), P::BERRY, 1.5f);
    c.fill(Shape::capsule({44, 102}, {84, 102}, 3.5f), P::BERRY);
}

void hedgehog(Canvas& c)
{
    SpriteStyle::groundShadow(c, {60, 118}, 100);
    // The spiky shape would reach below row 120; the box cuts it flat at row 112 so the animal
    // rests on the ground.
    Shape spikes = Shape::star({58, 72}, 50, 38, 16).grown(2.0f) & Shape::box({0, 0}, {128, 112});
    SpriteStyle::body(c, spikes, P::CHOCOLATE, 3.0f);
    Shape face = Shape::ellipse({66, 80}, {30, 27});
    SpriteStyle::body(c, face, P::lighter(P::DOUGH, 0.2f), 2.5f);
    eyes(c, {66, 76}, 11);
    c.fill(Shape::circle({66, 88}, 4.5f), P::INK);
    c.fill(Shape::ellipse({52, 90}, {5, 3}) | Shape::ellipse({80, 90}, {5, 3}), P::alpha(P::STRAWBERRY, 0.7f), 2.0f);
    Shape acorn = Shape::ellipse({106, 102}, {10, 12});
    SpriteStyle::body(c, acorn, P::CARAMEL, 2.0f);
    // The cap follows the nut and covers its top: the nut starts at row 90 and the cap reaches
    // down to row 98.
    SpriteStyle::body(c, Shape::ellipse({106, 92}, {12, 6}), P::COCOA, 2.0f);
    c.fill(Shape::capsule({106, 86}, {109, 80}, 1.5f), P::COCOA);
}

// A plain function pointer and a view of a string literal keep the rows constant expressions,
// which a std::function member would not allow.
struct Design {
    void (*draw)(Canvas&);
    std::string_view keyword;
};

// Indexes past the end reuse the rows in turn, and the number of full rounds becomes the mark.
// With the three pets, index 1 is the plain dog, while index 7 is the dog again (7 % 3 = 1) with
// mark 2 (7 / 3). The index must not be negative, and count must not be zero because it divides.
SpritePtr fromList(const Design* list, std::size_t count, int index, std::string name)
{
    std::size_t at = static_cast<std::size_t>(index) % count;
    int round = index / static_cast<int>(count);
    return painted(
        [&](Canvas& c) {
            // The captures are references to this call's locals, which holds only because painted
            // runs the function before it returns.
            list[at].draw(c);
            // The mark goes on top of the finished picture; the first round stays unmarked.
            if (round > 0)
                SpriteStyle::roundMark(c, static_cast<float>(ItemIconPainter::SIZE), round);
        },
        std::move(name));
}

// Append new rows at the end. A row put in the middle shifts the pictures after it, and any added
// row also moves the index at which marked repeats begin.
constexpr std::array<Design, 3> RECYCLE{{{plasticCap, "플라스틱"}, {canLid, "캔"}, {bottleCap, "병"}}};
constexpr std::array<Design, 7> EXCHANGES{{{supplyBuff, "공급"},
                                           {productionBuff, "생산"},
                                           {saleBuff, "판매"},
                                           {allBuffs, "올인원"},
                                           {goldPile, "골드"},
                                           {experience, "경험치"},
                                           {gems, "보석"}}};
constexpr std::array<Design, 6> FUNDS{{{piggyBank, "적금"},
                                       {wheatFarm, "농장"},
                                       {pastrySchool, "학교"},
                                       {dessertCafe, "카페"},
                                       {ovenStock, "오븐"},
                                       {spaceBakery, "우주"}}};
constexpr std::array<Design, 3> PETS{{{cat, "고양이"}, {dog, "강아지"}, {hedgehog, "고슴도치"}}};

}

SpritePtr ItemIconPainter::recycle(int index, std::string name)
{
    return fromList(RECYCLE.data(), RECYCLE.size(), index, std::move(name));
}

SpritePtr ItemIconPainter::exchange(int index, std::string name)
{
    return fromList(EXCHANGES.data(), EXCHANGES.size(), index, std::move(name));
}

SpritePtr ItemIconPainter::fund(int index, std::string name)
{
    return fromList(FUNDS.data(), FUNDS.size(), index, std::move(name));
}

SpritePtr ItemIconPainter::pet(int index, std::string name)
{
    return fromList(PETS.data(), PETS.size(), index, std::move(name));
}

// Repeats share the word of their first round: index 4 gives the can lid's word, just as
// recycle(4) gives its picture. The view points at a literal, so it stays valid for the whole run.
std::string_view ItemIconPainter::recycleKeyword(int index)
{
    return RECYCLE[static_cast<std::size_t>(index) % RECYCLE.size()].keyword;
}

std::string_view ItemIconPainter::exchangeKeyword(int index)
{
    return EXCHANGES[static_cast<std::size_t>(index) % EXCHANGES.size()].keyword;
}

std::string_view ItemIconPainter::fundKeyword(int index)
{
    return FUNDS[static_cast<std::size_t>(index) % FUNDS.size()].keyword;
}

std::string_view ItemIconPainter::petKeyword(int index)
{
    return PETS[static_cast<std::size_t>(index) % PETS.size()].keyword;
}
