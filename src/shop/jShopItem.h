#pragma once
// One gem row of the shop: how many gems it sells and its price in won.
#include "engine/Component.h"

#include <cstdint>

class Button;
class GameObject;
class Image;
class Text;

class jShopItem : public Component {
public:
    Image* image_Icon = nullptr;
    Text* text_Value = nullptr;
    Text* text_Desc = nullptr;
    Text* text_Cost = nullptr;
    GameObject* object_Bonus = nullptr;
    Button* button_Purchase = nullptr;
    // Gem row 1 … 4.
    int32_t itemIndex = 0;

    // The gems (with the bonus) of row `index` and its price.
    void initShopItem(int32_t index);
};
