#pragma once
// One supply material's data row: texts and gold price.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class SupplyItemData {
public:
    int32_t index = 0;
    std::string title;
    std::string desc;
    std::string info;
    int64_t purchaseCost = 0;

    // The member table the XML reader and writer work from.
    static const RecordFields<SupplyItemData>& recordFields();
};
