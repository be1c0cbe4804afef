/*
 * Builds the workshop upgrade popup from top to bottom: a row of figures, one progress strip per
 * line, and a scrolled list with one upgrade box per line. The jTableUpgradeManager on the layer
 * receives the parts in arrays indexed from 0, while lines are numbered from 1, so line - 1 is the
 * index throughout. The price buttons are also gathered in a local Buttons, which wire reads
 * together with the manager's boxes once the list is complete.
 */
#include "scene/popups/TableUpgradePopupBuilder.h"

#include "effects/SpritePainter.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jTableUpgradeBox.h"
#include "production/jTableUpgradeState.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupPriceButton.h"
#include "ui/jPriceButton.h"

#include <optional>
#include <string>

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL_SIZE{680, 1180};
// Content coordinates are centred, so the area below the title bar runs from CONTENT_TOP down to
// -CONTENT_TOP, and the heights below are measured from that top edge.
constexpr float CONTENT_TOP = (PANEL_SIZE.y - PopupFrame::TITLE_HEIGHT) * 0.5f;
constexpr float ROW_WIDTH = 630.0f;
constexpr float FIGURE_SIZE = 104.0f;
constexpr float FIGURES_Y = CONTENT_TOP - 120.0f;
constexpr float STATES_TOP = CONTENT_TOP - 200.0f;
constexpr float STATE_HEIGHT = 44.0f;
constexpr float STATE_STEP = 48.0f;
constexpr float LIST_GAP = 8.0f;
constexpr float BOX_STEP = PopupListRow::HEIGHT + LIST_GAP;
constexpr const char* FIGURE_NAMES[] = {"worker_supply", "worker_production", "worker_sale"};
constexpr const char* FIGURE_CLIPS[] = {"Figure_Supply_Cheer", "Figure_Production_Cheer", "Figure_Sale_Cheer"};

// A little hop the figure of the raised line makes.
AnimationClip cheerClip(const std::string& name)
{
    // The figure rises by 18 while stretching, lands squashed at 0.3 and is back in its first pose
    // at 0.45, so the hop leaves no offset or scale behind.
    AnimationClip clip(name, 0.45f);
    clip.addKey({0.0f, Vec2{0, 0}, Vec2{1.0f, 1.0f}, std::nullopt});
    clip.addKey({0.15f, Vec2{0, 18}, Vec2{0.94f, 1.08f}, std::nullopt});
    clip.addKey({0.3f, Vec2{0, 0}, Vec2{1.06f, 0.94f}, std::nullopt});
    clip.addKey({0.45f, Vec2{0, 0}, Vec2{1.0f, 1.0f}, std::nullopt});
    return clip;
}

// The gap after the last box is taken off again: with eight lines this is eight row heights plus
// seven gaps of 8, or 56.
float listHeight() { return BOX_STEP * static_cast<float>(jTableUpgradeManager::LINES) - LIST_GAP; }
}

void TableUpgradePopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
    GameObject* layer = W::object(canvas, "TableUpgradeLayer", {0, 0}, SCREEN);
    auto* upgrade = layer->addComponent<jTableUpgradeManager>();
    // Published before the tutorial overlay is built, because that builder copies this pointer
    // once and would otherwise keep a null.
    game.tableUpgradeManager = upgrade;

    PopupFrame frame = PopupFrame::build(layer, "object_TableUpgrade", PANEL_SIZE, "작업소 업그레이드");
    upgrade->object_TableUpgrade = frame.object_Popup;
    upgrade->text_Title =
        W::fittedText(frame.content, "text_Title", {0, CONTENT_TOP - 30.0f}, {ROW_WIDTH, 44}, "", 28, W::COCOA);
    buildFigures(frame.content, *upgrade);
    for (int line = 1; line <= static_cast<int>(jTableUpgradeManager::LINES); ++line)
        upgrade->upgradeStats[static_cast<std::size_t>(line - 1)] =
            buildState(frame.content, line, STATES_TOP - STATE_STEP * static_cast<float>(line - 1));

    // With eight lines the list starts 388 below STATES_TOP. The last strip is centred 336 below
    // it and reaches 358, which leaves 30 between them. The view takes whatever height remains,
    // down to 20 above the panel's bottom edge.
    const float listTop = STATES_TOP - STATE_STEP * static_cast<float>(jTableUpgradeManager::LINES) - 4.0f;
    const float listBottom = -CONTENT_TOP + 20.0f;
    GameObject* view = W::object(frame.content, "scroll_UpgradeBox", {0, (listTop + listBottom) * 0.5f},
                                 {PANEL_SIZE.x, listTop - listBottom});
    upgrade->scroll_UpgradeBox = view->addComponent<ScrollView>();
    // The view is the fixed window and this child is what scrolls in it, so its height must match
    // the boxes placed below.
    GameObject* list = W::object(view, "Content", {0, 0}, {PANEL_SIZE.x, listHeight()});
    upgrade->scroll_UpgradeBox->setContent(list);

    // The price buttons start as null, and buildBox fills them in through its reference parameter
    // before wire uses them.
    Buttons buttons{frame.button_Close, {}};
    for (int line = 1; line <= static_cast<int>(jTableUpgradeManager::LINES); ++line) {
        const auto position = static_cast<std::size_t>(line - 1);
        // The first box touches the list's top edge and the last one its bottom edge. With eight
        // lines, the last centre is 3.5 row heights plus 28 below the middle.
        const float y = listHeight() * 0.5f - PopupListRow::HEIGHT * 0.5f - BOX_STEP * static_cast<float>(position);
        upgrade->upgradeBoxes[position] = buildBox(list, line, y, buttons.button_Upgrade[position]);
    }
    wire(buttons, *upgrade);
}

void TableUpgradePopupBuilder::buildFigures(GameObject* content, jTableUpgradeManager& upgrade)
{
    // The index also reads FIGURE_NAMES and FIGURE_CLIPS, so anim_Characters must not grow past
    // their three entries. Three figures stand at x -200, 0 and 200.
    for (std::size_t figure = 0; figure < upgrade.anim_Characters.size(); ++figure) {
        const float x = 200.0f * (static_cast<float>(figure) - 1.0f);
        Image* stage = W::image(content, std::string("object_Figure_") + std::to_string(figure + 1), {x, FIGURES_Y},
                                {FIGURE_SIZE + 30.0f, FIGURE_SIZE + 20.0f}, W::DOUGH, W::roundedPanel(30));
        stage->setRaycastTarget(false);
        Image* image = W::image(&stage->gameObject(), "anim_Character", {0, 0}, {FIGURE_SIZE, FIGURE_SIZE}, W::WHITE,
                                SpritePainter::picture(FIGURE_NAMES[figure]));
        image->setPreserveAspect(true);
        image->setRaycastTarget(false);
        // The animator is on the picture, not the stage, so the panel stays still while the figure
        // hops. The picture rests at 0,0 in its stage, which is where the clip starts and ends.
        auto* animator = image->gameObject().addComponent<Animator>();
        animator->addClip(cheerClip(FIGURE_CLIPS[figure]));
        animator->setDefaultClip(FIGURE_CLIPS[figure]);
        // The hop waits until something plays it, instead of running when the popup appears.
        animator->setPlayOnAwake(false);
        upgrade.anim_Characters[figure] = animator;
    }
}

