#pragma once
// One on/off switch of the settings popup: its button, whose picture shows the state, and its caption.
#include "engine/Component.h"

#include <cstdint>

class Button;
class Image;
class Text;

class jSettingItem : public Component {
public:
    // Scene references, set by the popup's builder.
    Button* button_OnOff = nullptr;
    Image* image_OnOff = nullptr;
    Text* text_OnOff = nullptr;
    // 1 music, 2 sound effects, 3 notifications.
    int32_t itemIndex = 0;

    void initItem(int32_t index) { itemIndex = index; }
};
