#pragma once
// One skill's data row: texts, effect per level, upgrade points and minutes.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class PropertyData {
public:
    int32_t index = 0;
    std::string title;
    std::string info;
    int32_t maxLevel = 10;
    int32_t initValue = 0;
    int32_t intervalValue = 0;
    int32_t initPoint = 1;
    int32_t intervalPoint = 1;
    int32_t initDuration = 32;
    int32_t intervalDuration = 30;

    // The member table the XML reader and writer work from.
    static const RecordFields<PropertyData>& recordFields();
};
