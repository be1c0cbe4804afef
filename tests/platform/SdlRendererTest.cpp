/*
 * Draws small scenes into an offscreen SdlRenderer, writes the frame to a PNG and compares single
 * pixels of the picture read back. Most tests use the OffscreenRenderer fixture, which has already
 * begun a frame when the test body starts; finish() ends it and returns the picture, so drawing
 * comes before that call. Rects are given by centre and size in layout units with y pointing up,
 * while probes are pixels with y pointing down: layout (x, y) is pixel (180 + x/2, 320 - y/2) in
 * the fixture. The last two tests make their own renderer for another output size.
 */
#include "platform/sdl/SdlRenderer.h"

#include "SdlTestSupport.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

using sdltest::near;
using sdltest::Picture;

// Three different channel values, so a swap of red, green or blue would show, and distinct from
// the BLACK expected in the letterbox bars.
constexpr Color BACKGROUND{32, 64, 96, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};

// Calls colorAt for each pixel, row by row from the top, and stores four bytes in the order r, g,
// b, a. A 2 × 2 sprite therefore holds 16 bytes. A border above 0 marks the sprite for nine-slice
// drawing.
std::shared_ptr<Sprite> solidSprite(int width, int height, auto colorAt, int border = 0)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "test";
    sprite->width = width;
    sprite->height = height;
    sprite->border = border;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = colorAt(x, y);
            sprite->pixels.append({c.r, c.g, c.b, c.a});
        }
    return sprite;
}

// Red, green / blue, white: tells every corner of a picture apart.
std::shared_ptr<Sprite> quadrantSprite()
{
    return solidSprite(2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? RED : GREEN) : (x == 0 ? BLUE : WHITE); });
}

// 360 × 640 pixels for the 720 × 1280 layout: half a pixel per unit, origin at pixel (180, 320).
class OffscreenRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        sdltest::useDummyDrivers();
        // The scale comes from the height: 640 pixels / 1280 units = 0.5.
        renderer_ = SdlRenderer::createOffscreen(360, 640, 1280.0f);
        ASSERT_TRUE(renderer_);
        renderer_->beginFrame(BACKGROUND);
    }

    // Ends the frame and reads it back through a PNG file. The write is checked with EXPECT
    // because ASSERT needs a function that returns void; a failed write still goes on to the
    // Picture.
    Picture finish()
    {
        renderer_->endFrame();
        std::string path = dir_.file("frame.png");
        EXPECT_TRUE(renderer_->writePng(path));
        return Picture(path);
    }

    // A null sprite makes drawImage fill the rect with the plain colour.
    void drawRect(const Rect& rect, Color color, ImageFill fill = {}, const Rect* clip = nullptr)
    {
        renderer_->drawImage(nullptr, rect, color, fill, clip);
    }

    sdltest::TempDir dir_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(OffscreenRenderer, PlainRectAndImageLandAtTheirLayoutPositions)
{
    auto sprite = quadrantSprite();
    // Layout (-200, 300) is pixel (80, 170); 100 units are 50 pixels.
    drawRect({{-200, 300}, {100, 100}}, RED);
    // Layout (100, -200) is pixel (230, 420); the picture covers pixels 180–280 × 370–470.
    renderer_->drawImage(sprite.get(), {{100, -200}, {200, 200}}, WHITE, {}, nullptr);
    Picture picture = finish();
    ASSERT_TRUE(picture.loaded());
    ASSERT_EQ(picture.width(), 360);
    ASSERT_EQ(picture.height(), 640);

    // The rect covers pixels 55–105 × 145–195. The probes lie one pixel inside two opposite
    // corners, then two pixels outside the left, right and top edges, so a shift or a wrong scale
    // of a few pixels fails.
    EXPECT_EQ(picture.at(80, 170), RED);
    EXPECT_EQ(picture.at(56, 146), RED);
    EXPECT_EQ(picture.at(104, 194), RED);
    EXPECT_EQ(picture.at(53, 170), BACKGROUND);
    EXPECT_EQ(picture.at(107, 170), BACKGROUND);
    EXPECT_EQ(picture.at(80, 143), BACKGROUND);

    // Each sprite pixel becomes a 50 pixel square, with the seams at x = 230 and y = 420. The
    // probes stay 10 pixels from the outer edges, far from any blending at the seams.
    EXPECT_TRUE(near(picture.at(190, 380), RED));
    EXPECT_TRUE(near(picture.at(270, 380), GREEN));
    EXPECT_TRUE(near(picture.at(190, 460), BLUE));
    EXPECT_TRUE(near(picture.at(270, 460), WHITE));
    EXPECT_EQ(picture.at(177, 420), BACKGROUND);
    EXPECT_EQ(picture.at(283, 420), BACKGROUND);
    EXPECT_EQ(picture.at(10, 10), BACKGROUND);
}

