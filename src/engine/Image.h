#pragma once
// A picture on screen: a sprite (or a plain rectangle) in a tint, optionally filled only in part.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/IRenderer.h"
#include "engine/Sprite.h"

class Image : public Component {
public:
    Image() = default;
    explicit Image(SpritePtr sprite, Color tint = Color{});

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color color() const { return tint_; }
    void setColor(Color tint) { tint_ = tint; }

    const ImageFill& fill() const { return fill_; }
    void setFill(ImageFill fill);
    void setFillMethod(FillMethod method) { fill_.method = method; }
    float fillAmount() const { return fill_.amount; }
    // Clamped to 0..1.
    void setFillAmount(float amount);
    void setFillReversed(bool reversed) { fill_.reversed = reversed; }

    // Makes the object exactly as large as the sprite's pixels; no sprite leaves the size alone.
    void setNativeSize();
    bool preserveAspect() const { return preserveAspect_; }
    // Draws the sprite as large as fits in the object's rectangle without stretching it.
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }
    bool isRaycastTarget() const override { return raycastTarget_; }

    // A tile size above zero repeats the picture across the rectangle in tiles of that size
    // (layout units), from the top-left corner; the last row and column are cut at the edge.
    Vec2 tileSize() const { return tileSize_; }
    void setTileSize(Vec2 size) { tileSize_ = size; }

    // Where the picture lands on screen; a mirrored object keeps its negative width.
    Rect drawRect() const;
    void draw(IRenderer& renderer, const DrawContext& context) override;

private:
    SpritePtr sprite_;
    Color tint_;
    ImageFill fill_;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
    Vec2 tileSize_;

    void drawTiled(IRenderer& renderer, const Rect& rect, Color tint, const DrawContext& context) const;
};
