/*
 * Paints the pictures of fourteen ingredients and hands out the colour and keyword that go with
 * them. One table row ties a painter function, a keyword and a colour together; draw, colour and
 * keyword find their row through the same lookup, so they agree on an index. Indexes past the end
 * start over at the first row, and draw then adds a mark to tell the rounds apart. The painters
 * place shapes by literal pixel positions for a 128 × 128 canvas, back to front, and keep no
 * state.
 */
#include "effects/MaterialPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/SpriteStyle.h"

#include <array>
#include <cmath>

namespace {

using P = BakeryPalette;

// An ear of wheat: a stalk with pairs of grains, pointing from `base` to `tip`.
void wheat(Canvas& c, Vec2 base, Vec2 tip, Color color)
{
    c.fill(Shape::capsule(base, tip, 1.8f), P::darker(color, 0.2f));
    Vec2 along = tip - base;
    for (int k = 0; k < 4; ++k) {
        float t = 0.35f + 0.17f * static_cast<float>(k);
        Vec2 at = base + along * t;
        for (float side : {-1.0f, 1.0f}) {
            // Turns the stalk's direction by a right angle and flips it per side. For the flour
            // ear, from y 86 up to 54, along is {0, -32}, so the grains lean out by 7.04 and, with
            // the 0.16 share of along, rise by 5.12. Both scale with the stalk; the leaf width of
            // 5 does not.
            Vec2 normal{-along.y * side * 0.22f, along.x * side * 0.22f};
            c.fill(Shape::leaf(at, at + normal + along * 0.16f, 5.0f), color);
        }
    }
    // The top grain starts just short of the tip and ends 12 percent beyond it, so the ear is a
    // little taller than the tip passed in.
    c.fill(Shape::leaf(base + along * 0.95f, tip + along * 0.12f, 5.0f), color);
}

void flour(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 116}, 100);
    Color cloth = Color::rgb(0xF8F0E0);
    // Growing by 10 stretches the body to y 36 at the top. The tuft reaches down to 38 with its
    // own growth, so the two overlap and join into one silhouette.
    Shape body = Shape::polygon({{38, 46}, {90, 46}, {100, 102}, {28, 102}}).grown(10.0f);
    Shape tuft = Shape::polygon({{36, 10}, {52, 22}, {64, 8}, {76, 22}, {92, 10}, {84, 36}, {44, 36}}).grown(2.0f);
    SpriteStyle::body(c, tuft | body, cloth, 3.0f);
    c.fillWithin(body, Shape::box({10, 94}, {118, 99}), P::alpha(P::SKY, 0.9f));
    c.fillWithin(body, Shape::box({10, 102}, {118, 105}), P::alpha(P::SKY, 0.9f));
    SpriteStyle::body(c, Shape::box({42, 32}, {86, 41}, 4), P::CRUST, 2.0f);
    Shape label = Shape::circle({64, 70}, 19);
    SpriteStyle::body(c, label, P::lighter(P::HONEY, 0.5f), 2.0f);
    wheat(c, {64, 86}, {64, 54}, P::CARAMEL);
    for (Vec2 d : {Vec2{30, 108}, Vec2{100, 110}, Vec2{92, 56}, Vec2{36, 58}})
        c.fill(Shape::circle(d, 2.5f), P::alpha(P::WHITE, 0.9f));
}

void rice(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 116}, 100);
    Color burlap = Color::rgb(0xE4C99B);
    Shape body = Shape::box({20, 44}, {108, 114}, 26);
    SpriteStyle::body(c, body, burlap, 3.0f);
    for (int k = 0; k < 6; ++k) {
        float y = 54.0f + 10.0f * static_cast<float>(k);
        c.fillWithin(body, Shape::box({16, y}, {112, y + 1.2f}), P::alpha(P::darker(burlap, 0.4f), 0.25f));
    }
    Shape band = Shape::box({20, 72}, {108, 92});
    c.fillWithin(body, band, P::MATCHA);
    c.fillWithin(body, Shape::box({20, 72}, {108, 76}), P::alpha(P::WHITE, 0.35f));
    c.fill(Shape::ellipse({64, 44}, {42, 12}), P::darker(burlap, 0.45f));
    // Cutting the ellipse at y 47 gives the heap a flat base that sits in the dark opening painted
    // just before.
    Shape heap = Shape::ellipse({64, 40}, {36, 16}) & Shape::box({0, 0}, {128, 47});
    SpriteStyle::body(c, heap, P::WHITE, 2.0f);
    for (int k = 0; k < 9; ++k) {
        // Odd grains drop by 6, and the tilt cycles through -0.4, 0 and 0.4 around the grain's own
        // centre, so the row looks scattered without random numbers.
        Vec2 at{38.0f + 6.5f * static_cast<float>(k), k % 2 == 0 ? 36.0f : 42.0f};
        c.fill(Shape::ellipse(at, {3.0f, 1.8f}).rotated(0.4f * static_cast<float>(k % 3) - 0.4f, at),
               P::alpha(P::darker(P::CREAM, 0.15f), 0.9f));
    }
    c.fill(Shape::ellipse({64, 82}, {13, 5}), P::alpha(P::WHITE, 0.9f));
}

