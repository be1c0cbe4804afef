#pragma once
// One pooled segment of a conveyor: moved by its physics body, handed back to its machine past its limit.
#include "engine/Component.h"
#include "production/Conveyor_Type.h"

class KinematicBody;
class jConveyorMachine;

class jConveyorBelt : public Component {
public:
    Conveyor_Type conveyorType = Conveyor_Type::Type_None;
    KinematicBody* mRigidbody = nullptr;
    // World units per second.
    float moveSpeed = 0.0f;
    // Local y in the machine's mask at which the segment goes back to the other end.
    float limitPosition = 0.0f;
    jConveyorMachine* conveyorMachine = nullptr;

    virtual void initConveyorBelt(Conveyor_Type type, jConveyorMachine& machine);
    // Makes the segment ready for another pass; the plain segment carries nothing.
    virtual void resetBelt() {}

    void setLimitPosition(float position) { limitPosition = position; }
    // `speed` in hundredths of a world unit per second; the segment starts at once.
    void setMoveSpeed(float speed);
    void startMove();
    void stopMove();
    // Whether the segment has gone past its limit in its direction of travel.
    [[nodiscard]] bool isPastLimit() const;

    void lateUpdate() override;
};
