/*
 * Builds the tutorial overlay: a shade with blocking panels around a hole, a pulsing mark and a
 * tapping finger, a text box with a next button, and a skip button. jTutorial sits on the layer
 * while the widgets hang under a child overlay that starts hidden, so the overlay can be switched
 * without switching off the component. The table upgrade manager and uiManager must already be set
 * in the game manager, because wire copies both pointers.
 */
#include "scene/popups/TutorialOverlayBuilder.h"

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Blocker.h"
#include "engine/Button.h"
#include "engine/Dimmer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jTableUpgradeManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "ui/jTutorial.h"

#include <string>

namespace {
using W = WidgetFactory;
constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
// Light enough that what a step talks about still shows through.
constexpr Color PANEL_SHADE{40, 24, 12, 120};
constexpr Vec2 BOX{660, 150};
constexpr Vec2 NEXT_BUTTON{116, 50};
constexpr Vec2 SKIP_BUTTON{132, 46};
// Top left, just under the top bar: no lesson's hole and no popup's close button lies there.
constexpr Vec2 SKIP_PLACE{-284, 505};
constexpr float POINT_SIZE = 120.0f;

// Takes no taps, so pictures built with it never steal one from the control beneath them.
Image* decoration(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint, int radius)
{
    Image* image = W::image(parent, name, position, size, tint, W::roundedPanel(radius));
    image->setRaycastTarget(false);
    return image;
}

AnimationClip pulseClip()
{
    // The first and last keys are equal, so a repeat shows no jump.
    AnimationClip clip("Tutorial_Point_Pulse", 1.0f, true);
    clip.addKey({0.0f, std::nullopt, Vec2{0.85f, 0.85f}, 0.9f});
    clip.addKey({0.5f, std::nullopt, Vec2{1.05f, 1.05f}, 0.5f});
    clip.addKey({1.0f, std::nullopt, Vec2{0.85f, 0.85f}, 0.9f});
    return clip;
}

// The finger taps down on the spot and lifts again.
AnimationClip tapClip()
{
    AnimationClip clip("Tutorial_Finger_Tap", 0.8f, true);
    clip.addKey({0.0f, Vec2{14.0f, -14.0f}, std::nullopt, std::nullopt});
    clip.addKey({0.4f, Vec2{0.0f, 0.0f}, std::nullopt, std::nullopt});
    clip.addKey({0.8f, Vec2{14.0f, -14.0f}, std::nullopt, std::nullopt});
    return clip;
}

void animate(GameObject* object, AnimationClip clip)
{
    auto* animator = object->addComponent<Animator>();
    // The name is copied before the clip is moved away; reading it from the moved clip could give
    // an empty name and no default clip.
    const std::string name = clip.name();
    animator->addClip(std::move(clip));
    animator->setDefaultClip(name);
}
}

void TutorialOverlayBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer = W::object(canvas, "TutorialLayer", {0, 0}, SCREEN);
    auto* tutorial = layer->addComponent<jTutorial>();
    GameObject* overlay = W::object(layer, "object_Tutorial", {0, 0}, SCREEN);
    tutorial->object_Tutorial = overlay;
    buildSpace(overlay, *tutorial);
    buildMarks(overlay, *tutorial);
    Buttons buttons{};
    buildMent(overlay, *tutorial, buttons);
    // Created after the shade, panels and text box, so it lies above them and can still be tapped.
    buttons.button_Skip = W::button(overlay, "button_Skip", SKIP_PLACE, SKIP_BUTTON, W::COCOA, "건너뛰기", nullptr, 22);
    overlay->setActive(false);
    wire(buttons, *tutorial, game);
}

void TutorialOverlayBuilder::buildSpace(GameObject* overlay, jTutorial& tutorial)
{
    GameObject* space = W::object(overlay, "object_Space", {0, 0}, SCREEN);
    tutorial.object_Space = space;
    // One shade around the hole, composed once into a still like a popup's dimmer; the panels only block.
    GameObject* shade = W::object(space, "image_Shade", {0, 0}, SCREEN);
    tutorial.image_Shade = shade->addComponent<Dimmer>(PANEL_SHADE);
    tutorial.image_Shade->setRaycastTarget(false);
    for (std::size_t corner = 0; corner < tutorial.rect_Space.size(); ++corner) {
        // The blocking panels start at size 0 and stop no taps until they are laid out around a
        // hole.
        GameObject* panel = W::object(space, "rect_Space_" + std::to_string(corner + 1), {0, 0}, {0, 0});
        panel->addComponent<Blocker>();
        tutorial.rect_Space[corner] = panel;
    }
}

