#pragma once
// One dough's data row: texts, highest level, base price and base upgrade cost.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class SaleItemData {
public:
    int32_t index = 0;
    std::string title;
    std::string desc;
    int32_t maxLevel = 10;
    int32_t initPrice = 0;
    int32_t upgradeCost = 0;

    // The member table the XML reader and writer work from.
    static const RecordFields<SaleItemData>& recordFields();
};
