#pragma once
// Shows its object's children only inside the object's rectangle (the conveyor frames and strips).
#include "engine/Component.h"

class ClipMask : public Component {
public:
    bool clipsChildren() const override { return true; }
};
