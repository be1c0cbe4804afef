#pragma once
// One interior floor or table piece: its texts and carried values.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class InteriorItemData {
public:
    int32_t index = 0;
    std::string title;
    std::string info;
    int32_t value = 0;
    int32_t purchaseGem = 0;

    // The member table the XML reader and writer work from.
    static const RecordFields<InteriorItemData>& recordFields();
};
