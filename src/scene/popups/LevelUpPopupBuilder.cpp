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
    Image* panel = W::image(popup, "Panel", {0, 0}, {480, 360}, W::CREAM, W::roundedPanel(32));
    W::text(&panel->gameObject(), "Title", {0, 80}, {440, 80}, "레벨 업!", 44, W::BERRY)->setBold(true);
    Buttons buttons{W::button(&panel->gameObject(), "button_Close", {0, -100}, {200, 80}, W::MINT, "확인", nullptr)};
    levelUp->object_LevelUpPopup = popup;
    popup->setActive(false);
    wire(buttons, *levelUp);
}

void LevelUpPopupBuilder::wire(const Buttons& buttons, jLevelUpManager& levelUp)
{
    buttons.button_Close->addListener([&levelUp] { levelUp.clickedButton_Close(); });
}
