/*
 * Builds the supply list and its purchase confirmation under one layer, whose jSupplyManager
 * receives the widgets. The build steps create the widgets, store them in the manager or in a
 * row's jSupplyItem, and gather the tappable ones in a local Buttons, from which wire attaches the
 * handlers at the end. The number of rows comes from jDataManager::supplyItemsData, so that table
 * must be filled before build runs. The handlers keep a reference to the manager, which must
 * therefore outlive them.
 */
#include "scene/popups/SupplyPopupBuilder.h"

#include "data/jDataManager.h"

#include "data/SupplyItemData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jSupplyItem.h"
#include "production/jSupplyManager.h"
#include "scene/CurrencyIcon.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupPriceButton.h"
#include "ui/jPopupEntry.h"
#include "ui/jPriceButton.h"

namespace {
using W = WidgetFactory;
constexpr Vec2 LIST_PANEL{660, 880};
constexpr float ROW_WIDTH = 600.0f;
constexpr float ROW_GAP = 14.0f;
// Tall enough for a two-line description inside the row box's rim.
constexpr float ROW_HEIGHT = 146.0f;
// A bought row is drawn a little wider than the others.
constexpr float OTHER_ROW_WIDTH = 580.0f;
// The narrower box's painted rim, which the slot of an unbought row keeps inside.
constexpr float OTHER_BOX_RIM = 10.0f;
constexpr Vec2 CONFIRM_PANEL{580, 620};
constexpr float FACTORY_BUTTON_SIZE = 52.0f;

// Where a row's text and its slot lie, so the parts of each state line up with them.
struct RowPlaces {
    Vec2 text;
    Vec2 textSize;
    Vec2 slot;
};

// Treats title and description as one block, from the title's top edge to the description's bottom
// edge. A title at y 30, 40 high, over a description at y -25, 60 high, gives edges 50 and -55, so
// a centre of -2.5 and a height of 105. The x and width are the title's.
RowPlaces placesOf(const PopupListRow& row)
{
    const GameObject& title = row.text_Title->gameObject();
    const GameObject& desc = row.text_Desc->gameObject();
    float top = title.localPosition().y + title.size().y * 0.5f;
    float bottom = desc.localPosition().y - desc.size().y * 0.5f;
    return {{title.localPosition().x, (top + bottom) * 0.5f},
            {title.size().x, top - bottom},
            row.object_Slot->localPosition()};
}

// The part is centred on the row and has its size, so a position measured in the row means the
// same place inside the part. buildRow relies on this when it moves texts into a part.
GameObject* statePart(GameObject* row, const std::string& name) { return W::object(row, name, {0, 0}, row->size()); }

// The gold picture on a plain button, beside its price.
void goldIcon(GameObject* button, Vec2 size)
{
    // Positions are centres, so half the icon is added to put its left edge 12 inside the button's
    // left edge.
    float icon = size.y * 0.6f;
    CurrencyIcon::build(button, "image_Gold", {-size.x * 0.5f + 12.0f + icon * 0.5f, 0}, icon,
                        jWallet::Currency::Type_Gold);
}
}

void SupplyPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "SupplyLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* supply = layer->addComponent<jSupplyManager>();
    game.supplyManager = supply;
    // With no tab buttons the manager's animation field keeps its default.
    if (!game.animation_TabButtons.empty())
        supply->animation_TabButton = game.animation_TabButtons[0];
    Buttons buttons;
    buildList(layer, *supply, buttons);
    buildPurchasePopup(layer, *supply, buttons);
    // Has to come last: wire dereferences the collected pointers, which stay null until both build
    // steps have run.
    wire(buttons, *supply);
}

