/*
 * Builds the skill popup as widgets under one full-screen layer and gives jPropertyManager, a
 * component of that layer, pointers to the widgets it works with later. The list and the progress
 * panel share one area and the detail panel lies over both; progress and detail start hidden. The
 * part builders also collect buttons in a Buttons struct, which wire reads last to join them to
 * the manager, so it has to run after them. Upgrade buttons and skill rows are matched by
 * position, with skill 1 at position 0.
 */
#include "scene/popups/PropertyPopupBuilder.h"

#include "core/jUserDefine.h"
#include "effects/jSpriteManager.h"
#include "engine/Blocker.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "progression/jPropertyItem.h"
#include "progression/jPropertyManager.h"
#include "scene/CurrencyIcon.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupPriceButton.h"
#include "ui/jPopupEntry.h"
#include "ui/jPriceButton.h"

#include <string>

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL_SIZE{680, 1180};
// Half the height left under the title. Positions are measured from the content's centre with y
// going up, so this serves as the top edge and its negative as the bottom edge.
constexpr float CONTENT_TOP = (PANEL_SIZE.y - PopupFrame::TITLE_HEIGHT) * 0.5f;
constexpr float ROW_WIDTH = 630.0f;
// The line is 64 high, so it covers 8 to 72 under the top edge and leaves 18 free before the body
// starts at 90.
constexpr float POINT_LINE_Y = CONTENT_TOP - 40.0f;
constexpr float BODY_TOP = CONTENT_TOP - 90.0f;
constexpr float BODY_BOTTOM = -CONTENT_TOP + 20.0f;
constexpr float LIST_GAP = 8.0f;
// Distance between the centres of neighbouring rows; the row positions and the scroll length both
// come from it, so they change together.
constexpr float ROW_STEP = PopupListRow::HEIGHT + LIST_GAP;
constexpr Vec2 DETAIL_SIZE{600, 760};
constexpr Vec2 ACTION_SIZE{360, 96};
// The skills the scene lays out; the data must hold a row for each.
constexpr int SKILLS = 9;

// An index past the end gives a null picture, so an empty sprite list costs a skill its icon and
// causes no read out of bounds.
SpritePtr entry(const std::vector<SpritePtr>& list, std::size_t index)
{
    return index < list.size() ? list[index] : nullptr;
}

// Each skill shows the picture of what it improves.
SpritePtr skillIcon(int skill)
{
    const jSpriteManager* sprites = jSpriteManager::instance();
    // Without a sprite manager buildRow gets a null and passes it on to the row's icon.
    if (!sprites)
        return nullptr;
    switch (skill) {
    case 1: return entry(sprites->saleProductIcons, 0);
    case 2: return CurrencyIcon::sprite(jWallet::Currency::Type_Gold);
    case 3: return entry(sprites->fundItemIcons, 0);
    case 4: return entry(sprites->recycleItemIcons, 0);
    case 5: return sprites->named("alert");
    case 6: return sprites->named("bubble");
    case 7: return sprites->named("conveyor_supply");
    case 8: return sprites->named("conveyor_sale");
    // Skill 9 lands here, as would a number outside 1 to 9, so a skill added later shows the crate
    // until it has its own case.
    default: return sprites->named("supply_crate");
    }
}

Image* picture(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, SpritePtr sprite)
{
    Image* image = W::image(parent, name, position, size, W::WHITE, std::move(sprite));
    // The progress and detail icons start with a null sprite and get their picture later; keeping
    // the aspect lets pictures of different shapes share one square.
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
    return image;
}

// One step per row, less the gap after the last row, which has no neighbour below. With rows 100
// high this gives 9 * 108 - 8 = 964.
float listHeight() { return ROW_STEP * static_cast<float>(SKILLS) - LIST_GAP; }
}

void PropertyPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
    GameObject* layer = W::object(canvas, "PropertyLayer", {0, 0}, SCREEN);
    auto* property = layer->addComponent<jPropertyManager>();
    game.propertyManager = property;
    // Both conveyor machines are copied from the game once, so they have to be in place there
    // before this popup is built.
    property->conveyorMachine_Supply = game.conveyorMachine_Supply;
    property->conveyorMachine_Sale = game.conveyorMachine_Sale;
    buildHudBadge(canvas, *property);

    PopupFrame frame = PopupFrame::build(layer, "object_PropertyPopup", PANEL_SIZE, "스킬");
    property->object_PropertyPopup = frame.object_Popup;
    // Captures the pointer by value, because the local variable ends with build while the entry
    // keeps the function.
    frame.entry->close = [property] { property->closePropertyPopup(); };
    // Only the frame's close button exists yet. buildList, buildProgress and buildDetail fill the
    // empty list and the null members before wire uses them.
    Buttons buttons{frame.button_Close, {}, nullptr, nullptr, nullptr, nullptr};
    buildPointLine(frame.content, *property);
    buildList(frame.content, *property, buttons);
    buildProgress(frame.content, *property, buttons);
    buildDetail(frame.content, *property, buttons);
    wire(buttons, *property);
}

