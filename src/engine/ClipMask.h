#pragma once
// A mask: shows its object's children only inside the object's rectangle.
#include "engine/Component.h"

class ClipMask : public Component {
public:
    bool clipsChildren() const override { return true; }
};