void barley(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 116}, 88);
    Color kraft = Color::rgb(0xD6A874);
    // The outline is walked in order: up the left side, along the zigzag, down the right side.
    // Nine points 8.5 apart take the top from x 30 to 98, even ones at y 30 and odd ones at 38.
    // Points out of order would make the polygon cross itself.
    std::vector<Vec2> rim{{30, 112}, {30, 34}};
    for (int k = 0; k <= 8; ++k)
        rim.push_back({30.0f + 8.5f * static_cast<float>(k), k % 2 == 0 ? 30.0f : 38.0f});
    rim.push_back({98, 112});
    Shape bag = Shape::polygon(rim).grown(2.0f) & Shape::box({20, 20}, {108, 114}, 8);
    SpriteStyle::body(c, bag, kraft, 3.0f);
    c.fillWithin(bag, Shape::box({20, 44}, {108, 48}), P::alpha(P::darker(kraft, 0.35f), 0.5f));
    Shape label = Shape::ellipse({64, 80}, {24, 22});
    SpriteStyle::body(c, label, P::CREAM, 2.0f);
    Color ear = P::darker(P::HONEY, 0.15f);
    wheat(c, {64, 98}, {64, 64}, ear);
    for (int k = 0; k < 4; ++k) {
        float y = 70.0f + 6.0f * static_cast<float>(k);
        for (float side : {-1.0f, 1.0f})
            c.fill(Shape::capsule({64.0f + side * 5.0f, y}, {64.0f + side * 14.0f, y - 12.0f}, 0.6f), ear);
    }
}

void potato(Canvas& c)
{
    SpriteStyle::groundShadow(c, {60, 116}, 96);
    Shape jar = Shape::box({28, 30}, {84, 112}, 14);
    c.fill(jar.grown(3.0f), P::alpha(P::mix(P::SKY, P::INK, 0.5f), 0.9f));
    c.fill(jar, P::alpha(P::lighter(P::SKY, 0.6f), 0.75f));
    Shape powder = jar.grown(-4.0f) & Shape::box({0, 56}, {128, 128});
    SpriteStyle::patch(c, powder, P::WHITE);
    c.fill(Shape::box({33, 36}, {38, 100}, 2), P::alpha(P::WHITE, 0.6f));
    SpriteStyle::body(c, Shape::box({24, 20}, {88, 34}, 5), P::CRUST, 3.0f);
    Color skin = Color::rgb(0xD9A65F);
    Shape spud = Shape::ellipse({94, 98}, {24, 17}).rotated(-0.3f, {94, 98});
    SpriteStyle::body(c, spud, skin, 3.0f);
    for (Vec2 eye : {Vec2{84, 96}, Vec2{98, 90}, Vec2{104, 104}})
        c.fill(Shape::ellipse(eye, {2.2f, 1.5f}), P::darker(skin, 0.45f));
}

void corn(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 118}, 84);
    Shape cob = Shape::ellipse({64, 58}, {22, 46}).rotated(0.35f, {64, 64});
    SpriteStyle::body(c, cob, P::BUTTER, 3.0f);
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 4; ++col) {
            Vec2 at{50.0f + 9.0f * static_cast<float>(col) + (row % 2 ? 4.5f : 0.0f),
                    20.0f + 9.5f * static_cast<float>(row)};
            // Turns the upright grid position about {64, 64} by 0.35, the pivot and angle the cob
            // uses, so these must change together. The first kernel moves from {50, 20} to about
            // {65.9, 17.9}. Parts outside the cob are clipped.
            Vec2 turned = Vec2{64, 64} +
                Vec2{(at.x - 64) * std::cos(0.35f) - (at.y - 64) * std::sin(0.35f),
                     (at.x - 64) * std::sin(0.35f) + (at.y - 64) * std::cos(0.35f)};
            c.fillWithin(cob, Shape::circle(turned, 3.6f).ring(1.2f), P::alpha(P::HONEY, 0.9f));
        }
    Color husk = P::MATCHA;
    SpriteStyle::body(c, Shape::leaf({34, 116}, {36, 48}, 22).rotated(-0.1f, {34, 116}), husk, 2.5f);
    SpriteStyle::body(c, Shape::leaf({60, 118}, {100, 56}, 20), P::darker(husk, 0.1f), 2.5f);
}

