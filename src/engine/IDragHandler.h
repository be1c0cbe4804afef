#pragma once
// A component that follows a pointer dragged across it (scroll views).
#include "engine/Vec2.h"

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onBeginDrag() {}
    virtual void onDrag(Vec2 delta) = 0;
    virtual void onEndDrag(Vec2 /*lastDelta*/) {}
};
