#pragma once
// A sale conveyor segment: its cells, emptied each time the segment goes back to the bottom.
#include "production/jConveyorBelt.h"

#include <vector>

class jConveyorCell;

class jSaleConveyorBelt : public jConveyorBelt {
public:
    // Set by the segment template.
    std::vector<jConveyorCell*> conveyorCells;

    void initConveyorBelt(Conveyor_Type type, jConveyorMachine& machine) override;
    void resetBelt() override;
};