TEST_F(OffscreenRenderer, NegativeSizesMirror)
{
    auto sprite = quadrantSprite();
    // A negative width mirrors left to right, a negative height top to bottom. The rect still
    // covers the same area around its centre.
    renderer_->drawImage(sprite.get(), {{-180, 0}, {-200, 200}}, WHITE, {}, nullptr);
    renderer_->drawImage(sprite.get(), {{180, 0}, {200, -200}}, WHITE, {}, nullptr);
    Picture picture = finish();
    // Left picture (pixels 40–140 × 270–370) flipped left to right.
    EXPECT_TRUE(near(picture.at(50, 280), GREEN));
    EXPECT_TRUE(near(picture.at(130, 280), RED));
    EXPECT_TRUE(near(picture.at(50, 360), WHITE));
    // Right picture (pixels 220–320) flipped top to bottom.
    EXPECT_TRUE(near(picture.at(230, 280), BLUE));
    EXPECT_TRUE(near(picture.at(310, 360), GREEN));
}

TEST_F(OffscreenRenderer, TintMultipliesAndBlends)
{
    auto white = solidSprite(4, 4, [](int, int) { return WHITE; });
    renderer_->drawImage(white.get(), {{0, 0}, {100, 100}}, Color{255, 0, 0, 255}, {}, nullptr);
    // With alpha 128 the share of white is 128/255, about 0.502: red becomes 32 + 223 × 0.502 ≈
    // 144, and green and blue come to 160 and 176 in the same way.
    drawRect({{0, 200}, {100, 100}}, Color{255, 255, 255, 128});
    Picture picture = finish();
    EXPECT_TRUE(near(picture.at(180, 320), RED));
    // Half-transparent white over the background: halfway between the two.
    EXPECT_TRUE(near(picture.at(180, 220), Color{144, 160, 176, 255}, 3));
}

TEST_F(OffscreenRenderer, ClipRectLimitsDrawing)
{
    Rect clip{{0, 0}, {100, 100}};
    drawRect({{0, 0}, {400, 400}}, RED, {}, &clip);
    Picture picture = finish();
    // The clip is pixels 155–205 × 295–345, inside a rect of 80–280 × 220–420. Both background
    // probes lie within the rect but outside the clip.
    EXPECT_EQ(picture.at(180, 320), RED);
    EXPECT_EQ(picture.at(156, 296), RED);
    EXPECT_EQ(picture.at(150, 320), BACKGROUND);
    EXPECT_EQ(picture.at(180, 360), BACKGROUND);
}

TEST_F(OffscreenRenderer, ClipOutsideTheLayoutDrawsNothing)
{
    // Centred at pixel x = 1180, far beyond the 360 pixel wide output. A clip with nothing left of
    // it must hide everything and not be taken for no clip at all.
    Rect clip{{2000, 0}, {100, 100}};
    drawRect({{0, 0}, {400, 400}}, RED, {}, &clip);
    Picture picture = finish();
    EXPECT_EQ(picture.countDiffering(0, 0, 360, 640, BACKGROUND, 0), 0);
}

