#pragma once
// One offer of the recycling exchange: texts and the recycle items of each kind it costs.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class RecycleExchangeData {
public:
    int32_t index = 0;
    std::string title;
    std::string info;
    int32_t itemCount_1 = 0;
    int32_t itemCount_2 = 0;
    int32_t itemCount_3 = 0;

    // The member table the XML reader and writer work from.
    static const RecordFields<RecycleExchangeData>& recordFields();
};
