#include "engine/ScrollView.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this speed (units per second) a gliding list stops.
constexpr float STOP_SPEED = 1.0f;
// How quickly the measured speed follows the finger (per second).
constexpr float VELOCITY_FOLLOW = 10.0f;

Vec2 extentOf(const GameObject& object)
{
    Vec2 size = object.size();
    Vec2 scale = object.localScale();
    return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
}
}

void ScrollView::setContent(GameObject* content)
{
    content_ = content;
    if (content_ && !this->content()) {
        Log::warning("ScrollView " + gameObject().path() + ": the content must be a direct child, ignored");
        content_ = nullptr;
        return;
    }
    offset_ = {};
    velocity_ = {};
    refresh();
}

GameObject* ScrollView::content() const
{
    // The content may have been destroyed since it was set: only a child still here counts.
    if (!content_)
        return nullptr;
    for (const auto& child : gameObject().children())
        if (child.get() == content_ && !child->isDestroyed())
            return content_;
    return nullptr;
}

void ScrollView::setDecelerationRate(float rate) { decelerationRate_ = std::clamp(rate, 0.0f, 1.0f); }

void ScrollView::scrollToTop() { setNormalizedPosition(1.0f); }

void ScrollView::setNormalizedPosition(float position)
{
    velocity_ = {};
    refresh();
    offset_.y = (1.0f - std::clamp(position, 0.0f, 1.0f)) * maxOffset().y;
    placeContent();
}

float ScrollView::normalizedPosition() const
{
    float range = maxOffset().y;
    return range > 0.0f ? 1.0f - offset_.y / range : 1.0f;
}

void ScrollView::scrollBy(float units)
{
    if (!vertical_)
        return;
    velocity_ = {};
    offset_.y += units;
    refresh();
}

Vec2 ScrollView::maxOffset() const
{
    GameObject* list = content();
    if (!list)
        return {};
    Vec2 view = gameObject().size();
    Vec2 extent = extentOf(*list);
    return {horizontal_ ? std::max(0.0f, extent.x - view.x) : 0.0f,
            vertical_ ? std::max(0.0f, extent.y - view.y) : 0.0f};
}

void ScrollView::onBeginDrag()
{
    dragging_ = true;
    tracking_ = true;
    velocity_ = {};
    dragMoved_ = {};
}

void ScrollView::onDrag(Vec2 delta) { moveBy(delta); }

void ScrollView::onEndDrag(Vec2 lastDelta)
{
    moveBy(lastDelta);
    dragging_ = false;
}

void ScrollView::moveBy(Vec2 worldDelta)
{
    Vec2 scale = gameObject().worldScale();
    Vec2 local{scale.x != 0.0f ? worldDelta.x / scale.x : 0.0f, scale.y != 0.0f ? worldDelta.y / scale.y : 0.0f};
    // The content follows the finger: dragging up shows what lies below, dragging left what lies right.
    Vec2 before = offset_;
    if (vertical_)
        offset_.y += local.y;
    if (horizontal_)
        offset_.x -= local.x;
    refresh();
    dragMoved_ += offset_ - before;
}

void ScrollView::update()
{
    float dt = scene().clock().deltaTime();
    if (tracking_) {
        trackVelocity(dt);
        return;
    }
    glide(dt);
}

void ScrollView::trackVelocity(float dt)
{
    if (dt > 0.0f) {
        Vec2 measured = dragMoved_ * (1.0f / dt);
        velocity_ = Vec2::lerp(velocity_, measured, std::min(1.0f, dt * VELOCITY_FOLLOW));
    }
    dragMoved_ = {};
    // The frame the finger lets go still only measures; the list glides from the next one.
    if (!dragging_)
        tracking_ = false;
}

void ScrollView::glide(float dt)
{
    if (velocity_ == Vec2{} || dt <= 0.0f)
        return;
    Vec2 wanted = offset_ + velocity_ * dt;
    offset_ = wanted;
    refresh();
    // A list that reached an end stops on that axis instead of pressing against it.
    if (offset_.x != wanted.x)
        velocity_.x = 0.0f;
    if (offset_.y != wanted.y)
        velocity_.y = 0.0f;
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
    if (velocity_.length() < STOP_SPEED)
        velocity_ = {};
}

void ScrollView::refresh()
{
    GameObject* list = content();
    if (list)
        if (auto* layout = list->getComponent<LayoutGroup>())
            layout->layoutNow();
    // Without content there is nothing to scroll: the offset stays at the top left.
    clampOffset();
    placeContent();
}

void ScrollView::clampOffset()
{
    Vec2 range = maxOffset();
    offset_ = {std::clamp(offset_.x, 0.0f, range.x), std::clamp(offset_.y, 0.0f, range.y)};
}

void ScrollView::placeContent()
{
    GameObject* list = content();
    if (!list)
        return;
    Vec2 view = gameObject().size();
    Vec2 extent = extentOf(*list);
    Vec2 position = list->localPosition();
    if (vertical_)
        position.y = view.y * 0.5f - extent.y * 0.5f + offset_.y;
    if (horizontal_)
        position.x = -view.x * 0.5f + extent.x * 0.5f - offset_.x;
    list->setLocalPosition(position);
}
