/*
 * Draws small factory scenes and material badges from vector shapes and hands them back as
 * sprites. A scene starts with landscape(), which paints the sky, sun, clouds and hill and returns
 * the card that later crops and plants are clipped to. Shapes are painted back to front on one
 * canvas, so the order of the calls decides what hides what. The FACTORIES table links each scene
 * to its keyword, and thumbnail() and keyword() wrap the index around that table in the same way.
 * The badges take their colour and picture from MaterialPainter instead.
 */
#include "effects/FactoryPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/MaterialPainter.h"
#include "effects/SpriteStyle.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using P = BakeryPalette;
// These size the canvas and the card, but the scenes below use plain coordinates for a 256 × 160
// picture, so changing the constants alone would not move or scale the scenery.
constexpr float W = 256.0f;
constexpr float H = 160.0f;

// A frame of sky and ground the factory stands in; returns the frame so the scene can be kept inside it.
Shape landscape(Canvas& c, Color ground)
{
    Shape card = Shape::box({3, 3}, {W - 3, H - 3}, 20);
    c.fill(card.grown(2.5f), P::darker(P::CRUST, 0.3f));
    c.fill(card, Paint::vertical(P::lighter(P::SKY, 0.35f), P::lighter(P::SKY, 0.7f), 0, 120));
    c.fillWithin(card, Shape::circle({40, 34}, 26), P::alpha(P::lighter(P::BUTTER, 0.4f), 0.9f), 2.0f);
    for (Vec2 cloud : {Vec2{186, 30}, Vec2{120, 22}})
        c.fillWithin(card,
                     Shape::circle(cloud, 10) | Shape::circle(cloud + Vec2{12, 2}, 13) |
                         Shape::circle(cloud + Vec2{26, 4}, 9),
                     P::alpha(P::WHITE, 0.9f));
    // The hill's crest is at 176 - 56 = 120 in the middle and falls to about 134 at the card's
    // sides. Buildings end near y 134 to stand on it.
    c.fillWithin(card, Shape::ellipse({128, 176}, {190, 56}),
                 Paint::vertical(P::lighter(ground, 0.1f), P::darker(ground, 0.1f), 120, 160));
    return card;
}

void field(Canvas& c, const Shape& card, Color crop, float top)
{
    // The 22 stalks run from x 8 to 249.5, the full width of the card. (k * 7) % 5 gives the
    // offsets 0, 2, 4, 1, 3 in turn, so the crop looks uneven but is the same on each run.
    for (int k = 0; k < 22; ++k) {
        float x = 8.0f + 11.5f * static_cast<float>(k);
        float y = top + static_cast<float>((k * 7) % 5);
        c.fillWithin(card, Shape::capsule({x, y + 18}, {x + 2, y}, 2.4f), P::darker(crop, 0.15f));
        c.fillWithin(card, Shape::ellipse({x + 2, y}, {3.2f, 6}), crop);
    }
}

// Each puff sits 6 right of and 12 above the last, 2 pixels larger in radius and 0.2 fainter:
// radii 6, 8, 10 and opacities 0.85, 0.65, 0.45.
void smoke(Canvas& c, Vec2 from)
{
    for (int k = 0; k < 3; ++k)
        c.fill(Shape::circle(from + Vec2{6.0f * static_cast<float>(k), -12.0f * static_cast<float>(k)},
                             6.0f + 2.0f * static_cast<float>(k)),
               P::alpha(P::WHITE, 0.85f - 0.2f * static_cast<float>(k)));
}

void windmill(Canvas& c)
{
    Shape card = landscape(c, P::MATCHA);
    field(c, card, P::HONEY, 120);
    Shape tower = Shape::polygon({{108, 58}, {148, 58}, {160, 134}, {96, 134}});
    SpriteStyle::body(c, tower, P::CREAM, 3.0f);
    SpriteStyle::body(c, Shape::box({120, 108}, {136, 134}, 7) & Shape::box({0, 0}, {256, 134}), P::CRUST, 2.0f);
    SpriteStyle::body(c, Shape::polygon({{100, 62}, {128, 34}, {156, 62}}).grown(2.0f), P::BERRY, 2.5f);
    for (int k = 0; k < 4; ++k) {
        // The blades are a quarter turn apart, and the 0.35 radian start (about 20 degrees) keeps
        // them from standing as an upright cross.
        float a = 0.35f + std::numbers::pi_v<float> * 0.5f * static_cast<float>(k);
        Shape blade = Shape::box({128 + 6, 48 - 7}, {128 + 56, 48 + 7}, 3).rotated(a, {128, 48});
        SpriteStyle::body(c, blade, P::lighter(P::CRUST, 0.35f), 2.0f);
    }
    // Painted after the blades: they start 6 pixels from the centre, so the hub of radius 7 covers
    // their inner ends.
    SpriteStyle::body(c, Shape::circle({128, 48}, 7), P::COCOA, 2.0f);
}