void PropertyPopupBuilder::buildHudBadge(GameObject* canvas, jPropertyManager& property)
{
    GameObject* badge = canvas->find("HUD/TopBar/LevelBadge");
    // Without a level badge the manager's badge fields are left untouched, and the rest of the
    // popup is still built.
    if (!badge)
        return;
    property.button_Property = badge->getComponent<Button>();
    const Vec2 size = badge->size();
    // Centred 6 inside the badge's top right corner; being 40 across, it sticks out 14 past both
    // edges. On a badge 100 wide the centre is at x 44 and the right side at 64, against an edge
    // at 50.
    Image* dot = W::image(badge, "object_PropertyPoint", {size.x * 0.5f - 6.0f, size.y * 0.5f - 6.0f}, {40, 40},
                          W::BERRY, W::roundedPanel(20));
    dot->setRaycastTarget(false);
    property.text_PropertyPoint =
        W::fittedText(&dot->gameObject(), "text_PropertyPoint", {0, 0}, {34, 34}, "", 22, W::WHITE);
    property.text_PropertyPoint->setBold(true);
    property.object_PropertyPoint = &dot->gameObject();
    property.object_PropertyPoint->setActive(false);
}

void PropertyPopupBuilder::buildPointLine(GameObject* content, jPropertyManager& property)
{
    Image* line = W::image(content, "object_PointLine", {0, POINT_LINE_Y}, {ROW_WIDTH, 64}, W::DOUGH,
                           W::roundedPanel(20));
    line->setRaycastTarget(false);
    GameObject* o = &line->gameObject();
    // In a row 630 wide the icon covers x -299 to -251, the label -240 to 60 and the count 110 to
    // 290, so label and count have 50 between them.
    CurrencyIcon::build(o, "image_Point", {-ROW_WIDTH * 0.5f + 40.0f, 0}, 48, jWallet::Currency::Type_PropertyPoint);
    W::text(o, "text_PointLabel", {-90, 0}, {300, 60}, "보유 스킬 포인트", 26, W::COCOA, TextAlign::Left);
    property.text_PropertyPopupPoint =
        W::fittedText(o, "text_PropertyPopupPoint", {200, 0}, {180, 60}, "0", 30, W::COCOA, TextAlign::Right);
    property.text_PropertyPopupPoint->setBold(true);
}

void PropertyPopupBuilder::buildList(GameObject* content, jPropertyManager& property, Buttons& buttons)
{
    // The area is centred at (-90 + 20) / 2 = -35, below the middle, because the point line takes
    // room at the top.
    GameObject* view = W::object(content, "object_PropertyList", {0, (BODY_TOP + BODY_BOTTOM) * 0.5f},
                                 {PANEL_SIZE.x, BODY_TOP - BODY_BOTTOM});
    auto* scroll = view->addComponent<ScrollView>();
    GameObject* list = W::object(view, "Content", {0, 0}, {PANEL_SIZE.x, listHeight()});
    scroll->setContent(list);
    property.object_PropertyList = view;
    // Sized before the loop because buildRow writes through a reference to an element, and wire
    // later takes the number of rows from this length.
    buttons.button_Upgrade.resize(SKILLS, nullptr);
    for (int skill = 1; skill <= SKILLS; ++skill) {
        const auto position = static_cast<std::size_t>(skill - 1);
        // Puts the first row's top edge on the content's top and the ninth row's bottom edge on
        // its bottom. With rows 100 high the content is 964, so the centres run from 432 in steps
        // of 108 down to -432.
        const float y = listHeight() * 0.5f - PopupListRow::HEIGHT * 0.5f - ROW_STEP * static_cast<float>(position);
        property.propertyItems.push_back(buildRow(list, skill, y, buttons.button_Upgrade[position]));
    }
}

