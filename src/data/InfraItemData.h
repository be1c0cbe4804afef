#pragma once
// One facility's data row: texts, effect per level and upgrade prices.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class InfraItemData {
public:
    int32_t index = 0;
    std::string title;
    std::string desc;
    std::string info;
    int32_t maxLevel = 10;
    int32_t initValue = 0;
    int32_t intervalValue = 0;
    int32_t upgradeGem = 0;
    int32_t upgradeGemInterval = 0;
    int32_t upgradeGold = 0;
    int32_t upgradeGoldInterval = 0;

    // The member table the XML reader and writer work from.
    static const RecordFields<InfraItemData>& recordFields();
};
