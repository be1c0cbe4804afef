#pragma once
// One line of a story: its text, who is shown and which dialogue box it uses.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class DialogueData {
public:
    int32_t index = 0;
    std::string ment;
    int32_t imageIndex = 0;
    int32_t sequenceIndex = 1;

    // The member table the XML reader and writer work from.
    static const RecordFields<DialogueData>& recordFields();
};
