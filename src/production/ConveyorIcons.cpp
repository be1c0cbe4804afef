/*
 * Looks up conveyor pictures in the sprite store by 1-based number, with both lookups sharing one
 * range check; without a store they return null and log nothing.
 */
#include "production/ConveyorIcons.h"

#include "effects/jSpriteManager.h"
#include "engine/Log.h"

#include <string>
#include <vector>

namespace {
SpritePtr pick(const std::vector<SpritePtr>& list, int32_t index, const char* listName)
{
    // The lower bound is tested first, so a negative index never reaches the unsigned cast. With
    // three icons, 1 gives element 0, 3 gives element 2, and 0 or 4 is logged.
    if (index >= 1 && static_cast<std::size_t>(index) <= list.size())
        return list[static_cast<std::size_t>(index - 1)];
    Log::warning(std::string("No ") + listName + " icon for number " + std::to_string(index));
    return nullptr;
}
}

SpritePtr ConveyorIcons::supplyItem(int32_t index)
{
    jSpriteManager* store = jSpriteManager::instance();
    return store ? pick(store->supplyItemIcons, index, "supplyItemIcons") : nullptr;
}

SpritePtr ConveyorIcons::saleProduct(int32_t index)
{
    jSpriteManager* store = jSpriteManager::instance();
    return store ? pick(store->saleProductIcons, index, "saleProductIcons") : nullptr;
}
