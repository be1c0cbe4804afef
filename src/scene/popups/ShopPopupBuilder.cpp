/*
 * Builds the shop popup and the two managers behind it, which share one layer and point at each
 * other. build links the managers first, then makes the frame and stacks gem packs, packages and
 * the pet package down one column, passing a running y from row to row. The row builders return
 * items that hold their own purchase buttons, while the pet row writes its button into the Buttons
 * struct. wire comes last and ties each button to the shop manager, handing over the tapped row
 * where there are several of a kind.
 */
#include "scene/popups/ShopPopupBuilder.h"

#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "scene/CurrencyIcon.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "shop/jIAPManager.h"
#include "shop/jShopItem.h"
#include "shop/jShopManager.h"
#include "shop/jShopPackageItem.h"
#include "shop/jShopPetItem.h"
#include "ui/jPopupEntry.h"

#include <algorithm>
#include <vector>

namespace {
using W = WidgetFactory;
constexpr int GEM_ROWS = 4;
constexpr int PACKAGE_ROWS = 2;
constexpr Vec2 PANEL{680, 1010};
constexpr float PANEL_Y = -65.0f;
constexpr float ROW_WIDTH = 640.0f;
// Rows lie 2 apart. The seven rows all use this step and nothing here scrolls, so a further row
// needs room in the panel's height.
constexpr float ROW_STEP = PopupListRow::HEIGHT + 2.0f;
constexpr Vec2 RESTORE_SIZE{150, 60};
// What each package holds and the pet package's price: scene content, not read by the game.
constexpr const char* PACKAGE_TITLES[PACKAGE_ROWS] = {"골드 패키지", "스킬 패키지"};
constexpr const char* PACKAGE_DESCS[PACKAGE_ROWS] = {"보석 200개 + 100,000골드", "보석 500개 + 스킬포인트 20"};
constexpr const char* PET_PACKAGE_PRICE = "33,000원";

// A purchase button priced in won, made for a row's slot.
Button* wonButton(GameObject* slot, Text** cost)
{
    // Without a sprite manager the button keeps its plain white look and still works.
    Button* button = W::button(slot, "button_Purchase", {0, 0}, PopupListRow::SLOT_SIZE, W::WHITE, "", nullptr);
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        button->gameObject().getComponent<Image>()->setSprite(sprites->named("button_green"));
    *cost = W::fittedText(&button->gameObject(), "text_Cost", {0, 0}, {170, 70}, "", 28, W::WHITE);
    (*cost)->setBold(true);
    // The button is returned and its price text goes out through cost, which must point at a real
    // variable because it is written without a check. The text starts empty, so a price has to be
    // set afterwards.
    return button;
}

// One currency picture of a pack: where it stands from the icon's middle and how large, as a share of the icon.
struct PackPart {
    jWallet::Currency currency;
    Vec2 offset;
    float scale;
};

// The pictures of the four gem packs, one more gem each, and of the gold and skill packages, which come
// with gems: the row's icon is the first part, the others lie over it.
const std::vector<PackPart>& gemPack(int index)
{
    using C = jWallet::Currency;
    // The table is built once, on the first call, and lives until the program ends, so the
    // returned reference stays valid.
    static const std::vector<PackPart> packs[GEM_ROWS] = {
        {{C::Type_Gem, {0, 0}, 0.9f}},
        {{C::Type_Gem, {-12, 8}, 0.7f}, {C::Type_Gem, {14, -8}, 0.72f}},
        {{C::Type_Gem, {-16, 12}, 0.6f}, {C::Type_Gem, {16, 12}, 0.6f}, {C::Type_Gem, {0, -12}, 0.66f}},
        {{C::Type_Gem, {-18, 14}, 0.55f},
         {C::Type_Gem, {18, 14}, 0.55f},
         {C::Type_Gem, {-14, -12}, 0.58f},
         {C::Type_Gem, {14, -14}, 0.62f}},
    };
    // Rows count from 1 and the table from 0. The clamp keeps an index outside 1 to 4 in the
    // table: 0 shows the first pack and 9 the fourth.
    return packs[std::clamp(index, 1, GEM_ROWS) - 1];
}

// The main currency comes first and large, with a smaller gem over its lower right. The order
// matters, since packPicture turns the first part into the row's own icon.
std::vector<PackPart> package(jWallet::Currency main)
{
    return {{main, {-6, 6}, 0.82f}, {jWallet::Currency::Type_Gem, {22, -20}, 0.48f}};
}

// Turns the row's existing icon into the first part and adds the others as its children. The list
// must hold at least one part, as front() is read without a check. Nothing of it is kept, so the
// temporary list from package can be passed in.
void packPicture(Image* icon, const std::vector<PackPart>& parts)
{
    const float side = PopupListRow::ICON_SIZE;
    const Vec2 middle = icon->gameObject().localPosition();
    const PackPart& first = parts.front();
    icon->setColor(W::WHITE);
    icon->setSprite(CurrencyIcon::sprite(first.currency));
    icon->gameObject().setLocalPosition(middle + first.offset);
    icon->gameObject().setSize({side * first.scale, side * first.scale});
    // The icon itself has moved by the first part's offset and its children move with it, so that
    // offset is taken off again. In the two gem pack the second gem gets {14, -8} - {-12, 8} =
    // {26, -16}, which puts it at {14, -8} from the icon's old middle. Sizes are shares of the
    // full icon side, not of the shrunken first part.
    for (std::size_t i = 1; i < parts.size(); ++i)
        CurrencyIcon::build(&icon->gameObject(), "image_Part_" + std::to_string(i), parts[i].offset - first.offset,
                            side * parts[i].scale, parts[i].currency);
}
}

void ShopPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer = W::object(canvas, "ShopLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* shop = layer->addComponent<jShopManager>();
    auto* iap = layer->addComponent<jIAPManager>();
    game.shopManager = shop;
    game.IAPManager = iap;
    iap->shopManager = shop;
    shop->iapManager = iap;
    // These are taken from the game as they stand now, so both must be set on it before the shop
    // is built.
    shop->infraManager = game.infraManager;
    shop->shiny_Sign = game.shiny_Sign;

    PopupFrame frame = PopupFrame::build(layer, "object_ShopPopup", PANEL, "상점");
    PopupFrame::uncoverTabBar(frame);
    frame.panel->setLocalPosition({0, PANEL_Y});
    shop->object_ShopPopup = frame.object_Popup;
    // The popup's entry closes it through the manager's hide method, while the close button goes
    // through its click handler in wire.
    frame.entry->close = [shop] { shop->hideShopPopup(); };
    // Placed from the panel's top left corner: x is -340 + 75 + 20 = -245, which leaves 20 between
    // the panel's edge and the button, and y is the middle of the title strip.
    Button* restore = W::button(frame.panel, "button_Restore",
                                {-PANEL.x * 0.5f + RESTORE_SIZE.x * 0.5f + 20.0f, PANEL.y * 0.5f - PopupFrame::TITLE_HEIGHT * 0.5f},
                                RESTORE_SIZE, W::DOUGH, "구매 복원", nullptr, 22);
    restore->gameObject().getComponent<Image>()->setSprite(W::roundedPanel(16));

    // The values follow the order of the struct's fields. The pet button is still null here and is
    // filled in by buildPetRow, which therefore has to run before wire.
    Buttons buttons{frame.button_Close, restore, nullptr, {}, {}};
    // Middle of the first row, whose top edge lies 6 under the content's top. Both loops lower y
    // after each row, so it always names the next free place and the pet row gets the one after
    // the packages.
    float y = frame.content->size().y * 0.5f - PopupListRow::HEIGHT * 0.5f - 6.0f;
    for (int index = 1; index <= GEM_ROWS; ++index, y -= ROW_STEP)
        buttons.gemRows.push_back(buildGemRow(frame.content, index, y));
    for (int index = 1; index <= PACKAGE_ROWS; ++index, y -= ROW_STEP)
        buttons.packageRows.push_back(buildPackageRow(frame.content, index, y));
    buildPetRow(frame.content, y, *shop, buttons);
    shop->shopItems = buttons.gemRows;
    shop->packageItems = buttons.packageRows;
    wire(buttons, *shop);
}

