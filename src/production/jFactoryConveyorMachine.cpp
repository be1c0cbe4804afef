#include "production/jFactoryConveyorMachine.h"

#include "engine/GameObject.h"
#include "production/jFactoryConveyorBelt.h"

#include <algorithm>

void jFactoryConveyorMachine::initFactoryConveyorMachine()
{
    if (conveyorBelts.empty())
        return;
    bool sale = conveyorType == Conveyor_Type::Type_Sale;
    float limit = sale ? SALE_LIMIT : SUPPLY_LIMIT;
    for (std::size_t i = 0; i < conveyorBelts.size(); ++i)
        conveyorBelts[i]->initFactoryConveyorBelt(static_cast<int32_t>(i + 1), *this, limit);
    // The back of the row is where segments come in: the right end for a strip moving left.
    lastConveyorBelt = sale ? conveyorBelts.front() : conveyorBelts.back();
}

void jFactoryConveyorMachine::recycleConveyorBelt(jFactoryConveyorBelt& conveyorBelt)
{
    if (!lastConveyorBelt)
        return;
    float lastX = lastConveyorBelt->gameObject().localPosition().x;
    float x = conveyorType == Conveyor_Type::Type_Sale ? lastX - BELT_SPACING : lastX + BELT_SPACING;
    conveyorBelt.gameObject().setLocalPosition({x, 0.0f});
    lastConveyorBelt = &conveyorBelt;
    conveyorBelt.resetBelt();
}

void jFactoryConveyorMachine::lateUpdate()
{
    // As on the conveyors: the physics steps round differently at each place, so the spacing is
    // taken from one segment after every frame's motion.
    if (lastConveyorBelt)
        alignConveyorBelts();
}

void jFactoryConveyorMachine::alignConveyorBelts()
{
    byPosition_ = conveyorBelts;
    std::sort(byPosition_.begin(), byPosition_.end(), [](const jFactoryConveyorBelt* a, const jFactoryConveyorBelt* b) {
        return a->gameObject().localPosition().x < b->gameObject().localPosition().x;
    });
    float leftX = byPosition_.front()->gameObject().localPosition().x;
    for (std::size_t i = 1; i < byPosition_.size(); ++i)
        byPosition_[i]->gameObject().setLocalPosition({leftX + BELT_SPACING * static_cast<float>(i), 0.0f});
}