struct FillCase {
    const char* name;
    // Method, filled share and direction. With false the fill starts at the left, at the bottom,
    // or clockwise from the top; with true it starts from the opposite side or runs
    // counter-clockwise.
    ImageFill fill;
    // Probes in pixels of a 200 × 200 pixel rect whose top left is (80, 220); true where it is filled.
    std::vector<std::tuple<int, int, bool>> probes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FillCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

// Linear probes sit 5 pixels either side of the edge: a share of 0.25 of 200 pixels ends at 50, so
// 45 is filled and 55 is not. Radial probes lie inside the quadrants around the centre (100, 100);
// a quarter clockwise fills the top right one, and three quarters leave only the top left one
// empty.
const std::vector<FillCase> FILLS = {
    {"horizontal from the left",
     {FillMethod::Horizontal, 0.25f, false},
     {{10, 100, true}, {45, 100, true}, {55, 100, false}}},
    {"horizontal from the right", {FillMethod::Horizontal, 0.25f, true}, {{190, 100, true}, {145, 100, false}}},
    {"vertical from the bottom",
     {FillMethod::Vertical, 0.5f, false},
     {{100, 190, true}, {100, 105, true}, {100, 95, false}}},
    {"vertical from the top", {FillMethod::Vertical, 0.5f, true}, {{100, 10, true}, {100, 105, false}}},
    {"radial quarter clockwise from the top",
     {FillMethod::Radial, 0.25f, false},
     {{150, 50, true}, {190, 10, true}, {50, 50, false}, {150, 150, false}}},
    {"radial quarter counter-clockwise", {FillMethod::Radial, 0.25f, true}, {{50, 50, true}, {150, 50, false}}},
    {"radial three quarters",
     {FillMethod::Radial, 0.75f, false},
     {{150, 50, true}, {150, 150, true}, {50, 150, true}, {50, 50, false}}},
    {"full fill draws everything", {FillMethod::Radial, 1.0f, false}, {{5, 5, true}, {195, 195, true}}},
    {"empty fill draws nothing", {FillMethod::Horizontal, 0.0f, false}, {{5, 5, false}, {100, 100, false}}},
};

class OffscreenFill : public OffscreenRenderer, public ::testing::WithParamInterface<FillCase> {};

// Draws a red rect and then a green sprite over it with the same fill. Red at a filled probe means
// the sprite covers less than it should, and red at an empty one means the plain rect covers too
// much, so both drawing paths are checked by one set of probes.
TEST_P(OffscreenFill, ShowsTheFilledShare)
{
    drawRect({{0, 0}, {400, 400}}, RED, GetParam().fill);
    auto sprite = solidSprite(4, 4, [](int, int) { return GREEN; });
    renderer_->drawImage(sprite.get(), {{0, 0}, {400, 400}}, WHITE, GetParam().fill, nullptr);
    Picture picture = finish();
    for (auto [x, y, filled] : GetParam().probes) {
        Color expected = filled ? GREEN : BACKGROUND;
        EXPECT_TRUE(near(picture.at(80 + x, 220 + y), expected))
            << "at " << x << "," << y << " got " << ::testing::PrintToString(picture.at(80 + x, 220 + y));
    }
}

// The case names contain spaces, which test names may not, so the rows keep GoogleTest's default
// numbering.
INSTANTIATE_TEST_SUITE_P(Table, OffscreenFill, ::testing::ValuesIn(FILLS));

TEST_F(OffscreenRenderer, NineSliceKeepsBordersUnstretched)
{
    // 16 × 16 with a 4 pixel border: red corners, green edges, blue middle.
    auto sliced = solidSprite(
        16, 16,
        [](int x, int y) {
            bool edgeX = x < 4 || x >= 12;
            bool edgeY = y < 4 || y >= 12;
            return edgeX && edgeY ? RED : (edgeX || edgeY ? GREEN : BLUE);
        },
        4);
    // 400 × 200 units = 200 × 100 pixels from (80, 270); the border becomes 2 pixels.
    renderer_->drawImage(sliced.get(), {{0, 0}, {400, 200}}, WHITE, {}, nullptr);
    Picture picture = finish();
    // Corners are 2 × 2 pixels, so the top left one covers 80–81 × 270–271 and the bottom right
    // one 278–279 × 368–369. These probes are the outermost pixels of the picture.
    EXPECT_TRUE(near(picture.at(80, 270), RED));
    EXPECT_TRUE(near(picture.at(279, 369), RED));
    EXPECT_TRUE(near(picture.at(180, 270), GREEN));
    EXPECT_TRUE(near(picture.at(80, 320), GREEN));
    // Stretched whole, this pixel would still lie in the green left edge.
    EXPECT_TRUE(near(picture.at(90, 320), BLUE));
    // Stretched whole, each sprite column would be 200 / 16 = 12.5 pixels wide and the left edge
    // would reach x = 130, which is why the probe at 90 tells the two ways apart.
    EXPECT_TRUE(near(picture.at(180, 320), BLUE));
}

// Sliced, stretched and tiled pictures are composed once per size and tint and then copied whole.
TEST_F(OffscreenRenderer, ComposedPicturesAreKeptPerSizeAndTint)
{
    auto sliced = solidSprite(
        16, 16, [](int, int) { return GREEN; }, 4);
    auto tile = quadrantSprite();
    const Color half{128, 128, 128, 255};
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->beginFrame(BACKGROUND);
        renderer_->drawImage(sliced.get(), {{0, 300}, {400, 200}}, WHITE, {}, nullptr);
        renderer_->drawImage(sliced.get(), {{0, 0}, {400, 200}}, half, {}, nullptr);
        renderer_->drawImage(tile.get(), {{0, -300}, {40, 40}}, WHITE, {}, nullptr);
        renderer_->drawTiled(*tile, {{0, -500}, {8, 8}}, {4, 4}, WHITE, nullptr);
        renderer_->endFrame();
    }
    // Three frames of four draws ask for 12 pictures, but only 4 differ by sprite, size, tint or
    // tiling. A higher count would mean that pictures are composed again in each frame.
    EXPECT_EQ(renderer_->composedPictures(), 4u);
    // The loop has already ended its last frame, so finish() ends it a second time with no
    // beginFrame between. The drawn picture has to survive that.
    Picture picture = finish();
    EXPECT_TRUE(near(picture.at(180, 170), GREEN));
    // The tint is in the composed picture: green times one half.
    EXPECT_TRUE(near(picture.at(180, 320), Color{0, 128, 0, 255}));
    // 8 × 8 units = 4 × 4 pixels from (178, 568), in 2 × 2 pixel tiles of 1 pixel per quadrant.
    EXPECT_TRUE(near(picture.at(178, 568), RED));
    // Pixel 181 is 3 columns from the left edge at 178; with tiles 2 pixels wide that is column 1
    // of the second tile, which is green.
    EXPECT_TRUE(near(picture.at(181, 568), GREEN));
    EXPECT_TRUE(near(picture.at(180, 571), BLUE));
    EXPECT_TRUE(near(picture.at(181, 571), WHITE));
}

