/*
 * Checks a widget that takes a still of what has been drawn so far and shows it as a dimmed
 * background. capture() merely raises a request; the next render that reaches the widget takes the
 * still, later renders reuse it, and release() drops it. The recording renderer counts stills
 * taken and alive and notes what was drawn before each.
 */
#include "engine/ScreenCapture.h"
#include "engine/Image.h"
#include "support/RecordingRenderer.h"
#include "support/SceneFixture.h"

namespace {
// A game screen (one image) under a dialogue popup whose background is the capture.
class ScreenCaptureTest : public SceneFixture {
protected:
    ScreenCaptureTest()
    {
        screen->addComponent<Image>(nullptr, Color{200, 150, 90, 255});
        popup->setSize({720.0f, 1280.0f});
        capturedImage = popup->addComponent<ScreenCapture>();
        popup->createChild("object_DialogueBox")->addComponent<Image>();
        step();
    }
    void render() { scene.render(renderer, Color{}); }

    // Members are set up in this order, so the screen is drawn before the popup. Swapping the two
    // would leave the game screen out of the still.
    GameObject* screen = scene.createRoot("Factory");
    GameObject* popup = scene.createRoot("DialoguePopup");
    ScreenCapture* capturedImage = nullptr;
    RecordingRenderer renderer;
};
}

TEST_F(ScreenCaptureTest, TakesTheScreenBehindItAtTheNextDrawAndShowsItDimmedUntilReleased)
{
    render();
    EXPECT_EQ(renderer.capturesTaken, 0);
    EXPECT_TRUE(renderer.captureDraws.empty()) << "nothing is shown before a capture";

    capturedImage->capture();
    EXPECT_TRUE(capturedImage->capturePending());
    render();
    ASSERT_EQ(renderer.capturesTaken, 1);
    ASSERT_EQ(renderer.captureDraws.size(), 1u);
    const auto& shown = renderer.captureDraws[0];
    EXPECT_EQ(shown.rect.size, (Vec2{720.0f, 1280.0f}));
    EXPECT_EQ(shown.tint, ScreenCapture::DEFAULT_TINT);
    EXPECT_FALSE(shown.clipped);

    // The list of draws starts anew with each render, while the count of captures runs on; both
    // stay at 1 here.
    render();
    EXPECT_EQ(renderer.capturesTaken, 1) << "the still is taken once, then reused";
    EXPECT_EQ(renderer.captureDraws.size(), 1u);
    EXPECT_EQ(renderer.liveCaptures(), 1);

    capturedImage->release();
    // The still is freed by release() itself, without waiting for a draw.
    EXPECT_EQ(renderer.liveCaptures(), 0);
    render();
    EXPECT_TRUE(renderer.captureDraws.empty());
}

TEST_F(ScreenCaptureTest, TheStillHoldsWhatWasDrawnBeforeTheWidget)
{
    capturedImage->capture();
    render();
    ASSERT_EQ(renderer.capturesTaken, 1);
    EXPECT_EQ(renderer.imagesBeforeCapture, 1u) << "after the game screen, before the popup's own box";
    EXPECT_EQ(renderer.images.size(), 2u);
    // Re-capturing drops the old still and takes a new one.
    capturedImage->capture();
    // The old still goes as soon as a new one is asked for, so two are not alive together.
    EXPECT_EQ(renderer.liveCaptures(), 0);
    render();
    EXPECT_EQ(renderer.capturesTaken, 2);
    EXPECT_EQ(renderer.captureDraws.at(0).serial, 2);
    EXPECT_EQ(renderer.liveCaptures(), 1);
}

TEST_F(ScreenCaptureTest, AHiddenWidgetCapturesWhenFirstShownAndTintAndAlphaDimIt)
{
    popup->setActive(false);
    capturedImage->capture();
    // A hidden widget is not drawn, so the request waits until it is shown.
    render();
    EXPECT_EQ(renderer.capturesTaken, 0);
    popup->setActive(true);
    popup->setAlpha(0.5f);
    capturedImage->setColor(Color{100, 100, 100, 255});
    render();
    EXPECT_EQ(renderer.capturesTaken, 1);
    // Half of alpha 255 rounds to 128; the colour set replaces the default tint.
    EXPECT_EQ(renderer.captureDraws.at(0).tint, (Color{100, 100, 100, 128}));
}

TEST_F(ScreenCaptureTest, WithoutARendererOrWithAFailedCaptureNothingIsShown)
{
    // Headless runs never draw: capture and release are just flags.
    capturedImage->capture();
    step(5);
    capturedImage->release();
    EXPECT_FALSE(capturedImage->capturePending());
    EXPECT_FALSE(capturedImage->hasCapture());

    renderer.refuseCaptures = true;
    capturedImage->capture();
    render();
    EXPECT_FALSE(capturedImage->hasCapture());
    EXPECT_TRUE(renderer.captureDraws.empty());
    // The refused attempt used up the request, so allowing captures again changes nothing without
    // a new capture().
    renderer.refuseCaptures = false;
    render();
    EXPECT_EQ(renderer.capturesTaken, 0) << "a failed capture is not retried every frame";
}

TEST_F(ScreenCaptureTest, AStillTakenByAnotherRendererIsNotDrawnAndOutlivesIt)
{
    {
        RecordingRenderer screenshot;
        capturedImage->capture();
        scene.render(screenshot, Color{});
        EXPECT_EQ(screenshot.capturesTaken, 1);
        // The widget holds a still, but it belongs to the other renderer, so this one draws none.
        render();
        EXPECT_TRUE(renderer.captureDraws.empty());
    }
    // The renderer that took the still has been destroyed by now, so release() must work without
    // it.
    capturedImage->release();
    EXPECT_FALSE(capturedImage->hasCapture());
}
