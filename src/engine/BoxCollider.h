#pragma once
// A box-shaped 2D collider over its object's rectangle, optionally a trigger.
#include "engine/Component.h"
#include "engine/Rect.h"

#include <cmath>
#include <cstdint>

class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;
    BoxCollider(const BoxCollider&) = delete;
    BoxCollider& operator=(const BoxCollider&) = delete;
    // The collider with this serial while it exists, wherever it is.
    static BoxCollider* find(uint64_t serial);

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger) { trigger_ = trigger; }
    // Size in layout units; zero means the object's own size.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }

    // Worked out again only when the object moved, scaled or changed size, or the collider its own.
    Rect worldBox() const;
    uint64_t serial() const { return serial_; }

    // A collider that goes away ends its contacts at once, so the other side hears the exit.
    void onDisable() override;
    void onDestroy() override;

private:
    bool trigger_ = false;
    Vec2 size_;
    Vec2 offset_;
    uint64_t serial_;
    mutable Rect box_;
    mutable Vec2 boxBase_;
    mutable Vec2 boxOffset_;
    mutable uint32_t boxVersion_ = 0;
    mutable bool boxKept_ = false;
};
