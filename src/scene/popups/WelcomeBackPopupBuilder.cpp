/*
 * Assembles the welcome-back popup on a full-layout layer and hands its parts to
 * jWelcomeBackManager. One position number ties a row together: it picks the look, the slot in the
 * manager's arrays, the button and the Row value a tap reports. Rows are created hidden and
 * stacked on one spot; the layOutRows callback given to the manager later sizes the panel and
 * places the rows it is passed. Buttons are collected first and wired last, once their pointers
 * are filled.
 */
#include "scene/popups/WelcomeBackPopupBuilder.h"

#include "effects/jSpriteManager.h"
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

#include <algorithm>
#include <string>
#include <vector>

namespace {
using W = WidgetFactory;
using Row = jWelcomeBackManager::Row;
constexpr float PANEL_WIDTH = 680.0f;
constexpr float ROW_WIDTH = 640.0f;
constexpr float ROW_GAP = 10.0f;
constexpr float TOP_MARGIN = 10.0f;
constexpr float BOTTOM_MARGIN = 30.0f;
constexpr float PAD = 14.0f;
constexpr Vec2 GO_SIZE{150, 70};
constexpr float TITLE_HEIGHT = 36.0f;
// Two lines of the description at its size, under the title.
constexpr float DESC_HEIGHT = 68.0f;

struct RowLook {
    const char* name;
    const char* title;
    // The HUD picture of the control the row leads to, and the sprite shown where the HUD has none.
    const char* hudPicture;
    const char* sprite;
};
// The order must follow jWelcomeBackManager::Row, because wire turns a position in this table into
// a Row by a plain cast. An entry moved here alone would keep its text but report another row when
// tapped.
constexpr std::array<RowLook, jWelcomeBackManager::ROW_COUNT> LOOKS{{
    {"WelcomeBackItem_Factory", "공장 인수", "button_SupplyFactory/image_Icon", "supply_crate"},
    {"WelcomeBackItem_Fund", "투자", "button_Fund/image_Icon", "gold_float"},
    {"WelcomeBackItem_Skill", "스킬", nullptr, "skill_point"},
    {"WelcomeBackItem_Boost", "부스터", "object_BoostButton", "alert"},
    {"WelcomeBackItem_Buff", "버프", "button_Recycle/image_Icon", "bubble"},
}};

// Prefers the sprite the HUD control holds at build time, so the HUD must be set up first for it
// to be used. A missing HUD, path, Image or sprite falls back to the named sprite, and without a
// sprite manager the result is null.
SpritePtr rowPicture(GameObject* hud, const RowLook& look)
{
    GameObject* picture = hud && look.hudPicture ? hud->find(look.hudPicture) : nullptr;
    const Image* image = picture ? picture->getComponent<Image>() : nullptr;
    if (image && image->sprite())
        return image->sprite();
    const jSpriteManager* sprites = jSpriteManager::instance();
    return sprites ? sprites->named(look.sprite) : nullptr;
}

// The panel's height around `rows` shown rows.
float panelHeight(std::size_t rows)
{
    // Zero rows are sized as one, which keeps the gap term from going negative; five rows add 4 ×
    // 10 = 40 of gaps.
    const auto count = static_cast<float>(std::max<std::size_t>(rows, 1));
    return PopupFrame::TITLE_HEIGHT + TOP_MARGIN + count * PopupListRow::HEIGHT + (count - 1.0f) * ROW_GAP +
        BOTTOM_MARGIN;
}

// The title on the first line; the description under it with two lines of room, both as wide as the
// row leaves between the icon and the smaller button.
void placeTexts(const PopupListRow& row)
{
    // The text ends at x = 320 - 28 - 150 = 142 and the button, centred at 231, starts at 156,
    // which leaves one PAD of 14 between them.
    const float left = -ROW_WIDTH * 0.5f + PAD * 2.0f + PopupListRow::ICON_SIZE;
    const float right = ROW_WIDTH * 0.5f - PAD * 2.0f - GO_SIZE.x;
    const float width = right - left;
    const float x = (left + right) * 0.5f;
    // Half of 36 + 68 + 4 is 54: the title fills 54 down to 18 and the description 14 down to -54,
    // so the pair is centred on the row with a gap of 4.
    const float top = (TITLE_HEIGHT + DESC_HEIGHT + 4.0f) * 0.5f;
    GameObject& title = row.text_Title->gameObject();
    title.setSize({width, TITLE_HEIGHT});
    title.setLocalPosition({x, top - TITLE_HEIGHT * 0.5f});
    row.text_Title->setFontSize(26);
    GameObject& desc = row.text_Desc->gameObject();
    desc.setSize({width, DESC_HEIGHT});
    desc.setLocalPosition({x, -top + DESC_HEIGHT * 0.5f});
    // A one-line description reads right under the title.
    row.text_Desc->setAlign(TextAlign::TopLeft);
    row.object_Slot->setSize(GO_SIZE);
    row.object_Slot->setLocalPosition({ROW_WIDTH * 0.5f - PAD - GO_SIZE.x * 0.5f, 0});
}
}

void WelcomeBackPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "WelcomeBackLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* welcome = layer->addComponent<jWelcomeBackManager>();
    game.welcomeBackManager = welcome;
    // Copied at this moment, so game.supplyFactoryManager has to be set before build runs.
    welcome->supplyFactoryManager = game.supplyFactoryManager;
    const PopupFrame frame =
        PopupFrame::build(layer, "object_WelcomeBackPopup", {PANEL_WIDTH, panelHeight(LOOKS.size())}, "다녀오신 동안");
    welcome->object_WelcomeBackPopup = frame.object_Popup;
    Buttons buttons{};
    buttons.button_Close = frame.button_Close;
    GameObject* list = buildRows(frame.content, canvas->findChild("HUD"), *welcome, buttons);
    // The frame is captured by value because the local one ends with build while the manager keeps
    // the callback.
    welcome->layOutRows = [frame, list](const std::vector<GameObject*>& shown) { layOut(frame, list, shown); };
    wire(buttons, *welcome);
}

GameObject* WelcomeBackPopupBuilder::buildRows(GameObject* content, GameObject* hud, jWelcomeBackManager& welcome,
                                               Buttons& buttons)
{
    GameObject* list = W::object(content, "object_Rows", {0, 0}, {ROW_WIDTH, PopupListRow::HEIGHT});
    for (std::size_t position = 0; position < LOOKS.size(); ++position) {
        const RowLook& look = LOOKS[position];
        PopupListRow row = PopupListRow::build(list, look.name, {0, 0}, ROW_WIDTH);
        row.text_Title->setText(look.title);
        row.image_Icon->setSprite(rowPicture(hud, look));
        placeTexts(row);
        Button* go = W::button(row.object_Slot, "button_Go", {0, 0}, GO_SIZE, W::MINT, "보러 가기", nullptr, 24);
        welcome.object_Rows[position] = row.row;
        welcome.text_Rows[position] = row.text_Desc;
        welcome.object_GoButtons[position] = &go->gameObject();
        buttons.button_Go[position] = go;
        row.row->setActive(false);
    }
    return list;
}

void WelcomeBackPopupBuilder::layOut(const PopupFrame& frame, GameObject* list, const std::vector<GameObject*>& shown)
{
    // Resized first, since firstY below is worked out from the content's height as it stands after
    // this call.
    frame.setPanelSize({PANEL_WIDTH, panelHeight(shown.size())});
    // The list's origin is the first row's place; the rows shown stack down from it.
    const float firstY = frame.content->size().y * 0.5f - TOP_MARGIN - PopupListRow::HEIGHT * 0.5f;
    list->setLocalPosition({0, firstY});
    float y = 0.0f;
    for (GameObject* row : shown) {
        row->setLocalPosition({0, y});
        y -= PopupListRow::HEIGHT + ROW_GAP;
    }
}

void WelcomeBackPopupBuilder::wire(const Buttons& buttons, jWelcomeBackManager& welcome)
{
    buttons.button_Close->addListener([&welcome] { welcome.clickedButton_Close(); });
    for (std::size_t position = 0; position < buttons.button_Go.size(); ++position) {
        const auto row = static_cast<Row>(position);
        // Each listener has its own copy of row but only a reference to the manager, which must
        // live as long as the buttons can be tapped.
        buttons.button_Go[position]->addListener([&welcome, row] { welcome.clickedButton_Go(row); });
    }
}
