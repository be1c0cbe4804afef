// The software window draws straight into its own pixels and sends only what a partial frame redrew:
// its pixels are a whole redraw's, and every pixel that changed lies in what was sent.
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/SceneFixture.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr Color CLEAR{30, 20, 14, 255};
constexpr int FRAMES = 30;
// Also turns a pixel's index back into x and y below, so it must stay the width the window is
// resized to.
constexpr int WIDTH = 600;

// Holds one window and a draw list over its renderer. A test changes the scene, steps it, draws
// through the list and reads the result back from the window's own surface.
class WindowPresentTest : public SceneFixture {
protected:
    void SetUp() override
    {
        sdltest::useDummyDrivers();
        window = SdlWindow::open(1280.0f);
        ASSERT_TRUE(window);
        // Three pixels for four layout units, between bars 30 pixels wide.
        SDL_SetWindowSize(window->sdlWindow(), WIDTH, 960);
        // The resize is taken in by the window and then by its renderer before the draw list is
        // made over that renderer.
        window->pollEvents(input);
        window->renderer().refreshOutputSize();
        list = std::make_unique<DrawList>(window->renderer());
        GameObject* floor = scene.createRoot("Floor");
        floor->setSize({600, 900});
        floor->addComponent<Image>(nullptr, Color{90, 140, 60, 255});
        box = scene.createRoot("Box");
        box->setSize({80.5f, 60.3f});
        box->addComponent<Image>(nullptr, Color{200, 60, 40, 180});
        label = scene.createRoot("Label");
        label->setLocalPosition({-150, 300});
        label->setSize({200, 40});
        label->addComponent<Text>()->setText("1");
        step();
    }

    // The window's pixels as they stand, RGB only.
    std::vector<uint8_t> windowPixels() const
    {
        // SDL owns the window surface, so only the converted copy is freed. RGBA32 lays the bytes
        // out as red, green, blue, alpha whatever format the window has.
        SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        std::vector<uint8_t> pixels;
        const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
        // Rows lie pitch bytes apart, which may be more than four times the width. The first three
        // bytes of a pixel are kept and its alpha is dropped.
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                pixels.insert(pixels.end(), rows + y * rgba->pitch + x * 4, rows + y * rgba->pitch + x * 4 + 3);
        SDL_FreeSurface(rgba);
        return pixels;
    }

    // The right and bottom edges lie outside an area: one at x 10 with width 5 holds 10 to 14.
    bool sent(int x, int y) const
    {
        for (const SDL_Rect& area : window->renderer().shownAreas())
            if (x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h)
                return true;
        return false;
    }

    std::unique_ptr<SdlWindow> window;
    // Declared after the window, so it is destroyed before the window whose renderer it draws
    // with.
    std::unique_ptr<DrawList> list;
    GameObject* box = nullptr;
    GameObject* label = nullptr;
};

TEST_F(WindowPresentTest, APartialFrameIsTheWholeRedrawAndSendsEveryPixelThatChanged)
{
    ASSERT_TRUE(window->renderer().drawsIntoWindow()) << "the dummy driver has no accelerated renderer";
    ASSERT_TRUE(list->drawScene(scene, CLEAR));
    std::vector<uint8_t> shown = windowPixels();
    int partial = 0;
    for (int frame = 1; frame <= FRAMES; ++frame) {
        // At three quarters of a pixel a unit, 3.3 and 2.1 units are 2.475 and 1.575 pixels, so
        // the box's edges keep landing on different fractions of a pixel.
        box->setLocalPosition({frame * 3.3f, frame * -2.1f});
        label->getComponent<Text>()->setText(std::to_string(frame * 7));
        step();
        ASSERT_TRUE(list->drawScene(scene, CLEAR));
        partial += list->lastRedrawnShare() < 1.0f ? 1 : 0;
        const std::vector<uint8_t> drawn = windowPixels();
        int unsent = 0;
        // Three bytes a pixel: i = 1803 is pixel 601, which is x 1, y 1. The areas must be asked
        // for here, before the whole redraw below draws another frame.
        for (std::size_t i = 0; i < drawn.size(); i += 3) {
            const auto pixel = static_cast<int>(i / 3);
            const bool changed = drawn[i] != shown[i] || drawn[i + 1] != shown[i + 1] || drawn[i + 2] != shown[i + 2];
            unsent += changed && !sent(pixel % WIDTH, pixel / WIDTH) ? 1 : 0;
        }
        EXPECT_EQ(unsent, 0) << "frame " << frame;
        // Invalidating makes the next draw a whole one. Its pixels judge this partial frame and
        // are also what the next frame's changes are measured from.
        list->invalidate();
        list->drawScene(scene, CLEAR);
        shown = windowPixels();
        EXPECT_TRUE(drawn == shown) << "frame " << frame << " differs from its whole redraw";
    }
    // Without this, frames that were redrawn whole would pass the comparison and prove nothing.
    EXPECT_EQ(partial, FRAMES);
}

TEST_F(WindowPresentTest, TheWindowShowsTheOffscreenPicturesPixels)
{
    // Half-clear pixels, so every copy blends: a picture stretched and one tinted, over the floor, box and label.
    auto sprite = std::make_shared<Sprite>(Sprite{.name = "glass", .width = 4, .height = 4});
    // Red runs from 0 to 240 and alpha from 40 to 220, so no value overflows its byte and no pixel
    // is fully clear or fully solid.
    for (int i = 0; i < 16; ++i)
        sprite->pixels.append({static_cast<uint8_t>(i * 16), 200, 37, static_cast<uint8_t>(40 + i * 12)});
    GameObject* glass = scene.createRoot("Glass");
    glass->setSize({300, 200});
    glass->addComponent<Image>(sprite);
    GameObject* tinted = scene.createRoot("Tinted");
    tinted->setLocalPosition({100, -250});
    tinted->setSize({150, 150});
    tinted->addComponent<Image>(sprite, Color{250, 120, 90, 200});
    step();
    ASSERT_TRUE(list->drawScene(scene, CLEAR));
    // The same size and layout height as the window give the same scale, so the two pictures can
    // be compared byte for byte.
    auto offscreen = SdlRenderer::createOffscreen(WIDTH, 960, 1280.0f);
    ASSERT_TRUE(offscreen);
    scene.render(*offscreen, CLEAR);
    const std::vector<uint8_t> picture = offscreen->offscreenPixels();
    std::vector<uint8_t> rgb;
    // The offscreen pixels have four bytes each; the alpha is left out to match windowPixels().
    for (std::size_t i = 0; i + 3 < picture.size(); i += 4)
        rgb.insert(rgb.end(), picture.begin() + static_cast<std::ptrdiff_t>(i),
                   picture.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    EXPECT_TRUE(rgb == windowPixels());
}

}
