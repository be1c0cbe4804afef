/*
 * Paints floor tiles and work tables from vector shapes and returns them as sprites. Square floors
 * share squares(), and tables start with tableShape(), over which each style adds its own surface
 * details. Two tables of designs, TILES and TABLES, pair a paint function with a keyword; the
 * public methods wrap the index around them and pass the pick to paintDesign(), which makes the
 * canvas, paints, marks repeats and converts. Floor patterns have to join up with their own copies
 * on each side, so what crosses a border there is painted with fillTiled instead of fill.
 */
#include "effects/InteriorPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

#include <array>

namespace {

using P = BakeryPalette;
constexpr int TILE = 128;

// Square tiles of `cell` pixels with grout lines that meet across the picture's edges.
void squares(Canvas& c, float cell, Color grout, Color a, Color b, float groutWidth)
{
    c.fill(Shape::box({0, 0}, {TILE, TILE}), grout);
    // The cell must divide 128 with an even result, as 64 and 32 do. Otherwise a strip of bare
    // grout would remain, or two squares of the same colour would meet where copies of the tile
    // touch.
    int cells = static_cast<int>(TILE / cell);
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col) {
            // Half a grout width stays free on each side of a square. At the border two halves
            // from neighbouring copies add up: 0.75 + 0.75 = 1.5 for the checks, the same as the
            // lines inside.
            Vec2 min{cell * static_cast<float>(col) + groutWidth * 0.5f,
                     cell * static_cast<float>(row) + groutWidth * 0.5f};
            Shape square = Shape::box(min, min + Vec2{cell - groutWidth, cell - groutWidth}, 3);
            Color face = (row + col) % 2 == 0 ? a : b;
            c.fill(square, Paint::vertical(P::lighter(face, 0.12f), P::darker(face, 0.05f), min.y, min.y + cell));
            // Taking away the square shifted up and left leaves a strip of 2 pixels along the
            // right and bottom edges, which is painted as a shine.
            c.fillWithin(square, square - square.moved({-2, -2}), P::alpha(P::WHITE, 0.35f));
        }
}

void greyTiles(Canvas& c)
{
    Color grey = Color::rgb(0xD9D6D0);
    squares(c, 64, Color::rgb(0xB8B2AA), grey, P::darker(grey, 0.04f), 3);
}

void checks(Canvas& c) { squares(c, 32, Color::rgb(0xE9C9B8), P::CREAM, Color::rgb(0xF0A898), 1.5f); }

void woodBoards(Canvas& c)
{
    Color wood = P::CARAMEL;
    c.fill(Shape::box({0, 0}, {TILE, TILE}), P::darker(wood, 0.45f));
    for (int row = 0; row < 4; ++row) {
        float y = 32.0f * static_cast<float>(row);
        // The joints of neighbouring rows are 64 apart, half a tile, so they are staggered like
        // laid boards. With four rows the pattern of joints and shades also carries on from the
        // bottom row to the top row of the next copy.
        float seam = row % 2 == 0 ? 40.0f : 104.0f;
        Color shade = row % 2 == 0 ? wood : P::darker(wood, 0.07f);
        // Left and right are the same board one tile width apart: with the seam at 40 they span
        // -87 to 39 and 41 to 167. Each row is thus one board of 126 pixels with a gap of 2 at the
        // joint.
        Shape left = Shape::box({seam - 128.0f + 1.0f, y + 1.0f}, {seam - 1.0f, y + 31.0f}, 3);
        Shape right = Shape::box({seam + 1.0f, y + 1.0f}, {seam + 127.0f, y + 31.0f}, 3);
        for (const Shape& board : {left, right}) {
            c.fillTiled(board, Paint::vertical(P::lighter(shade, 0.12f), shade, y, y + 32.0f));
            c.fillTiled(Shape::capsule({seam - 120.0f, y + 11.0f}, {seam - 60.0f, y + 12.0f}, 0.8f) & board,
                        P::alpha(P::darker(wood, 0.3f), 0.5f));
            c.fillTiled(Shape::capsule({seam + 20.0f, y + 21.0f}, {seam + 100.0f, y + 20.0f}, 0.8f) & board,
                        P::alpha(P::darker(wood, 0.3f), 0.5f));
        }
        // The knot follows after both boards so that neither paints over it. In odd rows its
        // centre is at 104 + 64 = 168, beyond the tile, hence fillTiled.
        c.fillTiled(Shape::ellipse({seam + 64.0f, y + 15.0f}, {4.0f, 2.5f}), P::alpha(P::darker(wood, 0.4f), 0.7f));
    }
}