void riceMill(Canvas& c)
{
    Shape card = landscape(c, P::MATCHA);
    c.fillWithin(card, Shape::box({0, 130}, {256, 144}), P::SKY);
    Shape wheel = Shape::circle({184, 104}, 30);
    SpriteStyle::body(c, wheel.ring(8), P::CRUST, 2.0f);
    for (int k = 0; k < 6; ++k) {
        // Steps of 60 degrees place six spokes around the full circle, each 28 long so that it
        // ends under the rim of radius 30.
        float a = std::numbers::pi_v<float> * static_cast<float>(k) / 3.0f;
        c.fill(Shape::capsule({184, 104}, {184 + 28 * std::cos(a), 104 + 28 * std::sin(a)}, 2.5f),
               P::darker(P::CRUST, 0.2f));
    }
    // The house comes after the wheel and hides its left part, from x 154 to 170, so the wheel
    // seems to stand behind the wall.
    Shape house = Shape::box({60, 80}, {170, 132}, 4);
    SpriteStyle::body(c, house, P::CREAM, 3.0f);
    for (float x : {74.0f, 140.0f})
        c.fill(Shape::box({x, 94}, {x + 18, 112}, 2), P::CARAMEL);
    SpriteStyle::body(c, Shape::box({106, 98}, {124, 132}, 3), P::CRUST, 2.0f);
    Shape roof = Shape::polygon({{40, 84}, {70, 56}, {160, 56}, {190, 84}, {172, 80}, {58, 80}}).grown(2.0f);
    SpriteStyle::body(c, roof, P::SESAME, 3.0f);
}

void barleyBarn(Canvas& c)
{
    Shape card = landscape(c, P::MATCHA);
    Shape barn = Shape::polygon({{70, 70}, {128, 36}, {186, 70}, {186, 134}, {70, 134}});
    SpriteStyle::body(c, barn, P::BERRY, 3.0f);
    c.fill(Shape::polygon({{64, 72}, {128, 32}, {192, 72}}).ring(5), P::CREAM);
    Shape door = Shape::box({104, 88}, {152, 134}, 2);
    SpriteStyle::body(c, door, P::darker(P::BERRY, 0.2f), 2.0f);
    // The braces have round ends, so they are cut to the door to keep them from sticking out over
    // its frame.
    c.fill(door.ring(4) | (Shape::capsule({106, 90}, {150, 132}, 2.5f) & door) |
               (Shape::capsule({150, 90}, {106, 132}, 2.5f) & door),
           P::CREAM);
    c.fill(Shape::circle({128, 62}, 8), P::CREAM);
    // Unlike in windmill(), the crop is painted last, so it stands in front of the barn and hides
    // its foot.
    field(c, card, Color::rgb(0xD8B074), 126);
}

void cornSilo(Canvas& c)
{
    Shape card = landscape(c, P::MATCHA);
    // The ellipse is as wide as the box, 150 to 196, so the union gives one outline with a domed
    // top that reaches y 30.
    Shape silo = Shape::box({150, 44}, {196, 134}, 6) | Shape::ellipse({173, 46}, {23, 16});
    SpriteStyle::body(c, silo, P::STEEL, 3.0f);
    for (float y : {70.0f, 92.0f, 114.0f})
        c.fill(Shape::box({150, y}, {196, y + 2}), P::alpha(P::darker(P::STEEL, 0.4f), 0.6f));
    Shape shed = Shape::box({56, 84}, {148, 134}, 4);
    SpriteStyle::body(c, shed, P::BUTTER, 3.0f);
    SpriteStyle::body(c, Shape::polygon({{48, 88}, {102, 60}, {156, 88}}).grown(2.0f), P::PUMPKIN, 2.5f);
    SpriteStyle::body(c, Shape::box({88, 102}, {116, 134}, 3), P::CRUST, 2.0f);
    // Six plants, 42 apart from x 20 to 230, are painted after the buildings to form the
    // foreground. Leaf and cob hang off the same base point, so moving base moves the whole plant.
    for (int k = 0; k < 6; ++k) {
        float x = 20.0f + 42.0f * static_cast<float>(k);
        Vec2 base{x, 152};
        c.fillWithin(card, Shape::capsule(base, base + Vec2{0, -36}, 2.5f), P::darker(P::MATCHA, 0.2f));
        c.fillWithin(card, Shape::leaf(base + Vec2{0, -14}, base + Vec2{14, -30}, 7), P::MATCHA);
        c.fillWithin(card, Shape::ellipse(base + Vec2{-5, -30}, {4, 9}), P::BUTTER);
    }
}

