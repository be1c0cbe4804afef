/*
 * Builds the settings popup as a tree of widgets on its own layer and hands the parts that change
 * later to the manager component on that layer. build makes the frame, then stacks the switch rows
 * and the frame rate's row from the top down, then fills a grid of plain buttons below them. Each
 * step also drops its buttons into one local Buttons struct, and wire runs last because it
 * dereferences every pointer in it.
 */
#include "scene/popups/SettingPopupBuilder.h"

#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "ui/jLinkOpener.h"
#include "ui/jSettingItem.h"
#include "ui/jSettingManager.h"

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL{620, 840};
constexpr float ROW_HEIGHT = 96.0f;
// Rows are placed by their middle, and each is ROW_HEIGHT lower than the one before: the switches
// stand at 310, 214 and 118 and the frame rate at 22. A row is drawn 84 high, so the last one ends
// at -20, 10 above GRID_TOP. Another row, or a taller one, means moving the grid too.
constexpr float FIRST_ROW_Y = 310.0f;
constexpr Vec2 ROW_BUTTON{170, 72};
// Four rows of two fit under the frame rate's row.
constexpr Vec2 GRID_CELL{260, 72};
constexpr Vec2 GRID_SPACING{20, 12};
constexpr int GRID_ROWS = 4;
// The grid's top edge, just under the frame rate's row.
constexpr float GRID_TOP = -30.0f;
// build reads this with index - 1 for the indices 1 to 3, so it needs one label per switch, in the
// order of the rows.
const char* const SWITCH_LABELS[] = {"배경음악", "효과음", "알림"};
}

void SettingPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    // The layer stays shown, so the notices its manager keeps waiting run while the popup is closed.
    GameObject* layer =
        W::object(canvas, "SettingLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* setting = layer->addComponent<jSettingManager>();
    // The links the popup opens are awaited here too, so a failure is told after the popup has closed.
    layer->addComponent<jLinkOpener>();
    game.settingManager = setting;
    PopupFrame frame = PopupFrame::build(layer, "object_SettingPopup", PANEL, "설정");
    setting->object_SettingPopup = frame.object_Popup;
    setting->rect_Box = frame.panel;
    Buttons buttons{};
    buttons.button_Close = frame.button_Close;
    float y = FIRST_ROW_Y;
    for (int index = 1; index <= 3; ++index, y -= ROW_HEIGHT) {
        jSettingItem* item = buildSwitch(frame.content, index, y, SWITCH_LABELS[index - 1]);
        setting->settingItems.push_back(item);
        buttons.switches.push_back(item);
    }
    // The loop has already stepped y past the last switch, so this row takes the next free place
    // without a position of its own.
    buttons.button_FrameRate = buildRow(frame.content, "button_FrameRate", y, "화면 프레임");
    // The caption is found by the name buildRow derives from the button's name. The result is used
    // without a check, so the two names must change together.
    setting->text_FrameRate = buttons.button_FrameRate->gameObject().findChild("text_FrameRate")->getComponent<Text>();
    buildButtons(frame.content, *setting, buttons);
    wire(buttons, *setting);
}

// The part of the name after the first underscore names the whole row: "button_FrameRate" gives
// "Row_FrameRate" and "text_FrameRate". A name without an underscore is used whole, since npos + 1
// wraps round to 0.
Button* SettingPopupBuilder::buildRow(GameObject* content, const std::string& name, float y, const std::string& label)
{
    Image* row = W::image(content, "Row_" + name.substr(name.find('_') + 1), {0, y}, {540, ROW_HEIGHT - 12.0f}, W::CRUST,
                          W::roundedPanel(20));
    row->setRaycastTarget(false);
    // The switch captions' light colours are read on a dark row.
    W::text(&row->gameObject(), "text_Label", {-120, 0}, {280, 70}, label, 30, W::WHITE, TextAlign::Left);
    Button* button = W::button(&row->gameObject(), name, {170, 0}, ROW_BUTTON, W::COCOA, "", nullptr, 30);
    // A switch's picture draws its own knob, so its caption stands beside it; the frame rate's sits inside.
    const bool beside = name == "button_OnOff";
    // Beside the switch, the caption is 80 wide around -130 and so ends at -90, 5 short of the
    // button's left edge at -85. It is still the button's child, which is how buildSwitch finds
    // it.
    W::fittedText(&button->gameObject(), "text_" + name.substr(name.find('_') + 1), {beside ? -130.0f : 0.0f, 0},
                  beside ? Vec2{80, 60} : ROW_BUTTON, "", 30, W::WHITE)
        ->setBold(true);
    return button;
}

