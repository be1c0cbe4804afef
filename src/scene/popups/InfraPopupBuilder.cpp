/*
 * Builds the management popup with its facility, interior and pet pages, and a second popup that
 * confirms an upgrade. build adds the manager to a new layer, gives it the game's conveyors,
 * tables and UI manager, and then creates both popups. Each page makes one row per data entry and
 * appends it to a list in the manager. The button set collects those lists and the single buttons,
 * and wire connects them at the end, so both popups must be complete before it runs. Sizes and
 * positions are worked out here from the constants below.
 */
#include "scene/popups/InfraPopupBuilder.h"

#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "progression/jInfraItem.h"
#include "progression/jInfraManager.h"
#include "progression/jInteriorItem.h"
#include "progression/jPetItem.h"
#include "scene/CurrencyIcon.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupPriceButton.h"
#include "scene/popups/PopupTabStrip.h"
#include "ui/jPopupEntry.h"
#include "ui/jPriceButton.h"
#include "ui/jTabStrip.h"

#include <array>
#include <string>

namespace {
using W = WidgetFactory;
// The panel is 60 wider than a row, which leaves 30 on each side.
constexpr Vec2 PANEL{660, 960};
// Down from the middle, so the panel stands between the gold counter and the tab bar.
constexpr float PANEL_Y = -45.0f;
constexpr float ROW_WIDTH = 600.0f;
constexpr float ROW_GAP = 12.0f;
// Heights count from the content's middle, upward positive. The 44 high line of text spans 378 to
// 422 and the tabs 312 to 376, so the pages start 8 below the tabs.
constexpr float MENT_Y = 400.0f;
constexpr float TABS_Y = 344.0f;
constexpr Vec2 TABS{600, 64};
// The pages fill the content under the tabs.
constexpr float PAGES_TOP = 304.0f;
constexpr float PAGES_BOTTOM = -430.0f;
// Facility rows do not scroll, so they must fit the page height of 734. Four take 4 * 170 + 3 * 12
// = 716; a fifth would not fit.
constexpr float FACILITY_ROW_HEIGHT = 170.0f;
constexpr Vec2 FACILITY_BUTTON{170, 68};
// Pet rows do not scroll either. Three take 3 * 200 + 2 * 12 = 624 of the 734; a fourth would need
// 836.
constexpr float PET_ROW_HEIGHT = 200.0f;
constexpr float GROUP_TITLE_HEIGHT = 48.0f;
constexpr Vec2 CONFIRM_PANEL{580, 640};
constexpr jWallet::Currency GEM_ICON = jWallet::Currency::Type_Gem;
constexpr jWallet::Currency GOLD_ICON = jWallet::Currency::Type_Gold;
// The facilities' pictures, in facility order: the two conveyors, a production worker, a sale box.
constexpr std::array<const char*, 4> FACILITY_PICTURES{"conveyor_supply", "conveyor_sale", "worker_production",
                                                       "sale_box"};

// An index past the end gives null, which setIcon takes as "keep the present picture", so data may
// hold more entries than there are sprites.
SpritePtr listEntry(const std::vector<SpritePtr>& list, std::size_t index)
{
    return index < list.size() ? list[index] : nullptr;
}

// A money picture on a plain button, beside its amount.
Text* moneyLabel(Button* button, Vec2 size, jWallet::Currency currency)
{
    // Picture and amount are placed from the button's left edge. For a 170 by 68 button the
    // picture's side is 39.44 and its middle is at -55.28. The amount then runs from -31.56 to 75,
    // which leaves 4 after the picture and 10 at the right edge.
    GameObject* o = &button->gameObject();
    float side = size.y * 0.58f;
    CurrencyIcon::build(o, "image_Money", {-size.x * 0.5f + 10.0f + side * 0.5f, 0}, side, currency);
    float left = -size.x * 0.5f + 14.0f + side;
    float width = size.x * 0.5f - 10.0f - left;
    Text* amount = W::fittedText(o, "text_Amount", {left + width * 0.5f, 0}, {width, size.y}, "", 26, W::WHITE);
    amount->setBold(true);
    return amount;
}

// A captioned plate that stands where a button would. It takes no raycasts, and it is returned
// active, so a caller that wants it hidden must do that itself.
Image* mark(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, Color tint, const std::string& caption)
{
    Image* box = W::image(parent, name, at, size, tint, W::roundedPanel(20));
    box->setRaycastTarget(false);
    W::text(&box->gameObject(), "text_" + name, {0, 0}, size, caption, 26, W::WHITE)->setBold(true);
    return box;
}

// Makes a list row taller, keeping its parts where the row's top and right edge put them.
void stretchRow(const PopupListRow& row, float height)
{
    // The row grows about its middle, so its top edge rises by half of the added height and the
    // texts must rise by the same amount to keep their distance from it. The icon's height is set
    // outright, not shifted, and the slot is not moved, so callers place their buttons after this.
    const float grow = (height - PopupListRow::HEIGHT) * 0.5f;
    row.row->setSize({row.row->size().x, height});
    for (Text* text : {row.text_Title, row.text_Desc}) {
        GameObject& o = text->gameObject();
        o.setLocalPosition({o.localPosition().x, o.localPosition().y + grow});
    }
    row.image_Icon->gameObject().setLocalPosition({row.image_Icon->gameObject().localPosition().x, grow * 0.5f});
}

void setIcon(Image* image, SpritePtr sprite)
{
    // Without a sprite the image keeps both its picture and its tint. With one, the tint turns
    // white so the sprite shows in its own colours.
    if (!sprite)
        return;
    image->setSprite(std::move(sprite));
    image->setColor(W::WHITE);
}

// The three pages share one place: the middle of 304 and -430 is -63 and the height is 734. They
// overlap, so the tab strip has to show one at a time.
GameObject* page(GameObject* content, const std::string& name)
{
    return W::object(content, name, {0, (PAGES_TOP + PAGES_BOTTOM) * 0.5f}, {ROW_WIDTH, PAGES_TOP - PAGES_BOTTOM});
}

// The y of row `position` of rows `height` tall stacked from the top of `page`.
float rowY(const GameObject* area, int position, float height)
{
    // Gives the row's middle, not its top. In a 734 high page with 170 high rows, position 0 gives
    // 367 - 85 = 282 and position 1 gives 282 - 182 = 100.
    return area->size().y * 0.5f - height * 0.5f - static_cast<float>(position) * (height + ROW_GAP);
}
}