jShopItem* ShopPopupBuilder::buildGemRow(GameObject* content, int index, float y)
{
    PopupListRow row = PopupListRow::build(content, "ShopItem_" + std::to_string(index), {0, y}, ROW_WIDTH);
    auto* item = row.row->addComponent<jShopItem>();
    item->image_Icon = row.image_Icon;
    packPicture(row.image_Icon, gemPack(index));
    item->text_Value = row.text_Title;
    item->text_Desc = row.text_Desc;
    item->button_Purchase = wonButton(row.object_Slot, &item->text_Cost);
    // Rows past the first carry bonus gems.
    Image* bonus = W::image(row.row, "object_Bonus", {-ROW_WIDTH * 0.5f + 40.0f, 40.0f}, {70, 30}, W::BERRY,
                            W::roundedPanel(12));
    bonus->setRaycastTarget(false);
    W::text(&bonus->gameObject(), "text_Bonus", {0, 0}, {70, 30}, "보너스", 16, W::WHITE);
    item->object_Bonus = &bonus->gameObject();
    item->object_Bonus->setActive(index > 1);
    return item;
}

jShopPackageItem* ShopPopupBuilder::buildPackageRow(GameObject* content, int index, float y)
{
    PopupListRow row = PopupListRow::build(content, "PackageItem_" + std::to_string(index), {0, y}, ROW_WIDTH);
    auto* item = row.row->addComponent<jShopPackageItem>();
    // Index 1 is the gold package and any other index the skill package, in the same order as the
    // titles and descriptions. A third package needs a case here as well as new entries in both
    // arrays.
    packPicture(row.image_Icon, package(index == 1 ? jWallet::Currency::Type_Gold : jWallet::Currency::Type_PropertyPoint));
    row.text_Title->setText(PACKAGE_TITLES[index - 1]);
    row.text_Desc->setText(PACKAGE_DESCS[index - 1]);
    item->button_Purchase = wonButton(row.object_Slot, &item->text_Cost);
    return item;
}

void ShopPopupBuilder::buildPetRow(GameObject* content, float y, jShopManager& shop, Buttons& buttons)
{
    PopupListRow row = PopupListRow::build(content, "ShopPetItem", {0, y}, ROW_WIDTH);
    auto* item = row.row->addComponent<jShopPetItem>();
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        row.image_Icon->setSprite(sprites->named("pet_cat"));
    row.text_Title->setText("펫 패키지");
    row.text_Desc->setText("고양이·강아지·고슴도치 입양");
    // The slot has two faces of the same size, the purchase button and the "bought" plate. The
    // button gets a parent object so that it is switched as a whole, and the plate starts hidden.
    // Whoever shows one face must hide the other, or they overlap.
    GameObject* nonPurchase = W::object(row.object_Slot, "object_NonPurchase", {0, 0}, PopupListRow::SLOT_SIZE);
    // This price is fixed text written once, so the text is not kept on the item as it is in the
    // other rows.
    Text* cost = nullptr;
    buttons.button_PurchasePet = wonButton(nonPurchase, &cost);
    cost->setText(PET_PACKAGE_PRICE);
    Image* purchased =
        W::image(row.object_Slot, "object_Purchased", {0, 0}, PopupListRow::SLOT_SIZE, W::DOUGH, W::roundedPanel(20));
    purchased->setRaycastTarget(false);
    W::text(&purchased->gameObject(), "text_Purchased", {0, 0}, {170, 70}, "구매 완료", 26, W::CRUST);
    purchased->gameObject().setActive(false);
    item->object_NonPurchase = nonPurchase;
    item->object_Purchased = &purchased->gameObject();
    shop.petItem = item;
}

// Each row's listener copies the row pointer, so it still names its own row after the loop has
// moved on. The manager and the rows have to outlive the buttons that call them.
void ShopPopupBuilder::wire(const Buttons& buttons, jShopManager& shop)
{
    buttons.button_Close->addListener([&shop] { shop.clickedButton_Close(); });
    buttons.button_Restore->addListener([&shop] { shop.clickedButton_Restore(); });
    buttons.button_PurchasePet->addListener([&shop] { shop.clickedButton_Purchase_Pet(); });
    for (jShopItem* row : buttons.gemRows)
        row->button_Purchase->addListener([&shop, row] { shop.clickedButton_Purchase_Gem(*row); });
    for (jShopPackageItem* row : buttons.packageRows)
        row->button_Purchase->addListener([&shop, row] { shop.clickedButton_Purchase_Package(*row); });
}
