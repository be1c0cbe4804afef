/*
 * Builds small widget trees under one canvas and checks what is drawn, what a tap hits and how
 * buttons and sliders react. Taps arrive in two ways: scene.tap() acts at once and returns what
 * was hit, while queued pointer events are handled by the next frame. Drawing is checked through a
 * recording renderer that collects image and text calls in tree order. Buttons made by the fixture
 * count their clicks by name in a shared map, which most tap tests compare.
 */
#include "engine/Blocker.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "support/RecordingRenderer.h"
#include "support/SceneFixture.h"

#include <map>
#include <memory>
#include <string>

namespace {
// An opaque white picture, four bytes per pixel; only its size matters to the tests that use it.
SpritePtr makeSprite(int width, int height)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "test";
    sprite->width = width;
    sprite->height = height;
    sprite->pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
    return sprite;
}

class WidgetsTest : public SceneFixture {
protected:
    // An image button that counts its clicks under its name.
    Button* makeButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size = {100.0f, 100.0f})
    {
        GameObject* object = parent->createChild(name);
        object->setLocalPosition(position);
        object->setSize(size);
        // The image is what taps hit; the button beside it receives the click.
        object->addComponent<Image>();
        auto* button = object->addComponent<Button>();
        // The name is captured by value, as the caller's string may be a temporary that is gone
        // before the first click.
        button->addListener([this, name] { ++clicks[name]; });
        return button;
    }
    // Both events are queued before the one frame runs, so a single frame sees the whole tap.
    void pressAndRelease(Vec2 point)
    {
        input.pushPointer(PointerEvent::Kind::Down, point);
        input.pushPointer(PointerEvent::Kind::Up, point);
        step();
    }

    GameObject* root = scene.createRoot("Canvas");
    // Reading with [] adds a zero entry for a missing name, so comparisons of the whole map and
    // checks for empty must come before such reads.
    std::map<std::string, int> clicks;
    RecordingRenderer renderer;
};
}

