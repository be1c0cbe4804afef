#pragma once
// One conveyor: a pool of equal segments under a mask, as long as the bought tables need, moving at the
// speed the facilities and skills give, each segment going back to the other end past its limit.
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/Template.h"
#include "production/Conveyor_Type.h"

#include <cstdint>
#include <vector>

class GameObject;
class jConveyorBelt;

class jConveyorMachine : public Component {
public:
    Conveyor_Type conveyorType = Conveyor_Type::Type_None;
    // One segment, carrying a jSupplyConveyorBelt or jSaleConveyorBelt and a kinematic body.
    Template object_ConveyorBeltPrefab;
    // The pool, in creation order.
    std::vector<jConveyorBelt*> conveyorBeltList;
    // The conveyor's frame: its height is the conveyor length, growing downward from its top edge.
    GameObject* transform_Machine = nullptr;
    // Parent of the segments, its local origin at the top of the frame; children stand from top
    // (first) to bottom (last).
    GameObject* transform_Mask = nullptr;
    // The belt's picture, standing still in the frame as long as it: only the segments' seams and what
    // they carry move, so a moving belt redraws little.
    GameObject* transform_Belt = nullptr;
    int32_t initConveyorSize = 330;
    int32_t addConveyorSize = 280;
    int32_t conveyorBeltSize = 320;
    int32_t currentConveyorSize = 0;
    // Hundredths of a world unit per second.
    float conveyorSpeed = 15.0f;

    // Builds the conveyor for the bought tables at start-up.
    void initConveyorMachine();
    // Lengthens the conveyor after a table purchase.
    void addConveyorBelt();
    void refreshConveySpeed(bool withStart);
    void startConvey();
    void pauseConvey();
    void resumeConvey();
    void recycleConveyorBelt(jConveyorBelt& conveyorBelt);
    // Creates `addCount` segments at the bottom of the pool while the conveyor stands still.
    Sequence startAddConveyorBelt(int32_t addCount);

    // The length for the number of bought tables.
    [[nodiscard]] int32_t conveyorSizeFor(int32_t tableCount) const;

    void lateUpdate() override;

private:
    void refreshConveyorSize();
    // Keeps the frame's top edge, and the segments with it, where they are.
    void setMachineHeight(float height);
    void runAddConveyorBelt(int32_t addCount);
    void createConveyorBelt();
    void refreshLimitPositions();
    [[nodiscard]] float beltLimit() const;
    // Puts every segment exactly one segment size below the one above it.
    void alignConveyorBelts();
    // After lengthening, supply segments waiting above the frame go to its new bottom end.
    void fillLengthenedSupply();
    void moveToFirstChild(GameObject& object);

    // Segments asked for by a lengthening still waiting for its frame.
    int32_t pendingBeltCount_ = 0;
};
