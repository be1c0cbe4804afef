#pragma once
// One package row of the shop: its price in won (what it holds is written in the scene).
#include "engine/Component.h"

#include <cstdint>

class Button;
class Text;

class jShopPackageItem : public Component {
public:
    Button* button_Purchase = nullptr;
    Text* text_Cost = nullptr;
    // Package 1 or 2.
    int32_t itemIndex = 0;

    void initPackageItem(int32_t index);
};
