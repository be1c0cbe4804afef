/*
 * Slides one segment at a constant velocity and, when it has passed its limit, hands it to the
 * machine, which moves it behind the last segment and has it draw a new icon. The machine's type
 * decides the direction, the limit test and the icon source, so the machine must be stored before
 * any of these is used. Without a machine the segment is treated as a supply one.
 */
#include "production/jFactoryConveyorBelt.h"

#include "data/jDataManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KinematicBody.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "production/ProductionSprites.h"
#include "production/jFactoryConveyorMachine.h"

void jFactoryConveyorBelt::initFactoryConveyorBelt(int32_t index, jFactoryConveyorMachine& machine, float limit)
{
    currentIndex = index;
    conveyorMachine = &machine;
    limitPosition = limit;
    if (!mRigidbody)
        mRigidbody = gameObject().getComponent<KinematicBody>();
    bool sale = isSaleStrip();
    if (GameObject* holder = iconHolder())
        holder->setActive(false);
    // A sale strip moves right and any other moves left; a moveSpeed of 1 gives 0.1 units per
    // second.
    if (mRigidbody)
        mRigidbody->setVelocity({(sale ? moveSpeed : -moveSpeed) * 0.1f, 0.0f});
    resetBelt();
    isPlaying = true;
}

bool jFactoryConveyorBelt::isSaleStrip() const
{
    return conveyorMachine && conveyorMachine->conveyorType == Conveyor_Type::Type_Sale;
}

GameObject* jFactoryConveyorBelt::iconHolder() const
{
    // A sale segment shows or hides its whole dough box, a supply segment only the material picture.
    if (isSaleStrip())
        return Object_Icon;
    return Image_Icon ? &Image_Icon->gameObject() : nullptr;
}

void jFactoryConveyorBelt::resetBelt()
{
    bool sale = isSaleStrip();
    // Both ends count: 0 leaves the segment empty, every other draw is a bought dough or owned material.
    int32_t last = sale ? jDataManager::tableCount : jDataManager::supplyItemCount;
    // With 3 bought tables the draw runs from 0 to 3, so doughs 1 to 3 or an empty segment can
    // come up.
    int32_t draw = scene().random().range(0, last + 1);
    GameObject* holder = iconHolder();
    if (!holder)
        return;
    holder->setActive(draw != 0);
    if (draw != 0)
        ProductionSprites::show(Image_Icon,
                                sale ? ProductionSprites::saleProduct(draw) : ProductionSprites::supplyItem(draw));
}

bool jFactoryConveyorBelt::isPastLimit() const
{
    // Compared as a range, since one frame's motion can carry the segment beyond the exact limit.
    float x = gameObject().localPosition().x;
    return isSaleStrip() ? x >= limitPosition : x <= limitPosition;
}

void jFactoryConveyorBelt::lateUpdate()
{
    if (isPlaying && conveyorMachine && isPastLimit())
        conveyorMachine->recycleConveyorBelt(*this);
}