void starchWorks(Canvas& c)
{
    Shape card = landscape(c, P::MATCHA);
    // The chimney goes first because the hall painted later must cover its lower part, leaving it
    // to rise from behind the roof.
    SpriteStyle::body(c, Shape::box({170, 30}, {188, 100}, 3), P::BERRY, 2.5f);
    smoke(c, {182, 22});
    std::vector<Vec2> roof{{50, 134}, {50, 72}};
    // Each step adds a low point and then a high one 38 further right, which makes a saw-tooth
    // roof: from (50, 72) up to (88, 52), straight down to (88, 72), and so on to x 202.
    for (int k = 0; k < 4; ++k) {
        float x = 50.0f + 38.0f * static_cast<float>(k);
        roof.push_back({x, 72});
        roof.push_back({x + 38, 52});
    }
    roof.push_back({202, 72});
    roof.push_back({202, 134});
    Shape hall = Shape::polygon(roof);
    SpriteStyle::body(c, hall, Color::rgb(0xE9D2A4), 3.0f);
    for (int k = 0; k < 4; ++k) {
        float x = 60.0f + 38.0f * static_cast<float>(k);
        c.fill(Shape::box({x, 84}, {x + 20, 100}, 2), P::SKY);
    }
    SpriteStyle::body(c, Shape::box({110, 108}, {142, 134}, 3), P::CRUST, 2.0f);
    Shape sign = Shape::ellipse({84, 118}, {16, 11});
    SpriteStyle::body(c, sign, Color::rgb(0xD9A65F), 2.0f);
    for (Vec2 eye : {Vec2{78, 116}, Vec2{90, 120}})
        c.fill(Shape::circle(eye, 1.6f), P::COCOA);
}

struct Design {
    void (*draw)(Canvas&);
    std::string_view keyword;
};

// The position in this table is the picture's number. Inserting or reordering entries changes the
// picture and keyword of later indices, and a new length also changes where the repeats begin.
constexpr std::array<Design, 5> FACTORIES{
    {{windmill, "제분"}, {riceMill, "방앗간"}, {barleyBarn, "보리밭"}, {cornSilo, "옥수수"}, {starchWorks, "전분"}}};

}

SpritePtr FactoryPainter::roundIcon(int index, std::string name)
{
    Canvas c(128, 128);
    Color colour = MaterialPainter::colour(index);
    Shape badge = Shape::circle({64, 64}, 56);
    SpriteStyle::body(c, badge, P::lighter(colour, 0.35f), 3.5f);
    c.fill(Shape::circle({64, 64}, 48), P::lighter(colour, 0.75f));
    c.fill(Shape::circle({64, 64}, 48).ring(3.0f), P::alpha(P::darker(colour, 0.25f), 0.6f));
    Canvas material(MaterialPainter::SIZE, MaterialPainter::SIZE);
    MaterialPainter::draw(material, index);
    // The offsets centre a picture of 128 pixels: at scale 0.72 its corner lands at (17.92, 19.92)
    // and its middle at (64, 66), slightly below the badge's centre.
    c.stamp(material, {64 - 64 * 0.72f, 66 - 64 * 0.72f}, 0.72f);
    return c.toSprite(std::move(name));
}

SpritePtr FactoryPainter::thumbnail(int index, std::string name)
{
    const auto n = static_cast<int>(FACTORIES.size());
    Canvas c(static_cast<int>(W), static_cast<int>(H));
    // The index must not be negative, since a negative remainder would turn into a huge array
    // position. Index 7 gives 7 % 5 = 2, the barley barn, and round 7 / 5 = 1, so it gets a mark;
    // indices 0 to 4 stay unmarked.
    FACTORIES[static_cast<std::size_t>(index % n)].draw(c);
    if (int round = index / n; round > 0)
        SpriteStyle::roundMark(c, H, round);
    return c.toSprite(std::move(name));
}

std::string_view FactoryPainter::keyword(int index)
{
    // Repeats share the word of their first picture: index 7 returns the same keyword as index 2.
    return FACTORIES[static_cast<std::size_t>(index) % FACTORIES.size()].keyword;
}