TEST_F(WidgetsTest, ImageDrawsItsWorldRectWithTintAlphaTimesInheritedAlpha)
{
    SpritePtr sprite = makeSprite(20, 10);
    root->setAlpha(0.5f);
    GameObject* object = root->createChild("Icon");
    object->setLocalPosition({30.0f, 40.0f});
    object->setSize({80.0f, 60.0f});
    object->setLocalScale({-1.0f, 1.0f});
    object->setAlpha(0.5f);
    auto* image = object->addComponent<Image>(sprite, Color{200, 100, 50, 200});
    image->setFill({FillMethod::Vertical, 0.25f, true});

    scene.render(renderer, Color{});
    ASSERT_EQ(renderer.images.size(), 1u);
    const auto& call = renderer.images[0];
    EXPECT_EQ(call.sprite, sprite.get());
    EXPECT_EQ(call.rect.center, (Vec2{30.0f, 40.0f}));
    EXPECT_EQ(call.rect.size, (Vec2{-80.0f, 60.0f})) << "a mirrored object passes its negative width";
    // Alpha multiplies down the tree: 200 * 0.5 of the object * 0.5 of the canvas = 50. The colour
    // channels are unchanged.
    EXPECT_EQ(call.tint, (Color{200, 100, 50, 50}));
    EXPECT_EQ(call.fill.method, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(call.fill.amount, 0.25f);
    EXPECT_TRUE(call.fill.reversed);
    EXPECT_FALSE(call.clipped);
}

TEST_F(WidgetsTest, ImageWithoutSpriteDrawsAPlainRectangleAndInvisibleOnesDrawNothing)
{
    GameObject* plain = root->createChild("Dimmer");
    plain->addComponent<Image>(nullptr, Color{0, 0, 0, 128});
    GameObject* clear = root->createChild("Clear");
    clear->addComponent<Image>(nullptr, Color{0, 0, 0, 0});

    scene.render(renderer, Color{});
    // Two images are in the scene but one call is recorded, as an alpha of 0 skips the drawing.
    ASSERT_EQ(renderer.images.size(), 1u);
    EXPECT_EQ(renderer.images[0].sprite, nullptr);
    EXPECT_EQ(renderer.images[0].tint, (Color{0, 0, 0, 128}));
}

TEST_F(WidgetsTest, NativeSizeAndPreservedAspect)
{
    GameObject* object = root->createChild("Icon");
    auto* image = object->addComponent<Image>(makeSprite(200, 100));
    image->setNativeSize();
    EXPECT_EQ(object->size(), (Vec2{200.0f, 100.0f}));

    object->setSize({100.0f, 100.0f});
    object->setLocalScale({-1.0f, 1.0f});
    image->setPreserveAspect(true);
    // A 2 to 1 picture in a box of 100 by 100 is limited by the width and becomes 100 by 50; the
    // mirroring stays as the minus sign.
    EXPECT_EQ(image->drawRect().size, (Vec2{-100.0f, 50.0f}));

    // Amounts above 1 are clamped.
    image->setFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(WidgetsTest, TextDrawsItsStyleInTheWorldRectAndMeasuresThroughTheRenderer)
{
    root->setAlpha(0.5f);
    GameObject* object = root->createChild("Label");
    object->setLocalPosition({0.0f, 100.0f});
    object->setSize({300.0f, 40.0f});
    object->setLocalScale({-1.0f, 1.0f});
    auto* text = object->addComponent<Text>("골드");
    text->setFontSize(20);
    text->setAlign(TextAlign::Left);

    scene.render(renderer, Color{});
    ASSERT_EQ(renderer.texts.size(), 1u);
    EXPECT_EQ(renderer.texts[0].style.text, "골드");
    EXPECT_EQ(renderer.texts[0].style.align, TextAlign::Left);
    // The object is mirrored by its scale, yet the text gets a positive width, unlike an image.
    EXPECT_EQ(renderer.texts[0].rect.size, (Vec2{300.0f, 40.0f})) << "text is never drawn mirrored";
    // The inherited alpha is handed over beside the style and not mixed into its colour.
    EXPECT_FLOAT_EQ(renderer.texts[0].alpha, 0.5f);
    EXPECT_EQ(text->preferredSize(renderer), renderer.measureText(text->style(), 0.0f));

    text->setText("");
    scene.render(renderer, Color{});
    EXPECT_TRUE(renderer.texts.empty());
}

TEST_F(WidgetsTest, TapGoesToTheTopmostActiveTarget)
{
    makeButton(root, "Below", {0.0f, 0.0f}, {200.0f, 200.0f});
    // This one is made later and so lies on top; the two overlap for x from 0 to 100.
    Button* above = makeButton(root, "Above", {50.0f, 0.0f});
    step();

    TapResult result = scene.tap({60.0f, 0.0f});
    EXPECT_EQ(result.hit, &above->gameObject());
    EXPECT_TRUE(result.clicked);
    // At -80 only the lower button is under the point.
    scene.tap({-80.0f, 0.0f});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Above", 1}, {"Below", 1}}));

    above->gameObject().setActive(false);
    scene.tap({60.0f, 0.0f});
    EXPECT_EQ(clicks["Below"], 2) << "an inactive target is skipped";
    EXPECT_EQ(clicks["Above"], 1);
}

TEST_F(WidgetsTest, TapsFromThePointerReachTheButton)
{
    makeButton(root, "Ok", {0.0f, 0.0f});
    step();
    pressAndRelease({10.0f, 10.0f});
    EXPECT_EQ(clicks["Ok"], 1);
    // The button ends at 50 on both axes, so this tap misses and the count must stay at 1.
    pressAndRelease({300.0f, 300.0f});
    EXPECT_EQ(clicks["Ok"], 1);
}

TEST_F(WidgetsTest, BlockerAboveAButtonTakesTheTap)
{
    makeButton(root, "Behind", {0.0f, 0.0f});
    GameObject* overlay = root->createChild("Overlay");
    // The overlay comes after the button in the tree and covers it whole, so it is found first.
    overlay->setSize({720.0f, 1280.0f});
    overlay->addComponent<Blocker>();
    step();

    TapResult result = scene.tap({0.0f, 0.0f});
    EXPECT_EQ(result.hit, overlay);
    EXPECT_TRUE(clicks.empty());

    scene.render(renderer, Color{});
    EXPECT_EQ(renderer.images.size(), 1u) << "the blocker draws nothing";

    overlay->setActive(false);
    scene.tap({0.0f, 0.0f});
    EXPECT_EQ(clicks["Behind"], 1);
}

TEST_F(WidgetsTest, BlockerInsideAButtonKeepsTheTapFromIt)
{
    Button* popup = makeButton(root, "Popup", {0.0f, 0.0f}, {600.0f, 600.0f});
    GameObject* panel = popup->gameObject().createChild("Panel");
    panel->setSize({200.0f, 200.0f});
    panel->addComponent<Blocker>();
    step();
    // The panel covers -100 to 100, so this tap hits the blocker and is not passed up to the
    // button that contains it.
    scene.tap({0.0f, 0.0f});
    EXPECT_TRUE(clicks.empty());
    // Outside the panel but within the popup, which reaches to 300.
    scene.tap({250.0f, 0.0f});
    EXPECT_EQ(clicks["Popup"], 1);
}

TEST_F(WidgetsTest, WhatATapHitsDependsOnTheImageAndTheText)
{
    Button* withImage = makeButton(root, "Image", {-200.0f, 0.0f});
    GameObject* bare = root->createChild("Bare");
    bare->setLocalPosition({200.0f, 0.0f});
    bare->addComponent<Button>()->addListener([this] { ++clicks["Bare"]; });
    GameObject* label = root->createChild("Label");
    label->setLocalPosition({200.0f, 0.0f});
    label->addComponent<Text>("확인");
    step();

    // Bare and Label share this place with the label on top, so the click proves that the text was
    // passed over.
    scene.tap({200.0f, 0.0f});
    EXPECT_EQ(clicks["Bare"], 1) << "a button without an image is hit itself, and text lets taps through";

    // A button with an image relies on that image for hits: once it stops taking them, nothing is
    // found here although the button is still active.
    withImage->gameObject().getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(scene.hitTest({-200.0f, 0.0f}), nullptr);
}

TEST_F(WidgetsTest, MirroredButtonIsStillHit)
{
    Button* pet = makeButton(root, "Pet", {100.0f, 0.0f});
    pet->gameObject().setLocalScale({-1.0f, 1.0f});
    step();
    // The mirrored rect has a negative width, so the hit test has to treat it as the span from 50
    // to 150.
    scene.tap({120.0f, 0.0f});
    EXPECT_EQ(clicks["Pet"], 1);
}

TEST_F(WidgetsTest, ButtonThatIsNotInteractableSwallowsTheTap)
{
    makeButton(root, "Behind", {0.0f, 0.0f});
    Button* front = makeButton(root, "Front", {0.0f, 0.0f});
    front->setInteractable(false);
    step();
    TapResult result = scene.tap({0.0f, 0.0f});
    // The tap counts as clicked because a button took it, even though no listener ran; the button
    // behind must not get it either.
    EXPECT_TRUE(result.clicked);
    // A direct call obeys the same switch as a tap.
    front->click();
    EXPECT_TRUE(clicks.empty());
    front->setInteractable(true);
    front->click();
    EXPECT_EQ(clicks["Front"], 1);
}

TEST_F(WidgetsTest, ListenerMayChangeTheListenersWhileCalled)
{
    Button* button = makeButton(root, "Once", {0.0f, 0.0f});
    // Runs between the other two listeners. On the first tap "second" must still be called
    // although the list has just been emptied; on the second tap nothing is left to call.
    button->addListener([&] { button->removeAllListeners(); });
    button->addListener([this] { ++clicks["second"]; });
    step();
    scene.tap({0.0f, 0.0f});
    scene.tap({0.0f, 0.0f});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Once", 1}, {"second", 1}}));
}

TEST_F(WidgetsTest, TapOutsideAScrollViewsMaskMissesItsContent)
{
    makeButton(root, "Behind", {0.0f, 300.0f});
    GameObject* view = root->createChild("View");
    view->setSize({400.0f, 300.0f});
    auto* scroll = view->addComponent<ScrollView>();
    GameObject* content = view->createChild("Content");
    // With its top at the view's top, 150, the content is centred at -350; a child at local 450 is
    // therefore at 100 in the world.
    content->setSize({400.0f, 1000.0f});
    scroll->setContent(content);
    // The row reaches from -100 to 300, past the view's top edge at 150.
    makeButton(content, "Row", {0.0f, 450.0f}, {400.0f, 400.0f});
    step();

    // The point lies within both the row's rect and the button behind, which spans 250 to 350. The
    // view's mask ends at 150, so the row is not hit there.
    scene.tap({0.0f, 280.0f});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Behind", 1}}));
    scene.tap({0.0f, 100.0f});
    EXPECT_EQ(clicks["Row"], 1);

    scene.render(renderer, Color{});
    // The button behind is drawn first and the row second.
    ASSERT_EQ(renderer.images.size(), 2u);
    EXPECT_TRUE(renderer.images[1].clipped) << "the row is drawn inside the view's clip";
    EXPECT_EQ(renderer.images[1].clip.size, (Vec2{400.0f, 300.0f}));
}

TEST_F(WidgetsTest, SliderFillFollowsTheValue)
{
    GameObject* bar = root->createChild("ExpBar");
    auto* slider = bar->addComponent<Slider>();
    auto* fill = bar->createChild("Fill")->addComponent<Image>();
    std::vector<float> changes;
    slider->addListener([&](float v) { changes.push_back(v); });
    slider->setRange(0.0f, 40.0f);
    // Attaching the image also sets its fill method, so the caller need not prepare it.
    slider->setFillImage(fill);
    EXPECT_EQ(fill->fill().method, FillMethod::Horizontal);

    slider->setValue(10.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    // Repeating the value must not tell the listener again; the next one is clamped from 99 to 40
    // and told as 40.
    slider->setValue(10.0f);
    slider->setValue(99.0f);
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    // Moves the fill to 20 / 40 = 0.5 but must leave no entry in the list.
    slider->setValueWithoutNotify(20.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{10.0f, 40.0f})) << "only real changes are told";

    // Bounds given the wrong way round are swapped to 10 and 30; the value 20 then lies halfway.
    slider->setRange(30.0f, 10.0f);
    EXPECT_FLOAT_EQ(slider->minValue(), 10.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    // An empty range would divide by zero, so the normalized value is defined as 0.
    slider->setRange(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(WidgetsTest, SliderOutlivesItsFillAndRefusesAForeignOne)
{
    GameObject* bar = root->createChild("Bar");
    auto* slider = bar->addComponent<Slider>();
    GameObject* fillObject = bar->createChild("Fill");
    slider->setFillImage(fillObject->addComponent<Image>());
    step();
    scene.destroy(fillObject);
    // The slider has to notice that its image is gone, or the setValue below would write to a
    // destroyed component.
    step();
    EXPECT_EQ(slider->fillImage(), nullptr);
    slider->setValue(0.5f);

    // Emptied first, so that an entry found afterwards comes from the refusal.
    Log::clearHistory();
    // This image is not below the slider's object, which is why the slider turns it down and logs
    // a message.
    auto* foreign = root->createChild("Elsewhere")->addComponent<Image>();
    foreign->setFillAmount(0.3f);
    slider->setFillImage(foreign);
    EXPECT_EQ(slider->fillImage(), nullptr);
    EXPECT_FALSE(Log::history().empty());
    slider->setValue(1.0f);
    EXPECT_FLOAT_EQ(foreign->fillAmount(), 0.3f) << "left untouched";
}

TEST_F(WidgetsTest, TiledImageRepeatsItsPictureFromTheTopLeftAndCutsTheLastTilesAtTheEdge)
{
    SpritePtr sprite = makeSprite(16, 16);
    GameObject* floor = root->createChild("Floor");
    floor->setSize({250.0f, 100.0f});
    floor->addComponent<Image>(sprite)->setTileSize({100.0f, 100.0f});

    scene.render(renderer, Color{});
    // 250 / 100 needs three tiles in one row, centred at -75, 25 and 125.
    ASSERT_EQ(renderer.images.size(), 3u);
    EXPECT_EQ(renderer.images[0].rect.center, (Vec2{-75.0f, 0.0f}));
    EXPECT_EQ(renderer.images[2].rect.center, (Vec2{125.0f, 0.0f}));
    for (const auto& call : renderer.images) {
        // The last tile keeps its full size and reaches to 175; the clip hides the part beyond
        // 125, so the picture is not squeezed.
        EXPECT_EQ(call.rect.size, (Vec2{100.0f, 100.0f}));
        ASSERT_TRUE(call.clipped);
        EXPECT_EQ(call.clip.right(), 125.0f) << "the last tile is cut at the image's edge";
    }
}

TEST_F(WidgetsTest, TapShowsAShortPressDrawnSmallerThatReturnsToRest)
{
    Button* button = makeButton(root, "Ok", {100.0f, 50.0f}, {200.0f, 80.0f});
    GameObject& object = button->gameObject();
    object.createChild("Caption")->addComponent<Image>();
    step();
    pressAndRelease({100.0f, 50.0f});
    EXPECT_EQ(clicks["Ok"], 1);
    // The frame run by the tap has already started the press, so the scale lies between the
    // pressed one and 1.
    EXPECT_LT(object.drawScale(), 1.0f);
    EXPECT_GE(object.drawScale(), Button::PRESSED_SCALE);

    renderer.images.clear();
    scene.render(renderer, Color{});
    ASSERT_EQ(renderer.images.size(), 2u);
    for (const auto& call : renderer.images) {
        EXPECT_EQ(call.rect.center, (Vec2{100.0f, 50.0f})) << "shrinks about its centre, children too";
        EXPECT_LT(call.rect.size.x, 200.0f);
    }
    EXPECT_EQ(object.worldRect().size, (Vec2{200.0f, 80.0f})) << "the press is only drawn";
    // The button spans 0 to 200, so 199 lies outside the shrunken picture but inside the real rect
    // that taps are tested against.
    EXPECT_EQ(scene.hitTest({199.0f, 50.0f}), &object) << "its edge still takes taps";

    // A little more than one frame is added so that the last step of the press has surely run.
    advance(Button::PRESS_SECONDS + 0.02);
    EXPECT_EQ(object.drawScale(), 1.0f);
    EXPECT_EQ(button->runningSequenceCount(), 0u) << "an idle button runs nothing";
}

TEST_F(WidgetsTest, PressEndsAtRestWhenTheButtonIsHiddenByItsOwnTap)
{
    Button* button = makeButton(root, "Close", {0.0f, 0.0f});
    // Hiding stops the sequences of the button, including the one that animates the press, so the
    // scale has to be put back by other means than reaching its end.
    button->addListener([button] { button->gameObject().setActive(false); });
    step();
    pressAndRelease({0.0f, 0.0f});
    EXPECT_EQ(button->gameObject().drawScale(), 1.0f);
    button->gameObject().setActive(true);
    // Showing the button again must neither resume the old press nor bring back its scale.
    step(10);
    EXPECT_EQ(button->gameObject().drawScale(), 1.0f);
}

TEST_F(WidgetsTest, GreyedButtonCallsOnlyItsRefusedListener)
{
    Button* button = makeButton(root, "Buy", {0.0f, 0.0f});
    int refused = 0;
    // Called in place of the click listeners while the button is not interactable, and not at all
    // once it is.
    button->setRefusedListener([&refused] { ++refused; });
    button->setInteractable(false);
    step();
    pressAndRelease({0.0f, 0.0f});
    EXPECT_EQ(clicks["Buy"], 0);
    EXPECT_EQ(refused, 1);
    button->setInteractable(true);
    pressAndRelease({0.0f, 0.0f});
    EXPECT_EQ(clicks["Buy"], 1);
    EXPECT_EQ(refused, 1);
}
