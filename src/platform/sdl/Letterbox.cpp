/*
 * The constructor settles one scale and one centred viewport for an output size, and the
 * conversions only read them, so a resize needs a new object. Each conversion shifts by half the
 * layout and flips y, because layout points count from the centre upwards and pixels from the top
 * left downwards.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox::Letterbox(Vec2 layout, int outputWidth, int outputHeight)
    : layout_(layout), outputWidth_(std::max(0, outputWidth)), outputHeight_(std::max(0, outputHeight))
{
    // Scale 1 keeps the division in outputToLayout defined, while the viewport stays 0 x 0.
    if (layout_.x <= 0.0f || layout_.y <= 0.0f || outputWidth_ == 0 || outputHeight_ == 0) {
        scale_ = 1.0f;
        return;
    }
    // A 720 x 1280 layout on 1080 x 2400 takes min(1.5, 1.875) = 1.5, so the viewport is 1080 x
    // 1920 at y = 240.
    scale_ = std::min(static_cast<float>(outputWidth_) / layout_.x, static_cast<float>(outputHeight_) / layout_.y);
    viewportWidth_ = std::min(outputWidth_, static_cast<int>(std::lround(layout_.x * scale_)));
    viewportHeight_ = std::min(outputHeight_, static_cast<int>(std::lround(layout_.y * scale_)));
    viewportX_ = (outputWidth_ - viewportWidth_) / 2;
    viewportY_ = (outputHeight_ - viewportHeight_) / 2;
}

Vec2 Letterbox::layoutToViewport(Vec2 point) const
{
    return {(point.x + layout_.x * 0.5f) * scale_, (layout_.y * 0.5f - point.y) * scale_};
}

Vec2 Letterbox::layoutToOutput(Vec2 point) const
{
    Vec2 inViewport = layoutToViewport(point);
    return {inViewport.x + static_cast<float>(viewportX_), inViewport.y + static_cast<float>(viewportY_)};
}

Vec2 Letterbox::outputToLayout(Vec2 pixel) const
{
    float x = (pixel.x - static_cast<float>(viewportX_)) / scale_ - layout_.x * 0.5f;
    float y = layout_.y * 0.5f - (pixel.y - static_cast<float>(viewportY_)) / scale_;
    return {x, y};
}

PixelRect Letterbox::rectToViewport(Vec2 center, Vec2 size) const
{
    float w = std::fabs(size.x);
    float h = std::fabs(size.y);
    Vec2 topLeft = layoutToViewport({center.x - w * 0.5f, center.y + h * 0.5f});
    return {topLeft.x, topLeft.y, w * scale_, h * scale_};
}
