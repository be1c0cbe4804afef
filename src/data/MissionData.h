#pragma once
// The texts of one mission kind: while offered, while running and when done.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class MissionData {
public:
    int32_t index = 0;
    std::string prologueMent;
    std::string progressMent;
    std::string epilogueMent;

    // The member table the XML reader and writer work from.
    static const RecordFields<MissionData>& recordFields();
};