// The manager receives copies of the game's pointers, so the conveyors, product tables, UI manager
// and tab buttons must be set in the game before this call. Later changes to those fields do not
// reach it.
void InfraPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "InfraLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* infra = layer->addComponent<jInfraManager>();
    game.infraManager = infra;
    // The third tab button belongs to this popup. With fewer than three the manager's field is
    // left as it was.
    if (game.animation_TabButtons.size() > 2)
        infra->animation_TabButton = game.animation_TabButtons[2];
    infra->conveyorMachine_Supply = game.conveyorMachine_Supply;
    infra->conveyorMachine_Sale = game.conveyorMachine_Sale;
    infra->productTables = game.productTables;
    infra->uiManager = game.uiManager;
    Buttons buttons;
    buildPopup(layer, *infra, buttons);
    buildUpgradePopup(layer, *infra, buttons);
    // wire dereferences the collected pointers without null checks, so neither build step may be
    // skipped or moved below it.
    wire(buttons, *infra);
}

void InfraPopupBuilder::buildPopup(GameObject* layer, jInfraManager& infra, Buttons& buttons)
{
    PopupFrame frame = PopupFrame::build(layer, "object_InfraPopup", PANEL, "관리");
    PopupFrame::uncoverTabBar(frame);
    frame.panel->setLocalPosition({0, PANEL_Y});
    infra.object_InfraPopup = frame.object_Popup;
    // Closing through the popup entry goes through the manager, so its own hiding steps run too.
    frame.entry->close = [&infra] { infra.hideInfraUpgradePopup(); };
    buttons.button_Close = frame.button_Close;
    GameObject* content = frame.content;
    infra.text_Ment =
        W::text(content, "text_Ment", {0, MENT_Y}, {ROW_WIDTH, 44}, jInfraManager::titleMents[0], 24, W::CRUST);
    jTabStrip* strip = PopupTabStrip::build(content, "object_Tabs", {0, TABS_Y}, TABS, {"시설", "인테리어", "펫"});
    // The page order must match the captions above, since the strip pairs them by position.
    // Building a page also fills the manager's row list.
    strip->object_Pages = {buildFacilityPage(page(content, "object_Tab_1"), infra),
                           buildInteriorPage(page(content, "object_Tab_2"), infra),
                           buildPetPage(page(content, "object_Tab_3"), infra)};
    // The strip has no change handler yet, so choosing the first page here does not call the
    // manager's showTab.
    strip->show(0);
    infra.tabStrip = strip;
    buttons.tabStrip = strip;
    // These copies must come after the pages are built; taken earlier the lists would be empty and
    // the rows would get no listeners.
    buttons.infraRows = infra.infraItems;
    buttons.tileRows = infra.interiorItems_Tile;
    buttons.tableRows = infra.interiorItems_Table;
    buttons.petRows = infra.petItems;
}