void sweetPotato(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 104);
    Color skin = Color::rgb(0xB4537D);
    Shape tuber = (Shape::ellipse({58, 70}, {42, 28}) | Shape::ellipse({86, 60}, {24, 20})).rotated(-0.35f, {64, 64});
    SpriteStyle::body(c, tuber, skin, 3.0f);
    c.fill(Shape::capsule({100, 40}, {112, 30}, 2.5f), P::darker(skin, 0.3f));
    for (Vec2 from : {Vec2{40, 70}, Vec2{62, 60}, Vec2{76, 78}})
        c.fillWithin(tuber, Shape::capsule(from, from + Vec2{8, -3}, 1.2f), P::alpha(P::darker(skin, 0.45f), 0.6f));
    Shape half = Shape::ellipse({38, 92}, {22, 16});
    // Three nested sizes, largest first: outline at +3, skin at +1, flesh at -2.5. That leaves 2
    // of outline and 3.5 of skin around the cut face.
    c.fill(half.grown(3.0f), P::outlineOf(skin));
    c.fill(half.grown(1.0f), skin);
    SpriteStyle::patch(c, half.grown(-2.5f), P::lighter(P::HONEY, 0.35f));
}

void chocolate(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 116}, 84);
    Shape bar = Shape::box({32, 18}, {96, 110}, 8);
    SpriteStyle::body(c, bar, P::CHOCOLATE, 3.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            // Pieces of 24 × 16 on a step of 28 × 20 leave grooves of 4. The third row ends at y
            // 80, where the wrapper's torn edge, between 78 and 84, takes over.
            Vec2 min{38.0f + 28.0f * static_cast<float>(col), 24.0f + 20.0f * static_cast<float>(row)};
            Shape piece = Shape::box(min, min + Vec2{24, 16}, 3);
            c.fill(piece.moved({1, 1.5f}), P::darker(P::CHOCOLATE, 0.35f));
            SpriteStyle::patch(c, piece, P::lighter(P::CHOCOLATE, 0.1f));
        }
    std::vector<Vec2> edge{{28, 110}, {28, 84}};
    for (int k = 0; k <= 8; ++k)
        edge.push_back({28.0f + 9.0f * static_cast<float>(k), k % 2 == 0 ? 84.0f : 78.0f});
    edge.push_back({100, 110});
    Shape wrapper = Shape::polygon(edge) & Shape::box({28, 70}, {100, 112}, 8);
    SpriteStyle::body(c, wrapper, P::BERRY, 2.5f);
    c.fill(Shape::box({28, 92}, {100, 97}), P::alpha(P::BUTTER, 0.9f));
}

void matcha(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 116}, 80);
    Shape tin = Shape::box({36, 36}, {92, 112}, 10);
    SpriteStyle::body(c, tin, P::MATCHA, 3.0f);
    SpriteStyle::body(c, Shape::box({32, 22}, {96, 40}, 7), P::darker(P::MATCHA, 0.3f), 3.0f);
    Shape label = Shape::circle({64, 74}, 18);
    SpriteStyle::body(c, label, P::CREAM, 2.0f);
    c.fill(Shape::leaf({54, 84}, {74, 62}, 13), P::darker(P::MATCHA, 0.15f));
    c.fill(Shape::capsule({56, 82}, {71, 66}, 0.9f), P::alpha(P::CREAM, 0.9f));
    SpriteStyle::body(c, Shape::leaf({88, 118}, {116, 90}, 12), P::MATCHA, 2.0f);
}

