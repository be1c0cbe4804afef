/*
 * Checks stills taken with captureFrame and drawn again by drawCapture, reading the pixels back
 * from a written PNG. The still is taken between beginFrame and endFrame of one frame and drawn in
 * a later frame with another background, so captured and fresh pixels can be told apart. The cases
 * cover tint, clip, letterbox bars, lifetime, a foreign renderer and a real window.
 */
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using sdltest::near;
using sdltest::Picture;

constexpr Color BACKGROUND{32, 64, 96, 255};
constexpr Color LATER{250, 240, 220, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr Color HALF{128, 128, 128, 255};
// Rects are a centre and a size with y upwards, so this spans x -360 to 360 and y -640 to 640, the
// complete layout.
const Rect LAYOUT{{0, 0}, {720, 1280}};

// Draws the frame to capture: the background and a red square in the layout's top-left corner.
void drawScreen(SdlRenderer& renderer)
{
    renderer.beginFrame(BACKGROUND);
    // Centre (-310, 590) with size 100 puts the left edge at -360 and the top at 640, exactly in
    // the corner.
    renderer.drawImage(nullptr, {{-310, 590}, {100, 100}}, RED, {}, nullptr);
}

// Ends the frame before writing it, so the caller must have begun one and must not end it again.
Picture finish(SdlRenderer& renderer, const sdltest::TempDir& dir)
{
    renderer.endFrame();
    std::string path = dir.file("frame.png");
    EXPECT_TRUE(renderer.writePng(path));
    return Picture(path);
}

}

// 360 × 640 pixels: half a pixel per layout unit; the red square covers pixels 0–50 × 0–50.
TEST(SdlCapture, AStillOfTheFrameIsRedrawnInALaterFrameDimmedByItsTint)
{
    sdltest::useDummyDrivers();
    sdltest::TempDir dir;
    auto renderer = SdlRenderer::createOffscreen(360, 640, 1280.0f);
    ASSERT_TRUE(renderer);
    drawScreen(*renderer);
    auto still = renderer->captureFrame();
    ASSERT_TRUE(still);
    EXPECT_EQ(still->layoutSize(), (Vec2{720, 1280}));
    renderer->endFrame();

    renderer->beginFrame(LATER);
    renderer->drawCapture(*still, LAYOUT, HALF, nullptr);
    Picture picture = finish(*renderer, dir);
    // The tint multiplies each channel by 128/255: red 255 becomes 128, and the background 32, 64,
    // 96 becomes 16, 32, 48.
    EXPECT_TRUE(near(picture.at(25, 25), Color{128, 0, 0, 255}, 2));
    EXPECT_TRUE(near(picture.at(200, 400), Color{16, 32, 48, 255}, 2));
    // Pixel 55 lies just past the square's edge at 50, which shows that the still is neither
    // shifted nor stretched.
    EXPECT_TRUE(near(picture.at(55, 25), Color{16, 32, 48, 255}, 2));
}

TEST(SdlCapture, ATranslucentTintBlendsOverTheFrameAndAClipLimitsIt)
{
    sdltest::useDummyDrivers();
    sdltest::TempDir dir;
    auto renderer = SdlRenderer::createOffscreen(360, 640, 1280.0f);
    ASSERT_TRUE(renderer);
    drawScreen(*renderer);
    auto still = renderer->captureFrame();
    ASSERT_TRUE(still);
    renderer->endFrame();

    renderer->beginFrame(WHITE);
    // Covers x -360 to -160 and y 440 to 640 in layout units, which is pixels 0 to 100 both ways.
    Rect clip{{-260, 540}, {200, 200}};
    renderer->drawCapture(*still, LAYOUT, Color{255, 255, 255, 128}, &clip);
    Picture picture = finish(*renderer, dir);
    // Red at alpha 128 over white keeps red at 255 and leaves 255 × 127/255 = 127 in green and
    // blue.
    EXPECT_TRUE(near(picture.at(25, 25), Color{255, 127, 127, 255}, 3));
    EXPECT_EQ(picture.at(150, 150), WHITE) << "outside the clip";
}

