#pragma once
// The 2D physics of the scene: kinematic motion at a fixed step, trigger contacts and line casts.
#include "engine/KindList.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BoxCollider;
class Component;
class GameObject;

class Physics2D {
public:
    static constexpr double FIXED_STEP = 0.02;
    static constexpr float LAYOUT_UNITS_PER_WORLD_UNIT = 100.0f;

    // Moves every active kinematic body and calls trigger enter/exit on changed contacts.
    void step(GameObject& root, float dt);
    // The first enabled collider on `layer` met going from `from` to `to` (layout units), or none.
    BoxCollider* linecast(GameObject& root, Vec2 from, Vec2 to, int layer) const;
    BoxCollider* linecast(GameObject& root, Vec2 from, Vec2 to, const std::string& layer) const;
    // Ends at once the contacts of a collider being switched off, hidden or destroyed, calling trigger
    // exit on the colliders it touched; its own object hears it too when `ownSideHears`.
    void endContacts(BoxCollider& collider, bool ownSideHears);

private:
    using Contact = std::pair<uint64_t, uint64_t>;
    using Pair = std::pair<BoxCollider*, BoxCollider*>;

    void moveBodies(GameObject& root, float dt);
    void gatherColliders(GameObject& root);
    void findContacts();
    BoxCollider* gathered(uint64_t serial) const;

    // Sorted, so a step tells new and ended contacts apart by binary search.
    std::vector<Contact> contacts_;
    // Gathered again only when the scene's bodies or colliders changed; the line casts share the
    // colliders' list.
    KindList bodies_{ComponentKind::Body};
    mutable KindList colliders_{ComponentKind::Collider};
    // The colliders of the layer last cast on, in tree order, kept while the colliders' list stays.
    mutable std::vector<BoxCollider*> castLayer_;
    mutable int castLayerId_ = -1;
    mutable uint64_t castLayerEpoch_ = 0;
    // A collider's box by its edges, worked out once a step for the sort and the sweep.
    struct Edges {
        float left;
        float right;
        float bottom;
        float top;
    };
    // Reused every step, so the steady frame allocates nothing.
    std::vector<Edges> boxes_;
    // Collider indices by the bottom of their boxes, kept from step to step while the colliders stay.
    std::vector<uint32_t> byBottom_;
    uint64_t orderEpoch_ = 0;
    std::vector<std::pair<uint32_t, uint32_t>> overlapping_;
    std::vector<std::pair<uint64_t, BoxCollider*>> bySerial_;
    uint64_t serialsEpoch_ = 0;
    std::vector<Contact> current_;
    std::vector<Pair> entered_;
    std::vector<Pair> exited_;
};
