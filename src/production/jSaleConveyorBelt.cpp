/*
 * Resets the cells of a sale belt segment, after the base set-up and whenever resetBelt is called.
 */
#include "production/jSaleConveyorBelt.h"

#include "production/jConveyorCell.h"

void jSaleConveyorBelt::initConveyorBelt(Conveyor_Type type, jConveyorMachine& machine)
{
    jConveyorBelt::initConveyorBelt(type, machine);
    resetBelt();
}

void jSaleConveyorBelt::resetBelt()
{
    for (jConveyorCell* cell : conveyorCells)
        if (cell)
            cell->resetCell();
}