// A composed copy serves every draw at another size or tint; a texture at the sprite's own size beside it
// would be one more copy of its pixels for nothing.
TEST_F(OffscreenRenderer, ASpriteGetsATextureOfItsOwnOnlyWhereItIsDrawnAsItIs)
{
    auto sprite = quadrantSprite();
    auto sliced = solidSprite(
        16, 16, [](int, int) { return GREEN; }, 4);
    renderer_->drawImage(sprite.get(), {{0, 0}, {40, 40}}, WHITE, {}, nullptr);
    // These 4 × 4 units are the sprite's own 2 × 2 pixels, but the tint differs from white, so the
    // draw still uses a composed copy.
    renderer_->drawImage(sprite.get(), {{0, 100}, {4, 4}}, Color{128, 128, 128, 255}, {}, nullptr);
    renderer_->drawImage(sliced.get(), {{0, 300}, {400, 200}}, WHITE, {}, nullptr);
    EXPECT_EQ(renderer_->spriteTextures(), 0u);
    // Half a pixel per unit: 4 × 4 units are the sprite's own 2 × 2 pixels.
    renderer_->drawImage(sprite.get(), {{0, -200}, {4, 4}}, WHITE, {}, nullptr);
    EXPECT_EQ(renderer_->spriteTextures(), 1u);
    Picture picture = finish();
    // Compared exactly, not with near(): a copy at the sprite's own size involves no scaling that
    // could alter a colour. It covers pixels 179–180 × 419–420.
    EXPECT_EQ(picture.at(179, 419), RED);
    EXPECT_EQ(picture.at(180, 420), WHITE);
    EXPECT_TRUE(near(picture.at(171, 311), RED));
    EXPECT_TRUE(near(picture.at(179, 269), Color{128, 0, 0, 255}));
}