// Turns a general list row into a skill row, reusing its icon and texts and putting the upgrade
// button in its slot. The button goes out through upgrade as well as into the item, since wire
// works from the Buttons struct.
jPropertyItem* PropertyPopupBuilder::buildRow(GameObject* list, int skill, float y, Button*& upgrade)
{
    PopupListRow row = PopupListRow::build(list, "PropertyItem_" + std::to_string(skill), {0, y}, ROW_WIDTH);
    auto* item = row.row->addComponent<jPropertyItem>();
    // The skill's number, counted from 1, not its position in the list.
    item->itemIndex = skill;
    row.image_Icon->setSprite(skillIcon(skill));
    item->image_Icon = row.image_Icon;
    item->text_Title = row.text_Title;
    item->text_Title->setBestFit(true, Text::MIN_READABLE_SIZE);
    item->text_Info = row.text_Desc;
    // A skill's line and its effect take three lines.
    item->text_Info->setFontSize(PopupListRow::DESC_SMALL_FONT_SIZE);

    upgrade = W::button(row.object_Slot, "button_Upgrade", {0, 0}, PopupListRow::SLOT_SIZE, W::WHITE, "", nullptr);
    GameObject* face = &upgrade->gameObject();
    const jSpriteManager* sprites = jSpriteManager::instance();
    if (sprites)
        face->getComponent<Image>()->setSprite(sprites->named("button_green"));
    // The icon covers x -77 to -23 and the cost starts at -15, so they stay apart on the button's
    // face.
    CurrencyIcon::build(face, "image_Point", {-50, 0}, 54, jWallet::Currency::Type_PropertyPoint);
    item->text_Cost = W::fittedText(face, "text_Cost", {30, 0}, {90, 80}, "", 30, W::WHITE);
    item->text_Cost->setBold(true);
    item->button_Upgrade = upgrade;
    return item;
}

void PropertyPopupBuilder::buildProgress(GameObject* content, jPropertyManager& property, Buttons& buttons)
{
    // Same place and size as the list, so the two would overlap if both were shown at once.
    GameObject* panel = W::object(content, "object_PropertyProgress", {0, (BODY_TOP + BODY_BOTTOM) * 0.5f},
                                  {ROW_WIDTH, BODY_TOP - BODY_BOTTOM});
    property.object_PropertyProgress = panel;
    Image* plate = W::image(panel, "image_Plate", {0, 250}, {220, 220}, W::DOUGH, W::roundedPanel(40));
    plate->setRaycastTarget(false);
    property.image_ProgressIcon = picture(&plate->gameObject(), "image_ProgressIcon", {0, 0}, {160, 160}, nullptr);
    property.text_ProgressTitle = W::fittedText(panel, "text_ProgressTitle", {0, 90}, {ROW_WIDTH, 56}, "", 32);
    property.text_ProgressTitle->setBold(true);

    Image* track = W::image(panel, "slider_ProgressTime", {0, 10}, {520, 40}, W::DOUGH, W::roundedPanel(18));
    track->setRaycastTarget(false);
    auto* slider = track->gameObject().addComponent<Slider>();
    Image* fill = W::image(&track->gameObject(), "Fill", {0, 0}, {520, 40}, W::MINT, W::roundedPanel(18));
    // The fill is as large as the track, so a full bar covers it exactly; the slider gets this
    // image to show its value by how much of the width is filled.
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setRaycastTarget(false);
    slider->setFillImage(fill);
    property.slider_ProgressTime = slider;
    property.text_ProgressTime =
        W::fittedText(&track->gameObject(), "text_ProgressTime", {0, 0}, {500, 40}, "", 26, W::COCOA);

    buttons.button_VideoAds =
        W::button(panel, "button_VideoAds", {0, -130}, ACTION_SIZE, W::SKY, "광고 보고 30분 단축", nullptr, 28);
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        buttons.button_VideoAds->gameObject().getComponent<Image>()->setSprite(sprites->named("button_blue"));
    property.button_VideoAds = buttons.button_VideoAds;
    // Kept clear of where the detail panel's confirm button stood, so a second tap there pays no gems.
    W::text(panel, "text_ImmediatelyComplete", {0, -310}, {ROW_WIDTH, 44}, "보석으로 바로 완료", 26, W::CRUST);
    // In the content's coordinates this button covers y -460 to -370: the panel's centre at -35,
    // less 380, give or take 45. The confirm button covers -348 to -252, so 22 stay free between
    // them; moving either one must keep that gap.
    buttons.button_ImmediatelyComplete =
        PopupPriceButton::build(panel, "button_ImmediatelyComplete", {0, -380}, {240, 90}, jWallet::Currency::Type_Gem,
                                jUserDefine::PROPERTY_IMMEDIATELY_COMPLETE_COST);
    property.price_ImmediatelyComplete = buttons.button_ImmediatelyComplete;
    panel->setActive(false);
}

