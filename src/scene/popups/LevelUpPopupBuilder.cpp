/*
 * Builds the level-up message and connects its single button. build makes a layer with the manager
 * and publishes the manager in the game. It then adds the dimmed popup, the panel with title and
 * badge, the stacked lines from buildMiddle, and the close button. The level and the lines start
 * empty, and the manager keeps their texts to fill later. The popup starts hidden.
 */
#include "scene/popups/LevelUpPopupBuilder.h"

#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "game/jGameManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "ui/jLevelUpManager.h"
#include "ui/jPopupEntry.h"

namespace {
using W = WidgetFactory;
// With this height the badge spans 65 to 155 and the button -230 to -150. The middle area, 50 down
// to -140, thus keeps 15 from the badge and 10 from the button; changing the height means checking
// both.
constexpr Vec2 PANEL{520, 520};
constexpr float LINE_WIDTH = 440.0f;
constexpr float LINE_HEIGHT = 50.0f;
// Between the level badge and the button; its shown lines stand in its middle.
constexpr float MIDDLE_TOP = 50.0f;
constexpr float MIDDLE_BOTTOM = -140.0f;
}

void LevelUpPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
    GameObject* layer = W::object(canvas, "LevelUpLayer", {0, 0}, SCREEN);
    auto* levelUp = layer->addComponent<jLevelUpManager>();
    game.levelupManager = levelUp;
    GameObject* popup = W::object(layer, "object_LevelUpPopup", {0, 0}, SCREEN);
    // The entry used next is dereferenced unchecked, so the popup must have it when this call
    // returns.
    PopupFrame::dimmer(popup);
    // The news of a level is read and closed before a lesson starts.
    popup->getComponent<jPopupEntry>()->kind = jPopupEntry::Kind::HoldsLessons;
    Image* panel = W::image(popup, "Panel", {0, 0}, PANEL, W::CREAM, W::roundedPanel(32));
    GameObject* p = &panel->gameObject();
    const float top = PANEL.y * 0.5f;
    W::text(p, "Title", {0, top - 60.0f}, {LINE_WIDTH, 70}, "레벨 업!", 44, W::BERRY)->setBold(true);
    Image* badge = W::image(p, "image_LevelBadge", {0, top - 150.0f}, {200, 90}, W::COCOA, W::roundedPanel(30));
    badge->setRaycastTarget(false);
    levelUp->text_Level = W::fittedText(&badge->gameObject(), "text_Level", {0, 0}, {180, 80}, "", 44, W::WHITE);
    levelUp->text_Level->setBold(true);
    buildMiddle(p, *levelUp);
    Buttons buttons{W::button(p, "button_Close", {0, -top + 70.0f}, {200, 80}, W::MINT, "확인", nullptr)};
    levelUp->object_LevelUpPopup = popup;
    popup->setActive(false);
    wire(buttons, *levelUp);
}

void LevelUpPopupBuilder::buildMiddle(GameObject* panel, jLevelUpManager& levelUp)
{
    // The area is 190 high around -45. Three lines of 50 with two gaps of 8 need 166, so they fit;
    // a fourth would need 224.
    GameObject* middle = W::object(panel, "object_Gifts", {0, (MIDDLE_TOP + MIDDLE_BOTTOM) * 0.5f},
                                   {LINE_WIDTH, MIDDLE_TOP - MIDDLE_BOTTOM});
    auto* layout = middle->addComponent<VerticalLayout>();
    // The layout places the lines, which is why they are created at 0, 0. Centring keeps a shorter
    // set in the middle when a line is hidden.
    layout->setChildAlignment(ChildAlignment::MiddleCenter);
    layout->setSpacing(8.0f);
    levelUp.layout_Gifts = layout;
    levelUp.text_Opens = W::fittedText(middle, "text_Opens", {0, 0}, {LINE_WIDTH, LINE_HEIGHT}, "", 28, W::BERRY);
    levelUp.text_Opens->setBold(true);

    // The skill point every level gives, with its picture.
    GameObject* point = W::object(middle, "object_Point", {0, 0}, {LINE_WIDTH, LINE_HEIGHT});
    constexpr float ICON = 44.0f;
    // The icon ends 8 left of this edge and spans -122 to -78. The text runs from -70 to the
    // line's right end at 220, so it is 290 wide with its middle at 75.
    constexpr float TEXT_LEFT = -70.0f;
    Image* icon = W::image(point, "image_Point", {TEXT_LEFT - 8.0f - ICON * 0.5f, 0}, {ICON, ICON}, W::WHITE);
    // Without a sprite manager the icon stays a plain white square.
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        icon->setSprite(sprites->named("skill_point"));
    icon->setPreserveAspect(true);
    icon->setRaycastTarget(false);
    const float textWidth = LINE_WIDTH * 0.5f - TEXT_LEFT;
    levelUp.text_Point = W::fittedText(point, "text_Point", {TEXT_LEFT + textWidth * 0.5f, 0}, {textWidth, LINE_HEIGHT},
                                       "", 28, W::COCOA, TextAlign::Left);
    levelUp.text_NextExp = W::fittedText(middle, "text_NextExp", {0, 0}, {LINE_WIDTH, LINE_HEIGHT}, "", 24, W::CRUST);
}

void LevelUpPopupBuilder::wire(const Buttons& buttons, jLevelUpManager& levelUp)
{
    // The manager is held by reference and must outlive the button.
    buttons.button_Close->addListener([&levelUp] { levelUp.clickedButton_Close(); });
}
