#pragma once
// A kinematic 2D body: the physics step moves its object by its velocity.
#include "engine/Component.h"
#include "engine/Vec2.h"

class KinematicBody : public Component {
public:
    KinematicBody() { addKind(ComponentKind::Body); }

    // World units per second; one world unit is 100 layout units.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 velocity) { velocity_ = velocity; }

private:
    Vec2 velocity_;
};
