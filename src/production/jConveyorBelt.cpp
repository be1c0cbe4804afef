#include "production/jConveyorBelt.h"

#include "engine/GameObject.h"
#include "engine/KinematicBody.h"
#include "production/jConveyorMachine.h"

void jConveyorBelt::initConveyorBelt(Conveyor_Type type, jConveyorMachine& machine)
{
    conveyorType = type;
    conveyorMachine = &machine;
    mRigidbody = gameObject().getComponent<KinematicBody>();
}

void jConveyorBelt::setMoveSpeed(float speed)
{
    moveSpeed = speed / 100.0f;
    startMove();
}

void jConveyorBelt::startMove()
{
    if (!mRigidbody)
        return;
    switch (conveyorType) {
    case Conveyor_Type::Type_Supply: mRigidbody->setVelocity({0.0f, -moveSpeed}); break;
    case Conveyor_Type::Type_Sale: mRigidbody->setVelocity({0.0f, moveSpeed}); break;
    case Conveyor_Type::Type_None: break;
    }
}

void jConveyorBelt::stopMove()
{
    if (mRigidbody)
        mRigidbody->setVelocity({0.0f, 0.0f});
}

bool jConveyorBelt::isPastLimit() const
{
    float y = gameObject().localPosition().y;
    switch (conveyorType) {
    case Conveyor_Type::Type_Supply: return y <= limitPosition;
    case Conveyor_Type::Type_Sale: return y >= limitPosition;
    case Conveyor_Type::Type_None: break;
    }
    return false;
}

void jConveyorBelt::lateUpdate()
{
    // Tested after the frame's physics steps, so a fast segment may be a little past its limit;
    // the machine places it by its neighbour, never by how far it overshot.
    if (conveyorMachine && isPastLimit())
        conveyorMachine->recycleConveyorBelt(*this);
}
