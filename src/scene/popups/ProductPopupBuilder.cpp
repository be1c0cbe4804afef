/*
 * Builds the dough upgrade popup together with the jProductManager that runs it. build makes the
 * layer and the frame, buildList fills the scroll list group by group, and wire connects the close
 * button and each row's upgrade button. Every row is a PopupListRow reworked by buildRow: prices
 * take the description's place and the upgrade button or a MAX badge takes the slot's. The
 * manager's vectors are filled in data order along the way, and wire depends on productItems being
 * complete.
 */
#include "scene/popups/ProductPopupBuilder.h"

#include "data/SaleItemData.h"
#include "data/SupplyItemData.h"
#include "data/jDataManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "game/jGameManager.h"
#include "production/jProductItem.h"
#include "production/jProductManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupPriceButton.h"
#include "scene/popups/PopupScrollList.h"
#include "ui/jPopupEntry.h"
#include "ui/jPriceButton.h"

#include <algorithm>

namespace {
using W = WidgetFactory;
// The frame's title takes 90, which leaves a content area of 660 by 850 and, less 20 each way, a
// scroll view of 640 by 830.
constexpr Vec2 PANEL{660, 940};
// Down from the middle of the popup, so the panel stands between the gold counter and the tab bar.
constexpr float PANEL_Y = -55.0f;
constexpr float ROW_WIDTH = 600.0f;
constexpr float ROW_GAP = 10.0f;
constexpr float GROUP_GAP = 22.0f;
constexpr float GROUP_TITLE_HEIGHT = 52.0f;
// Tied to the data manager's own group size, so the list's groups change along with it.
constexpr int DOUGHS_PER_GROUP = jDataManager::TABLES_PER_GROUP;
constexpr float ARROW_WIDTH = 30.0f;
constexpr float PRICE_PAD = 8.0f;
}

void ProductPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "ProductLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* product = layer->addComponent<jProductManager>();
    // The manager is a component of the layer, not of the popup, so hiding the popup leaves the
    // manager's object active.
    game.productManager = product;
    // The second tab button is linked only if the list already holds it, so the tab buttons have
    // to be made before this popup.
    if (game.animation_TabButtons.size() > 1)
        product->animation_TabButton = game.animation_TabButtons[1];
    PopupFrame frame = PopupFrame::build(layer, "object_ProductPopup", PANEL, "반죽 업그레이드");
    PopupFrame::uncoverTabBar(frame);
    // The offset is from the popup's centre, which uncoverTabBar has already raised by half the
    // bar's height.
    frame.panel->setLocalPosition({0, PANEL_Y});
    product->object_ProductPopup = frame.object_Popup;
    frame.entry->close = [product] { product->hideProductUpgradePopup(); };
    buildList(frame.content, *product);
    // Must follow buildList: productItems is empty until then, and no upgrade button would get its
    // action.
    wire({frame.button_Close, product->productItems}, *product);
}

GameObject* ProductPopupBuilder::buildList(GameObject* content, jProductManager& product)
{
    const PopupScrollList products = PopupScrollList::build(content, "scroll_Products", {0, 0},
                                                            {content->size().x - 20.0f, content->size().y - 20.0f},
                                                            ROW_WIDTH, GROUP_GAP, {0, 0, 10, 10});
    GameObject* list = products.list;
    product.scroll_Products = products.scroll;
    // Rows and groups as the checked data has them (the scene is built before the save loads).
    const int doughs = static_cast<int>(jDataManager::saleItemsData.size());
    const int materials = static_cast<int>(jDataManager::supplyItemsData.size());
    // Rounds up so that a part-filled last group still counts, but makes no more groups than there
    // are materials. With 5 doughs per group, 12 doughs need (12 + 4) / 5 = 3 groups.
    const int groups = std::min(materials, (doughs + DOUGHS_PER_GROUP - 1) / DOUGHS_PER_GROUP);
    for (int group = 0; group < groups; ++group) {
        GameObject* rows = buildGroup(list, group, product);
        // Groups count from 0 and doughs from 1. With 5 per group, group 1 covers doughs 6 to 10,
        // and with 12 doughs group 2 stops at 12. As rows are added in this order, dough n is
        // productItems[n - 1].
        for (int index = group * DOUGHS_PER_GROUP + 1; index <= std::min(doughs, (group + 1) * DOUGHS_PER_GROUP);
             ++index)
            product.productItems.push_back(buildRow(rows, index));
    }
    return list;
}

GameObject* ProductPopupBuilder::buildGroup(GameObject* list, int group, jProductManager& product)
{
    // Starts with no height and grows with its rows; the outer list then stacks the whole group as
    // one child, GROUP_GAP from the next.
    GameObject* rows = W::object(list, "object_ProductGroup_" + std::to_string(group + 1), {0, 0}, {ROW_WIDTH, 0});
    auto* layout = rows->addComponent<VerticalLayout>();
    layout->setSpacing(ROW_GAP);
    layout->setFitContent(true);
    layout->setChildAlignment(ChildAlignment::UpperCenter);
    // Added before the rows, so the layout puts the title strip at the top of its group.
    Image* strip =
        W::image(rows, "image_GroupTitle", {0, 0}, {ROW_WIDTH, GROUP_TITLE_HEIGHT}, W::DOUGH, W::roundedPanel(16));
    strip->setRaycastTarget(false);
    Text* title = W::text(&strip->gameObject(), "text_ProductGroup", {0, 0}, {ROW_WIDTH - 40.0f, GROUP_TITLE_HEIGHT},
                          "", 28, W::COCOA, TextAlign::Left);
    title->setBold(true);
    // Both vectors grow together, so one group index finds the rows' object and its title text.
    product.object_ProductGroups.push_back(rows);
    product.text_ProductGroups.push_back(title);
    return rows;
}

