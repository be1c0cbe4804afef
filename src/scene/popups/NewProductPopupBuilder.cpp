/*
 * Assembles the popup that announces a finished dough and leaves it hidden. build lays a shade, a
 * panel and the panel's texts, stores the parts that change per dough in jGameManager's fields,
 * and passes the one button to wire. The name, description and price start empty, to be filled
 * through those fields.
 */
#include "scene/popups/NewProductPopupBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "ui/jPopupEntry.h"

namespace {
using W = WidgetFactory;
}

void NewProductPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* popup =
        W::object(canvas, "object_NewProductPopup", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    PopupFrame::dimmer(popup);
    // dimmer has to run before this line: it adds the jPopupEntry that getComponent looks up. The
    // lambda holds a reference, so game must outlive the popup.
    popup->getComponent<jPopupEntry>()->close = [&game] { game.hideNewPopup(); };
    Image* panel = W::image(popup, "Panel", {0, 40}, {560, 620}, W::CREAM, W::roundedPanel(32));
    GameObject* p = &panel->gameObject();
    W::text(p, "Header", {0, 250}, {500, 60}, "새로운 반죽 완성!", 36, W::COCOA)->setBold(true);
    // The column is placed by hand: picture 190 to -10, name -15 to -65, description -70 to -150,
    // price -155 to -195, button -210 to -290. A taller item means moving those below it.
    game.image_NewProductIcon = W::image(p, "image_NewProductIcon", {0, 90}, {200, 200}, W::DOUGH, W::roundedPanel(40));
    game.text_NewProductTitle = W::text(p, "text_NewProductTitle", {0, -40}, {500, 50}, "", 32, W::COCOA);
    game.text_NewProductDesc = W::text(p, "text_NewProductDesc", {0, -110}, {500, 80}, "", 24, W::CRUST);
    game.text_NewProductUnitPrice =
        W::fittedText(p, "text_NewProductUnitPrice", {0, -175}, {500, 40}, "", 28, W::BERRY);
    Buttons buttons{W::button(p, "button_CloseNewPopup", {0, -250}, {220, 80}, W::MINT, "확인", nullptr)};
    game.object_NewProductPopup = popup;
    popup->setActive(false);
    wire(buttons, game);
}

void NewProductPopupBuilder::wire(const Buttons& buttons, jGameManager& game)
{
    buttons.button_CloseNewPopup->addListener([&game] { game.clickedButton_CloseNewPopup(); });
}
