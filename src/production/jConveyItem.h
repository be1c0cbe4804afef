#pragma once
// A supply box on a supply segment: offers itself to the supply staff it passes and plays its pick-up clip.
#include "engine/Component.h"

#include <cstdint>

class Animator;
class Image;

class jConveyItem : public Component {
public:
    static constexpr const char* STAFF_TAG = "STAFF_SUPPLY";

    // Scene references, set by the segment template.
    Image* image_Icon = nullptr;
    // Its default clip is the pick-up; the clip itself hides the box until the segment's next pass.
    Animator* anim_ConveyItem = nullptr;
    // 1-based material number.
    int32_t itemIndex = 0;

    void initConveyItem(int32_t index);
    // Called by the supply staff that takes the box.
    void playAnimation();

    void onTriggerEnter2D(BoxCollider& other) override;
};