TEST_F(OffscreenRenderer, BrokenSpriteIsSkippedWithOneLogLine)
{
    Sprite broken;
    broken.name = "broken";
    broken.width = 4;
    broken.height = 4;
    // 4 × 4 pixels need 64 bytes. Drawing from these 7 would read past the end of the buffer, so
    // the size has to be checked first.
    broken.pixels.resize(7);
    Log::clearHistory();
    renderer_->drawImage(&broken, {{0, 0}, {100, 100}}, WHITE, {}, nullptr);
    renderer_->drawImage(&broken, {{0, 0}, {100, 100}}, WHITE, {}, nullptr);
    Picture picture = finish();
    // Two draws of the same broken sprite share one line, which keeps a sprite drawn in every
    // frame from flooding the log.
    EXPECT_EQ(Log::history().size(), 1u);
    EXPECT_EQ(picture.at(180, 320), BACKGROUND);
}

TEST(OffscreenLetterbox, WideOutputGetsBarsAndKeepsTheLayoutCentred)
{
    sdltest::useDummyDrivers();
    sdltest::TempDir dir;
    // 720 × 640 pixels: scale 0.5, the layout is 360 pixels wide from x = 180.
    auto renderer = SdlRenderer::createOffscreen(720, 640, 1280.0f);
    ASSERT_TRUE(renderer);
    // The layout does not widen with the output: at scale 0.5 the 720 pixels would span 1440
    // units, and the surplus becomes a 180 pixel bar on each side.
    EXPECT_EQ(renderer->layoutSize(), (Vec2{720, 1280}));
    renderer->beginFrame(BACKGROUND);
    // Reaches past the layout's left edge; the bar stays clear.
    renderer->drawImage(nullptr, {{-360, 640}, {100, 100}}, RED, {}, nullptr);
    renderer->endFrame();
    ASSERT_TRUE(renderer->writePng(dir.file("wide.png")));
    Picture picture(dir.file("wide.png"));
    EXPECT_EQ(picture.at(100, 320), BLACK);
    EXPECT_EQ(picture.at(620, 320), BLACK);
    EXPECT_EQ(picture.at(360, 320), BACKGROUND);
    // The rect covers pixels 155–205 across, so it would run 25 pixels into the left bar. Red at
    // 181 and black at 178 place the cut at x = 180.
    EXPECT_EQ(picture.at(181, 1), RED);
    EXPECT_EQ(picture.at(178, 1), BLACK);
    EXPECT_EQ(renderer->outputToLayout({360, 320}), (Vec2{0, 0}));
    // The reverse mapping takes off the bar and turns y round: (180 - 360) / 0.5 = -360 and (320 -
    // 0) / 0.5 = 640, the layout's top left corner.
    EXPECT_EQ(renderer->outputToLayout({180, 0}), (Vec2{-360, 640}));
}

TEST(OffscreenPng, UnwritablePathFailsWithALogLine)
{
    sdltest::useDummyDrivers();
    auto renderer = SdlRenderer::createOffscreen(36, 64, 1280.0f);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(BACKGROUND);
    renderer->endFrame();
    // Cleared after the frame is done, so that only the failed write is counted.
    Log::clearHistory();
    EXPECT_FALSE(renderer->writePng("/nonexistent-dir/frame.png"));
    EXPECT_EQ(Log::history().size(), 1u);
}

}
