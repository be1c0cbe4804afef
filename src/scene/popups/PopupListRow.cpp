/*
 * Lays out one list row and returns pointers to its parts for the caller to fill. The icon and
 * slot have fixed sizes at the two ends, and the texts share what is left between them, so only
 * the text width depends on the row's width.
 */
#include "scene/popups/PopupListRow.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/WidgetFactory.h"

namespace {
using W = WidgetFactory;
constexpr float PAD = 14.0f;
}

PopupListRow PopupListRow::build(GameObject* parent, const std::string& name, Vec2 position, float width)
{
    PopupListRow r;
    Image* box = W::image(parent, name, position, {width, HEIGHT}, W::WHITE, W::roundedPanel(20));
    box->setRaycastTarget(false);
    r.row = &box->gameObject();
    float left = -width * 0.5f;
    float right = width * 0.5f;
    r.image_Icon = W::image(r.row, "image_Icon", {left + PAD + ICON_SIZE * 0.5f, 0}, {ICON_SIZE, ICON_SIZE}, W::WHITE);
    r.image_Icon->setPreserveAspect(true);
    r.image_Icon->setRaycastTarget(false);
    float textLeft = left + PAD * 2.0f + ICON_SIZE;
    // Four pads, the icon and the slot take 56 + 100 + 190 = 346, so the row must be wider than
    // that. At 600 the texts get 254, from -172 to 82, and the slot begins 14 further on, at 96.
    float textWidth = right - PAD * 2.0f - SLOT_SIZE.x - textLeft;
    float textX = textLeft + textWidth * 0.5f;
    r.text_Title = W::text(r.row, "text_Title", {textX, 28}, {textWidth, 44}, "", 28, W::COCOA, TextAlign::Left);
    r.text_Title->setBold(true);
    r.text_Desc = W::text(r.row, "text_Desc", {textX, -22}, {textWidth, 60}, "", 22, W::CRUST, TextAlign::Left);
    r.object_Slot = W::object(r.row, "object_Slot", {right - PAD - SLOT_SIZE.x * 0.5f, 0}, SLOT_SIZE);
    return r;
}
