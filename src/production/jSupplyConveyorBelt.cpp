/*
 * Numbers the boxes of a supply segment from 1 and then shows the ones already bought, after the
 * base class has set up the belt.
 */
#include "production/jSupplyConveyorBelt.h"

#include "data/jDataManager.h"
#include "engine/GameObject.h"
#include "production/jConveyItem.h"

void jSupplyConveyorBelt::initConveyorBelt(Conveyor_Type type, jConveyorMachine& machine)
{
    jConveyorBelt::initConveyorBelt(type, machine);
    for (std::size_t i = 0; i < conveyItems.size(); ++i)
        if (conveyItems[i])
            conveyItems[i]->initConveyItem(static_cast<int32_t>(i + 1));
    resetBelt();
}

void jSupplyConveyorBelt::resetBelt()
{
    const std::vector<bool>& bought = jDataManager::supplyItemsState;
    // The shorter list ends the loop; both keep material n at n − 1.
    for (std::size_t i = 0; i < conveyItems.size() && i < bought.size(); ++i)
        if (conveyItems[i] && bought[i])
            conveyItems[i]->gameObject().setActive(true);
}
