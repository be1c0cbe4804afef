/*
 * Draws dough pictures chosen by index from a fixed table that pairs a drawing function with a
 * keyword. An index past the end starts the table again and adds a mark for the round, so higher
 * indices remain distinguishable. Each drawing function works from the back to the front in fixed
 * pixel coordinates that don't scale with the canvas. Pictures and keywords are found by the same
 * wrapped index, so they always belong together.
 */
#include "effects/DoughPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/SpriteStyle.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using P = BakeryPalette;
// Base tones, one for each group of designs. Lighter and darker details are mostly derived from
// them, so changing a tone shifts its details along with it.
constexpr Color WHEAT_DOUGH = P::DOUGH;
constexpr Color RICE_DOUGH = Color::rgb(0xFBF5EA);
constexpr Color BARLEY_DOUGH = Color::rgb(0xD8B186);
constexpr Color CORN_DOUGH = Color::rgb(0xF6D46E);
constexpr Color POTATO_DOUGH = Color::rgb(0xF1DCA6);

// Clipped to `on`, so a spot near the rim can't spill over the outline. Call it after painting
// that body, which would otherwise cover the spots.
void dust(Canvas& c, const Shape& on, std::initializer_list<Vec2> spots, Color color = P::WHITE)
{
    for (Vec2 s : spots)
        c.fillWithin(on, Shape::circle(s, 2.2f), P::alpha(color, 0.85f));
}

void loaf(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 96);
    Shape tin = Shape::polygon({{22, 66}, {106, 66}, {100, 112}, {28, 112}}).grown(2.0f);
    SpriteStyle::body(c, tin, P::STEEL, 3.0f);
    // The dough comes after the tin and reaches down to y = 88, so it hides the tin's upper edge,
    // which lies at about 64.
    Shape dome = Shape::ellipse({64, 60}, {42, 28}) | Shape::box({26, 58}, {102, 76}, 4);
    SpriteStyle::body(c, dome, WHEAT_DOUGH, 3.0f);
    c.fill(Shape::capsule({44, 50}, {84, 46}, 2.2f), P::alpha(P::darker(WHEAT_DOUGH, 0.25f), 0.6f));
    dust(c, dome, {{40, 60}, {76, 40}, {88, 62}});
    c.fill(Shape::box({22, 68}, {106, 72}), P::alpha(P::WHITE, 0.4f));
}

void pizza(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 112);
    Shape disc = Shape::ellipse({64, 82}, {54, 28});
    SpriteStyle::body(c, disc, WHEAT_DOUGH, 3.0f);
    c.fill(Shape::ellipse({64, 80}, {42, 19}), P::lighter(WHEAT_DOUGH, 0.35f));
    for (Vec2 d : {Vec2{48, 78}, Vec2{66, 72}, Vec2{80, 84}, Vec2{58, 88}})
        c.fill(Shape::circle(d, 2.6f), P::alpha(P::darker(WHEAT_DOUGH, 0.2f), 0.7f));
    // The rolling pin lies across the finished disc, and its handles come after it.
    Shape pin = Shape::capsule({28, 46}, {96, 26}, 8);
    SpriteStyle::body(c, pin, P::CARAMEL, 2.5f);
    SpriteStyle::body(c, Shape::capsule({12, 51}, {26, 47}, 4) | Shape::capsule({98, 25}, {112, 21}, 4), P::CRUST,
                      2.0f);
}

void croissant(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 108}, 104);
    Color golden = P::mix(WHEAT_DOUGH, P::CARAMEL, 0.35f);
    const std::array<std::pair<float, float>, 5> segments{{{-160, 13}, {-130, 18}, {-90, 24}, {-50, 18}, {-20, 13}}};
    // From the tips to the middle, so that each segment overlaps its outer neighbour and the
    // largest one ends up on top.
    for (int pass : {0, 4, 1, 3, 2}) {
        auto [degrees, size] = segments[static_cast<std::size_t>(pass)];
        float a = degrees * std::numbers::pi_v<float> / 180.0f;
        // y grows downwards, so the negative angles form an arch above {64, 96}. The middle
        // segment, at -90 degrees, lands on {64, 60} with a turn of 0 and therefore stands
        // upright.
        Vec2 at = Vec2{64, 96} + Vec2{std::cos(a), std::sin(a)} * 36.0f;
        Shape piece = Shape::ellipse(at, {size * 0.75f, size}).rotated(a + std::numbers::pi_v<float> * 0.5f, at);
        SpriteStyle::body(c, piece, pass == 2 ? golden : P::darker(golden, 0.06f), 2.5f);
    }
}

