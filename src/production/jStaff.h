#pragma once
// Base of the three kinds of table staff: the staff's number on its table and the table it works for.
#include "engine/Component.h"

#include <cstdint>

class jProductTable;

class jStaff : public Component {
public:
    // 1-based number of the staff on its table.
    int32_t staffIndex = 0;
    // Null until the table becomes active and starts its staff.
    jProductTable* parentTable = nullptr;
};
