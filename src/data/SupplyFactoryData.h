#pragma once
// One supply factory's data row: name, highest level, earning per level and prices.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class SupplyFactoryData {
public:
    int32_t index = 0;
    std::string title;
    int32_t maxLevel = 5;
    int64_t initValue = 0;
    int64_t purchaseCost = 0;
    float upgradeCostFactor = 2.4f;

    // The member table the XML reader and writer work from.
    static const RecordFields<SupplyFactoryData>& recordFields();
};
