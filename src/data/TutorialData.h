#pragma once
// One text of a tutorial script, with the step settings the file carries.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class TutorialData {
public:
    int32_t index = 0;
    std::string ment;
    int32_t useMent = 0;
    float mentDelay = 0.0f;
    int32_t usePoint = 0;
    float pointDelay = 0.0f;
    int32_t usePointBox = 0;

    // The member table the XML reader and writer work from.
    static const RecordFields<TutorialData>& recordFields();
};