GameObject* InfraPopupBuilder::buildFacilityPage(GameObject* area, jInfraManager& infra)
{
    // One row per facility of the checked data (the scene is built before the save loads).
    const int count = static_cast<int>(jDataManager::infraItemsData.size());
    // Facilities are numbered from 1 but positions from 0, hence index - 1. Facility 2 stands at
    // position 1, height 100. With no data the page stays empty.
    for (int index = 1; index <= count; ++index)
        infra.infraItems.push_back(buildFacilityRow(area, index, rowY(area, index - 1, FACILITY_ROW_HEIGHT)));
    return area;
}

// Starts from the common list row, makes it taller, and adds an effect line under the description
// and two upgrade buttons in the slot's column. The values and prices are left empty here.
jInfraItem* InfraPopupBuilder::buildFacilityRow(GameObject* area, int index, float y)
{
    PopupListRow row = PopupListRow::build(area, "InfraItem_" + std::to_string(index), {0, y}, ROW_WIDTH);
    stretchRow(row, FACILITY_ROW_HEIGHT);
    auto* item = row.row->addComponent<jInfraItem>();
    item->image_Icon = row.image_Icon;
    // Facility 1 uses picture 0. A facility beyond the four pictures, or a scene without a sprite
    // manager, keeps the row's own icon.
    if (const jSpriteManager* sprites = jSpriteManager::instance();
        sprites && index <= static_cast<int>(FACILITY_PICTURES.size()))
        setIcon(row.image_Icon, sprites->named(FACILITY_PICTURES[static_cast<std::size_t>(index - 1)]));
    item->text_Title = row.text_Title;
    item->text_Desc = row.text_Desc;
    GameObject& descObject = row.text_Desc->gameObject();
    // Three lines between the title and the effect box.
    descObject.setLocalPosition({descObject.localPosition().x, -2});
    // At 70 high around -2 the description ends at -37. The effect box below spans -79 to -39, so
    // the two stay 2 apart.
    descObject.setSize({descObject.size().x, 70});
    row.text_Desc->setFontSize(PopupListRow::DESC_SMALL_FONT_SIZE);

    // Under the description: the effect now and, until the maximum, the effect after the upgrade.
    const GameObject& desc = row.text_Desc->gameObject();
    // The effect box follows the description's width and x, so a change to the common row carries
    // over to this line.
    const float boxWidth = desc.size().x;
    const float left = desc.localPosition().x - boxWidth * 0.5f;
    const float boxY = -FACILITY_ROW_HEIGHT * 0.5f + 26.0f;
    Image* box = W::image(row.row, "transform_PriceBox", {desc.localPosition().x, boxY}, {boxWidth, 40}, W::CREAM,
                          W::roundedPanel(14));
    box->setRaycastTarget(false);
    item->transform_PriceBox = &box->gameObject();
    // The present value has a fixed column, and the rest of the box goes to the arrow and the next
    // value. The 24 wide arrow is centred 8 past the column and so ends 20 past it, exactly where
    // the next value's column begins.
    const float valueWidth = jInfraItem::MAX_PRICE_BOX_WIDTH;
    item->text_CurrentValue = W::fittedText(row.row, "text_CurrentValue", {left + valueWidth * 0.5f, boxY},
                                            {valueWidth - 12.0f, 46}, "", 24, W::COCOA);
    item->object_Arrow =
        &W::text(row.row, "object_Arrow", {left + valueWidth + 8.0f, boxY}, {24, 46}, "▶", 18, W::CRUST)->gameObject();
    const float nextLeft = left + valueWidth + 20.0f;
    // What is left is boxWidth - valueWidth - 20, so the description must stay wider than the
    // value column plus 20 or this turns negative.
    const float nextWidth = left + boxWidth - nextLeft;
    item->text_NextValue = W::fittedText(row.row, "text_NextValue", {nextLeft + nextWidth * 0.5f, boxY},
                                         {nextWidth - 8.0f, 46}, "", 24, W::BERRY);
    item->text_NextValue->setBold(true);

    const Vec2 slot = row.object_Slot->localPosition();
    // Half a button plus 6 is 40, so the gem button spans 6 to 74 and the gold button -74 to -6,
    // with 12 between them. Only the slot's x is used.
    const float half = FACILITY_BUTTON.y * 0.5f + 6.0f;
    item->button_Ugrade_Gem =
        W::button(row.row, "button_Ugrade_Gem", {slot.x, half}, FACILITY_BUTTON, W::SKY, "", nullptr);
    item->text_UpgradeGem = moneyLabel(item->button_Ugrade_Gem, FACILITY_BUTTON, GEM_ICON);
    item->button_Ugrade_Gold =
        W::button(row.row, "button_Ugrade_Gold", {slot.x, -half}, FACILITY_BUTTON, W::MINT, "", nullptr);
    item->text_UpgradeGold = moneyLabel(item->button_Ugrade_Gold, FACILITY_BUTTON, GOLD_ICON);
    // The mark is two buttons high, -68 to 68, and lies over both of them, so it starts hidden.
    item->object_UpgradeMax =
        &mark(row.row, "object_UpgradeMax", {slot.x, 0}, {FACILITY_BUTTON.x, FACILITY_BUTTON.y * 2.0f}, W::BERRY, "MAX")
             ->gameObject();
    item->object_UpgradeMax->setActive(false);
    return item;
}

