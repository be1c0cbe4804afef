/*
 * Builds the factory feature: a button on the HUD, a list popup with the total earnings and one
 * row per factory, and two smaller popups that confirm a purchase or an upgrade. The three popups
 * share one layer and one manager, which receives the texts, icons and objects it will change.
 * Taps on a row's buttons reach the manager with that row, and the confirm buttons then call it
 * without one. build collects all buttons in a Buttons struct, which must be complete before wire
 * runs.
 */
#include "scene/popups/SupplyFactoryPopupBuilder.h"

#include "data/jDataManager.h"
#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "progression/jSupplyFactoryItem.h"
#include "progression/jSupplyFactoryManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupPriceButton.h"
#include "ui/HudLayout.h"
#include "ui/jPopupEntry.h"
#include "ui/jPriceButton.h"

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL{680, 1080};
constexpr float ROW_WIDTH = 640.0f;
constexpr float ROW_GAP = 10.0f;
constexpr float TOTAL_HEIGHT = 90.0f;
constexpr Vec2 HUD_BUTTON_AT = HudLayout::SUPPLY_FACTORY;
constexpr float HUD_BUTTON_SIZE = HudLayout::BUTTON_SIZE;
constexpr Vec2 SIDE_PANEL{560, 600};
constexpr Vec2 CONFIRM{260, 90};

// Gives null when the list has no sprite at that position, so a factory without a picture still
// gets its row. With five sprites, position 5 fails the 5 < 5 test and gives null.
SpritePtr listSprite(const std::vector<SpritePtr>& list, std::size_t position)
{
    return position < list.size() ? list[position] : nullptr;
}
}

void SupplyFactoryPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "SupplyFactoryLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* factory = layer->addComponent<jSupplyFactoryManager>();
    game.supplyFactoryManager = factory;
    // Taken from the game as it stands now, so the product tables have to be set on it before this
    // popup is built.
    factory->productTables = game.productTables;
    // All pointers start as null and are filled in step by step below; wire uses them without a
    // check.
    Buttons buttons{};
    buttons.button_SupplyFactory = buildHudButton(canvas, *factory);

    PopupFrame frame = PopupFrame::build(layer, "object_FactoryPopup", PANEL, "공장 인수");
    factory->object_FactoryPopup = frame.object_Popup;
    frame.entry->close = [factory] { factory->hideFactoryPopup(); };
    buttons.button_Close = frame.button_Close;
    buildTotal(frame.content, *factory);
    // Rows as the checked data has them (the scene is built before the save loads).
    const int factories = static_cast<int>(jDataManager::supplyFactoriesData.size());
    // Middle of the first row. The total's box ends 10 + 90 = 100 under the content's top and one
    // more gap follows, so the row's upper edge is at 110. This has to change together with the
    // position in buildTotal.
    float y = frame.content->size().y * 0.5f - TOTAL_HEIGHT - ROW_GAP * 2.0f - PopupListRow::HEIGHT * 0.5f;
    // Rows are numbered from 1. With no factories in the data the loop adds nothing and the popup
    // holds only the total.
    for (int index = 1; index <= factories; ++index, y -= PopupListRow::HEIGHT + ROW_GAP)
        factory->factoryItems.push_back(buildRow(frame.content, index, y));
    // Copies the row pointers, so it must come after the loop; rows added later would get no click
    // handlers from wire.
    buttons.rows = factory->factoryItems;

    buildPurchase(layer, *factory, buttons);
    buildUpgrade(layer, *factory, buttons);
    wire(buttons, *factory, game);
}

Button* SupplyFactoryPopupBuilder::buildHudButton(GameObject* canvas, jSupplyFactoryManager& factory)
{
    // The button hangs on the HUD and not on the popup's layer, so the canvas must already have
    // its "HUD" child when this runs.
    GameObject* hud = canvas->findChild("HUD");
    Button* button = W::button(hud, "button_SupplyFactory", HUD_BUTTON_AT, {HUD_BUTTON_SIZE, HUD_BUTTON_SIZE},
                               W::BUTTER, "", nullptr);
    GameObject* o = &button->gameObject();
    o->getComponent<Image>()->setSprite(W::roundedPanel(44));
    // Without a sprite manager the icon is made with no sprite, and the button still has its
    // caption.
    const jSpriteManager* sprites = jSpriteManager::instance();
    Image* icon = W::image(o, "image_Icon", {0, 8}, {56, 56}, W::WHITE,
                           sprites ? listSprite(sprites->factoryRoundIcons, 0) : nullptr);
    icon->setPreserveAspect(true);
    icon->setRaycastTarget(false);
    W::text(o, "text_SupplyFactory", {0, -28}, {84, 28}, "공장", 20, W::COCOA)->setBold(true);
    // The manager keeps the object, as it needs it to show the button later.
    factory.object_FactoryButton = o;
    // Hidden until the feature opens.
    o->setActive(false);
    return button;
}

