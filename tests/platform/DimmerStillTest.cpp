// A popup's dimmer shows the screen under it as one still of its shaded pixels: what moves under it is
// never drawn again, and the still is the live shaded screen pixel for pixel.
#include "engine/Dimmer.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/SceneFixture.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr Color CLEAR{30, 20, 14, 255};
// Translucent on purpose: at 150 of 255 the squares beneath still show through, so a moved worker
// changes the shaded pixels.
constexpr Color SHADE{40, 24, 12, 150};
constexpr Color WORKER{200, 120, 40, 255};
constexpr Color PANEL{250, 240, 220, 255};

// Flat squares on a 720 by 1280 layout with its origin in the middle and y upwards, drawn at half
// a pixel per unit. The worker at (-200, 300) therefore covers pixels 55 to 105 across and 145 to
// 195 down.
class DimmerStillTest : public SceneFixture {
protected:
    void SetUp() override
    {
        // Must come before the renderer is created, so that SDL needs no real display.
        sdltest::useDummyDrivers();
        renderer = SdlRenderer::createOffscreen(360, 640, 1280.0f);
        ASSERT_TRUE(renderer);
        list = std::make_unique<DrawList>(*renderer);
        worker = square("Worker", {-200, 300}, {100, 100}, WORKER);
        outside = square("Outside", {0, -600}, {720, 80}, PANEL);
        popup = scene.createRoot("Popup");
        popup->setSize({720, 1280});
        dimmerObject = popup->createChild("Dimmer");
        dimmerObject->setSize({720, 1280});
        dimmer = dimmerObject->addComponent<Dimmer>(SHADE);
        // Created after the dimmer, so it is the later sibling and draws over the shade.
        panel = square("Panel", {0, 0}, {300, 200}, PANEL, popup);
        // Each test opens the popup itself, so the scene begins with no shade shown.
        popup->setActive(false);
        step();
    }

    // Without a parent the square becomes a root of the scene; the null sprite makes it a plain
    // block of colour.
    GameObject* square(const char* name, Vec2 at, Vec2 size, Color color, GameObject* parent = nullptr)
    {
        GameObject* object = parent ? parent->createChild(name) : scene.createRoot(name);
        object->setLocalPosition(at);
        object->setSize(size);
        object->addComponent<Image>(nullptr, color);
        return object;
    }

    // The pixels the scene shows now, drawn by hand: the shade blended over the live screen, the panel on top.
    std::vector<uint8_t> liveShaded() const
    {
        // A renderer of its own, with direct draw calls, keeps the Dimmer component out of the
        // expected picture. The calls follow the scene's order from back to front, since the shade
        // blends over what is already there.
        auto fresh = SdlRenderer::createOffscreen(360, 640, 1280.0f);
        fresh->beginFrame(CLEAR);
        fresh->drawImage(nullptr, worker->worldRect(), WORKER, {}, nullptr);
        fresh->drawImage(nullptr, outside->worldRect(), PANEL, {}, nullptr);
        if (popup->activeInHierarchy()) {
            // No scene walk applies the popup's alpha here, so the shade and the panel each get it
            // by hand.
            fresh->drawImage(nullptr, dimmerObject->worldRect(), dimmer->color().withAlpha(popup->alpha()), {},
                             nullptr);
            fresh->drawImage(nullptr, panel->worldRect(), PANEL.withAlpha(popup->alpha()), {}, nullptr);
        }
        fresh->endFrame();
        return fresh->offscreenPixels();
    }

