#pragma once
// One row of a popup's list: an icon, a title over a description, and a slot on the right for its button.
#include "engine/Vec2.h"

#include <string>

class GameObject;
class Image;
class Text;

// The row "<name>" holds "image_Icon", "text_Title", "text_Desc" and "object_Slot"; put the row's
// button (usually a PopupPriceButton) in the slot at {0, 0}. Rows are HEIGHT tall unless built taller;
// stack them their height + a gap apart, or in a VerticalLayout. The title takes one line at the top;
// the description takes the rest: in a row of HEIGHT two lines of DESC_FONT_SIZE, or three of
// DESC_SMALL_FONT_SIZE.
struct PopupListRow {
    static constexpr float HEIGHT = 130.0f;
    static constexpr float ICON_SIZE = 100.0f;
    static constexpr Vec2 SLOT_SIZE{190.0f, 90.0f};
    static constexpr float TITLE_HEIGHT = 40.0f;
    static constexpr int DESC_FONT_SIZE = 22;
    static constexpr int DESC_SMALL_FONT_SIZE = 19;

    GameObject* row = nullptr;
    Image* image_Icon = nullptr;
    Text* text_Title = nullptr;
    Text* text_Desc = nullptr;
    GameObject* object_Slot = nullptr;

    static PopupListRow build(GameObject* parent, const std::string& name, Vec2 position, float width,
                              float height = HEIGHT);
};