jProductItem* ProductPopupBuilder::buildRow(GameObject* group, int index)
{
    PopupListRow row = PopupListRow::build(group, "ProductItem_" + std::to_string(index), {0, 0}, ROW_WIDTH);
    auto* item = row.row->addComponent<jProductItem>();
    item->image_Icon = row.image_Icon;
    item->text_Title = row.text_Title;
    // The level and the dough's longest names share one line.
    item->text_Title->setBestFit(true, Text::MIN_READABLE_SIZE);
    // The description's place holds the prices: a dough's story is told when it is first made.
    buildPrices(row.row, *row.text_Desc, *item);
    buildUpgradeSlot(row.row, *row.object_Slot, *item);
    return item;
}

void ProductPopupBuilder::buildPrices(GameObject* row, Text& desc, jProductItem& item)
{
    // The price texts lie beside the box, not in it, so the box narrows at the maximum level alone.
    GameObject& current = desc.gameObject();
    // Position and width are copied before the text is moved and resized below, because the box,
    // arrow and next price are all placed from the original values.
    Vec2 at = current.localPosition();
    Vec2 box{current.size().x, 50.0f};
    Image* background = W::image(row, "transform_PriceBox", at, box, W::CREAM, W::roundedPanel(14));
    background->setRaycastTarget(false);
    item.transform_PriceBox = &background->gameObject();
    // In a 600 wide row the description is 254 wide, centred at -45. Each price gets (254 - 30 -
    // 16) / 2 = 104: the current one spans -164 to -60, the arrow -60 to -30 and the next one -30
    // to 74, inside a box from -172 to 82.
    float priceWidth = (box.x - ARROW_WIDTH - PRICE_PAD * 2.0f) * 0.5f;
    float left = at.x - box.x * 0.5f + PRICE_PAD;
    current.setName("text_CurrentPrice");
    current.setLocalPosition({left + priceWidth * 0.5f, at.y});
    current.setSize({priceWidth, box.y});
    // The description text was created before the box, so it has to move to the end of the
    // siblings or the box would cover it.
    current.setAsLastSibling();
    desc.setBestFit(true);
    desc.setAlign(TextAlign::Center);
    desc.setFontSize(24);
    desc.setColor(W::COCOA);
    item.text_CurrentPrice = &desc;
    item.object_Arrow = &W::text(row, "object_Arrow", {left + priceWidth + ARROW_WIDTH * 0.5f, at.y},
                                 {ARROW_WIDTH, box.y}, "▶", 20, W::CRUST)
                             ->gameObject();
    item.text_NextPrice = W::fittedText(row, "text_NextPrice", {left + priceWidth * 1.5f + ARROW_WIDTH, at.y},
                                        {priceWidth, box.y}, "", 24, W::BERRY);
    item.text_NextPrice->setBold(true);
}

void ProductPopupBuilder::buildUpgradeSlot(GameObject* row, const GameObject& slot, jProductItem& item)
{
    // The slot serves only as a measure: the button's holder and the MAX badge are both children
    // of the row, at the slot's place and size. They overlap, so only one should be active at a
    // time; the badge starts hidden.
    item.object_Upgrade = W::object(row, "object_Upgrade", slot.localPosition(), slot.size());
    // The price of 0 is a starting value, to be replaced with setPrice once the dough's cost is
    // known.
    item.button_Upgrade = PopupPriceButton::build(item.object_Upgrade, "button_Upgrade", {0, 0}, slot.size(),
                                                  jWallet::Currency::Type_Gold, 0);
    Image* max = W::image(row, "object_UpgradeMax", slot.localPosition(), slot.size(), W::BERRY, W::roundedPanel(20));
    max->setRaycastTarget(false);
    W::text(&max->gameObject(), "text_UpgradeMax", {0, 0}, slot.size(), "MAX", 32, W::WHITE)->setBold(true);
    item.object_UpgradeMax = &max->gameObject();
    item.object_UpgradeMax->setActive(false);
}

void ProductPopupBuilder::wire(const Buttons& buttons, jProductManager& product)
{
    buttons.button_Close->addListener([&product] { product.clickedButton_Close(); });
    // row is captured by value because the loop variable is gone by the time of a tap. The action
    // is set on the jPriceButton, whose taps PopupPriceButton has already wired, so no listener is
    // added here.
    for (jProductItem* row : buttons.rows)
        row->button_Upgrade->setAction([&product, row] { product.clickedButton_Upgrade(*row); });
}
