#pragma once
// A supply conveyor segment: one box per supply material, shown on every pass once the material is bought.
#include "production/jConveyorBelt.h"

#include <vector>

class jConveyItem;

class jSupplyConveyorBelt : public jConveyorBelt {
public:
    // Box n − 1 carries material n; set by the segment template.
    std::vector<jConveyItem*> conveyItems;

    void initConveyorBelt(Conveyor_Type type, jConveyorMachine& machine) override;
    // Shows again every box whose material is bought; boxes of other materials are left as they are.
    void resetBelt() override;
};