    // Declared before the draw list built on it, because members are destroyed in reverse order
    // and the list has to go first.
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<DrawList> list;
    GameObject* worker = nullptr;
    GameObject* outside = nullptr;
    GameObject* popup = nullptr;
    GameObject* dimmerObject = nullptr;
    Dimmer* dimmer = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(DimmerStillTest, TheStillIsTheLiveShadedScreenAndWhatMovesUnderItDrawsNothing)
{
    ASSERT_TRUE(list->drawScene(scene, CLEAR));
    popup->setActive(true);
    step();
    const std::vector<uint8_t> opened = liveShaded();
    ASSERT_TRUE(list->drawScene(scene, CLEAR));
    // The frame that first draws the shade also takes the still; the next one shows it.
    EXPECT_TRUE(dimmer->holdsStill());
    EXPECT_TRUE(renderer->offscreenPixels() == opened) << "taken as the shaded screen stood";
    ASSERT_TRUE(list->drawScene(scene, CLEAR)) << "the first frame showing the still is drawn whole";
    EXPECT_TRUE(renderer->offscreenPixels() == opened) << "the still shows what the shade showed";

    // Five pixels right and five up, clear of the panel, so a live redraw would be seen to differ.
    worker->setLocalPosition({-190, 310});
    step();
    EXPECT_FALSE(list->drawScene(scene, CLEAR)) << "a worker under the dimmer is no change";
    // Rendering the scene directly skips the draw list's search for changes, so this compares what
    // the dimmer itself shows.
    scene.render(*renderer, CLEAR);
    EXPECT_TRUE(renderer->offscreenPixels() == opened) << "nor does a whole frame show it moved";

    panel->setLocalPosition({0, 40});
    step();
    ASSERT_TRUE(list->drawScene(scene, CLEAR)) << "the popup over the dimmer is live";
    EXPECT_LT(list->lastRedrawnShare(), 1.0f);
    // Copied now because the whole render below overwrites the same renderer's pixels.
    const std::vector<uint8_t> partial = renderer->offscreenPixels();
    scene.render(*renderer, CLEAR);
    EXPECT_TRUE(partial == renderer->offscreenPixels()) << "the changed tiles are the whole frame's";
    // Guards the comparison above, which would also hold if the panel had not moved at all.
    EXPECT_FALSE(partial == opened);
}

TEST_F(DimmerStillTest, TheStillIsTakenAgainWhenTheShadeLooksDifferentOrIsShownAgain)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"shown again",
         [&] {
             popup->setActive(false);
             step();
             // A frame is drawn while the popup is hidden, so showing it afterwards is a real
             // second opening and not two flips within one frame.
             list->drawScene(scene, CLEAR);
             popup->setActive(true);
         }},
        {"fading", [&] { popup->setAlpha(0.5f); }},
        {"a new colour", [&] { dimmer->setColor(Color{0, 0, 0, 120}); }},
        {"a new size", [&] { dimmerObject->setSize({720, 1100}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the case before left behind; the half alpha of the fading case, for one,
        // would carry over into the new colour.
        popup->setActive(true);
        popup->setAlpha(1.0f);
        dimmer->setColor(SHADE);
        dimmerObject->setSize({720, 1280});
        step();
        list->drawScene(scene, CLEAR);
        // Moves before the change, so a still kept from the frame above would show the worker
        // seven units too far left.
        worker->setLocalPosition(worker->localPosition() + Vec2{7, 0});
        c.change();
        step();
        // Forces a whole frame, so the result does not hang on which tiles the list finds changed.
        list->invalidate();
        ASSERT_TRUE(list->drawScene(scene, CLEAR));
        EXPECT_TRUE(renderer->offscreenPixels() == liveShaded()) << "the worker shows where it is now";
    }
}

TEST_F(DimmerStillTest, ADimmerOverPartOfTheScreenLeavesTheRestLive)
{
    // As a tab's popup stands above the tab bar.
    popup->setActive(true);
    dimmerObject->setSize({720, 1120});
    // The shade now spans y from -480 to 640, while the bar spans -640 to -560 and stays outside
    // it.
    dimmerObject->setLocalPosition({0, 80});
    step();
    list->drawScene(scene, CLEAR);
    // The second frame puts the still on screen; without it the next draw would not be free of
    // changes.
    list->drawScene(scene, CLEAR);
    const std::vector<uint8_t> still = renderer->offscreenPixels();

    worker->setLocalPosition({-190, 310});
    step();
    EXPECT_FALSE(list->drawScene(scene, CLEAR)) << "the worker lies wholly under the still";
    EXPECT_TRUE(renderer->offscreenPixels() == still);

    outside->setLocalPosition({0, -610});
    step();
    ASSERT_TRUE(list->drawScene(scene, CLEAR)) << "the bar below the dimmer is live";
    const std::vector<uint8_t> partial = renderer->offscreenPixels();
    EXPECT_FALSE(partial == still);
    scene.render(*renderer, CLEAR);
    EXPECT_TRUE(partial == renderer->offscreenPixels());
}

// As a lesson shades all but the control it waits for: what moves in the hole is drawn, and a popup the
// lesson opens under the shade shows in the still at once, as does one closing.
TEST_F(DimmerStillTest, AHoleStaysLiveAndAPopupOpeningOrClosingUnderTheShadeIsTakenIn)
{
    GameObject* lower = scene.createRoot("LowerPopup");
    lower->setSize({720, 1280});
    GameObject* lowerShade = lower->createChild("Dimmer");
    lowerShade->setSize({720, 1280});
    lowerShade->addComponent<Dimmer>(Color{0, 0, 0, 90});
    square("LowerPanel", {100, -200}, {260, 300}, WORKER, lower);
    lower->setActive(false);
    // The lower popup was created later and would otherwise lie above the shade.
    popup->setAsLastSibling();
    // The hole spans x from -280 to -120 and y from 220 to 380, so the worker stays wholly inside
    // it before and after its move.
    dimmer->setHole(Rect{{-200, 300}, {160, 160}});
    popup->setActive(true);
    step();
    // The pixels a whole redraw on a renderer of its own shows; the dimmers take their stills anew after it.
    const auto live = [&] {
        // Renders the real scene, as liveShaded knows nothing of the lower popup.
        auto fresh = SdlRenderer::createOffscreen(360, 640, 1280.0f);
        scene.render(*fresh, CLEAR);
        return fresh->offscreenPixels();
    };
    list->drawScene(scene, CLEAR);
    list->drawScene(scene, CLEAR);
    const std::vector<uint8_t> shaded = renderer->offscreenPixels();

    worker->setLocalPosition({-190, 310});
    step();
    ASSERT_TRUE(list->drawScene(scene, CLEAR)) << "the worker in the hole is live";
    EXPECT_LT(list->lastRedrawnShare(), 1.0f);
    EXPECT_FALSE(renderer->offscreenPixels() == shaded);
    const std::vector<uint8_t> moved = renderer->offscreenPixels();
    EXPECT_TRUE(moved == live());

    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "opening" : "closing");
        // After the last look the window takes its own still again, of the screen before the change.
        list->drawScene(scene, CLEAR);
        // Without a still in place, the change below would be tested against a live shade and
        // prove nothing.
        ASSERT_TRUE(dimmer->holdsStill());
        lower->setActive(open);
        step();
        list->drawScene(scene, CLEAR);
        // The first frame takes in the change and the second shows it from the new still.
        list->drawScene(scene, CLEAR);
        const std::vector<uint8_t> shown = renderer->offscreenPixels();
        EXPECT_TRUE(shown == live()) << "the popup under the shade shows as it stands";
    }
}

TEST_F(DimmerStillTest, AnotherRenderersStillIsNeverShown)
{
    popup->setActive(true);
    step();
    list->drawScene(scene, CLEAR);
    list->drawScene(scene, CLEAR);
    // The window's still now has the worker 25 pixels away from where it stands, so borrowing that
    // still would show in the screenshot.
    worker->setLocalPosition({-150, 300});
    step();
    auto screenshot = SdlRenderer::createOffscreen(360, 640, 1280.0f);
    scene.render(*screenshot, CLEAR);
    EXPECT_TRUE(screenshot->offscreenPixels() == liveShaded()) << "its own still, of the screen as it is";
    // The worker moved under the shade, which the list does not count as a change, so a redraw has
    // to be asked for.
    list->invalidate();
    list->drawScene(scene, CLEAR);
    EXPECT_TRUE(renderer->offscreenPixels() == liveShaded()) << "the window takes its own again";
}

}
