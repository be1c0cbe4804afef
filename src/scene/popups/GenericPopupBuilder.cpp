/*
 * Puts a question box over the whole screen and connects its two answers. build creates a layer
 * that carries the manager, then the dimmed popup, its panel, texts and buttons, and stores them
 * in the manager's fields. The texts start empty apart from the two button captions, so the box
 * has nothing to ask until they are filled. wire runs last, once both buttons exist.
 */
#include "scene/popups/GenericPopupBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "ui/jPopupEntry.h"
#include "ui/jPopupManager.h"

namespace {
using W = WidgetFactory;
}

void GenericPopupBuilder::build(GameObject* canvas)
{
    constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
    GameObject* layer = W::object(canvas, "PopupLayer", {0, 0}, SCREEN);
    // The manager sits on the layer and not on the popup, so hiding the popup below leaves the
    // manager's own object active.
    auto* manager = layer->addComponent<jPopupManager>();
    GameObject* popup = W::object(layer, "object_Popup", {0, 0}, SCREEN);
    // The entry fetched next is dereferenced unchecked, so it must be on the popup once this call
    // returns.
    PopupFrame::dimmer(popup);
    // A question is answered before a lesson starts.
    popup->getComponent<jPopupEntry>()->kind = jPopupEntry::Kind::HoldsLessons;
    // The message holds five lines: the longest questions (an address to type, an import's file name) need them.
    Image* panel = W::image(popup, "Panel", {0, 0}, {580, 520}, W::CREAM, W::roundedPanel(32));
    GameObject* p = &panel->gameObject();
    manager->text_Title = W::text(p, "text_Title", {0, 210}, {540, 50}, "", 32, W::COCOA);
    manager->text_Message = W::text(p, "text_Message", {0, 50}, {520, 270}, "", 30, W::COCOA);
    // The buttons span -240 to -20 and 20 to 240, a gap of 40. Their own captions stay empty
    // because the manager keeps separate caption texts.
    Button* ok = W::button(p, "object_OKButton", {-130, -190}, {220, 84}, W::MINT, "", nullptr);
    manager->text_OK = W::text(&ok->gameObject(), "text_OK", {0, 0}, {220, 84}, "확인", 30, W::WHITE);
    Button* cancel = W::button(p, "object_CancelButton", {130, -190}, {220, 84}, W::BERRY, "", nullptr);
    manager->text_Cancel = W::text(&cancel->gameObject(), "text_Cancel", {0, 0}, {220, 84}, "취소", 30, W::WHITE);
    manager->object_Popup = popup;
    manager->object_OKButton = &ok->gameObject();
    manager->object_CancelButton = &cancel->gameObject();
    popup->setActive(false);
    wire({ok, cancel}, *manager);
}

void GenericPopupBuilder::wire(const Buttons& buttons, jPopupManager& manager)
{
    // The listeners hold the manager by reference, so it must live as long as the buttons, which
    // stand under its layer.
    buttons.object_OKButton->addListener([&manager] { manager.clickedButton_OK(); });
    buttons.object_CancelButton->addListener([&manager] { manager.clickedButton_Cancel(); });
}
