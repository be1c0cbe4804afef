// Each effect drawn mid-play by the software renderer, written under the build folder for a look by eye
// ("effect-pictures/"), and checked where its pixels must land.
#include "platform/sdl/SdlRenderer.h"

#include "SdlTestSupport.h"
#include "engine/Clock.h"
#include "engine/CountdownText.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/ShineEffect.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using sdltest::Picture;

constexpr Color CREAM{246, 231, 200, 255};
constexpr Color CRUST{150, 92, 46, 255};
constexpr Color DARK_CRUST{104, 60, 30, 255};
constexpr Color GOLD{245, 190, 60, 255};
constexpr Color DEEP_GOLD{196, 128, 28, 255};
constexpr Color PALE_GOLD{255, 240, 170, 255};
constexpr double FRAME = 1.0 / 60.0;

// A picture painted pixel by pixel from a colour function of the pixel centre.
SpritePtr paint(const char* name, int width, int height, auto colorAt)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = width;
    sprite->height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = colorAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            sprite->pixels.append({c.r, c.g, c.b, c.a});
        }
    return sprite;
}

Color mix(Color a, Color b, float t)
{
    auto lerp = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// 0 inside a distance, 1 outside, with a one-pixel soft edge.
float edge(float distance, float radius) { return std::clamp(distance - radius + 0.5f, 0.0f, 1.0f); }

// A gold coin face on: a dark outline, a deeper rim, a bright face with an inner ring, a shine at the top left.
SpritePtr coin()
{
    return paint("coin", 32, 32, [](float x, float y) {
        float d = std::hypot(x - 16.0f, y - 16.0f);
        // Lit from the top left: the face darkens a little towards the bottom right.
        float shade = std::clamp((x + y - 32.0f) / 40.0f, 0.0f, 1.0f) * 0.35f;
        Color c = mix(GOLD, DEEP_GOLD, shade);
        float ring = 1.0f - std::clamp(std::fabs(d - 9.5f) - 0.4f, 0.0f, 1.0f);
        c = mix(c, DEEP_GOLD, ring * 0.55f);
        c = mix(c, DEEP_GOLD, edge(d, 12.0f));
        c = mix(c, Color{140, 84, 20, 255}, edge(d, 14.0f));
        c = mix(PALE_GOLD, c, edge(std::hypot(x - 11.0f, y - 10.5f), 2.8f));
        c.a = static_cast<uint8_t>(std::lround(255.0f * (1.0f - edge(d, 15.2f))));
        return c;
    });
}

// A four-pointed twinkle: two thin soft rays and a glowing core.
SpritePtr sparkle()
{
    return paint("sparkle", 32, 32, [](float x, float y) {
        float dx = std::fabs(x - 16.0f);
        float dy = std::fabs(y - 16.0f);
        auto ray = [](float along, float across) {
            return std::max(0.0f, 1.0f - along / 15.0f) * std::exp(-(across * across) / (2.0f * 1.1f * 1.1f));
        };
        float core = std::exp(-(dx * dx + dy * dy) / (2.0f * 3.0f * 3.0f));
        float a = std::clamp(std::max({ray(dx, dy), ray(dy, dx), core}), 0.0f, 1.0f);
        // Gold rays with a white-hot middle, so the twinkle reads on cream as well as on wood.
        Color c = mix(Color{255, 186, 40, 255}, Color{255, 255, 235, 255}, core);
        c.a = static_cast<uint8_t>(std::lround(a * 255.0f));
        return c;
    });
}

// The shop sign: a rounded wooden board with a cream inlay.
SpritePtr sign()
{
    return paint("sign", 180, 60, [](float x, float y) {
        auto roundedBox = [&](float inset, float radius) {
            float qx = std::max(std::fabs(x - 90.0f) - (90.0f - inset - radius), 0.0f);
            float qy = std::max(std::fabs(y - 30.0f) - (30.0f - inset - radius), 0.0f);
            return std::hypot(qx, qy) - radius;
        };
        float outer = roundedBox(0.0f, 14.0f);
        float inner = roundedBox(7.0f, 9.0f);
        Color c = mix(Color{238, 214, 168, 255}, CRUST, std::clamp(inner + 0.5f, 0.0f, 1.0f));
        c = mix(c, DARK_CRUST, std::clamp(outer + 3.5f, 0.0f, 1.0f) * 0.8f);
        c.a = static_cast<uint8_t>(std::lround(255.0f * std::clamp(0.5f - outer, 0.0f, 1.0f)));
        return c;
    });
}

// The gold burst the game plays on collection: coins thrown up in a fan, falling back, with twinkles.
ParticleSettings goldBurst()
{
    ParticleSettings s;
    s.sprites = {coin(), coin(), sparkle()};
    s.count = 24;
    s.lifetime = {0.8f, 1.1f};
    s.speed = {450.0f, 950.0f};
    s.direction = 90.0f;
    s.spread = 140.0f;
    s.gravity = 1400.0f;
    s.drag = 1.2f;
    s.size = {30.0f, 46.0f};
    s.startRadius = 18.0f;
    s.scaleStart = 1.0f;
    s.scaleEnd = 0.7f;
    s.fadeStart = 0.65f;
    return s;
}

std::filesystem::path picturesDir()
{
    auto dir = std::filesystem::path(DF_TOOLS_DIR).parent_path() / "effect-pictures";
    std::filesystem::create_directories(dir);
    return dir;
}

// A 720 × 1280 layout drawn at one pixel per unit: layout (x, y) is pixel (360 + x, 640 - y).
class EffectPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sdltest::useDummyDrivers();
        clock.setDeviceFollowsGameTime(true);
        clock.setDeviceNow(*DateTime::parse("2026-12-23 09:00:00"));
        renderer = SdlRenderer::createOffscreen(720, 1280, 1280.0f);
        ASSERT_TRUE(renderer);
        GameObject* floor = scene.createRoot("Floor");
        floor->setSize({720.0f, 1280.0f});
        floor->addComponent<Image>(nullptr, CREAM);
    }
    void frames(int count)
    {
        if (!scene.started())
            scene.start();
        for (int i = 0; i < count; ++i)
            scene.runFrame(FRAME);
    }
    Picture shoot(const std::string& name)
    {
        scene.render(*renderer, Color{});
        std::string path = (picturesDir() / name).string();
        EXPECT_TRUE(renderer->writePng(path));
        return Picture(path);
    }
    static int brightness(Color c) { return c.r + c.g + c.b; }

    Clock clock;
    Input input;
    Random random{3};
    Scene scene{clock, input, random};
    std::unique_ptr<SdlRenderer> renderer;
};

}