void mochi(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 100);
    // The pink ball is last because it rests on the two white ones. Each ball is dusted before the
    // next is painted, so a ball in front also covers the dust behind it.
    for (auto [at, color] : std::array<std::pair<Vec2, Color>, 3>{
             {{{44, 88}, RICE_DOUGH}, {{84, 88}, RICE_DOUGH}, {{64, 58}, P::lighter(P::STRAWBERRY, 0.5f)}}}) {
        Shape ball = Shape::ellipse(at, {25, 22});
        SpriteStyle::body(c, ball, color, 3.0f);
        dust(c, ball, {at + Vec2{-8, -8}, at + Vec2{6, -12}, at + Vec2{10, 2}});
    }
}

void riceNoodle(Canvas& c)
{
    Shape board = Shape::ellipse({64, 96}, {52, 18});
    SpriteStyle::body(c, board, P::CARAMEL, 3.0f);
    for (int k = 0; k < 5; ++k) {
        // The radii run 38, 31.5, 25, 18.5 and 12 while each coil sits 5 pixels higher, which
        // piles them into a cone. Painting from the bottom up lets every coil cover part of the
        // one below.
        float r = 38.0f - 6.5f * static_cast<float>(k);
        Shape coil = Shape::ellipse({64, 80.0f - 5.0f * static_cast<float>(k)}, {r, r * 0.55f}).ring(6.0f);
        c.fill(coil.grown(1.5f), P::outlineOf(RICE_DOUGH));
        SpriteStyle::patch(c, coil, RICE_DOUGH);
    }
    // The loose end of the noodle: a grown dark copy first, then the dough on top, leaving a rim
    // of 1.5 pixels.
    c.fill(Shape::capsule({96, 80}, {108, 104}, 3.0f).grown(1.5f), P::outlineOf(RICE_DOUGH));
    c.fill(Shape::capsule({96, 80}, {108, 104}, 3.0f), RICE_DOUGH);
}

void ringDough(Canvas& c, Color dough, bool seeds)
{
    SpriteStyle::groundShadow(c, {64, 110}, 100);
    // The hole sits 4 pixels above the ring's centre, so the dough is 31 pixels thick at the front
    // and 23 at the back, as if seen from slightly above.
    Shape ring = Shape::ellipse({64, 70}, {44, 38}) - Shape::ellipse({64, 66}, {14, 11});
    SpriteStyle::body(c, ring, dough, 3.0f);
    c.fillWithin(ring, Shape::ellipse({64, 62}, {36, 22}).ring(3.0f), P::alpha(P::WHITE, 0.25f));
    for (int k = 0; k < 12; ++k) {
        // Twelve steps of 0.52 radians make 6.24, just short of a full turn of 6.28, so the grains
        // spread evenly without the last meeting the first.
        float a = static_cast<float>(k) * 0.52f;
        Vec2 at = Vec2{64, 66} + Vec2{std::cos(a) * 28.0f, std::sin(a) * 22.0f};
        Shape grain = seeds ? Shape::ellipse(at, {1.6f, 3.0f}).rotated(a, at) : Shape::circle(at, 1.8f);
        c.fillWithin(ring, grain, seeds ? P::CREAM : P::WHITE);
    }
}

void riceDonut(Canvas& c) { ringDough(c, Color::rgb(0xF1CD8C), false); }

void barleyBread(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 100);
    Shape boule = Shape::ellipse({64, 72}, {46, 36});
    SpriteStyle::body(c, boule, BARLEY_DOUGH, 3.0f);
    Color cut = P::lighter(BARLEY_DOUGH, 0.4f);
    c.fill(Shape::capsule({46, 56}, {82, 84}, 2.6f), cut);
    c.fill(Shape::capsule({82, 56}, {46, 84}, 2.6f), cut);
    for (Vec2 g : {Vec2{40, 66}, Vec2{88, 70}, Vec2{64, 48}, Vec2{58, 94}})
        c.fill(Shape::ellipse(g, {2.2f, 3.6f}).rotated(0.5f, g), P::darker(BARLEY_DOUGH, 0.3f));
}

