#pragma once
// A picture of the frame as drawn so far, kept by the renderer that took it until its holder drops it.
#include "engine/Vec2.h"

class CapturedFrame {
public:
    virtual ~CapturedFrame() = default;
    CapturedFrame() = default;
    CapturedFrame(const CapturedFrame&) = delete;
    CapturedFrame& operator=(const CapturedFrame&) = delete;

    // The layout area the picture covers, in layout units.
    virtual Vec2 layoutSize() const = 0;
};
