#pragma once
// Shows a content child through its own rectangle and scrolls it by dragging, with clamped bounds and inertia.
#include "engine/Component.h"
#include "engine/IDragHandler.h"
#include "engine/Vec2.h"

class GameObject;

class ScrollView : public Component, public IDragHandler {
public:
    // A direct child of the view; its top edge meets the view's top when scrolled to the top (and its
    // left edge the view's left when scrolled fully left).
    void setContent(GameObject* content);
    GameObject* content() const;

    bool vertical() const { return vertical_; }
    void setVertical(bool vertical) { vertical_ = vertical; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool horizontal) { horizontal_ = horizontal; }
    // The share of its speed a released list keeps after one second (0: it stops at once).
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate);
    // On by default so that a drag starting between the rows still scrolls.
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    void scrollToTop();
    // 1 shows the top of the content, 0 its bottom.
    void setNormalizedPosition(float position);
    float normalizedPosition() const;
    // How far the content is scrolled: x to the right of its leftmost place, y below its topmost one.
    Vec2 contentOffset() const { return offset_; }
    // Scrolls down by `units` of the view's own size (negative: up), as a mouse wheel does.
    void scrollBy(float units);
    // How far the content can scroll on each axis.
    Vec2 maxOffset() const;

    bool isRaycastTarget() const override { return raycastTarget_; }
    bool clipsChildren() const override { return true; }

    void onBeginDrag() override;
    void onDrag(Vec2 delta) override;
    void onEndDrag(Vec2 lastDelta) override;

    void start() override { refresh(); }
    void update() override;
    void lateUpdate() override { refresh(); }

private:
    // Lays the content out, clamps the offset to the new bounds and moves the content there.
    void refresh();
    void clampOffset();
    void placeContent();
    void moveBy(Vec2 worldDelta);
    void trackVelocity(float dt);
    void glide(float dt);

    GameObject* content_ = nullptr;
    bool vertical_ = true;
    bool horizontal_ = false;
    bool raycastTarget_ = true;
    float decelerationRate_ = 0.135f;
    Vec2 offset_;
    Vec2 velocity_;
    // Offset moved by the finger since the last update, to measure the speed it lets go at.
    Vec2 dragMoved_;
    bool dragging_ = false;
    bool tracking_ = false;
};