void SupplyFactoryPopupBuilder::buildTotal(GameObject* content, jSupplyFactoryManager& factory)
{
    // The box is placed by its middle, one gap under the content's top: 10 + 90 / 2 = 55 below it.
    const float top = content->size().y * 0.5f - ROW_GAP - TOTAL_HEIGHT * 0.5f;
    Image* box = W::image(content, "object_TotalGold", {0, top}, {ROW_WIDTH, TOTAL_HEIGHT}, W::CREAM, W::roundedPanel(18));
    box->setRaycastTarget(false);
    GameObject* b = &box->gameObject();
    W::text(b, "label_TotalGold", {-170, 0}, {280, TOTAL_HEIGHT}, "시간당 총 수익", 26, W::CRUST);
    factory.text_TotalGold = W::fittedText(b, "text_TotalGold", {140, 0}, {300, TOTAL_HEIGHT}, "0", 32, W::COCOA);
    factory.text_TotalGold->setBold(true);
}

jSupplyFactoryItem* SupplyFactoryPopupBuilder::buildRow(GameObject* content, int index, float y)
{
    PopupListRow row = PopupListRow::build(content, "SupplyFactoryItem_" + std::to_string(index), {0, y}, ROW_WIDTH);
    auto* item = row.row->addComponent<jSupplyFactoryItem>();
    // Factory 1 uses the first thumbnail, hence the index less one. If there is no sprite manager
    // the icon keeps what the list row gave it.
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        row.image_Icon->setSprite(listSprite(sprites->factoryThumbNails, static_cast<std::size_t>(index - 1)));
    item->image_Icon = row.image_Icon;
    item->text_Title = row.text_Title;
    // The earning per hour stands under the title, where a list row has its description.
    item->text_Value = row.text_Desc;
    row.text_Desc->setFontSize(24);
    row.text_Desc->setColor(W::BERRY);

    GameObject* slot = row.object_Slot;
    // The purchase button, the upgrade object and the lock plate all fill the same slot, one for
    // each state of a factory. All three are left active here, and the item keeps each of them so
    // that the right one can be shown.
    item->button_Purchase = W::button(slot, "button_Purchase", {0, 0}, PopupListRow::SLOT_SIZE, W::MINT, "인수하기",
                                      nullptr, 26);
    // The upgrade button sits in an object of its own, so hiding that object hides the button with
    // it.
    item->object_Upgrade = W::object(slot, "object_Upgrade", {0, 0}, PopupListRow::SLOT_SIZE);
    item->button_Upgrade = W::button(item->object_Upgrade, "button_Upgrade", {0, 0}, PopupListRow::SLOT_SIZE,
                                     W::BERRY, "업그레이드", nullptr, 26);
    Image* lock = W::image(slot, "object_Lock", {0, 0}, PopupListRow::SLOT_SIZE, W::DOUGH, W::roundedPanel(18));
    lock->setRaycastTarget(false);
    item->object_Lock = &lock->gameObject();
    // The text is 12 narrower than the plate, 6 on each side, and shrinks to fit since the
    // condition's length is not known here.
    item->text_LockDesc = W::fittedText(item->object_Lock, "text_LockDesc", {0, 0},
                                        {PopupListRow::SLOT_SIZE.x - 12, PopupListRow::SLOT_SIZE.y}, "", 20, W::CRUST);
    return item;
}

