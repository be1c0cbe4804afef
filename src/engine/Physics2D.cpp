/*
 * Moves kinematic bodies, finds overlapping trigger pairs and reports where they start and end,
 * and answers line casts. A step moves bodies, snapshots the collider boxes, compares the new
 * contacts with those of the last step, and only then runs callbacks. Contacts are remembered as
 * sorted pairs of collider serials, while the sweep works on indices into the gathered list, valid
 * only for the epoch they were built in. endContacts ends one collider's contacts outside the
 * step.
 */
#include "engine/Physics2D.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/KinematicBody.h"
#include "engine/Layers.h"
#include "engine/Scene.h"

#include <algorithm>
#include <limits>

namespace {
// Parameter along the segment where it enters the box, if it meets it (slab method).
bool segmentEnters(Vec2 from, Vec2 to, const Rect& box, float& entry)
{
    // The part of the segment inside the slabs so far. Going from x 0 to 10 through a box spanning
    // 4 to 6 narrows it to 0.4..0.6 on that axis; a start inside the box gives entry 0.
    float t0 = 0.0f, t1 = 1.0f;
    const float origin[2] = {from.x, from.y};
    const float delta[2] = {to.x - from.x, to.y - from.y};
    const float lo[2] = {box.left(), box.bottom()};
    const float hi[2] = {box.right(), box.top()};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this slab never crosses its edges and would divide by nearly zero,
        // so only its start position counts.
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
    // Indexed, with the size read again each round, because a handler may add components and
    // invalidate iterators. The enabled check is also made per component, as an earlier handler
    // may have switched a later one off.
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
    moveBodies(root, dt);
    gatherColliders(root);
    findContacts();

    // Callbacks run after the contact set is settled, so a handler that moves or hides objects
    // changes only the next step.
    for (auto [a, b] : entered_) {
        // Checked again before each side is told, since an earlier handler may have disabled
        // either collider.
        if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
            notify(*a, *b, true);
            if (a->isActiveAndEnabled() && b->isActiveAndEnabled())
                notify(*b, *a, true);
        }
    }
    // Exits are told without checking the pair; notify still passes over inactive components.
    for (auto [a, b] : exited_) {
        notify(*a, *b, false);
        notify(*b, *a, false);
    }
}

void Physics2D::moveBodies(GameObject& root, float dt)
{
    bodies_.refresh(root);
    for (Component* c : bodies_.items()) {
        auto& body = static_cast<KinematicBody&>(*c);
        GameObject& object = body.gameObject();
        // Velocity is in world units: 3 units per second over 0.02 s moves the object 6 layout
        // units.
        object.setWorldPosition(object.worldPosition() + body.velocity() * (dt * LAYOUT_UNITS_PER_WORLD_UNIT));
    }
}

void Physics2D::gatherColliders(GameObject& root)
{
    colliders_.refresh(root);
    boxes_.clear();
    for (Component* c : colliders_.items()) {
        Rect box = static_cast<BoxCollider*>(c)->worldBox();
        // boxes_ runs parallel to the collider list, so one index serves both, and the sweep reads
        // stored edges instead of computing world boxes again.
        boxes_.push_back({box.left(), box.right(), box.bottom(), box.top()});
    }
    // A line cast may have gathered the list since the last step, so the serials keep their own mark.
    if (serialsEpoch_ == colliders_.epoch())
        return;
    serialsEpoch_ = colliders_.epoch();
    bySerial_.clear();
    for (Component* c : colliders_.items())
        bySerial_.emplace_back(static_cast<BoxCollider*>(c)->serial(), static_cast<BoxCollider*>(c));
    // gathered searches this by bisection, so it must be sorted by serial.
    std::sort(bySerial_.begin(), bySerial_.end());
}