jTableUpgradeState* TableUpgradePopupBuilder::buildState(GameObject* content, int line, float y)
{
    Image* strip = W::image(content, "UpgradeState_" + std::to_string(line), {0, y}, {ROW_WIDTH, STATE_HEIGHT},
                            W::WHITE, W::roundedPanel(14));
    strip->setRaycastTarget(false);
    GameObject* row = &strip->gameObject();
    auto* state = row->addComponent<jTableUpgradeState>();
    const float left = -ROW_WIDTH * 0.5f;
    // Text positions are centres, so 85 is half the width of 170: the title's left edge lies 16
    // inside the strip. The value text mirrors this on the right with 95, half of 190.
    state->text_Title = W::fittedText(row, "text_Title", {left + 16.0f + 85.0f, 0}, {170, STATE_HEIGHT}, "", 24,
                                      W::COCOA, TextAlign::Left);
    Image* track = W::image(row, "slider_State", {10, 0}, {200, 20}, W::DOUGH, W::roundedPanel(10));
    track->setRaycastTarget(false);
    auto* slider = track->gameObject().addComponent<Slider>();
    // The fill has the track's full size and shows progress through its horizontal fill, so its
    // rectangle need not be resized.
    Image* fill = W::image(&track->gameObject(), "Fill", {0, 0}, {200, 20}, W::WHITE, W::roundedPanel(10));
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setRaycastTarget(false);
    slider->setFillImage(fill);
    state->slider_State = slider;
    state->text_Value = W::fittedText(row, "text_Value", {-left - 16.0f - 95.0f, 0}, {190, STATE_HEIGHT}, "", 24,
                                      W::COCOA, TextAlign::Right);
    return state;
}

// Returns the box for the manager and hands the price button back through price, which refers to
// the caller's slot in Buttons.
jTableUpgradeBox* TableUpgradePopupBuilder::buildBox(GameObject* list, int line, float y, jPriceButton*& price)
{
    PopupListRow row = PopupListRow::build(list, "UpgradeBox_" + std::to_string(line), {0, y}, ROW_WIDTH);
    auto* box = row.row->addComponent<jTableUpgradeBox>();
    // The line's group picks the picture, so figureOf must return an index from 0 to 2 for each
    // line.
    const auto figure = static_cast<std::size_t>(jTableUpgradeManager::figureOf(line));
    row.image_Icon->setSprite(SpritePainter::picture(FIGURE_NAMES[figure]));
    box->text_Title = row.text_Title;
    // "Title Lv.N" stays on one line, above the increment.
    box->text_Title->setBestFit(true);
    box->text_Info = row.text_Desc;

    price = PopupPriceButton::build(row.object_Slot, "button_Upgrade", {0, 0}, PopupListRow::SLOT_SIZE,
                                    jWallet::Currency::Type_Gold, 0);
    box->price_Upgrade = price;
    box->button_Upgrade = price->button_Price;
    box->text_Cost = price->text_Price;
    // Late tables' prices run to billions: they shrink to the button instead of wrapping.
    Image* max =
        W::image(row.object_Slot, "object_Max", {0, 0}, PopupListRow::SLOT_SIZE, W::BUTTER, W::roundedPanel(20));
    max->setRaycastTarget(false);
    W::text(&max->gameObject(), "text_Max", {0, 0}, PopupListRow::SLOT_SIZE, "MAX", 34, W::COCOA)->setBold(true);
    // The MAX plate covers the same place and size as the price button, so it starts hidden to
    // leave the button in view.
    max->gameObject().setActive(false);
    box->object_Max = &max->gameObject();
    return box;
}

void TableUpgradePopupBuilder::wire(const Buttons& buttons, jTableUpgradeManager& upgrade)
{
    buttons.button_Close->addListener([&upgrade] { upgrade.clickedButton_Close(); });
    for (std::size_t position = 0; position < buttons.button_Upgrade.size(); ++position) {
        // Button and box are paired by position alone, so both arrays must be filled in line
        // order. The box pointer is copied into the handler.
        jTableUpgradeBox* box = upgrade.upgradeBoxes[position];
        buttons.button_Upgrade[position]->setAction([&upgrade, box] { upgrade.clickedButton_Upgrade(*box); });
    }
}