// Lists floors and then worktables in one scrolling column. The content's height is computed
// before any row is made, so it must count the same titles, rows and gaps that the loop below
// uses.
GameObject* InfraPopupBuilder::buildInteriorPage(GameObject* area, jInfraManager& infra)
{
    GameObject* view = W::object(area, "scroll_Interior", {0, 0}, area->size());
    auto* scroll = view->addComponent<ScrollView>();
    const int tiles = static_cast<int>(jDataManager::interiorItemsData_Tile.size());
    const int tables = static_cast<int>(jDataManager::interiorItemsData_Table.size());
    const float step = PopupListRow::HEIGHT + ROW_GAP;
    // Two titles with their gaps take 2 * (48 + 12) = 120, and each row adds its height plus 12.
    // The last gap stays as a margin at the bottom.
    const float height = 2.0f * (GROUP_TITLE_HEIGHT + ROW_GAP) + step * static_cast<float>(tiles + tables);
    GameObject* list = W::object(view, "Content", {0, 0}, {ROW_WIDTH, height});
    scroll->setContent(list);
    struct Group {
        const char* name;
        const char* title;
        int count;
        std::vector<jInteriorItem*>& rows;
    };
    // The groups hold references to the manager's own lists, so the rows pushed below land there
    // directly.
    const Group groups[] = {{"Tile", "바닥", tiles, infra.interiorItems_Tile},
                            {"Table", "작업대", tables, infra.interiorItems_Table}};
    // y is the top edge of the next piece and only moves down, while parts are placed by their
    // middles, hence the halves taken off below. It carries over from one group to the next, but
    // row numbers restart at 1.
    float y = height * 0.5f;
    for (const Group& group : groups) {
        Image* strip = W::image(list, std::string("image_Group_") + group.name, {0, y - GROUP_TITLE_HEIGHT * 0.5f},
                                {ROW_WIDTH, GROUP_TITLE_HEIGHT}, W::DOUGH, W::roundedPanel(16));
        strip->setRaycastTarget(false);
        W::text(&strip->gameObject(), "text_Group", {0, 0}, {ROW_WIDTH - 40.0f, GROUP_TITLE_HEIGHT}, group.title, 26,
                W::COCOA, TextAlign::Left)
            ->setBold(true);
        y -= GROUP_TITLE_HEIGHT + ROW_GAP;
        for (int index = 1; index <= group.count; ++index, y -= step)
            group.rows.push_back(buildInteriorRow(list, group.name, index, y - PopupListRow::HEIGHT * 0.5f));
    }
    return area;
}

