#pragma once
// Fits the fixed layout into an output of any size: uniform scale, centred, bars on the spare sides.
#include "engine/Vec2.h"

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

class Letterbox {
public:
    Letterbox() = default;
    // `layout` in layout units; `outputWidth` and `outputHeight` in pixels.
    Letterbox(Vec2 layout, int outputWidth, int outputHeight);

    Vec2 layoutSize() const { return layout_; }
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    // Pixels per layout unit.
    float scale() const { return scale_; }
    // Where the layout sits in the output, in whole pixels.
    int viewportX() const { return viewportX_; }
    int viewportY() const { return viewportY_; }
    int viewportWidth() const { return viewportWidth_; }
    int viewportHeight() const { return viewportHeight_; }

    // Between layout units (origin at the centre, y up) and output pixels (origin top left, y down).
    Vec2 outputToLayout(Vec2 pixel) const;
    Vec2 layoutToOutput(Vec2 point) const;
    // The same, with pixels counted from the viewport's top left corner.
    Vec2 layoutToViewport(Vec2 point) const;
    // A layout rectangle (centre and size; negative sizes count as positive) in viewport pixels.
    PixelRect rectToViewport(Vec2 center, Vec2 size) const;

private:
    Vec2 layout_{720.0f, 1280.0f};
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    float scale_ = 1.0f;
    int viewportX_ = 0;
    int viewportY_ = 0;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
};
