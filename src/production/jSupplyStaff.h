#pragma once
// The table's supply worker at the supply conveyor: takes passing boxes of its group's material and puts
// their contents on the table when its work clip ends.
#include "production/jStaff.h"

#include <cstdint>

class Animator;
class Image;
class Text;
class jConveyItem;

class jSupplyStaff : public jStaff {
public:
    static constexpr const char* TAG = "STAFF_SUPPLY";

    int32_t maxSupplyCount = 1;
    int32_t addSupplyCount = 1;

    // Scene references, set by the scene builder.
    Animator* anim_Character = nullptr;
    Image* image_SupplyItem_1 = nullptr;
    Image* image_SupplyItem_2 = nullptr;
    Text* text_SupplyItemCount = nullptr;

    void initSupplyStaff(jProductTable* table);
    // Offered by a passing supply box; false when the box is not taken.
    bool startSupply(jConveyItem& item);
    // Bound to the end of the work clips.
    void endSupply();
    void setMaxSupplyCount(int32_t count) { maxSupplyCount = count; }
    void returnSecondment();
};