// kind goes into the row's name and also picks the sprite list and the price. Any value other than
// "Tile" is treated as a worktable.
jInteriorItem* InfraPopupBuilder::buildInteriorRow(GameObject* list, const char* kind, int index, float y)
{
    const bool tile = std::string(kind) == "Tile";
    PopupListRow row =
        PopupListRow::build(list, std::string("InteriorItem_") + kind + "_" + std::to_string(index), {0, y}, ROW_WIDTH);
    auto* item = row.row->addComponent<jInteriorItem>();
    item->image_Icon = row.image_Icon;
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        setIcon(
            row.image_Icon,
            listEntry(tile ? sprites->interiorTiles : sprites->interiorTables, static_cast<std::size_t>(index - 1)));
    item->text_Title = row.text_Title;
    item->text_Info = row.text_Desc;
    row.text_Desc->gameObject().setName("text_Info");
    row.text_Desc->setFontSize(PopupListRow::DESC_SMALL_FONT_SIZE);
    const Vec2 slot = row.object_Slot->localPosition();
    // The purchase button, the use button and the mark share one slot and none is hidden here, so
    // they overlap until the row's state picks one.
    item->button_Purchase = W::button(row.row, "button_Purchase", slot, PopupListRow::SLOT_SIZE, W::SKY, "", nullptr);
    const int cost = tile ? jUserDefine::INTERIOR_TILE_COST : jUserDefine::INTERIOR_TABLE_COST;
    // The price is the same for all rows of a kind, so it is written once and its text is not kept
    // in the item.
    moneyLabel(item->button_Purchase, PopupListRow::SLOT_SIZE, GEM_ICON)->setText(std::to_string(cost));
    item->button_Use = W::button(row.row, "button_Use", slot, PopupListRow::SLOT_SIZE, W::MINT, "사용", nullptr);
    item->object_Using =
        &mark(row.row, "object_Using", slot, PopupListRow::SLOT_SIZE, W::CRUST, "사용중")->gameObject();
    return item;
}

GameObject* InfraPopupBuilder::buildPetPage(GameObject* area, jInfraManager& infra)
{
    const int count = static_cast<int>(jDataManager::petItemsData.size());
    // The 200 high rows stand at 267, 55 and -157 for the first three pets.
    for (int index = 1; index <= count; ++index)
        infra.petItems.push_back(buildPetRow(area, index, rowY(area, index - 1, PET_ROW_HEIGHT)));
    return area;
}

jPetItem* InfraPopupBuilder::buildPetRow(GameObject* area, int index, float y)
{
    static constexpr std::array<const char*, 3> PICTURES{"pet_cat", "pet_dog", "pet_hedgehog"};
    PopupListRow row = PopupListRow::build(area, "PetItem_" + std::to_string(index), {0, y}, ROW_WIDTH);
    stretchRow(row, PET_ROW_HEIGHT);
    auto* item = row.row->addComponent<jPetItem>();
    item->image_Icon = row.image_Icon;
    // The limit must equal the number of pictures above. A later pet keeps the row's own icon.
    if (const jSpriteManager* sprites = jSpriteManager::instance(); sprites && index <= 3)
        setIcon(row.image_Icon, sprites->named(PICTURES[static_cast<std::size_t>(index - 1)]));
    item->text_Title = row.text_Title;
    item->text_Desc = row.text_Desc;
    row.text_Desc->setFontSize(PopupListRow::DESC_SMALL_FONT_SIZE);
    const GameObject& desc = row.text_Desc->gameObject();
    // The info text is tied to the row's bottom edge: -100 + 38 puts its middle at -62, so its 60
    // high box spans -92 to -32.
    item->text_Info = W::text(row.row, "text_Info", {desc.localPosition().x, -PET_ROW_HEIGHT * 0.5f + 38.0f},
                              {desc.size().x, 60}, "", 19, W::BERRY, TextAlign::Left);
    const Vec2 slot = row.object_Slot->localPosition();
    item->button_Purchase = W::button(row.row, "button_Purchase", slot, PopupListRow::SLOT_SIZE, W::SKY, "", nullptr);
    item->text_Gem = moneyLabel(item->button_Purchase, PopupListRow::SLOT_SIZE, GEM_ICON);
    // The adoption mark takes the purchase button's exact place and starts hidden.
    item->object_Purchased =
        &mark(row.row, "object_Purchased", slot, PopupListRow::SLOT_SIZE, W::CRUST, "입양 완료")->gameObject();
    item->object_Purchased->setActive(false);
    return item;
}

