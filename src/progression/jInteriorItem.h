#pragma once
// One interior row (a floor tile or a table style): bought once for gems, then put in use by choice.
#include "data/InteriorItemData.h"
#include "engine/Component.h"

#include <cstdint>

class Button;
class GameObject;
class Image;
class Text;

class jInteriorItem : public Component {
public:
    // Scene references.
    Image* image_Icon = nullptr;
    Text* text_Title = nullptr;
    Text* text_Info = nullptr;
    GameObject* object_Using = nullptr;
    Button* button_Purchase = nullptr;
    Button* button_Use = nullptr;

    // 1-based within its own list (tiles or table styles).
    int32_t itemIndex = 0;
    InteriorItemData currentData;
    bool isPurchased = false;

    void initInteriorItem(int32_t index, bool purchased, const InteriorItemData& data);
    void setPurchased();
    // In use: the mark shows and neither button is needed.
    void setUse();
    // Not in use: an owned piece offers its use button, any other its purchase button.
    void setDisuse();
};