void PropertyPopupBuilder::buildDetail(GameObject* content, jPropertyManager& property, Buttons& buttons)
{
    // Over the whole skills panel, its title and close button too, swallowing the taps that miss the detail;
    // shaped like the panel, so its rounded corners stay clear of the screen's own shade.
    const Vec2 underTitle = content->localPosition();
    // Taking back the content's offset centres the shade on the whole panel, and the detail inside
    // adds the offset again, so it ends up centred on the content. With the content at y -50, the
    // shade is placed at 50 and the detail at -50 within it, which is 0 in the content.
    Image* shade = W::image(content, "object_PropertyDetail", {-underTitle.x, -underTitle.y}, PANEL_SIZE, W::SHADE,
                            W::roundedPanel(32));
    shade->gameObject().addComponent<Blocker>();
    GameObject* detail = &shade->gameObject();
    property.object_PropertyDetail = detail;
    GameObject* panel =
        &W::image(detail, "Panel", underTitle, DETAIL_SIZE, W::CREAM, W::roundedPanel(32))->gameObject();
    const float top = DETAIL_SIZE.y * 0.5f;
    property.text_DetailTitle =
        W::fittedText(panel, "text_DetailTitle", {0, top - 50.0f}, {DETAIL_SIZE.x - 160.0f, 60}, "", 32);
    property.text_DetailTitle->setBold(true);
    buttons.button_DetailClose = W::button(panel, "button_DetailClose", {DETAIL_SIZE.x * 0.5f - 50.0f, top - 50.0f},
                                           {PopupFrame::CLOSE_SIZE, PopupFrame::CLOSE_SIZE}, W::WHITE, "", nullptr);
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        buttons.button_DetailClose->gameObject().getComponent<Image>()->setSprite(sprites->named("close_badge"));

    Image* plate = W::image(panel, "image_Plate", {0, top - 200.0f}, {180, 180}, W::DOUGH, W::roundedPanel(40));
    plate->setRaycastTarget(false);
    property.image_DetailIcon = picture(&plate->gameObject(), "image_DetailIcon", {0, 0}, {140, 140}, nullptr);

    const float width = DETAIL_SIZE.x - 60.0f;
    // Both captions sit 36 above their values, and the second pair is 90 below the first.
    W::text(panel, "text_CurrentLabel", {0, 20}, {width, 36}, "현재", 24, W::CRUST);
    property.text_DetailInfo_Current = W::fittedText(panel, "text_DetailInfo_Current", {0, -16}, {width, 44}, "", 26);
    W::text(panel, "text_NextLabel", {0, -70}, {width, 36}, "다음 레벨", 24, W::CRUST);
    property.text_DetailInfo_Next = W::fittedText(panel, "text_DetailInfo_Next", {0, -106}, {width, 44}, "", 26);
    property.text_DetailDuration = W::fittedText(panel, "text_DetailDuration", {0, -170}, {width, 44}, "", 28);

    // Made with a cost of 0, as no skill is chosen yet. The manager's text_DetailCost is this
    // button's own price text, so writing to it changes the button's face.
    buttons.button_UpgradeConfirm = PopupPriceButton::build(panel, "button_UpgradeConfirm", {0, -top + 80.0f},
                                                            {280, 96}, jWallet::Currency::Type_PropertyPoint, 0);
    property.price_UpgradeConfirm = buttons.button_UpgradeConfirm;
    property.text_DetailCost = buttons.button_UpgradeConfirm->text_Price;
    // Off at the start together with its shade; left on, the blocker would catch the taps meant
    // for the list.
    detail->setActive(false);
}

void PropertyPopupBuilder::wire(const Buttons& buttons, jPropertyManager& property)
{
    // The handlers hold a reference to the manager, so it has to live as long as the buttons can
    // be pressed.
    buttons.button_Close->addListener([&property] { property.clickedButton_Close(); });
    for (std::size_t position = 0; position < buttons.button_Upgrade.size(); ++position) {
        jPropertyItem* item = property.propertyItems[position];
        // The row pointer is copied into the handler, so a button keeps its own row once the loop
        // moves on.
        buttons.button_Upgrade[position]->addListener([&property, item] { property.clickedButton_Upgrade(*item); });
    }
    buttons.button_DetailClose->addListener([&property] { property.clickedButton_DetailClose(); });
    buttons.button_UpgradeConfirm->setAction([&property] { property.clickedButton_UpgradeConfirm(); });
    buttons.button_VideoAds->addListener([&property] { property.clickedButton_VideoAds(); });
    buttons.button_ImmediatelyComplete->setAction([&property] { property.clickedButton_ImmediatelyComplete(); });
}
