#pragma once
// A small decorative strip of the interface: a fixed row of segments sliding sideways with random icons.
#include "engine/Component.h"
#include "production/Conveyor_Type.h"

#include <vector>

class jFactoryConveyorBelt;

class jFactoryConveyorMachine : public Component {
public:
    // Local x at which a supply strip segment (moving left) or a sale strip segment (moving right) goes back.
    static constexpr float SUPPLY_LIMIT = -200.0f;
    static constexpr float SALE_LIMIT = 140.0f;
    // Distance between neighbouring segments.
    static constexpr float BELT_SPACING = 54.0f;

    Conveyor_Type conveyorType = Conveyor_Type::Type_None;
    // The strip's segments from left to right; set in the scene.
    std::vector<jFactoryConveyorBelt*> conveyorBelts;
    // The segment most recently put at the back of the row.
    jFactoryConveyorBelt* lastConveyorBelt = nullptr;

    // Started by the HUD.
    void initFactoryConveyorMachine();
    void recycleConveyorBelt(jFactoryConveyorBelt& conveyorBelt);

    void lateUpdate() override;

private:
    // Puts the segments exactly one spacing apart, from the leftmost one.
    void alignConveyorBelts();

    std::vector<jFactoryConveyorBelt*> byPosition_;
};
