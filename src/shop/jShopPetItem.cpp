/*
 * Switches the pet package row to its bought look, skipping null objects.
 */
#include "shop/jShopPetItem.h"

#include "engine/GameObject.h"

void jShopPetItem::setPurchased()
{
    if (object_NonPurchase)
        object_NonPurchase->setActive(false);
    if (object_Purchased)
        object_Purchased->setActive(true);
}