void marble(Canvas& c)
{
    squares(c, 64, Color::rgb(0xD8C8A8), Color::rgb(0xF7F4EF), Color::rgb(0xEFEBE4), 2);
    Color vein = P::alpha(Color::rgb(0x9C968F), 0.5f);
    // Three veins of four points each. Some points lie outside 0 to 128 so that the veins run over
    // the border instead of stopping short of it.
    const std::array<std::array<Vec2, 4>, 3> veins{{{{{-10, 20}, {30, 34}, {60, 28}, {96, 60}}},
                                                    {{{40, 90}, {70, 80}, {100, 104}, {140, 96}}},
                                                    {{{90, -6}, {100, 20}, {120, 30}, {134, 50}}}}};
    for (const auto& line : veins)
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
            c.fillTiled(Shape::capsule(line[k], line[k + 1], 0.9f), vein, 1.5f);
    SpriteStyle::sparkle(c, {24, 80}, 5, P::alpha(P::WHITE, 0.9f));
}

// The table: a top seen from above and its front edge below it.
void tableShape(Canvas& c, Color top, Color front)
{
    Shape apron = Shape::box({4, 50}, {252, 100}, 14);
    // The surface overlaps the apron from y 50 to 76 and is painted later, so the front edge shows
    // only from 76 to 100.
    Shape surface = Shape::box({4, 4}, {252, 76}, 18);
    c.fill(Shape::ellipse({128, 98}, {122, 8}), P::SHADOW, 4.0f);
    // Growing the union of both parts gives one outline around the whole table, with no dark line
    // between top and front.
    c.fill((apron | surface).grown(3.0f), P::outlineOf(front));
    c.fill(apron, Paint::vertical(front, P::darker(front, 0.25f), 60, 100));
    c.fill(surface, Paint::vertical(P::lighter(top, 0.18f), top, 4, 76));
    // The ring reaches to both sides of the edge; cutting it with the surface keeps the inner half
    // and leaves the outline untouched.
    c.fill(surface.ring(3.0f) & surface, P::alpha(P::darker(top, 0.2f), 0.5f));
}

void workbench(Canvas& c)
{
    Color top = P::mix(P::CRUST, P::STEEL, 0.15f);
    tableShape(c, top, P::darker(top, 0.2f));
    for (float x : {70.0f, 140.0f, 200.0f})
        c.fill(Shape::capsule({x, 24}, {x + 24, 30}, 1.0f), P::alpha(P::darker(top, 0.35f), 0.5f));
    // The two metal fittings sit 12 pixels from either side and reach from y 62 to 90, across the
    // front edge of the surface at 76.
    for (float x : {12.0f, 232.0f})
        SpriteStyle::body(c, Shape::box({x, 62}, {x + 12, 90}, 3), P::STEEL, 1.5f);
}

void solidWood(Canvas& c)
{
    Color top = P::CARAMEL;
    tableShape(c, top, P::CRUST);
    // Repeats the surface box of tableShape(), which returns nothing. The two must stay equal, or
    // lines clipped here would spill over the rim or stop short of it.
    Shape surface = Shape::box({4, 4}, {252, 76}, 18);
    // Three lines split the surface, y 4 to 76, into four planks of 18 pixels. The grain strokes
    // below are placed one to a plank.
    for (float y : {22.0f, 40.0f, 58.0f})
        c.fillWithin(surface, Shape::box({0, y}, {256, y + 1.5f}), P::alpha(P::darker(top, 0.45f), 0.6f));
    for (auto [from, to] : std::array<std::pair<Vec2, Vec2>, 4>{
             {{{20, 13}, {110, 15}}, {{130, 31}, {236, 29}}, {{30, 49}, {150, 50}}, {{160, 67}, {240, 66}}}})
        c.fillWithin(surface, Shape::capsule(from, to, 0.8f), P::alpha(P::darker(top, 0.3f), 0.6f));
    c.fill(Shape::ellipse({180, 48}, {6, 3}).ring(1.5f), P::alpha(P::darker(top, 0.4f), 0.7f));
}