// Builds the purchase question with empty texts and a price of 0, to be filled in for the chosen
// factory before it is shown. The one popup serves every factory, so nothing in it may be tied to
// a certain row.
void SupplyFactoryPopupBuilder::buildPurchase(GameObject* layer, jSupplyFactoryManager& factory, Buttons& buttons)
{
    PopupFrame frame = PopupFrame::build(layer, "object_FactoryPurchase", SIDE_PANEL, "공장 인수");
    GameObject* c = frame.content;
    factory.image_PurchaseIcon = W::image(c, "image_PurchaseIcon", {0, 150}, {140, 140}, W::WHITE);
    factory.image_PurchaseIcon->setRaycastTarget(false);
    factory.text_PurchaseTitle = W::fittedText(c, "text_PurchaseTitle", {0, 45}, {500, 50}, "", 30, W::COCOA);
    factory.text_PurchaseTitle->setBold(true);
    factory.text_MinGold = W::text(c, "text_MinGold", {0, -25}, {500, 60}, "", 24, W::CRUST);
    buttons.button_PurchaseConfirm =
        PopupPriceButton::build(c, "button_PurchaseConfirm", {0, -150}, CONFIRM, jWallet::Currency::Type_Gold, 0);
    // The confirm button is stored twice: the manager keeps it to change its price, and the struct
    // carries it to wire.
    factory.button_PurchaseConfirm = buttons.button_PurchaseConfirm;
    // The frame's close button doubles as the cancel button, so closing the popup and declining
    // are the same action.
    buttons.button_PurchaseCancel = frame.button_Close;
    factory.object_FactoryPurchase = frame.object_Popup;
}

// Works like buildPurchase but compares two earnings: the present one left of the arrow and the
// next one right of it. The columns are 220 wide around -150 and 150, so they end 40 from the
// middle and clear the arrow's box, which reaches 30 to each side.
void SupplyFactoryPopupBuilder::buildUpgrade(GameObject* layer, jSupplyFactoryManager& factory, Buttons& buttons)
{
    PopupFrame frame = PopupFrame::build(layer, "object_FactoryUpgrade", SIDE_PANEL, "공장 업그레이드");
    GameObject* c = frame.content;
    factory.image_UpgradeIcon = W::image(c, "image_UpgradeIcon", {0, 150}, {140, 140}, W::WHITE);
    factory.image_UpgradeIcon->setRaycastTarget(false);
    factory.text_UpgradeTitle = W::fittedText(c, "text_UpgradeTitle", {0, 45}, {500, 50}, "", 30, W::COCOA);
    factory.text_UpgradeTitle->setBold(true);
    W::text(c, "label_CurrentGold", {-150, -15}, {200, 44}, "현재 시간당", 22, W::CRUST);
    factory.text_CurrentGold = W::fittedText(c, "text_CurrentGold", {-150, -55}, {220, 44}, "", 26, W::COCOA);
    W::text(c, "label_Arrow", {0, -55}, {60, 44}, "▶", 26, W::BERRY);
    W::text(c, "label_NextGold", {150, -15}, {200, 44}, "다음 시간당", 22, W::CRUST);
    factory.text_NextGold = W::fittedText(c, "text_NextGold", {150, -55}, {220, 44}, "", 26, W::BERRY);
    // Set 20 lower than the purchase popup's button. Its upper edge is at -170 + 45 = -125, below
    // the earnings, which end at -77.
    buttons.button_UpgradeConfirm =
        PopupPriceButton::build(c, "button_UpgradeConfirm", {0, -170}, CONFIRM, jWallet::Currency::Type_Gold, 0);
    factory.button_UpgradeConfirm = buttons.button_UpgradeConfirm;
    buttons.button_UpgradeCancel = frame.button_Close;
    factory.object_FactoryUpgrade = frame.object_Popup;
}

void SupplyFactoryPopupBuilder::wire(const Buttons& buttons, jSupplyFactoryManager& factory, jGameManager& game)
{
    // The HUD button is the one tap here that goes to the game and not to the factory manager,
    // which is why wire takes both.
    buttons.button_SupplyFactory->addListener([&game] { game.clickedButton_SupplyFactory(); });
    buttons.button_Close->addListener([&factory] { factory.clickedButton_Close(); });
    for (jSupplyFactoryItem* row : buttons.rows) {
        row->button_Purchase->addListener([&factory, row] { factory.clickedButton_Purchase(*row); });
        row->button_Upgrade->addListener([&factory, row] { factory.clickedButton_Upgrade(*row); });
    }
    // Price buttons take their handler through setAction, while the plain buttons use addListener.
    // By now the row is no longer passed along, so the manager has to remember which factory was
    // tapped.
    buttons.button_PurchaseConfirm->setAction([&factory] { factory.clickedButton_PurchaseConfirm(); });
    buttons.button_PurchaseCancel->addListener([&factory] { factory.clickedButton_PurchaseCancel(); });
    buttons.button_UpgradeConfirm->setAction([&factory] { factory.clickedButton_UpgradeConfirm(); });
    buttons.button_UpgradeCancel->addListener([&factory] { factory.clickedButton_UpgradeCancel(); });
}