void strawberry(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 116}, 84);
    Shape berry = Shape::circle({50, 56}, 26) | Shape::circle({78, 56}, 26) |
        Shape::polygon({{27, 64}, {101, 64}, {64, 110}}).grown(6.0f);
    SpriteStyle::body(c, berry, P::BERRY, 3.0f);
    // Integer division gives rows 0 and 1 four seeds and rows 2 and 3 three, while the width
    // shrinks from 50 to 20. Row 0 lands at x 39, 55.7, 72.3 and 89, row 3 at 54, 64 and 74. The
    // max guards the division if rows are added: the divisor would reach 0 at row 6.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col <= 3 - row / 2; ++col) {
            float width = 50.0f - 10.0f * static_cast<float>(row);
            float x = 64.0f - width * 0.5f +
                width * static_cast<float>(col) / std::max(1.0f, static_cast<float>(3 - row / 2));
            c.fill(Shape::ellipse({x, 50.0f + 14.0f * static_cast<float>(row)}, {1.8f, 2.8f}), P::BUTTER);
        }
    SpriteStyle::body(c, Shape::star({64, 30}, 22, 8, 5) & Shape::box({0, 0}, {128, 40}), P::MATCHA, 2.5f);
    c.fill(Shape::capsule({64, 22}, {68, 10}, 3), P::darker(P::MATCHA, 0.3f));
}

void cheese(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 112}, 100);
    Shape top = Shape::polygon({{18, 66}, {100, 36}, {112, 58}});
    Shape front = Shape::polygon({{18, 66}, {112, 58}, {112, 100}, {18, 104}});
    // Merging both faces first gives a single outline with no line between top and front. The same
    // shape then clips the holes.
    Shape wedge = (top | front).grown(3.0f);
    c.fill(wedge.grown(3.0f), P::outlineOf(P::HONEY));
    c.fill(front.grown(3.0f), Paint::vertical(P::BUTTER, P::HONEY, 58, 104));
    c.fill(top.grown(2.0f), P::lighter(P::BUTTER, 0.35f));
    for (auto [at, r] : std::array<std::pair<Vec2, float>, 5>{
             {{{40, 84}, 7.0f}, {{70, 76}, 5.0f}, {{92, 88}, 8.0f}, {{58, 96}, 4.0f}, {{78, 52}, 4.0f}}})
        c.fillWithin(wedge, Shape::circle(at, r), P::darker(P::HONEY, 0.25f));
    c.fillWithin(wedge, Shape::box({18, 61}, {112, 66}), P::alpha(P::WHITE, 0.35f));
}

void milk(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 116}, 76);
    Shape gable = Shape::polygon({{36, 44}, {50, 20}, {78, 20}, {92, 44}});
    Shape carton = Shape::box({36, 42}, {92, 112}, 5);
    SpriteStyle::body(c, gable | carton, P::WHITE, 3.0f);
    c.fill(Shape::box({48, 12}, {80, 22}, 3), P::darker(P::SKY, 0.2f));
    Shape label = Shape::box({36, 62}, {92, 98});
    c.fillWithin(carton, label, P::SKY);
    // The circles bite into the lower edge of the blue label to make a wave, and blend into the
    // white carton below it.
    c.fillWithin(carton, Shape::circle({52, 94}, 10) | Shape::circle({70, 98}, 12) | Shape::circle({86, 92}, 9),
                 P::WHITE);
    c.fill(Shape::ellipse({64, 78}, {9, 7}) | Shape::ellipse({64, 70}, {5, 4}), P::alpha(P::WHITE, 0.95f));
}

void eggs(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 116}, 104);
    // Array order is painting order: the middle egg comes last and sits higher, overlapping both
    // neighbours. The basket then hides the lower ends of all three.
    for (auto [at, color] : std::array<std::pair<Vec2, Color>, 3>{{{{44, 56}, P::CREAM},
                                                                   {{84, 56}, P::lighter(P::CARAMEL, 0.45f)},
                                                                   {{64, 48}, P::lighter(P::CARAMEL, 0.6f)}}}) {
        Shape egg = Shape::ellipse(at, {16, 21});
        SpriteStyle::body(c, egg, color, 2.5f);
    }
    Shape basket = Shape::box({18, 66}, {110, 112}, 14) & Shape::box({0, 66}, {128, 128});
    SpriteStyle::body(c, basket | Shape::box({14, 62}, {114, 74}, 6), P::CRUST, 3.0f);
    for (int k = 0; k < 9; ++k) {
        float x = 24.0f + 10.0f * static_cast<float>(k);
        c.fillWithin(basket, Shape::capsule({x, 78}, {x + 4, 108}, 1.6f), P::alpha(P::darker(P::CRUST, 0.35f), 0.6f));
    }
    c.fill(Shape::box({14, 62}, {114, 74}, 6).ring(1.5f), P::darker(P::CRUST, 0.3f));
}