void mintTiles(Canvas& c)
{
    tableShape(c, P::WHITE, P::CRUST);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 10; ++col) {
            // Ten columns of 23 reach from x 14 to 242, which leaves 14 on both sides. Tiles of 21
            // × 18 in steps of 23 × 20 leave gaps of 2 where the white top shows as grout.
            Vec2 min{14.0f + 23.0f * static_cast<float>(col), 12.0f + 20.0f * static_cast<float>(row)};
            // The lighter tiles fall on diagonals, because moving one row down shifts the match
            // one column to the left.
            Color face = (row + col) % 3 == 0 ? P::lighter(P::MINT, 0.35f) : P::MINT;
            Shape square = Shape::box(min, min + Vec2{21, 18}, 3);
            c.fill(square, Paint::vertical(P::lighter(face, 0.2f), face, min.y, min.y + 18));
        }
}

void goldTable(Canvas& c)
{
    tableShape(c, P::BUTTER, P::HONEY);
    Shape surface = Shape::box({4, 4}, {252, 76}, 18);
    // Each gleam is a band 18 wide that leans 30 pixels to the left on its way down, clipped to
    // the rounded surface.
    for (float x : {40.0f, 120.0f, 190.0f})
        c.fillWithin(surface, Shape::polygon({{x, 4}, {x + 18, 4}, {x - 12, 76}, {x - 30, 76}}),
                     P::alpha(P::WHITE, 0.35f));
    c.fill(Shape::box({12, 82}, {244, 86}, 2), P::lighter(P::BUTTER, 0.5f));
    for (Vec2 s : {Vec2{30, 20}, Vec2{222, 56}, Vec2{150, 14}})
        SpriteStyle::sparkle(c, s, 7, P::WHITE);
}

struct Design {
    void (*draw)(Canvas&);
    std::string_view keyword;
};

constexpr std::array<Design, 4> TILES{
    {{greyTiles, "기본"}, {checks, "체크"}, {woodBoards, "원목"}, {marble, "대리석"}}};
constexpr std::array<Design, 4> TABLES{
    {{workbench, "기본"}, {solidWood, "원목"}, {mintTiles, "민트"}, {goldTable, "황금"}}};

// The paint functions use fixed coordinates, so width and height must be those the design was
// drawn for. The mark comes after the design to lie on top of it.
SpritePtr paintDesign(const Design& design, int width, int height, int round, std::string name)
{
    Canvas c(width, height);
    design.draw(c);
    if (round > 0)
        SpriteStyle::roundMark(c, static_cast<float>(height), round);
    return c.toSprite(std::move(name));
}

}

SpritePtr InteriorPainter::tile(int index, std::string name)
{
    const auto n = static_cast<int>(TILES.size());
    // Index 5 gives 5 % 4 = 1, the checks, with round 1 and so a mark. The index must not be
    // negative.
    return paintDesign(TILES[static_cast<std::size_t>(index % n)], TILE, TILE, index / n, std::move(name));
}

SpritePtr InteriorPainter::table(int index, std::string name)
{
    const auto n = static_cast<int>(TABLES.size());
    // The outline of the front edge ends at 100 + 3 = 103, just inside the height of 104.
    return paintDesign(TABLES[static_cast<std::size_t>(index % n)], 256, 104, index / n, std::move(name));
}

std::string_view InteriorPainter::tileKeyword(int index)
{
    return TILES[static_cast<std::size_t>(index) % TILES.size()].keyword;
}

std::string_view InteriorPainter::tableKeyword(int index)
{
    // Must wrap the same way as table(), so that a repeat's keyword still belongs to the picture
    // it shows.
    return TABLES[static_cast<std::size_t>(index) % TABLES.size()].keyword;
}