TEST_F(EffectPictures, GoldBurstThrowsCoinsUpAroundTheEmitter)
{
    GameObject* effect = scene.createRoot("particle_Gold");
    effect->setLocalPosition({0.0f, -100.0f});
    auto* particles = effect->addComponent<ParticleEffect>(goldBurst());
    frames(1);
    particles->play();
    frames(18);
    Picture picture = shoot("particles.png");
    // Above the emitter (pixel row 740) the burst covers plenty; far below it and at the sides nothing.
    EXPECT_GT(picture.countDiffering(160, 300, 560, 760, CREAM), 4000);
    EXPECT_EQ(picture.countDiffering(0, 1000, 720, 1280, CREAM, 0), 0);
    EXPECT_EQ(picture.countDiffering(0, 0, 100, 1280, CREAM, 0), 0);
}

TEST_F(EffectPictures, ShineBrightensTheSignInsideItsRectOnly)
{
    GameObject* board = scene.createRoot("shiny_Sign");
    board->setSize({360.0f, 120.0f});
    board->addComponent<Image>(sign());
    auto* shine = board->addComponent<ShineEffect>();
    frames(1);
    Picture before = shoot("sign.png");
    shine->play();
    frames(static_cast<int>(shine->duration() * 0.45f / FRAME));
    Picture during = shoot("shine.png");

    // The sign spans pixels 180–540 × 580–700; mid-sweep the glint is near its middle.
    int brighter = 0;
    for (int y = 585; y < 695; y += 2)
        for (int x = 185; x < 535; x += 2)
            brighter += brightness(during.at(x, y)) > brightness(before.at(x, y)) + 30 ? 1 : 0;
    EXPECT_GT(brighter, 500);
    for (int x = 0; x < 720; x += 3) {
        EXPECT_EQ(during.at(x, 575), CREAM) << "nothing above the sign at x " << x;
        EXPECT_EQ(during.at(x, 705), CREAM) << "nothing below the sign at x " << x;
    }
    EXPECT_EQ(during.at(200, 640), before.at(200, 640)) << "the left part is not reached yet";
}

