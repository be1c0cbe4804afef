#pragma once
// One cost line of an exchange row: how many recycle items of one kind the exchange takes.
#include "engine/Component.h"

#include <cstdint>

class Text;

class jRecycleCostItem : public Component {
public:
    // Scene reference, set by the scene builder.
    Text* text_Count = nullptr;

    // Shows "X<cost>"; a line that costs nothing is hidden unless `showFree`.
    void setCost(int32_t cost, bool showFree);
};
