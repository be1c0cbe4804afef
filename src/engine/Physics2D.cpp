#include "engine/Physics2D.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/KinematicBody.h"
#include "engine/Scene.h"

#include <algorithm>
#include <limits>

namespace {
void collectBodies(GameObject& object, std::vector<KinematicBody*>& bodies, std::vector<BoxCollider*>& colliders)
{
    if (!object.activeSelf() || object.isDestroyed())
        return;
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->isDestroyed())
            continue;
        if (auto* body = dynamic_cast<KinematicBody*>(c.get()))
            bodies.push_back(body);
        else if (auto* collider = dynamic_cast<BoxCollider*>(c.get()))
            colliders.push_back(collider);
    }
    for (const auto& child : object.children())
        collectBodies(*child, bodies, colliders);
}

// Parameter along the segment where it enters the box, if it meets it (slab method).
bool segmentEnters(Vec2 from, Vec2 to, const Rect& box, float& entry)
{
    float t0 = 0.0f, t1 = 1.0f;
    const float origin[2] = {from.x, from.y};
    const float delta[2] = {to.x - from.x, to.y - from.y};
    const float lo[2] = {box.left(), box.bottom()};
    const float hi[2] = {box.right(), box.top()};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(delta[axis]) < 1e-9f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis])
                return false;
            continue;
        }
        float a = (lo[axis] - origin[axis]) / delta[axis];
        float b = (hi[axis] - origin[axis]) / delta[axis];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    entry = t0;
    return true;
}

void notify(BoxCollider& self, BoxCollider& other, bool enter)
{
    GameObject& object = self.gameObject();
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c->isActiveAndEnabled())
            continue;
        if (enter)
            c->onTriggerEnter2D(other);
        else
            c->onTriggerExit2D(other);
    }
}
}

void Physics2D::step(GameObject& root, float dt)
{
    std::vector<KinematicBody*> bodies;
    std::vector<BoxCollider*> colliders;
    collectBodies(root, bodies, colliders);
    for (KinematicBody* body : bodies) {
        GameObject& object = body->gameObject();
        object.setWorldPosition(object.worldPosition() + body->velocity() * (dt * LAYOUT_UNITS_PER_WORLD_UNIT));
    }

    std::vector<Rect> boxes;
    boxes.reserve(colliders.size());
    for (BoxCollider* c : colliders)
        boxes.push_back(c->worldBox());

    std::set<std::pair<uint64_t, uint64_t>> current;
    std::vector<std::pair<BoxCollider*, BoxCollider*>> entered;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            BoxCollider* a = colliders[i];
            BoxCollider* b = colliders[j];
            if (!a->isTrigger() && !b->isTrigger())
                continue;
            if (&a->gameObject() == &b->gameObject() || !boxes[i].overlaps(boxes[j]))
                continue;
            std::pair<uint64_t, uint64_t> key = std::minmax(a->serial(), b->serial());
            current.insert(key);
            if (!contacts_.contains(key))
                entered.emplace_back(a, b);
        }
    }
    std::vector<std::pair<BoxCollider*, BoxCollider*>> exited;
    for (const auto& key : contacts_) {
        if (current.contains(key))
            continue;
        auto find = [&](uint64_t serial) {
            auto it = std::find_if(colliders.begin(), colliders.end(), [serial](auto* c) { return c->serial() == serial; });
            return it == colliders.end() ? nullptr : *it;
        };
        BoxCollider* a = find(key.first);
        BoxCollider* b = find(key.second);
        if (a && b)
            exited.emplace_back(a, b);
    }
    contacts_ = std::move(current);

    // Callbacks run after the contact set is settled, so a handler that moves or hides objects
    // changes only the next step.
    for (auto [a, b] : entered) {
        if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
            notify(*a, *b, true);
            if (a->isActiveAndEnabled() && b->isActiveAndEnabled())
                notify(*b, *a, true);
        }
    }
    for (auto [a, b] : exited) {
        notify(*a, *b, false);
        notify(*b, *a, false);
    }
}

void Physics2D::endContacts(BoxCollider& collider, bool ownSideHears)
{
    std::vector<uint64_t> partners;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first != collider.serial() && it->second != collider.serial()) {
            ++it;
            continue;
        }
        partners.push_back(it->first == collider.serial() ? it->second : it->first);
        it = contacts_.erase(it);
    }
    if (partners.empty() || !collider.gameObject().scene())
        return;
    // The partners are looked up, not remembered: a contact holds serials only.
    std::vector<BoxCollider*> colliders;
    collider.gameObject().scene()->root().getComponentsInChildren<BoxCollider>(colliders, true);
    for (uint64_t serial : partners) {
        auto it = std::find_if(colliders.begin(), colliders.end(), [serial](auto* c) { return c->serial() == serial; });
        if (it == colliders.end())
            continue;
        notify(**it, collider, false);
        if (ownSideHears)
            notify(collider, **it, false);
    }
}

BoxCollider* Physics2D::linecast(GameObject& root, Vec2 from, Vec2 to, const std::string& layer) const
{
    std::vector<KinematicBody*> bodies;
    std::vector<BoxCollider*> colliders;
    collectBodies(root, bodies, colliders);
    BoxCollider* best = nullptr;
    float bestEntry = std::numeric_limits<float>::max();
    for (BoxCollider* c : colliders) {
        if (c->gameObject().layer() != layer)
            continue;
        float entry = 0.0f;
        if (segmentEnters(from, to, c->worldBox(), entry) && entry < bestEntry) {
            bestEntry = entry;
            best = c;
        }
    }
    return best;
}
