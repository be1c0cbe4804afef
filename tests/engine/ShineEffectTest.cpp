/*
 * Plays a band of light across a sign and checks the band's place, tint and clip from the draw
 * calls a recording renderer collects. The sign spans -150 to 150 in x and the band's centre
 * travels from -225 to past the right edge within one second. Each check renders the scene anew
 * and picks out the call that uses the shared band sprite; no such call means that no shine is
 * showing. The last test reads the sprite's own pixels and needs no scene.
 */
#include "engine/ShineEffect.h"
#include "engine/ClipMask.h"
#include "engine/Image.h"
#include "support/RecordingRenderer.h"
#include "support/SceneFixture.h"

namespace {
// The shop sign: 300 × 100 at (0, 200), the shine drawn over its picture.
class ShineEffectTest : public SceneFixture {
protected:
    ShineEffectTest()
    {
        sign->setLocalPosition({0.0f, 200.0f});
        sign->setSize({300.0f, 100.0f});
        sign->addComponent<Image>();
        shine = sign->addComponent<ShineEffect>();
        shine->setDuration(1.0f);
        // At scale 1 the band is as high as the sign, 100, and twice as wide as that.
        shine->setBandScale(1.0f);
        step();
    }
    // The band drawn this frame, if any (the sign's own image comes first).
    const RecordingRenderer::ImageCall* band()
    {
        scene.render(renderer, Color{});
        for (const auto& call : renderer.images)
            if (call.sprite == ShineEffect::bandSprite().get())
                return &call;
        return nullptr;
    }

    // Members are initialised in the order they are declared: the sign is created under the
    // canvas, so the canvas must come first.
    GameObject* canvas = scene.createRoot("Canvas");
    GameObject* sign = canvas->createChild("shiny_Sign");
    ShineEffect* shine = nullptr;
    RecordingRenderer renderer;
};
}

TEST_F(ShineEffectTest, SweepsOnceFromOffTheLeftEdgeToPastTheRightInsideTheImage)
{
    EXPECT_EQ(band(), nullptr) << "an idle shine draws nothing";
    shine->play();
    const auto* start = band();
    ASSERT_NE(start, nullptr);
    // The band is 200 × 100; its stripe and halo start just left of the sign's left edge (-150).
    EXPECT_NEAR(start->rect.center.x, -225.0f, 0.01f);
    EXPECT_EQ(start->rect.center.y, 200.0f);
    EXPECT_EQ(start->rect.size, (Vec2{200.0f, 100.0f}));
    EXPECT_TRUE(start->clipped);
    EXPECT_EQ(start->clip.center, (Vec2{0.0f, 200.0f}));
    EXPECT_EQ(start->clip.size, (Vec2{300.0f, 100.0f}));
    EXPECT_EQ(renderer.images.back().sprite, ShineEffect::bandSprite().get()) << "drawn over the sign";

    advance(0.5);
    ASSERT_NE(band(), nullptr);
    EXPECT_NEAR(band()->rect.center.x, 0.0f, 0.5f) << "eased, the middle of the time is the middle of the sign";
    // At three quarters of the time an even speed would put the centre at 112.5; the range leaves
    // room for the easing.
    advance(0.25);
    float late = band()->rect.center.x;
    EXPECT_GT(late, 100.0f);
    EXPECT_LT(late, 200.0f);
    // 1.05 seconds have passed in all, just over the duration, so the sweep has ended by itself.
    advance(0.3);
    EXPECT_FALSE(shine->isPlaying());
    EXPECT_EQ(band(), nullptr);
}

TEST_F(ShineEffectTest, StrengthColourAndInheritedAlphaSetTheBandsTint)
{
    shine->setStrength(0.5f);
    shine->setColor(Color{255, 240, 200, 255});
    canvas->setAlpha(0.5f);
    shine->play();
    ASSERT_NE(band(), nullptr);
    // The alpha is 255 * 0.5 strength * 0.5 from the canvas = 63.75, rounded to 64.
    EXPECT_EQ(band()->tint, (Color{255, 240, 200, 64}));
    shine->setStrength(0.0f);
    EXPECT_EQ(band(), nullptr);
}

TEST_F(ShineEffectTest, StaysInsideTheMasksAboveIt)
{
    canvas->setSize({100.0f, 1000.0f});
    canvas->addComponent<ClipMask>();
    shine->play();
    ASSERT_NE(band(), nullptr);
    // The mask spans -50 to 50 in x and the sign 150 to 250 in y, so what they share is 100 by 100
    // around (0, 200).
    EXPECT_EQ(band()->clip.size, (Vec2{100.0f, 100.0f}));
    EXPECT_EQ(band()->clip.center, (Vec2{0.0f, 200.0f}));
}

TEST_F(ShineEffectTest, StopHidingAndReplayingControlTheSweep)
{
    shine->play();
    advance(0.5);
    shine->play();
    EXPECT_NEAR(band()->rect.center.x, -225.0f, 0.01f) << "play starts over from the left";
    shine->stop();
    EXPECT_EQ(band(), nullptr);

    shine->play();
    sign->setActive(false);
    sign->setActive(true);
    EXPECT_FALSE(shine->isPlaying()) << "hiding ends the sweep";
    sign->setActive(false);
    // Played while hidden, the call has no effect, not even once the sign is shown again.
    shine->play();
    sign->setActive(true);
    EXPECT_EQ(band(), nullptr) << "a hidden shine does not start";
}

TEST(ShineBand, IsA45DegreeStripeAcrossTheMiddleHalfFadingToNothingAtTheSides)
{
    const Sprite& band = *ShineEffect::bandSprite();
    ASSERT_EQ(band.width, 128);
    ASSERT_EQ(band.height, 64);
    // Pixels are stored row by row with four bytes each, the alpha last.
    auto alpha = [&](int x, int y) { return band.pixels[static_cast<std::size_t>((y * 128 + x) * 4 + 3)]; };
    // The three full points lie on the line x + y = 95, which is what makes the stripe run at 45
    // degrees.
    EXPECT_EQ(alpha(32, 63), 255);
    EXPECT_EQ(alpha(64, 31), 255);
    EXPECT_EQ(alpha(95, 0), 255);
    // The sums here are 84 and 72, so the second point is farther from the line and must be
    // fainter.
    EXPECT_GT(alpha(58, 26), alpha(52, 20)) << "the halo fades softly away from the core";
    EXPECT_GT(alpha(52, 20), 0);
    // Clear at the sides, so no edge of the band shows inside the image.
    for (int y = 0; y < 64; ++y) {
        EXPECT_LE(alpha(0, y), 1) << "row " << y;
        EXPECT_LE(alpha(127, y), 1) << "row " << y;
    }
}
