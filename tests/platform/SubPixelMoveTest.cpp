// A draw that moves or grows by less than the renderer's pixels is no change unless its pixels change:
// the window then skips the frame, and whatever it redraws is still the full redraw pixel for pixel.
#include "engine/ClipMask.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/SceneFixture.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr Color CLEAR{30, 20, 14, 255};
// 540 pixels for 720 layout units: three pixels for every four units, so most edges fall between pixels.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int FRAMES = 40;
constexpr Vec2 STEP{0.13f, -0.11f};
constexpr float GROWTH = 0.07f;

// A picture whose every pixel differs from its neighbours, so any shift or stretch shows.
SpritePtr pattern(int border)
{
    constexpr int SIDE = 24;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const bool edge = x < border || y < border || x >= SIDE - border || y >= SIDE - border;
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10),
                                         static_cast<uint8_t>(edge ? 240 : 90),
                                         static_cast<uint8_t>(x == 0 || y == 0 ? 120 : 255)});
        }
    }
    return std::make_shared<Sprite>(
        Sprite{.name = "pattern", .width = SIDE, .height = SIDE, .pixels = std::move(pixels), .border = border});
}

struct Case {
    const char* name;
    // Builds the moving object under `root` and returns the object moved and grown each frame.
    std::function<GameObject*(GameObject* root)> build;
    // A text is laid out for its box's exact width, so only its place moves.
    bool grows = true;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

GameObject* withImage(GameObject* root, SpritePtr sprite, ImageFill fill = {})
{
    GameObject* object = root->createChild("Moving");
    object->setSize({121.3f, 47.9f});
    Image* image = object->addComponent<Image>(std::move(sprite));
    image->setFill(fill);
    return object;
}

const Case CASES[] = {
    {"ScaledPicture", [](GameObject* root) { return withImage(root, pattern(0)); }},
    {"SlicedPicture", [](GameObject* root) { return withImage(root, pattern(7)); }},
    {"FilledBar",
     [](GameObject* root) {
         return withImage(root, pattern(0), {.method = FillMethod::Horizontal, .amount = 0.37f});
     }},
    {"FilledSlicedBar",
     [](GameObject* root) {
         return withImage(root, pattern(7), {.method = FillMethod::Vertical, .amount = 0.61f, .reversed = true});
     }},
    {"RadialTimer",
     [](GameObject* root) { return withImage(root, pattern(0), {.method = FillMethod::Radial, .amount = 0.3f}); }},
    {"Text",
     [](GameObject* root) {
         GameObject* object = root->createChild("Moving");
         object->setSize({201.7f, 41.3f});
         object->addComponent<Text>()->setText("x12 반죽");
         return object;
     },
     false},
    {"ClippedByAMovingMask",
     [](GameObject* root) {
         GameObject* mask = root->createChild("Moving");
         mask->setSize({90.3f, 33.1f});
         mask->addComponent<ClipMask>();
         GameObject* inside = mask->createChild("Inside");
         inside->setLocalPosition({17.0f, 9.0f});
         inside->setSize({140.0f, 60.0f});
         inside->addComponent<Image>(pattern(0));
         return mask;
     }},
};

class SubPixelMoveTest : public SceneFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        sdltest::useDummyDrivers();
        window = SdlRenderer::createOffscreen(WIDTH, HEIGHT, 1280.0f);
        full = SdlRenderer::createOffscreen(WIDTH, HEIGHT, 1280.0f);
        ASSERT_TRUE(window && full);
        list = std::make_unique<DrawList>(*window);
        GameObject* root = scene.createRoot("Root");
        root->setSize({720, 1280});
        // Something still under and beside the moving draw, drawn again only where it moves.
        GameObject* floor = root->createChild("Floor");
        floor->setSize({500, 400});
        floor->addComponent<Image>(nullptr, Color{90, 140, 60, 255});
        moving = GetParam().build(root);
        step();
    }

    std::unique_ptr<SdlRenderer> window;
    std::unique_ptr<SdlRenderer> full;
    std::unique_ptr<DrawList> list;
    GameObject* moving = nullptr;
};

TEST_P(SubPixelMoveTest, OnlyFramesWhosePixelsChangeAreDrawnAndEachIsTheFullRedraw)
{
    ASSERT_TRUE(list->drawScene(scene, CLEAR));
    int drawn = 0;
    const Vec2 start = moving->localPosition();
    const Vec2 size = moving->size();
    for (int frame = 1; frame <= FRAMES; ++frame) {
        const auto f = static_cast<float>(frame);
        moving->setLocalPosition(start + STEP * f);
        if (GetParam().grows)
            moving->setSize({size.x + GROWTH * f, size.y + GROWTH * f});
        step();
        drawn += list->drawScene(scene, CLEAR) ? 1 : 0;
        scene.render(*full, CLEAR);
        EXPECT_TRUE(window->offscreenPixels() == full->offscreenPixels()) << "frame " << frame;
    }
    // A fifth of a pixel a frame: the pixels change every few frames, unless they follow the exact place.
    if (std::string(GetParam().name) == "RadialTimer")
        EXPECT_EQ(drawn, FRAMES) << "a fan is drawn from its exact corners";
    else
        EXPECT_LT(drawn, FRAMES * 3 / 4) << "frames whose pixels stayed were drawn again";
    EXPECT_GT(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Draws, SubPixelMoveTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}
