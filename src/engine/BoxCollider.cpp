#include "engine/BoxCollider.h"

#include "engine/GameObject.h"

namespace {
uint64_t nextSerial()
{
    static uint64_t counter = 0;
    return ++counter;
}
}

BoxCollider::BoxCollider() : serial_(nextSerial()) {}

Rect BoxCollider::worldBox() const
{
    Vec2 scale = gameObject().worldScale();
    Vec2 base = (size_.x > 0.0f || size_.y > 0.0f) ? size_ : gameObject().size();
    Vec2 center = gameObject().worldPosition() + Vec2{offset_.x * scale.x, offset_.y * scale.y};
    return {center, {std::abs(base.x * scale.x), std::abs(base.y * scale.y)}};
}
