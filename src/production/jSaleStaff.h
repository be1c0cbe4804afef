#pragma once
// The table's sale worker at the sale conveyor: carries finished dough from the table and drops it into
// an empty cell it sees passing in front of it.
#include "engine/SequenceRunner.h"
#include "production/jStaff.h"

#include <cstdint>
#include <string>

class Animator;
class BoxCollider;
class Image;
class Text;

class jSaleStaff : public jStaff {
public:
    enum class SaleStaff_State { State_None = 0, State_Wait = 1, State_Working = 2 };

    // What the last look-ahead met, by the collider's serial (0: nothing), so a removed collider is noticed.
    struct RayHit {
        uint64_t serial = 0;
        explicit operator bool() const { return serial != 0; }
    };

    SaleStaff_State currentState = SaleStaff_State::State_None;
    int32_t maxSaleCount = 1;
    int32_t minusSaleCount = 0;
    std::string targetLayerMask = "CONVEYORBELT";
    bool useMonitoring = false;
    RayHit isObstacle;

    // Scene references, set by the scene builder.
    Animator* anim_Character = nullptr;
    Image* image_SaleItem = nullptr;
    Text* text_SaleItemCount = nullptr;
    // End point of the look-ahead line, on the sale conveyor.
    GameObject* frontTransform = nullptr;

    void initSaleStaff(jProductTable* table);
    void startPutIn();
    void startPutOut();
    // Bound to the end of the drop clips.
    void endPutOut();
    void startMonitoring() { useMonitoring = true; }
    void setMaxSaleCount(int32_t count) { maxSaleCount = count; }
    void sendSecondment();
    void returnSecondment();

    void lateUpdate() override;

private:
    Sequence playStartPutIn();
    BoxCollider* storedCollider() const;
    void play(const char* clip, const char* buffClip);

    SequenceHandle putIn_;
    // `targetLayerMask` as a layer id, resolved once.
    int targetLayer_ = -1;
};
