/*
 * Builds the popup that greets a returning player with rows leading to other parts of the game. A
 * constant table gives each row its name, title and the HUD control whose picture it borrows. The
 * rows are created hidden and on top of one another, and the manager gets their objects, texts and
 * buttons by index. That index is also the manager's Row value, so the table, the arrays and the
 * handlers must keep one order.
 */
#include "scene/popups/WelcomeBackPopupBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "progression/jWelcomeBackManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"

#include <string>

namespace {
using W = WidgetFactory;
using Row = jWelcomeBackManager::Row;
constexpr Vec2 PANEL{640, 860};
constexpr float ROW_WIDTH = 580.0f;
constexpr float TOP_MARGIN = 20.0f;
constexpr Vec2 GO_SIZE{180, 80};

struct RowLook {
    const char* name;
    const char* title;
    // The HUD control the row leads to, whose picture the row shows.
    const char* hudPath;
};
// The order must follow jWelcomeBackManager::Row, since wire turns a position in this table into a
// Row. An entry left out would still compile but leave null strings behind, so a new row needs its
// entry here.
constexpr std::array<RowLook, jWelcomeBackManager::ROW_COUNT> LOOKS{{
    {"WelcomeBackItem_Factory", "공장 인수", "button_SupplyFactory"},
    {"WelcomeBackItem_Fund", "투자", "button_Fund"},
    {"WelcomeBackItem_Skill", "스킬", "TopBar/LevelBadge"},
    {"WelcomeBackItem_Boost", "부스터", "object_BoostButton"},
    {"WelcomeBackItem_Buff", "버프", "button_Recycle"},
}};

// Yields null if the HUD, the control or its image is not found, so a missing picture never stops
// the popup from being built.
SpritePtr hudPicture(GameObject* hud, const char* path)
{
    GameObject* control = hud ? hud->find(path) : nullptr;
    const Image* image = control ? control->getComponent<Image>() : nullptr;
    return image ? image->sprite() : nullptr;
}
}

void WelcomeBackPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "WelcomeBackLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* welcome = layer->addComponent<jWelcomeBackManager>();
    game.welcomeBackManager = welcome;
    welcome->supplyFactoryManager = game.supplyFactoryManager;
    PopupFrame frame = PopupFrame::build(layer, "object_WelcomeBackPopup", PANEL, "다녀오신 동안");
    welcome->object_WelcomeBackPopup = frame.object_Popup;
    Buttons buttons{};
    buttons.button_Close = frame.button_Close;
    // Pictures are read from the HUD during this call, so the HUD must already be on the canvas
    // with its sprites set; without it the rows have no icons.
    buildRows(frame.content, canvas->findChild("HUD"), *welcome, buttons);
    wire(buttons, *welcome);
}

void WelcomeBackPopupBuilder::buildRows(GameObject* content, GameObject* hud, jWelcomeBackManager& welcome,
                                        Buttons& buttons)
{
    // The manager stacks the rows it shows from this list's origin down.
    const float firstY = content->size().y * 0.5f - TOP_MARGIN - PopupListRow::HEIGHT * 0.5f;
    GameObject* list = W::object(content, "object_Rows", {0, firstY}, {ROW_WIDTH, PopupListRow::HEIGHT});
    for (std::size_t position = 0; position < LOOKS.size(); ++position) {
        const RowLook& look = LOOKS[position];
        PopupListRow row = PopupListRow::build(list, look.name, {0, 0}, ROW_WIDTH);
        row.text_Title->setText(look.title);
        // A HUD control drawn without a picture of its own lends none; the row then shows no icon.
        row.image_Icon->setSprite(hudPicture(hud, look.hudPath));
        row.image_Icon->gameObject().setActive(row.image_Icon->sprite() != nullptr);
        Button* go = W::button(row.object_Slot, "button_Go", {0, 0}, GO_SIZE, W::MINT, "보러 가기", nullptr, 26);
        welcome.object_Rows[position] = row.row;
        welcome.text_Rows[position] = row.text_Desc;
        welcome.object_GoButtons[position] = &go->gameObject();
        buttons.button_Go[position] = go;
        // Rows share the position {0, 0} in the list, so they would overlap if they were visible
        // before being stacked.
        row.row->setActive(false);
    }
}

void WelcomeBackPopupBuilder::wire(const Buttons& buttons, jWelcomeBackManager& welcome)
{
    buttons.button_Close->addListener([&welcome] { welcome.clickedButton_Close(); });
    for (std::size_t position = 0; position < buttons.button_Go.size(); ++position) {
        // The row value is copied into the handler, so each button keeps its own row after the
        // loop has moved on.
        const auto row = static_cast<Row>(position);
        buttons.button_Go[position]->addListener([&welcome, row] { welcome.clickedButton_Go(row); });
    }
}