TEST_F(EffectPictures, CapturedScreenShowsTheGameDimmedBehindTheDialogue)
{
    GameObject* board = scene.createRoot("shiny_Sign");
    board->setLocalPosition({0.0f, 300.0f});
    board->setSize({360.0f, 120.0f});
    board->addComponent<Image>(sign());
    GameObject* coins = scene.createRoot("Coins");
    coins->setLocalPosition({-150.0f, -200.0f});
    coins->setSize({120.0f, 120.0f});
    coins->addComponent<Image>(coin());
    GameObject* popup = scene.createRoot("DialoguePopup");
    popup->setSize({720.0f, 1280.0f});
    auto* capturedImage = popup->addComponent<ScreenCapture>();
    GameObject* box = popup->createChild("object_DialogueBox");
    box->setLocalPosition({0.0f, -450.0f});
    box->setSize({640.0f, 260.0f});
    box->addComponent<Image>(nullptr, Color{255, 248, 232, 255});
    TextStyle line;
    line.text = "오늘도 맛있는 빵을 구워 볼까요?";
    line.fontSize = 34;
    line.color = DARK_CRUST;
    box->addComponent<Text>(line);
    frames(1);
    capturedImage->capture();
    frames(1);
    Picture picture = shoot("capture.png");
    // The game behind is the same picture, multiplied by the default warm dim.
    Color floor = picture.at(600, 100);
    EXPECT_TRUE(sdltest::near(floor, Color{135, 111, 82, 255}, 3));
    Color coinFace = picture.at(210, 840);
    EXPECT_LT(brightness(coinFace), brightness(GOLD) / 2 + 10);
    EXPECT_GT(coinFace.r, coinFace.b + 40) << "still gold, only darker";

    // The still stays when the game behind changes, until it is released.
    coins->setActive(false);
    frames(1);
    EXPECT_EQ(shoot("capture-later.png").at(210, 840), coinFace);
    capturedImage->release();
    frames(1);
    EXPECT_EQ(shoot("capture-released.png").at(600, 100), CREAM);
}

TEST_F(EffectPictures, CountdownsReadInBothStyles)
{
    auto label = [&](const char* name, float y, CountdownStyle style, double seconds) {
        GameObject* object = scene.createRoot(name);
        object->setLocalPosition({0.0f, y});
        object->setSize({400.0f, 80.0f});
        TextStyle text;
        text.fontSize = 48;
        text.color = DARK_CRUST;
        object->addComponent<Text>(text);
        object->addComponent<CountdownText>(style)->setEndTime(clock.now().addSeconds(seconds));
    };
    label("text_BuffTimer", 100.0f, CountdownStyle::MinutesSeconds, 247.5);
    label("text_OfflineTime", -100.0f, CountdownStyle::HoursMinutes, 25 * 3600.0 + 7 * 60.0 + 30.0);
    frames(3);
    Picture picture = shoot("countdown.png");
    EXPECT_GT(picture.countDiffering(160, 500, 560, 580, CREAM), 300);
    EXPECT_GT(picture.countDiffering(160, 700, 560, 780, CREAM), 300);
}
