#pragma once
// Jitters its object around the place it had when enabled, for as long as `shake` lasts.
#include "engine/Component.h"
#include "engine/Vec2.h"

class jShake : public Component {
public:
    // Remaining shake; it runs down by the frame time × decreaseFactor while above 0.
    float shake = 0.0f;
    // Radius of the jitter in local units.
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    Vec2 originalPos;

    // A component is enabled when it wakes and whenever it is switched on again.
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    // A point inside the unit sphere seen from above: the object moves in the layout plane only.
    Vec2 randomInsideUnitSphere() const;
};
