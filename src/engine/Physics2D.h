#pragma once
// The 2D physics of the scene: kinematic motion at a fixed step, trigger contacts and line casts.
#include "engine/Vec2.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class BoxCollider;
class GameObject;

class Physics2D {
public:
    static constexpr double FIXED_STEP = 0.02;
    static constexpr float LAYOUT_UNITS_PER_WORLD_UNIT = 100.0f;

    // Moves every active kinematic body and calls trigger enter/exit on changed contacts.
    void step(GameObject& root, float dt);
    // The first enabled collider on `layer` met going from `from` to `to` (layout units), or none.
    BoxCollider* linecast(GameObject& root, Vec2 from, Vec2 to, const std::string& layer) const;
    // Ends at once the contacts of a collider being switched off, hidden or destroyed, calling trigger
    // exit on the colliders it touched; its own object hears it too when `ownSideHears`.
    void endContacts(BoxCollider& collider, bool ownSideHears);

private:
    std::set<std::pair<uint64_t, uint64_t>> contacts_;
};
