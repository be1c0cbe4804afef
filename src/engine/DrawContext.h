#pragma once
// What a widget needs to draw itself: the clip of the masks above it and the inherited alpha.
#include "engine/Rect.h"

struct DrawContext {
    bool clipped = false;
    Rect clip;
    float alpha = 1.0f;

    const Rect* clipRect() const { return clipped ? &clip : nullptr; }
};
