#pragma once
// One investment's data row: texts, stake, yield range, minutes and the gem price to finish at once.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class FundData {
public:
    int32_t index = 0;
    std::string title;
    std::string desc;
    int64_t minFund = 100000;
    int32_t rewardMin = -5;
    int32_t rewardMax = 20;
    int32_t rewardInterval = 5;
    int32_t duration = 0;
    int32_t immediatelyCost = 10;

    // The member table the XML reader and writer work from.
    static const RecordFields<FundData>& recordFields();
};