void SupplyPopupBuilder::buildList(GameObject* layer, jSupplyManager& supply, Buttons& buttons)
{
    PopupFrame frame = PopupFrame::build(layer, "object_SupplyPopup", LIST_PANEL, "공급재료");
    PopupFrame::uncoverTabBar(frame);
    supply.object_SupplyPopup = frame.object_Popup;
    frame.entry->close = [&supply] { supply.hideSupplyPurchasePopup(); };
    buttons.button_Close = frame.button_Close;
    // One row per material of the checked data (the scene is built before the save loads).
    const int count = static_cast<int>(jDataManager::supplyItemsData.size());
    float step = ROW_HEIGHT + ROW_GAP;
    // Centres the column on 0. With a step of 160, five rows run from y 320 down to -320; an empty
    // table builds no row.
    float y = step * static_cast<float>(count - 1) * 0.5f;
    for (int index = 1; index <= count; ++index, y -= step) {
        jSupplyItem* row = buildRow(frame.content, index, y);
        supply.supplyItems.push_back(row);
        buttons.rows.push_back(row);
    }
}

jSupplyItem* SupplyPopupBuilder::buildRow(GameObject* list, int index, float y)
{
    PopupListRow row = PopupListRow::build(list, "SupplyItem_" + std::to_string(index), {0, y}, ROW_WIDTH, ROW_HEIGHT);
    auto* item = row.row->addComponent<jSupplyItem>();
    item->image_Icon = row.image_Icon;
    item->image_ItemBox = row.row->getComponent<Image>();
    item->boughtBoxWidth = ROW_WIDTH;
    item->otherBoxWidth = OTHER_ROW_WIDTH;
    // Read this before the loop below widens the title, or the unbought and locked states would
    // take over the widened text area.
    RowPlaces places = placesOf(row);

    item->object_Purchased = statePart(row.row, "object_Purchased");
    // A bought row has nothing in its slot, so its description runs on over it.
    float spread = places.slot.x + PopupListRow::SLOT_SIZE.x * 0.5f - (places.text.x + places.textSize.x * 0.5f);
    // The width grows by spread and the centre moves by half of it, so the left edge stays put.
    // With a spread of 100, a text 300 wide at x 0 becomes 400 wide at x 50: its left edge is
    // still -150.
    for (Text* text : {row.text_Title, row.text_Desc}) {
        GameObject& o = text->gameObject();
        o.setParent(item->object_Purchased);
        o.setSize({o.size().x + spread, o.size().y});
        o.setLocalPosition({o.localPosition().x + spread * 0.5f, o.localPosition().y});
    }
    row.text_Desc->setFontSize(21);
    item->text_Title = row.text_Title;
    item->text_Desc = row.text_Desc;

    // An unbought row's box is narrower: its slot and text move in with its right edge.
    const float inset = (ROW_WIDTH - OTHER_ROW_WIDTH) * 0.5f + OTHER_BOX_RIM;
    // The inset is 10 + 10 = 20. The slot moves left by 20, while the text loses 20 of its width
    // and moves by 10, which keeps its left edge. This must follow the spread above, which needs
    // the slot's first place.
    places.slot.x -= inset;
    places.text.x -= inset * 0.5f;
    places.textSize.x -= inset;

    item->object_Purchase = statePart(row.row, "object_Purchase");
    item->text_Info =
        W::text(item->object_Purchase, "text_Info", places.text, places.textSize, "", 24, W::COCOA, TextAlign::Left);
    item->button_Purchase =
        W::button(item->object_Purchase, "button_Purchase", places.slot, PopupListRow::SLOT_SIZE, W::MINT, "", nullptr);
    goldIcon(&item->button_Purchase->gameObject(), PopupListRow::SLOT_SIZE);
    // The shift of 32 and the 84 taken off the width leave 74 free on the left for the gold icon
    // and 10 on the right.
    item->text_Cost = W::fittedText(&item->button_Purchase->gameObject(), "text_Cost", {32, 0},
                                    {PopupListRow::SLOT_SIZE.x - 84.0f, PopupListRow::SLOT_SIZE.y}, "", 28, W::WHITE);
    item->text_Cost->setBold(true);

    item->object_Lock = statePart(row.row, "object_Lock");
    // The button sits on the row-sized part, so a locked row answers over its whole area; the
    // picture in the slot takes no taps itself.
    item->button_Lock = item->object_Lock->addComponent<Button>();
    item->text_Lock =
        W::text(item->object_Lock, "text_Lock", places.text, places.textSize, "", 24, W::CRUST, TextAlign::Left);
    Image* lock =
        W::image(item->object_Lock, "image_Lock", places.slot, PopupListRow::SLOT_SIZE, W::DOUGH, W::roundedPanel(20));
    lock->setRaycastTarget(false);
    W::text(&lock->gameObject(), "text_Locked", {0, 0}, PopupListRow::SLOT_SIZE, "잠김", 26, W::CRUST);

    Vec2 icon = row.image_Icon->gameObject().localPosition();
    float corner = PopupListRow::ICON_SIZE * 0.5f - FACTORY_BUTTON_SIZE * 0.3f;
    // A child of the row, not of a state part, so switching parts does not affect it. Its centre
    // lies 15.6 inside the icon's lower right corner, so it sticks out by 10.4 on both sides.
    item->button_Factory = W::button(row.row, "button_Factory", {icon.x + corner, icon.y - corner},
                                     {FACTORY_BUTTON_SIZE, FACTORY_BUTTON_SIZE}, W::WHITE, "", nullptr);
    item->button_Factory->gameObject().setActive(false);
    return item;
}

