/*
 * Assembles the popup for buying a table on a full-size layer of its own. The manager component is
 * created first, and each widget built after it is stored in one of its fields, so it can later
 * fill in the picture, text and price. Handlers are attached last, once the frame's close button
 * and the price button both exist.
 */
#include "scene/popups/TablePurchasePopupBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jTablePurchaseManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupPriceButton.h"
#include "ui/jPriceButton.h"

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL_SIZE{560, 580};
constexpr Vec2 PRICE_SIZE{280, 96};
}

void TablePurchasePopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
    GameObject* layer = W::object(canvas, "TablePurchaseLayer", {0, 0}, SCREEN);
    auto* purchase = layer->addComponent<jTablePurchaseManager>();
    game.tablePurchaseManager = purchase;
    // Both machines are read from game once, here, so they must be set on it before this popup is
    // built.
    purchase->conveyorMachine_Supply = game.conveyorMachine_Supply;
    purchase->conveyorMachine_Sale = game.conveyorMachine_Sale;

    PopupFrame frame = PopupFrame::build(layer, "object_TablePurchase", PANEL_SIZE, "작업소 구매");
    Image* plate = W::image(frame.content, "image_Plate", {0, 110}, {190, 190}, W::DOUGH, W::roundedPanel(40));
    plate->setRaycastTarget(false);
    purchase->image_Product = W::image(&plate->gameObject(), "image_Product", {0, 0}, {150, 150}, W::WHITE);
    purchase->image_Product->setPreserveAspect(true);
    purchase->image_Product->setRaycastTarget(false);
    purchase->text_Desc = W::text(frame.content, "text_Desc", {0, -50}, {500, 90}, "", 26, W::COCOA);

    jPriceButton* price = PopupPriceButton::build(frame.content, "button_Purchase", {0, -170}, PRICE_SIZE,
                                                  jWallet::Currency::Type_Gold, 0);
    purchase->price_Purchase = price;
    // These two fields point at parts of the price button itself, so a change made through them
    // shows on the button. The zero gold price it was built with is only a starting value.
    purchase->image_Money = price->image_Currency;
    purchase->text_Money = price->text_Price;
    purchase->object_TablePurchase = frame.object_Popup;
    wire(Buttons{frame.button_Close, price}, *purchase);
}

void TablePurchasePopupBuilder::wire(const Buttons& buttons, jTablePurchaseManager& purchase)
{
    buttons.button_Close->addListener([&purchase] { purchase.clickedButton_Close(); });
    buttons.button_Purchase->setAction([&purchase] { purchase.clickedButton_Purchase(); });
}
