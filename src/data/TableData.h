#pragma once
// One work table's data row: its group, purchase prices and the base costs of its upgrade lines.
#include "data/RecordFields.h"

#include <cstdint>

class TableData {
public:
    int32_t index = 0;
    int32_t group = 0;
    int32_t groupIndex = 0;
    int64_t purchaseCostGold = 0;
    int32_t purchaseCostGem = 0;
    int64_t upgradeCost_1 = 0;
    int64_t upgradeCost_2 = 0;
    int64_t upgradeCost_3 = 0;
    int64_t upgradeCost_4 = 0;
    int64_t upgradeCost_5 = 0;
    int64_t upgradeCost_6 = 0;
    int64_t upgradeCost_7 = 0;
    int64_t upgradeCost_8 = 0;
    float upgradeFactor = 0.0f;

    // The member table the XML reader and writer work from.
    static const RecordFields<TableData>& recordFields();
};