jSettingItem* SettingPopupBuilder::buildSwitch(GameObject* content, int index, float y, const std::string& label)
{
    Button* button = buildRow(content, "button_OnOff", y, label);
    GameObject* row = button->gameObject().parent();
    // buildRow names every switch row "Row_OnOff", as all of them pass the same button name. The
    // number makes each row's name its own.
    row->setName("SettingItem_" + std::to_string(index));
    auto* item = row->addComponent<jSettingItem>();
    item->button_OnOff = button;
    item->image_OnOff = button->gameObject().getComponent<Image>();
    // buildRow gave the button the COCOA colour, which would tint the switch's picture; white
    // shows the picture as it is drawn.
    item->image_OnOff->setColor(W::WHITE);
    item->text_OnOff = button->gameObject().findChild("text_OnOff")->getComponent<Text>();
    return item;
}

void SettingPopupBuilder::buildButtons(GameObject* content, jSettingManager& setting, Buttons& buttons)
{
    // Four cells and the three gaps between them: 72 * 4 + 12 * 3 = 324. The grid is placed by its
    // middle, so half of that is taken off GRID_TOP, giving -192 and a lower edge at -354. Its
    // width, 260 * 2 + 20 = 540, matches the rows above.
    const float height = GRID_CELL.y * GRID_ROWS + GRID_SPACING.y * (GRID_ROWS - 1);
    GameObject* grid = W::object(content, "grid_Buttons", {0, GRID_TOP - height * 0.5f},
                                 {GRID_CELL.x * 2 + GRID_SPACING.x, height});
    auto* layout = grid->addComponent<GridLayout>();
    layout->setCellSize(GRID_CELL);
    layout->setSpacing(GRID_SPACING);
    layout->setConstraint(GridLayout::Constraint::FixedColumnCount, 2);
    layout->setChildAlignment(ChildAlignment::UpperCenter);
    setting.grid_Buttons = layout;
    // The position is left at zero because the grid layout places its children, so the order of
    // the calls below sets the order of the buttons. The lambda captures only the grid's pointer
    // and is used up before the method returns.
    auto add = [grid](const char* name, const char* caption) {
        return W::button(grid, name, {0, 0}, GRID_CELL, W::BERRY, caption, nullptr, 26);
    };
    buttons.button_Story = add("button_Story", "스토리");
    buttons.button_Statistics = add("button_Statistics", "통계");
    buttons.button_Review = add("button_Review", "리뷰하기");
    buttons.button_Privacy = add("button_Privacy", "개인정보처리방침");
    buttons.button_Export = add("button_Export", "저장 내보내기");
    buttons.button_Import = add("button_Import", "저장 불러오기");
    buttons.button_Restore = add("button_Restore", "구매 복원");
    buttons.button_Language = add("button_Language", "한국어 / English");
    // The manager gets the objects of these six buttons. The privacy and language buttons are not
    // handed over and are reached only through their listeners.
    setting.object_StoryButton = &buttons.button_Story->gameObject();
    setting.object_StatisticsButton = &buttons.button_Statistics->gameObject();
    setting.object_ReviewButton = &buttons.button_Review->gameObject();
    setting.object_ExportButton = &buttons.button_Export->gameObject();
    setting.object_ImportButton = &buttons.button_Import->gameObject();
    setting.object_RestoreButton = &buttons.button_Restore->gameObject();
}

// The listeners keep a reference to the manager and, for a switch, a copy of its row's pointer.
// They must not capture buttons, which is a local of build and is gone by the time of the first
// tap.
void SettingPopupBuilder::wire(const Buttons& buttons, jSettingManager& setting)
{
    buttons.button_Close->addListener([&setting] { setting.clickedButton_Close(); });
    for (jSettingItem* item : buttons.switches)
        item->button_OnOff->addListener([&setting, item] { setting.clickedButton_OnOff(*item); });
    buttons.button_FrameRate->addListener([&setting] { setting.clickedButton_FrameRate(); });
    buttons.button_Story->addListener([&setting] { setting.clickedButton_Story(); });
    buttons.button_Language->addListener([&setting] { setting.clickedButton_Language(); });
    buttons.button_Statistics->addListener([&setting] { setting.clickedButton_Statistics(); });
    buttons.button_Review->addListener([&setting] { setting.clickedButton_Review(); });
    buttons.button_Privacy->addListener([&setting] { setting.clickedButton_Privacy(); });
    buttons.button_Export->addListener([&setting] { setting.clickedButton_Export(); });
    buttons.button_Import->addListener([&setting] { setting.clickedButton_Import(); });
    buttons.button_Restore->addListener([&setting] { setting.clickedButton_Restore(); });
}
