#include "scene/popups/LevelUpPopupBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "ui/jLevelUpManager.h"
#include "ui/jPopupEntry.h"

namespace {
using W = WidgetFactory;
}

void LevelUpPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
    GameObject* layer = W::object(canvas, "LevelUpLayer", {0, 0}, SCREEN);
    auto* levelUp = layer->addComponent<jLevelUpManager>();
    game.levelupManager = levelUp;
    GameObject* popup = W::object(layer, "object_LevelUpPopup", {0, 0}, SCREEN);
    PopupFrame::dimmer(popup);
    // The news of a level is read and closed before a lesson starts.
    popup->getComponent<jPopupEntry>()->kind = jPopupEntry::Kind::HoldsLessons;
    Image* panel = W::image(popup, "Panel", {0, 0}, {500, 420}, W::CREAM, W::roundedPanel(32));
    GameObject* p = &panel->gameObject();
    W::text(p, "Title", {0, 150}, {440, 70}, "레벨 업!", 44, W::BERRY)->setBold(true);
    Image* badge = W::image(p, "image_LevelBadge", {0, 60}, {200, 90}, W::COCOA, W::roundedPanel(30));
    badge->setRaycastTarget(false);
    levelUp->text_Level = W::fittedText(&badge->gameObject(), "text_Level", {0, 0}, {180, 80}, "", 44, W::WHITE);
    levelUp->text_Level->setBold(true);
    levelUp->text_Opens = W::fittedText(p, "text_Opens", {0, -40}, {440, 50}, "", 28, W::COCOA);
    Buttons buttons{W::button(p, "button_Close", {0, -140}, {200, 80}, W::MINT, "확인", nullptr)};
    levelUp->object_LevelUpPopup = popup;
    popup->setActive(false);
    wire(buttons, *levelUp);
}

void LevelUpPopupBuilder::wire(const Buttons& buttons, jLevelUpManager& levelUp)
{
    buttons.button_Close->addListener([&levelUp] { levelUp.clickedButton_Close(); });
}
