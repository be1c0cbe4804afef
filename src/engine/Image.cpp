/*
 * Draws a sprite, or a plain rectangle when there is none, tinted and optionally filled in part or
 * tiled. draw fades the tint by the context's alpha, gets the local picture rectangle from
 * drawRect and lets the context place it on screen. A tile size above zero on both axes sends it
 * through drawTiled, which does not use the fill.
 */
#include "engine/Image.h"

#include "engine/DrawContext.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

Image::Image(SpritePtr sprite, Color tint) : sprite_(std::move(sprite)), tint_(tint) {}

void Image::setFill(ImageFill fill)
{
    fill_ = fill;
    setFillAmount(fill.amount);
}

void Image::setFillAmount(float amount) { fill_.amount = std::clamp(amount, 0.0f, 1.0f); }

void Image::setNativeSize()
{
    if (!sprite_)
        return;
    gameObject().setSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

Rect Image::drawRect() const
{
    Rect rect = gameObject().worldRect();
    // Sizes of zero or less also leave here, as they would be divisors below.
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0)
        return rect;
    float boxWidth = std::fabs(rect.size.x);
    float boxHeight = std::fabs(rect.size.y);
    // The tighter axis decides: a 50x50 sprite in a 200x100 box gets min(4, 2) = 2 and is drawn at
    // 100x100.
    float fit =
        std::min(boxWidth / static_cast<float>(sprite_->width), boxHeight / static_cast<float>(sprite_->height));
    Vec2 fitted{static_cast<float>(sprite_->width) * fit, static_cast<float>(sprite_->height) * fit};
    // The fit was computed on absolute sizes, so the signs go back on to keep a mirrored object
    // mirrored.
    rect.size = {std::copysign(fitted.x, rect.size.x), std::copysign(fitted.y, rect.size.y)};
    return rect;
}

void Image::draw(IRenderer& renderer, const DrawContext& context)
{
    Color tint = tint_.withAlpha(context.alpha);
    if (tint.a == 0)
        return;
    Rect rect = context.place(drawRect());
    if (sprite_ && tileSize_.x > 0.0f && tileSize_.y > 0.0f) {
        drawTiled(renderer, rect, tint, context);
        return;
    }
    renderer.drawImage(sprite_.get(), rect, tint, fill_, context.clipRect());
}

void Image::drawTiled(IRenderer& renderer, const Rect& rect, Color tint, const DrawContext& context) const
{
    // A mirrored rectangle has its edges swapped; sorting them gives the tiles an area of positive
    // size.
    Rect area = Rect::fromEdges(std::min(rect.left(), rect.right()), std::min(rect.bottom(), rect.top()),
                                std::max(rect.left(), rect.right()), std::max(rect.bottom(), rect.top()));
    renderer.drawTiled(*sprite_, area, tileSize_, tint, context.clipRect());
}
