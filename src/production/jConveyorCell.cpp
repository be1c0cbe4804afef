/*
 * Switches a sale cell between filled and empty, keeping its number, collider and box picture in
 * step.
 */
#include "production/jConveyorCell.h"

#include "engine/BoxCollider.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"

void jConveyorCell::addSaleItem(int32_t index, int32_t count)
{
    // A non-zero index is what makes isEmpty() false.
    itemIndex = index;
    itemCount = count;
    ProductionSprites::show(image_Icon, ProductionSprites::saleProduct(index));
    if (text_Count)
        text_Count->setText(Format::format("x{0}", count));
    // Closed, so no other sale staff's look-ahead picks this cell.
    if (collider_Cell)
        collider_Cell->setEnabled(false);
    if (object_Item)
        object_Item->setActive(true);
}

void jConveyorCell::resetCell()
{
    // itemCount keeps its last value, so it means something only while isEmpty() is false.
    itemIndex = 0;
    if (collider_Cell)
        collider_Cell->setEnabled(true);
    if (object_Item)
        object_Item->setActive(false);
}