void butter(Canvas& c)
{
    Shape dish = Shape::ellipse({64, 98}, {54, 16});
    SpriteStyle::body(c, dish, P::SKY, 3.0f);
    c.fill(Shape::ellipse({64, 94}, {44, 10}), P::lighter(P::SKY, 0.45f));
    // The three faces meet at {78, 68} and share edges, so a corner moved in one must move in the
    // others or a gap opens. The top is lightest and the side darkest, which gives the block its
    // depth.
    Shape top = Shape::polygon({{30, 60}, {56, 46}, {102, 52}, {78, 68}});
    Shape front = Shape::polygon({{30, 60}, {78, 68}, {78, 96}, {30, 88}});
    Shape side = Shape::polygon({{78, 68}, {102, 52}, {102, 80}, {78, 96}});
    Color pale = Color::rgb(0xFBE68A);
    c.fill((top | front | side).grown(3.0f), P::outlineOf(P::HONEY));
    c.fill(front, Paint::vertical(pale, P::darker(pale, 0.08f), 60, 96));
    c.fill(side, P::darker(pale, 0.16f));
    c.fill(top, P::lighter(pale, 0.5f));
    c.fill(Shape::capsule({42, 58}, {56, 52}, 2.0f), P::alpha(P::WHITE, 0.8f));
}

void pumpkin(Canvas& c)
{
    SpriteStyle::groundShadow(c, {64, 114}, 104);
    // The middle lobe comes last so that it overlaps the outer two. Comparing floats with == works
    // here because 64 is stored exactly and reaches x unchanged.
    for (auto [x, r] : std::array<std::pair<float, float>, 3>{{{40, 26}, {88, 26}, {64, 30}}}) {
        Shape lobe = Shape::ellipse({x, 72}, {r, 36});
        SpriteStyle::body(c, lobe, x == 64 ? P::PUMPKIN : P::darker(P::PUMPKIN, 0.08f), 3.0f);
    }
    SpriteStyle::body(c, Shape::capsule({64, 38}, {70, 20}, 5), P::darker(P::MATCHA, 0.2f), 2.5f);
    SpriteStyle::body(c, Shape::leaf({70, 30}, {96, 22}, 10), P::MATCHA, 2.0f);
}

// Ties a picture to its keyword and colour. The keyword views a string literal, so it stays valid
// for the whole run.
struct Design {
    void (*draw)(Canvas&);
    std::string_view keyword;
    Color colour;
};

// Built once, on the first call, and read-only after that. A row's position is its index, so
// inserting one in the middle shifts the later materials; the order of the painter functions above
// has no effect. The 14 has to follow the number of rows.
const std::array<Design, 14>& designs()
{
    static const std::array<Design, 14> list{{
        {flour, "밀", Color::rgb(0xE9D3A6)},
        {rice, "쌀", Color::rgb(0xA9C97A)},
        {barley, "보리", Color::rgb(0xD6A874)},
        {corn, "옥수수", P::BUTTER},
        {potato, "감자", Color::rgb(0xD9A65F)},
        {sweetPotato, "고구마", Color::rgb(0xB4537D)},
        {chocolate, "초코", P::CHOCOLATE},
        {matcha, "녹차", P::MATCHA},
        {strawberry, "딸기", P::BERRY},
        {cheese, "치즈", P::HONEY},
        {milk, "우유", P::SKY},
        {eggs, "달걀", P::CARAMEL},
        {butter, "버터", Color::rgb(0xF3D96B)},
        {pumpkin, "호박", P::PUMPKIN},
    }};
    return list;
}

// Wraps the index into the table, so 16 gives row 2, barley. It is meant for indexes from 0 up: a
// negative one turns into a huge unsigned value first and lands on an unrelated row.
const Design& designFor(int index)
{
    const auto& list = designs();
    return list[static_cast<std::size_t>(index) % list.size()];
}

}

void MaterialPainter::draw(Canvas& canvas, int index)
{
    designFor(index).draw(canvas);
    // Indexes 0 to 13 give round 0 and stay unmarked. Index 30 repeats row 2 with round 2, since
    // 30 / 14 = 2. The mark is painted after the picture so that it lies on top.
    if (int round = index / designCount(); round > 0)
        SpriteStyle::roundMark(canvas, static_cast<float>(SIZE), round);
}

SpritePtr MaterialPainter::icon(int index, std::string name)
{
    Canvas c(SIZE, SIZE);
    draw(c, index);
    return c.toSprite(std::move(name));
}

Color MaterialPainter::colour(int index) { return designFor(index).colour; }

std::string_view MaterialPainter::keyword(int index) { return designFor(index).keyword; }

// Cast to int so that the division by it in draw stays in signed arithmetic.
int MaterialPainter::designCount() { return static_cast<int>(designs().size()); }