void TutorialOverlayBuilder::buildMarks(GameObject* overlay, jTutorial& tutorial)
{
    // Neither mark takes a tap: the control under the hole must get it.
    Image* point = decoration(overlay, "object_Point", {0, 0}, {POINT_SIZE, POINT_SIZE}, Color{255, 214, 92, 150},
                              static_cast<int>(POINT_SIZE * 0.5f));
    // A radius of half the size turns the rounded square into a disc: 60 for the mark of 120, 30
    // for its centre of 60.
    decoration(&point->gameObject(), "image_Centre", {0, 0}, {POINT_SIZE * 0.5f, POINT_SIZE * 0.5f},
               Color{255, 255, 255, 110}, static_cast<int>(POINT_SIZE * 0.25f));
    animate(&point->gameObject(), pulseClip());
    tutorial.object_Point = &point->gameObject();

    // A hand whose fingertip rests on the spot, reaching up from below right.
    GameObject* finger = W::object(overlay, "object_Finger", {0, 0}, {80, 120});
    // Cocoa shapes are 10 larger than the cream ones over them, which leaves an outline 5 wide.
    // The finger comes after the palm so that it covers the palm's outline. The finger's top edge
    // is at y 4, so the object's own origin is the fingertip and moving the object there points at
    // the spot.
    decoration(finger, "image_Palm", {34, -78}, {64, 66}, W::COCOA, 26);
    decoration(finger, "image_PalmFill", {34, -78}, {54, 56}, W::CREAM, 22);
    decoration(finger, "image_FingerLine", {14, -34}, {32, 76}, W::COCOA, 16);
    decoration(finger, "image_FingerFill", {14, -34}, {22, 66}, W::CREAM, 11);
    animate(finger, tapClip());
    tutorial.object_Finger = finger;
}

void TutorialOverlayBuilder::buildMent(GameObject* overlay, jTutorial& tutorial, Buttons& buttons)
{
    Image* box = decoration(overlay, "object_Ment", {0, -240}, BOX, W::CREAM, 28);
    GameObject* ment = &box->gameObject();
    decoration(ment, "image_Rim", {0, 0}, {BOX.x - 14.0f, BOX.y - 14.0f}, W::DOUGH, 22);
    decoration(ment, "image_Inner", {0, 0}, {BOX.x - 22.0f, BOX.y - 22.0f}, W::CREAM, 20);
    tutorial.text_Ment = W::text(ment, "text_Ment", {-40, 4}, {BOX.x - 130.0f, BOX.y - 20.0f}, "", 26);
    // Puts the button in the lower right corner, 16 from the right edge and 14 from the bottom:
    // 330 - 58 - 16 = 256 and -75 + 25 + 14 = -36.
    const Vec2 nextPlace{BOX.x * 0.5f - NEXT_BUTTON.x * 0.5f - 16.0f, -BOX.y * 0.5f + NEXT_BUTTON.y * 0.5f + 14.0f};
    buttons.button_Next = W::button(ment, "object_Next", nextPlace, NEXT_BUTTON, W::BERRY, "다음", nullptr, 24);
    tutorial.object_Next = &buttons.button_Next->gameObject();
    // Hidden on its own as well as with the box, so a step can show its text without a next
    // button.
    tutorial.object_Next->setActive(false);
    tutorial.object_Ment = ment;
    ment->setActive(false);
}

void TutorialOverlayBuilder::wire(const Buttons& buttons, jTutorial& tutorial, jGameManager& game)
{
    buttons.button_Next->addListener([&tutorial] { tutorial.clickedButton_Next(); });
    buttons.button_Skip->addListener([&tutorial] { tutorial.clickedButton_Skip(); });
    tutorial.uiManager = game.uiManager;
    jTableUpgradeManager* upgrade = game.tableUpgradeManager;
    // Holds the manager pointer by value, so a manager set later is not picked up. If there was
    // none, the call does nothing.
    tutorial.closeTableUpgradePopup = [upgrade] {
        if (upgrade)
            upgrade->hideTableUpgradePopup();
    };
}
