#pragma once
// One pet's data row: texts and gem price.
#include "data/RecordFields.h"

#include <cstdint>
#include <string>

class PetItemData {
public:
    int32_t index = 0;
    std::string title;
    std::string desc;
    std::string info;
    int32_t purchaseGem = 10;

    // The member table the XML reader and writer work from.
    static const RecordFields<PetItemData>& recordFields();
};
