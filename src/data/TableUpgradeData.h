#pragma once
// One upgrade line of the work tables: its texts, value per level and highest level.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class TableUpgradeData {
public:
    int32_t index = 0;
    std::string title;
    std::string info;
    float initValue = 0.0f;
    float intervalValue = 0.0f;
    std::string upgradeTitle;
    std::string upgradeInfo;
    int32_t maxLevel = 0;

    // The member table the XML reader and writer work from.
    static const RecordFields<TableUpgradeData>& recordFields();
};