// One popup serves the upgrades in turn: title, values and price start blank or zero, and the
// manager keeps pointers to them so they can be filled for the chosen facility.
void InfraPopupBuilder::buildUpgradePopup(GameObject* layer, jInfraManager& infra, Buttons& buttons)
{
    PopupFrame frame = PopupFrame::build(layer, "object_UpgradePopup", CONFIRM_PANEL, "");
    infra.object_UpgradePopup = frame.object_Popup;
    infra.text_Title = frame.text_Title;
    buttons.button_CloseUpgradePopup = frame.button_Close;
    GameObject* content = frame.content;
    infra.image_Icon = W::image(content, "image_Icon", {0, 160}, {150, 150}, W::WHITE);
    infra.image_Icon->setPreserveAspect(true);
    infra.image_Icon->setRaycastTarget(false);
    const float width = CONFIRM_PANEL.x - 60.0f;
    // The three lines are packed 1 apart: the present value spans 15 to 65, the arrow -26 to 14
    // and the next value -77 to -27.
    infra.text_Current = W::text(content, "text_Current", {0, 40}, {width, 50}, "", 26, W::COCOA);
    W::text(content, "object_Arrow", {0, -6}, {60, 40}, "▼", 22, W::CRUST);
    infra.text_Next = W::text(content, "text_Next", {0, -52}, {width, 50}, "", 26, W::COCOA);
    constexpr Vec2 BUTTON{230, 86};
    constexpr float BUTTONS_Y = -190.0f;
    buttons.button_CancelUpgrade =
        W::button(content, "button_CancelUpgrade", {-130, BUTTONS_Y}, BUTTON, W::CRUST, "취소", nullptr);
    // Cancel spans -245 to -15 and confirm 15 to 245. Gem and 0 are only the starting price.
    buttons.button_UpgradeConfirm = PopupPriceButton::build(content, "button_UpgradeConfirm", {130, BUTTONS_Y}, BUTTON,
                                                            jWallet::Currency::Type_Gem, 0);
    // The manager keeps the price button as well, while the button set needs it for wire.
    infra.button_UpgradeConfirm = buttons.button_UpgradeConfirm;
}

void InfraPopupBuilder::wire(const Buttons& buttons, jInfraManager& infra)
{
    buttons.button_Close->addListener([&infra] { infra.clickedButton_Close(); });
    // The strip counts tabs from 0 and the manager from 1, so the pet tab arrives as 2 and is
    // passed on as 3.
    buttons.tabStrip->setOnChanged([&infra](int tab) { infra.showTab(tab + 1); });
    for (jInfraItem* row : buttons.infraRows) {
        // The row pointer is captured by value because the loop variable is gone when a click
        // comes. The manager is captured by reference and must outlive the buttons.
        row->button_Ugrade_Gem->addListener([&infra, row] { infra.clickedButton_Upgrade_Gem(*row); });
        row->button_Ugrade_Gold->addListener([&infra, row] { infra.clickedButton_Upgrade_Gold(*row); });
    }
    for (jInteriorItem* row : buttons.tileRows) {
        row->button_Purchase->addListener([&infra, row] { infra.clickedButton_Interior_Purchase_Tile(*row); });
        row->button_Use->addListener([&infra, row] { infra.clickedButton_Interior_Use_Tile(*row); });
    }
    for (jInteriorItem* row : buttons.tableRows) {
        row->button_Purchase->addListener([&infra, row] { infra.clickedButton_Interior_Purchase_Table(*row); });
        row->button_Use->addListener([&infra, row] { infra.clickedButton_Interior_Use_Table(*row); });
    }
    for (jPetItem* row : buttons.petRows)
        row->button_Purchase->addListener([&infra, row] { infra.clickedButton_Pet_Purchase(*row); });
    buttons.button_CloseUpgradePopup->addListener([&infra] { infra.clickedButton_CloseUpgradePopup(); });
    // Cancel and the close button share one handler, so both ways out of the confirmation do the
    // same thing.
    buttons.button_CancelUpgrade->addListener([&infra] { infra.clickedButton_CloseUpgradePopup(); });
    buttons.button_UpgradeConfirm->setAction([&infra] { infra.clickedButton_UpgradeConfirm(); });
}
