#pragma once
// One pet row: the pet's texts and its gem price until adopted, then the adopted mark.
#include "data/PetItemData.h"
#include "engine/Component.h"

#include <cstdint>

class Button;
class GameObject;
class Image;
class Text;

class jPetItem : public Component {
public:
    // Scene references.
    Image* image_Icon = nullptr;
    Text* text_Title = nullptr;
    Text* text_Desc = nullptr;
    Text* text_Info = nullptr;
    Button* button_Purchase = nullptr;
    Text* text_Gem = nullptr;
    GameObject* object_Purchased = nullptr;

    // 1 cat, 2 dog, 3 hedgehog.
    int32_t itemIndex = 0;
    PetItemData currentData;

    void initPetItem(int32_t index);
    void refreshPetItem(bool isPurchased);
};
