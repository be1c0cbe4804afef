/*
 * Builds the common popup skeleton and keeps its geometry in one place. build creates the parts,
 * then leaves their placing to setPanelSize, which can be called again when a panel changes size.
 * dimmer also serves popups that have no frame, while uncoverTabBar shortens a frame that is
 * already built.
 */
#include "scene/popups/PopupFrame.h"

#include "effects/jSpriteManager.h"
#include "engine/Blocker.h"
#include "engine/Button.h"
#include "engine/Dimmer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "ui/jPopupEntry.h"

namespace {
using W = WidgetFactory;
}

PopupFrame PopupFrame::build(GameObject* parent, const std::string& name, Vec2 panelSize, const std::string& title)
{
    PopupFrame frame;
    frame.object_Popup = W::object(parent, name, {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    // Comes first for two reasons: it adds the jPopupEntry read on the next line, and its shade
    // becomes an earlier sibling of the panel, which has to stand over it.
    dimmer(frame.object_Popup);
    frame.entry = frame.object_Popup->getComponent<jPopupEntry>();
    frame.panel =
        &W::image(frame.object_Popup, "Panel", {0, 0}, panelSize, W::CREAM, W::roundedPanel(32))->gameObject();
    frame.text_Title = W::text(frame.panel, "text_Title", {0, 0}, {panelSize.x - CLOSE_SIZE * 2.0f, TITLE_HEIGHT},
                               title, 34, W::COCOA);
    frame.text_Title->setBold(true);
    frame.button_Close =
        W::button(frame.panel, "button_Close", {0, 0}, {CLOSE_SIZE, CLOSE_SIZE}, W::WHITE, "", nullptr);
    // Without a sprite manager the button keeps its plain white face, so a frame can be built
    // before or without the sprites.
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        frame.button_Close->gameObject().getComponent<Image>()->setSprite(sprites->named("close_badge"));
    frame.content = W::object(frame.panel, "Content", {0, 0}, panelSize);
    // The title, close button and content were created at {0, 0}; this call gives them their real
    // places.
    frame.setPanelSize(panelSize);
    frame.object_Popup->setActive(false);
    return frame;
}

void PopupFrame::setPanelSize(Vec2 panelSize) const
{
    // For a 620 by 900 panel, top is 450, the title is centred at 405, the close button at {260,
    // 405}, and content is 620 by 810 centred at -45, reaching from 360 down to -450. The title
    // keeps the width it was built with.
    panel->setSize(panelSize);
    const float top = panelSize.y * 0.5f;
    text_Title->gameObject().setLocalPosition({0, top - TITLE_HEIGHT * 0.5f});
    button_Close->gameObject().setLocalPosition(
        {panelSize.x * 0.5f - CLOSE_SIZE * 0.5f - 14.0f, top - TITLE_HEIGHT * 0.5f});
    content->setLocalPosition({0, -TITLE_HEIGHT * 0.5f});
    content->setSize({panelSize.x, panelSize.y - TITLE_HEIGHT});
}

GameObject* PopupFrame::dimmer(GameObject* popup)
{
    // Whatever stands over a dimmer is a popup: it takes part in clearing the screen for a lesson.
    if (!popup->getComponent<jPopupEntry>())
        popup->addComponent<jPopupEntry>();
    // Composed once into a still of the shaded screen, so the factory at work under it costs no drawing.
    GameObject* shade =
        W::object(popup, "Dimmer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    shade->addComponent<Dimmer>(W::SHADE);
    shade->addComponent<Blocker>();
    return shade;
}

void PopupFrame::uncoverTabBar(const PopupFrame& frame)
{
    // The popup, its dimmer and so its panel stand in the screen above the tab bar.
    const Vec2 above{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT - SceneBuilder::TAB_BAR_HEIGHT};
    // Taking the bar's height off and moving the centre up by half of it keeps the top edge where
    // it was and raises only the bottom edge. The shade has its own size, so it is found by its
    // name "Dimmer" and shortened too.
    frame.object_Popup->setSize(above);
    frame.object_Popup->setLocalPosition({0, SceneBuilder::TAB_BAR_HEIGHT * 0.5f});
    frame.object_Popup->findChild("Dimmer")->setSize(above);
}
