/*
 * Lays out one list row from its width and height and returns pointers to the parts for the caller
 * to fill. The icon and the slot have fixed sizes at the two ends; the texts take the width
 * between them, and the description takes the height the title leaves.
 */
#include "scene/popups/PopupListRow.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/WidgetFactory.h"

namespace {
using W = WidgetFactory;
// Used at both outer edges and again on each side of the texts.
constexpr float PAD = 14.0f;
// Room above the title, between it and the description, and under the description.
constexpr float TITLE_TOP = 10.0f;
constexpr float GAP = 2.0f;
constexpr float DESC_BOTTOM = 8.0f;
}

PopupListRow PopupListRow::build(GameObject* parent, const std::string& name, Vec2 position, float width, float height)
{
    PopupListRow r;
    Image* box = W::image(parent, name, position, {width, height}, W::WHITE, W::roundedPanel(20));
    box->setRaycastTarget(false);
    r.row = &box->gameObject();
    float left = -width * 0.5f;
    float right = width * 0.5f;
    r.image_Icon = W::image(r.row, "image_Icon", {left + PAD + ICON_SIZE * 0.5f, 0}, {ICON_SIZE, ICON_SIZE}, W::WHITE);
    r.image_Icon->setPreserveAspect(true);
    r.image_Icon->setRaycastTarget(false);
    float textLeft = left + PAD * 2.0f + ICON_SIZE;
    // In a row 600 wide the texts start at -300 + 28 + 100 = -172 and get 300 - 28 - 190 + 172 =
    // 254, ending at 82, which is 14 before the slot. A row too narrow for icon and slot would
    // make this negative.
    float textWidth = right - PAD * 2.0f - SLOT_SIZE.x - textLeft;
    float textX = textLeft + textWidth * 0.5f;
    float titleY = height * 0.5f - TITLE_TOP - TITLE_HEIGHT * 0.5f;
    r.text_Title =
        W::text(r.row, "text_Title", {textX, titleY}, {textWidth, TITLE_HEIGHT}, "", 28, W::COCOA, TextAlign::Left);
    r.text_Title->setBold(true);
    // At height 130 the title is centred at 35, so the description runs from 13 down to -57, 70
    // tall.
    float descTop = titleY - TITLE_HEIGHT * 0.5f - GAP;
    float descBottom = -height * 0.5f + DESC_BOTTOM;
    r.text_Desc = W::text(r.row, "text_Desc", {textX, (descTop + descBottom) * 0.5f}, {textWidth, descTop - descBottom},
                          "", DESC_FONT_SIZE, W::CRUST, TextAlign::Left);
    r.object_Slot = W::object(r.row, "object_Slot", {right - PAD - SLOT_SIZE.x * 0.5f, 0}, SLOT_SIZE);
    return r;
}
