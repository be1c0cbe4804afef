#include "production/jConveyItem.h"

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "production/ProductionSprites.h"
#include "production/jSupplyStaff.h"

void jConveyItem::initConveyItem(int32_t index)
{
    itemIndex = index;
    ProductionSprites::show(image_Icon, ProductionSprites::supplyItem(index));
}

void jConveyItem::playAnimation()
{
    if (anim_ConveyItem)
        anim_ConveyItem->playDefault();
}

void jConveyItem::onTriggerEnter2D(BoxCollider& other)
{
    GameObject& object = other.gameObject();
    if (object.tag() != STAFF_TAG)
        return;
    // The staff decides whether it takes the box; a refused box rides on to the next one.
    if (auto* staff = object.getComponent<jSupplyStaff>())
        staff->startSupply(*this);
}