void SupplyPopupBuilder::buildPurchasePopup(GameObject* layer, jSupplyManager& supply, Buttons& buttons)
{
    PopupFrame frame = PopupFrame::build(layer, "object_PurchasePopup", CONFIRM_PANEL, "");
    supply.object_PurchasePopup = frame.object_Popup;
    // One confirmation serves the whole list, so title, description and price start as
    // placeholders and the manager keeps pointers to them.
    supply.text_Title = frame.text_Title;
    buttons.button_ClosePurchasePopup = frame.button_Close;
    GameObject* content = frame.content;
    supply.image_Icon = W::image(content, "image_Icon", {0, 150}, {170, 170}, W::WHITE);
    supply.image_Icon->setPreserveAspect(true);
    supply.image_Icon->setRaycastTarget(false);
    supply.text_Desc = W::text(content, "text_Desc", {0, -30}, {CONFIRM_PANEL.x - 60.0f, 150}, "", 26, W::COCOA);
    constexpr Vec2 BUTTON{230, 86};
    constexpr float BUTTONS_Y = -200.0f;
    buttons.button_CancelPurchase =
        W::button(content, "button_CancelPurchase", {-130, BUTTONS_Y}, BUTTON, W::CRUST, "취소", nullptr);
    buttons.button_PurchaseConfirm = PopupPriceButton::build(content, "button_PurchaseConfirm", {130, BUTTONS_Y},
                                                             BUTTON, jWallet::Currency::Type_Gold, 0);
    supply.button_PurchaseConfirm = buttons.button_PurchaseConfirm;
}

void SupplyPopupBuilder::wire(const Buttons& buttons, jSupplyManager& supply)
{
    buttons.button_Close->addListener([&supply] { supply.clickedButton_Close(); });
    for (jSupplyItem* row : buttons.rows) {
        // The row pointer is captured by value because the loop variable is gone by the time of a
        // tap.
        row->button_Purchase->addListener([&supply, row] { supply.clickedButton_Purchase(*row); });
        row->button_Factory->addListener([&supply, row] { supply.clickedButton_Factory(*row); });
        row->button_Lock->addListener([&supply, row] { supply.clickedButton_Lock(*row); });
    }
    buttons.button_ClosePurchasePopup->addListener([&supply] { supply.clickedButton_ClosePurchasePopup(); });
    // Cancel shares its handler with the frame's close button, so both ways out behave the same.
    buttons.button_CancelPurchase->addListener([&supply] { supply.clickedButton_ClosePurchasePopup(); });
    buttons.button_PurchaseConfirm->setAction([&supply] { supply.clickedButton_PurchaseConfirm(); });
}
