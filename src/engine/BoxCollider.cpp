/*
 * Registers each collider under a unique serial for its whole life and works out its world box on
 * demand. A holder of a serial goes through find and gets null once the collider is destroyed,
 * instead of keeping a pointer that could dangle.
 */
#include "engine/BoxCollider.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <unordered_map>

namespace {
uint64_t nextSerial()
{
    // Counting starts at 1, so 0 is not handed out as a serial.
    static uint64_t counter = 0;
    return ++counter;
}

// Contacts and look-aheads keep serials; this finds the collider again without walking the scene.
std::unordered_map<uint64_t, BoxCollider*>& living()
{
    static std::unordered_map<uint64_t, BoxCollider*> colliders;
    return colliders;
}
}

BoxCollider::BoxCollider() : serial_(nextSerial())
{
    addKind(ComponentKind::Collider);
    living().emplace(serial_, this);
}

BoxCollider::~BoxCollider() { living().erase(serial_); }

BoxCollider* BoxCollider::find(uint64_t serial)
{
    auto it = living().find(serial);
    return it == living().end() ? nullptr : it->second;
}

Rect BoxCollider::worldBox() const
{
    const GameObject& object = gameObject();
    // One positive axis is enough for the own size to replace the object's on both axes: {10, 0}
    // gives a box without height.
    Vec2 base = (size_.x > 0.0f || size_.y > 0.0f) ? size_ : object.size();
    uint32_t version = object.transformVersion();
    // The setters do not reset the kept box, so every input is compared here; a new input must
    // join this test.
    if (boxKept_ && version == boxVersion_ && base == boxBase_ && offset_ == boxOffset_)
        return box_;
    Vec2 scale = object.worldScale();
    Vec2 center = object.worldPosition() + Vec2{offset_.x * scale.x, offset_.y * scale.y};
    // A mirrored object still gets a positive size: width 10 at scale -2 gives 20, while the
    // offset above does flip.
    box_ = {center, {std::abs(base.x * scale.x), std::abs(base.y * scale.y)}};
    boxBase_ = base;
    boxOffset_ = offset_;
    boxVersion_ = version;
    boxKept_ = true;
    return box_;
}

void BoxCollider::onDisable()
{
    // Switched off on an object still shown, its own object hears the exit too.
    if (Scene* scene = gameObject().scene())
        scene->physics().endContacts(*this, gameObject().activeInHierarchy());
}

void BoxCollider::onDestroy()
{
    if (Scene* scene = gameObject().scene())
        scene->physics().endContacts(*this, false);
}