void steamedBun(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 96);
    Color bun = P::lighter(BARLEY_DOUGH, 0.45f);
    // The ellipse would reach down to y = 114; cutting it at 106 gives the bun a flat base.
    Shape dome = Shape::ellipse({64, 82}, {44, 32}) & Shape::box({0, 0}, {128, 106});
    SpriteStyle::body(c, dome.grown(2.0f), bun, 3.0f);
    for (int k = 0; k < 7; ++k) {
        // The angles run from 0.15 to 0.85 of a half turn, so the pleats start along a shallow arc
        // in front and all meet at {64, 54}.
        float a = std::numbers::pi_v<float> * (0.15f + 0.7f * static_cast<float>(k) / 6.0f);
        Vec2 from = Vec2{64, 58} + Vec2{-std::cos(a) * 30.0f, std::sin(a) * 6.0f};
        c.fill(Shape::capsule(from, {64, 54}, 1.4f), P::alpha(P::darker(bun, 0.3f), 0.7f));
    }
    for (float x : {44.0f, 64.0f, 84.0f}) {
        // Each wisp of steam joins the left half of a lower ring to the right half of an upper
        // one, making an S-like curl.
        Shape curl = Shape::circle({x - 3, 32}, 6).ring(3) & Shape::box({0, 0}, {x - 3, 64});
        Shape curl2 = Shape::circle({x + 3, 20}, 6).ring(3) & Shape::box({x + 3, 0}, {128, 64});
        c.fill(curl | curl2, P::alpha(P::WHITE, 0.9f));
    }
}

void barleyBagel(Canvas& c) { ringDough(c, Color::rgb(0xC78E57), true); }

void tortilla(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 112);
    for (int k = 0; k < 4; ++k) {
        float y = 98.0f - 9.0f * static_cast<float>(k);
        Shape disc = Shape::ellipse({64, y}, {50, 17});
        c.fill(disc.grown(2.5f), P::outlineOf(CORN_DOUGH));
        // Only the last disc, on top of the stack, has the full colour. The scorch marks below are
        // placed for it at y = 71, so a change in the number of discs must adjust both.
        SpriteStyle::patch(c, disc, k == 3 ? CORN_DOUGH : P::darker(CORN_DOUGH, 0.06f));
    }
    for (Vec2 d : {Vec2{44, 72}, Vec2{70, 66}, Vec2{86, 74}, Vec2{58, 78}})
        c.fill(Shape::ellipse(d, {3.2f, 2.0f}), P::alpha(P::CRUST, 0.7f));
}

void cornbread(Canvas& c)
{
    SpriteStyle::groundShadow(c, {60, 114}, 100);
    Shape pan = Shape::box({18, 44}, {102, 112}, 10) | Shape::capsule({100, 78}, {120, 78}, 6);
    SpriteStyle::body(c, pan, P::SESAME, 3.0f);
    Shape slab = Shape::box({26, 52}, {94, 104}, 6);
    SpriteStyle::patch(c, slab, Color::rgb(0xF2BF4C));
    // The two cuts cross at {60, 78}, the middle of the slab, and divide it into four equal
    // pieces.
    c.fill(Shape::box({59, 52}, {61, 104}) | Shape::box({26, 77}, {94, 79}),
           P::alpha(P::darker(P::HONEY, 0.35f), 0.8f));
    SpriteStyle::gloss(c, slab, {40, 60}, {10, 4});
}

void cornMuffin(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 84);
    Shape cup = Shape::polygon({{30, 66}, {98, 66}, {88, 112}, {40, 112}});
    SpriteStyle::body(c, cup, P::SKY, 3.0f);
    for (int k = 0; k < 7; ++k) {
        float x = 36.0f + 9.5f * static_cast<float>(k);
        // The stripes are taller than the cup and are trimmed to its slanted sides by the clip.
        // The muffin's top, painted afterwards, hides their upper ends.
        c.fillWithin(cup, Shape::box({x, 60}, {x + 3.0f, 116}), P::alpha(P::WHITE, 0.45f));
    }
    Shape top = Shape::ellipse({64, 58}, {42, 26}) | Shape::box({24, 58}, {104, 70}, 6);
    SpriteStyle::body(c, top, CORN_DOUGH, 3.0f);
    for (Vec2 k : {Vec2{46, 52}, Vec2{62, 44}, Vec2{80, 50}, Vec2{54, 62}, Vec2{74, 62}, Vec2{90, 60}})
        SpriteStyle::body(c, Shape::circle(k, 3.4f), P::HONEY, 1.2f);
}