void Physics2D::findContacts()
{
    // Sort and sweep on y: the conveyors are columns, so few boxes share a height.
    auto below = [this](uint32_t a, uint32_t b) {
        return boxes_[a].bottom < boxes_[b].bottom || (boxes_[a].bottom == boxes_[b].bottom && a < b);
    };
    // After a new gather the old indices may name other colliders, so the order is rebuilt from
    // scratch.
    if (orderEpoch_ != colliders_.epoch() || byBottom_.size() != boxes_.size()) {
        orderEpoch_ = colliders_.epoch();
        byBottom_.clear();
        for (uint32_t i = 0; i < boxes_.size(); ++i)
            byBottom_.push_back(i);
        std::sort(byBottom_.begin(), byBottom_.end(), below);
    } else {
        // The same colliders as the last step, each moved a little: last step's order needs only a few
        // swaps. The order is total, so it comes out as a full sort would.
        for (std::size_t i = 1; i < byBottom_.size(); ++i)
            for (std::size_t j = i; j > 0 && below(byBottom_[j], byBottom_[j - 1]); --j)
                std::swap(byBottom_[j], byBottom_[j - 1]);
    }
    overlapping_.clear();
    for (std::size_t i = 0; i < byBottom_.size(); ++i) {
        uint32_t a = byBottom_[i];
        const Edges& boxA = boxes_[a];
        // Bottoms ascend, so the first box starting at or above a's top ends the search for a. The
        // comparisons are strict: boxes that merely touch are not in contact.
        for (std::size_t j = i + 1; j < byBottom_.size() && boxes_[byBottom_[j]].bottom < boxA.top; ++j) {
            uint32_t b = byBottom_[j];
            const Edges& boxB = boxes_[b];
            // The sweep has settled that b starts below a's top and not below a's bottom.
            if (boxA.left < boxB.right && boxB.left < boxA.right && boxA.bottom < boxB.top)
                overlapping_.push_back(std::minmax(a, b));
        }
    }
    // Reported in tree order of the pair, as a test of every pair would meet them.
    std::sort(overlapping_.begin(), overlapping_.end());

    current_.clear();
    entered_.clear();
    for (auto [i, j] : overlapping_) {
        auto* a = static_cast<BoxCollider*>(colliders_.items()[i]);
        auto* b = static_cast<BoxCollider*>(colliders_.items()[j]);
        // A contact needs at least one trigger and two different objects.
        if ((!a->isTrigger() && !b->isTrigger()) || &a->gameObject() == &b->gameObject())
            continue;
        // Serials with the smaller first give a pair the same key in each step, even when its
        // colliders' indices change.
        Contact key = std::minmax(a->serial(), b->serial());
        current_.push_back(key);
        // contacts_ still holds last step's pairs, sorted, so a key not found there is new.
        if (!std::binary_search(contacts_.begin(), contacts_.end(), key))
            entered_.emplace_back(a, b);
    }
    std::sort(current_.begin(), current_.end());
    exited_.clear();
    for (const Contact& key : contacts_) {
        if (std::binary_search(current_.begin(), current_.end(), key))
            continue;
        // A collider that has left the gathered list yields null, and its pair is dropped here
        // without an exit callback.
        BoxCollider* a = gathered(key.first);
        BoxCollider* b = gathered(key.second);
        if (a && b)
            exited_.emplace_back(a, b);
    }
    // Swapping keeps the new pairs sorted for the next step and reuses both buffers.
    contacts_.swap(current_);
}

BoxCollider* Physics2D::gathered(uint64_t serial) const
{
    auto it = std::lower_bound(bySerial_.begin(), bySerial_.end(), std::pair<uint64_t, BoxCollider*>{serial, nullptr});
    // lower_bound stops at the next larger serial when this one is absent, hence the comparison.
    return it != bySerial_.end() && it->first == serial ? it->second : nullptr;
}

// Forgets the collider's contacts first and calls handlers afterwards, so the next step does not
// report the same exits again. Erasing keeps the remaining keys in order for the binary searches.
// Without a scene the contacts still go, but nobody is told.
void Physics2D::endContacts(BoxCollider& collider, bool ownSideHears)
{
    std::vector<uint64_t> partners;
    std::erase_if(contacts_, [&](const Contact& key) {
        if (key.first != collider.serial() && key.second != collider.serial())
            return false;
        partners.push_back(key.first == collider.serial() ? key.second : key.first);
        return true;
    });
    Scene* scene = collider.gameObject().scene();
    if (partners.empty() || !scene)
        return;
    for (uint64_t serial : partners) {
        // Looked up by serial each time, because a handler called earlier in this loop may have
        // destroyed the partner or moved it to another scene.
        BoxCollider* partner = BoxCollider::find(serial);
        if (!partner || partner->isDestroyed() || partner->gameObject().scene() != scene)
            continue;
        notify(*partner, collider, false);
        if (ownSideHears)
            notify(collider, *partner, false);
    }
}

BoxCollider* Physics2D::linecast(GameObject& root, Vec2 from, Vec2 to, int layer) const
{
    colliders_.refresh(root);
    // The colliders of the last layer asked for are kept, so repeated casts on one layer skip the
    // filtering; a cast on another layer replaces them.
    if (castLayerEpoch_ != colliders_.epoch() || castLayerId_ != layer) {
        castLayer_.clear();
        for (Component* c : colliders_.items())
            if (c->gameObject().layerId() == layer)
                castLayer_.push_back(static_cast<BoxCollider*>(c));
        castLayerEpoch_ = colliders_.epoch();
        castLayerId_ = layer;
    }
    BoxCollider* best = nullptr;
    float bestEntry = std::numeric_limits<float>::max();
    for (BoxCollider* collider : castLayer_) {
        float entry = 0.0f;
        // Boxes are computed at the time of the cast, so objects moved since the last step are hit
        // where they are now. On equal entries the first in tree order wins.
        if (segmentEnters(from, to, collider->worldBox(), entry) && entry < bestEntry) {
            bestEntry = entry;
            best = collider;
        }
    }
    return best;
}

BoxCollider* Physics2D::linecast(GameObject& root, Vec2 from, Vec2 to, const std::string& layer) const
{
    // A layer name not seen before is given a new id by this lookup.
    return linecast(root, from, to, Layers::id(layer));
}