TEST(SdlCapture, ALetterboxedStillHoldsTheLayoutOnlyNotTheBars)
{
    sdltest::useDummyDrivers();
    sdltest::TempDir dir;
    // 720 × 640 pixels: the layout is 360 pixels wide from x = 180, black bars either side.
    auto renderer = SdlRenderer::createOffscreen(720, 640, 1280.0f);
    ASSERT_TRUE(renderer);
    drawScreen(*renderer);
    auto still = renderer->captureFrame();
    ASSERT_TRUE(still);
    renderer->endFrame();

    renderer->beginFrame(LATER);
    renderer->drawCapture(*still, LAYOUT, WHITE, nullptr);
    Picture picture = finish(*renderer, dir);
    EXPECT_EQ(picture.at(100, 320), BLACK);
    // The square starts at the layout's left edge, pixel 180, and ends at 230. A still that
    // included the bars would be squeezed into the layout and move it.
    EXPECT_TRUE(near(picture.at(185, 5), RED, 2));
    EXPECT_TRUE(near(picture.at(225, 45), RED, 2));
    EXPECT_TRUE(near(picture.at(240, 25), BACKGROUND, 2));
    EXPECT_TRUE(near(picture.at(360, 320), BACKGROUND, 2));
}

TEST(SdlCapture, StillsAreFreedWhenDroppedAndMayOutliveTheirRenderer)
{
    sdltest::useDummyDrivers();
    auto renderer = SdlRenderer::createOffscreen(36, 64, 1280.0f);
    ASSERT_TRUE(renderer);
    drawScreen(*renderer);
    auto first = renderer->captureFrame();
    // Two stills of one frame are separate captures, each counted until it is dropped.
    auto second = renderer->captureFrame();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(renderer->liveCaptures(), 2u);
    first.reset();
    EXPECT_EQ(renderer->liveCaptures(), 1u);
    renderer->endFrame();
    // The window closes before the scene that holds the still goes.
    renderer.reset();
    // Releasing a still after its renderer must not touch what the renderer already destroyed.
    // There is no value left to compare; the test passes by getting through this.
    second.reset();
}

TEST(SdlCapture, AStillFromAnotherRendererDrawsNothing)
{
    sdltest::useDummyDrivers();
    sdltest::TempDir dir;
    auto window = SdlRenderer::createOffscreen(360, 640, 1280.0f);
    auto screenshot = SdlRenderer::createOffscreen(360, 640, 1280.0f);
    ASSERT_TRUE(window && screenshot);
    drawScreen(*window);
    auto still = window->captureFrame();
    ASSERT_TRUE(still);
    window->endFrame();

    screenshot->beginFrame(LATER);
    screenshot->drawCapture(*still, LAYOUT, WHITE, nullptr);
    Picture picture = finish(*screenshot, dir);
    // The tolerance is 0 over the complete picture, so not a single pixel of the foreign still may
    // appear.
    EXPECT_EQ(picture.countDiffering(0, 0, 360, 640, LATER, 0), 0);
}

TEST(SdlCapture, AWindowCapturesFromTheFrameItIsDrawing)
{
    sdltest::useDummyDrivers();
    sdltest::TempDir dir;
    auto window = SdlWindow::open(1280.0f);
    ASSERT_TRUE(window);
    SDL_SetWindowSize(window->sdlWindow(), 360, 640);
    SdlRenderer& renderer = window->renderer();
    // The window was resized after its renderer was made, so the new output size must be read
    // before drawing.
    renderer.refreshOutputSize();
    drawScreen(renderer);
    auto still = renderer.captureFrame();
    ASSERT_TRUE(still);
    renderer.endFrame();

    renderer.beginFrame(LATER);
    renderer.drawCapture(*still, LAYOUT, HALF, nullptr);
    Picture picture = finish(renderer, dir);
    // The pixel positions below assume this width, so a different size ends the test here.
    ASSERT_EQ(picture.width(), 360);
    EXPECT_TRUE(near(picture.at(25, 25), Color{128, 0, 0, 255}, 2));
    EXPECT_TRUE(near(picture.at(200, 400), Color{16, 32, 48, 255}, 2));
}