void gnocchi(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 110);
    const std::array<std::pair<Vec2, float>, 5> pieces{
        {{{38, 90}, -0.3f}, {{66, 96}, 0.2f}, {{92, 86}, 0.5f}, {{50, 64}, 0.4f}, {{80, 60}, -0.2f}}};
    for (auto [at, turn] : pieces) {
        Shape pillow = Shape::ellipse(at, {16, 11}).rotated(turn, at);
        SpriteStyle::body(c, pillow, POTATO_DOUGH, 2.5f);
        // The grooves turn by the same angle about the same point as their piece, so they stay
        // aligned with it; they run past its edge and the clip trims them.
        for (float dx : {-7.0f, 0.0f, 7.0f})
            c.fillWithin(pillow, Shape::capsule(at + Vec2{dx, -12}, at + Vec2{dx, 12}, 1.0f).rotated(turn, at),
                         P::alpha(P::darker(POTATO_DOUGH, 0.35f), 0.6f));
    }
}

void sujebi(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 110);
    Color dough = P::lighter(POTATO_DOUGH, 0.2f);
    // The round lump goes first because it lies behind the flakes.
    SpriteStyle::body(c, Shape::ellipse({88, 62}, {24, 20}), dough, 3.0f);
    const std::array<std::vector<Vec2>, 3> flakes{{{{18, 92}, {40, 80}, {58, 88}, {52, 104}, {28, 106}},
                                                   {{52, 96}, {76, 84}, {98, 92}, {90, 108}, {62, 110}},
                                                   {{26, 66}, {48, 58}, {60, 70}, {46, 80}, {24, 78}}}};
    for (const auto& points : flakes)
        SpriteStyle::body(c, Shape::polygon(points).grown(3.0f), dough, 2.5f);
    c.fill(Shape::capsule({76, 56}, {84, 52}, 1.5f), P::alpha(P::WHITE, 0.8f));
}

void potatoBread(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 104);
    Color crust = Color::rgb(0xC9925A);
    // Both ellipses are joined before turning, so they tilt as one body and the clip below follows
    // the tilted outline.
    Shape spud = (Shape::ellipse({56, 74}, {38, 30}) | Shape::ellipse({84, 66}, {26, 24})).rotated(-0.2f, {64, 70});
    SpriteStyle::body(c, spud, crust, 3.0f);
    for (Vec2 d : {Vec2{40, 70}, Vec2{56, 86}, Vec2{72, 62}, Vec2{90, 72}, Vec2{60, 58}, Vec2{80, 86}, Vec2{46, 88}})
        c.fillWithin(spud, Shape::circle(d, 1.8f), P::alpha(P::COCOA, 0.6f));
    for (Vec2 eye : {Vec2{50, 66}, Vec2{82, 56}, Vec2{70, 80}})
        c.fill(Shape::ellipse(eye, {2.6f, 1.6f}), P::darker(crust, 0.5f));
    SpriteStyle::gloss(c, spud, {44, 56}, {10, 6}, 0.4f);
}

struct Design {
    void (*draw)(Canvas&);
    std::string_view keyword;
};

// The position in this list is a design's identity, so reordering it changes the picture and
// keyword of existing indices. The entries run in threes: wheat, rice, barley, corn, potato. The
// array's size must match the entries, since a missing one would leave a null function pointer to
// be called.
const std::array<Design, 15>& designs()
{
    static const std::array<Design, 15> list{{
        {loaf, "식빵"},
        {pizza, "피자"},
        {croissant, "크루아상"},
        {mochi, "찹쌀떡"},
        {riceNoodle, "쌀국수"},
        {riceDonut, "도넛"},
        {barleyBread, "보리빵"},
        {steamedBun, "찐빵"},
        {barleyBagel, "베이글"},
        {tortilla, "토르티야"},
        {cornbread, "콘브레드"},
        {cornMuffin, "머핀"},
        {gnocchi, "뇨끼"},
        {sujebi, "수제비"},
        {potatoBread, "감자빵"},
    }};
    return list;
}

}

void DoughPainter::draw(Canvas& canvas, int index)
{
    const auto& list = designs();
    // Index 17 gives 17 % 15 = 2, the croissant, and 17 / 15 = 1, so it carries the mark for round
    // 1; indices 0 to 14 carry none.
    designs()[static_cast<std::size_t>(index) % list.size()].draw(canvas);
    if (int round = index / static_cast<int>(list.size()); round > 0)
        SpriteStyle::roundMark(canvas, static_cast<float>(SIZE), round);
}

SpritePtr DoughPainter::icon(int index, std::string name)
{
    Canvas c(SIZE, SIZE);
    draw(c, index);
    return c.toSprite(std::move(name));
}

// Wraps like the drawing does but ignores the round, so indices 2 and 17 share a keyword. The view
// points to a string literal and stays valid for the whole run.
std::string_view DoughPainter::keyword(int index)
{
    return designs()[static_cast<std::size_t>(index) % designs().size()].keyword;
}

int DoughPainter::designCount() { return static_cast<int>(designs().size()); }
