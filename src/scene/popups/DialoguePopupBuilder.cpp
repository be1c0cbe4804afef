/*
 * Lays out the story player on a full-screen layer: a captured picture of the screen at the back
 * and two line boxes in front of it. build creates the jDialogueManager first and links it to the
 * game, then buildItem makes each box with a text, a next button and a portrait for either
 * speaker, plus a centred text for narration. Texts, portraits, boxes and the popup itself start
 * inactive, so something has to be switched on before a line shows. Taps on the boxes and on their
 * next buttons end in the same manager call.
 */
#include "scene/popups/DialoguePopupBuilder.h"

#include "effects/jSpriteManager.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Blocker.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScreenCapture.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "story/jDialogueItem.h"
#include "story/jDialogueManager.h"
#include "story/jStoryManager.h"
#include "ui/jPopupEntry.h"

namespace {
using W = WidgetFactory;
constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
constexpr Vec2 BOX{680, 210};
constexpr Vec2 MENT{620, 150};
constexpr float PORTRAIT = 190.0f;
// The first box sits mid-screen; the second, for a reply, below it with room for its own portrait.
constexpr float FIRST_BOX_Y = 40.0f;
// The first box reaches down to 40 - 105 = -65. The second box's portrait tops out at -400 + 182 +
// 95 = -123, which leaves 58 units between them; a taller box or portrait eats into that.
constexpr float SECOND_BOX_Y = -400.0f;
constexpr Vec2 NEXT_BUTTON{116, 50};
constexpr Color NARRATION = BakeryPalette::CHOCOLATE;

// A box's three texts share one place and size, so each starts hidden, and showing two at once
// would print them over each other.
Text* mentText(GameObject* box, const std::string& name, TextAlign align, Color color)
{
    Text* text = W::text(box, name, {0, 8}, MENT, "", 28, color, align);
    text->gameObject().setActive(false);
    return text;
}

// Slides in from one side while fading in.
AnimationClip slideClip(int number, float fromX)
{
    // The name comes from jDialogueItem::clipName, so that the clip and whoever plays it agree on
    // it by number.
    AnimationClip clip(jDialogueItem::clipName(number), 0.25f);
    // A key holds time, position, scale and opacity, and nullopt leaves that channel out of the
    // clip. Here the scale stays untouched.
    clip.addKey({0.0f, Vec2{fromX, 0.0f}, std::nullopt, 0.0f});
    clip.addKey({0.25f, Vec2{0.0f, 0.0f}, std::nullopt, 1.0f});
    return clip;
}

// Grows from 0.9 past full size to 1.04 at 0.15 s, then settles at exactly 1, so the box is left
// at its normal scale.
AnimationClip popClip()
{
    AnimationClip clip(jDialogueItem::clipName(3), 0.25f);
    clip.addKey({0.0f, std::nullopt, Vec2{0.9f, 0.9f}, std::nullopt});
    clip.addKey({0.15f, std::nullopt, Vec2{1.04f, 1.04f}, std::nullopt});
    clip.addKey({0.25f, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    return clip;
}

// A startled little shake, for a stage direction.
AnimationClip shakeClip()
{
    AnimationClip clip(jDialogueItem::clipName(4), 0.4f);
    // Swings to either side with shrinking reach and ends at 0, so the box does not stay
    // displaced.
    const float offsets[] = {0.0f, -14.0f, 12.0f, -8.0f, 5.0f, 0.0f};
    float time = 0.0f;
    for (float x : offsets) {
        clip.addKey({time, Vec2{x, 0.0f}, std::nullopt, std::nullopt});
        // Six offsets, 0.08 s apart, put the last key at 5 x 0.08 = 0.4 s, the clip's length.
        // Adding an offset means changing the step or the length too.
        time += 0.08f;
    }
    return clip;
}

// Two hops, the second lower: up 22 and down by 0.24 s, then up 8 and down by 0.4 s.
AnimationClip hopClip()
{
    AnimationClip clip(jDialogueItem::clipName(5), 0.4f);
    clip.addKey({0.0f, Vec2{0.0f, 0.0f}, std::nullopt, std::nullopt});
    clip.addKey({0.12f, Vec2{0.0f, 22.0f}, std::nullopt, std::nullopt});
    clip.addKey({0.24f, Vec2{0.0f, 0.0f}, std::nullopt, std::nullopt});
    clip.addKey({0.32f, Vec2{0.0f, 8.0f}, std::nullopt, std::nullopt});
    clip.addKey({0.4f, Vec2{0.0f, 0.0f}, std::nullopt, std::nullopt});
    return clip;
}
}

void DialoguePopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer = W::object(canvas, "DialogueLayer", {0, 0}, SCREEN);
    auto* dialogue = layer->addComponent<jDialogueManager>();
    // The story manager must be built before this runs, since the link below is made just once,
    // here, and is skipped while the game has none.
    game.dialogueManager = dialogue;
    // The story list, built below this layer, replays its episodes here.
    if (game.storyManager)
        game.storyManager->dialogueManager = dialogue;
    GameObject* popup = W::object(layer, "object_DialoguePopup", {0, 0}, SCREEN);
    // A lesson waits until the story is told.
    popup->addComponent<jPopupEntry>()->kind = jPopupEntry::Kind::HoldsLessons;
    // Created before the boxes, so it lies behind them among the popup's children.
    GameObject* captured = W::object(popup, "image_Captured", {0, 0}, SCREEN);
    dialogue->capturedImage = captured->addComponent<ScreenCapture>();
    // The game behind is only a picture: no tap reaches it.
    captured->addComponent<Blocker>();
    Buttons buttons;
    // Order matters: the mid-screen box becomes element 0 of dialogueItems and the lower one
    // element 1, although their object names count from 1.
    dialogue->dialogueItems.push_back(buildItem(popup, 1, FIRST_BOX_Y, buttons));
    dialogue->dialogueItems.push_back(buildItem(popup, 2, SECOND_BOX_Y, buttons));
    dialogue->object_DialoguePopup = popup;
    // Hidden once its contents are complete; the manager keeps the pointer for showing it.
    popup->setActive(false);
    wire(buttons, *dialogue);
}

jDialogueItem* DialoguePopupBuilder::buildItem(GameObject* popup, int index, float y, Buttons& buttons)
{
    GameObject* object = W::object(popup, "DialogueItem_" + std::to_string(index), {0, y}, BOX);
    auto* item = object->addComponent<jDialogueItem>();
    addClips(object);

    Image* panel = W::image(object, "object_DialogueBox", {0, 0}, BOX, W::CREAM, W::roundedPanel(28));
    GameObject* box = &panel->gameObject();
    // The whole panel is a button. The rim and the inner panel that cover it are taken out of
    // raycasting below, or they would swallow its taps.
    buttons.boxes.push_back(box->addComponent<Button>());
    Image* rim = W::image(box, "image_Rim", {0, 0}, {BOX.x - 16.0f, BOX.y - 16.0f}, W::DOUGH, W::roundedPanel(22));
    rim->setRaycastTarget(false);
    W::image(&rim->gameObject(), "image_Inner", {0, 0}, {BOX.x - 24.0f, BOX.y - 24.0f}, W::CREAM, W::roundedPanel(20))
        ->setRaycastTarget(false);
    item->object_DialogueBox = box;
    item->text_Ment_Back = mentText(box, "text_Ment_Back", TextAlign::Left, W::COCOA);
    item->text_Ment_Dough = mentText(box, "text_Ment_Dough", TextAlign::Left, W::COCOA);
    item->text_Ment = mentText(box, "text_Ment", TextAlign::Center, NARRATION);

    // Positions are centres, so half sizes are taken off: -105 + 25 + 14 = -66 leaves 14 units
    // under the button, and 340 - 58 - 18 = 264 leaves 18 beside it.
    const float nextY = -BOX.y * 0.5f + NEXT_BUTTON.y * 0.5f + 14.0f;
    const float nextX = BOX.x * 0.5f - NEXT_BUTTON.x * 0.5f - 18.0f;
    // Each speaker's button stands in the corner opposite that speaker's portrait: Back has its
    // portrait on the left and its button on the right, Dough the reverse.
    Button* nextBack = W::button(box, "object_NextButton_Back", {nextX, nextY}, NEXT_BUTTON, W::BERRY, "다음", nullptr, 24);
    Button* nextDough =
        W::button(box, "object_NextButton_Dough", {-nextX, nextY}, NEXT_BUTTON, W::MINT, "다음", nullptr, 24);
    item->object_NextButton_Back = &nextBack->gameObject();
    item->object_NextButton_Dough = &nextDough->gameObject();
    buttons.nextButtons.push_back(nextBack);
    buttons.nextButtons.push_back(nextDough);

    // Portraits stand on the box's top edge, zev on the left and Moko on the right.
    const float side = BOX.x * 0.5f - PORTRAIT * 0.5f - 20.0f;
    // The side offset comes to 340 - 95 - 20 = 225, so each portrait keeps 20 units from the box's
    // end.
    buildPortrait(object, "object_Character_Back", "portrait_zev", "zev", -side);
    buildPortrait(object, "object_Character_Dough", "portrait_moko", "모코", side);
    // buildPortrait returns nothing, so the portraits are fetched by name; these strings must
    // match the ones passed just above.
    item->object_Character_Back = object->findChild("object_Character_Back");
    item->object_Character_Dough = object->findChild("object_Character_Dough");
    object->setActive(false);
    return item;
}

void DialoguePopupBuilder::buildPortrait(GameObject* item, const char* name, const char* sprite, const char* speaker,
                                         float x)
{
    // Comes to 105 + 95 - 18 = 182, so the portrait's lowest 18 units overlap the top of the box
    // instead of floating above it. It is a child of the item, not of the box.
    const float y = BOX.y * 0.5f + PORTRAIT * 0.5f - 18.0f;
    Image* portrait = W::image(item, name, {x, y}, {PORTRAIT, PORTRAIT}, W::WHITE);
    // Without a sprite manager the portrait stays a plain white image, but it still exists, so the
    // pointers taken by buildItem stay valid.
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        portrait->setSprite(sprites->named(sprite));
    portrait->setRaycastTarget(false);
    GameObject* object = &portrait->gameObject();
    // A child of the portrait, so the name shows, hides and moves with it.
    Image* plate = W::image(object, "image_NamePlate", {0, -PORTRAIT * 0.5f + 6.0f}, {120, 40}, W::COCOA,
                            W::roundedPanel(18));
    plate->setRaycastTarget(false);
    Text* label = W::text(&plate->gameObject(), "text_Name", {0, 0}, {120, 40}, speaker, 24, W::WHITE);
    label->setBold(true);
    object->setActive(false);
}

void DialoguePopupBuilder::addClips(GameObject* item)
{
    auto* animator = item->addComponent<Animator>();
    // Clip 1 comes in from the left and clip 2 from the right, the sides where the Back and Dough
    // portraits stand.
    animator->addClip(slideClip(1, -60.0f));
    animator->addClip(slideClip(2, 60.0f));
    animator->addClip(popClip());
    animator->addClip(shakeClip());
    animator->addClip(hopClip());
    // Otherwise a clip could start by itself when the item is activated, before one has been
    // chosen for the line.
    animator->setPlayOnAwake(false);
}

void DialoguePopupBuilder::wire(const Buttons& buttons, jDialogueManager& dialogue)
{
    // The lambdas keep a reference to the manager, which therefore has to outlive these buttons.
    // The lists hold two next buttons and one panel for each box.
    for (Button* next : buttons.nextButtons)
        next->addListener([&dialogue] { dialogue.clickedButton_Next(); });
    for (Button* box : buttons.boxes)
        box->addListener([&dialogue] { dialogue.clickedButton_Next(); });
}
