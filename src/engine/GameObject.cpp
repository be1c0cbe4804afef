/*
 * Keeps a tree of objects in which parents own their children and objects own their components.
 * Changes to the tree or to active flags update cached state: the hierarchy flag flows down from
 * the parent, component counts per kind flow up to the root, and world transforms are recomputed
 * on demand. The order matters: links, flags, counts and the scene pointer are settled before
 * components are woken or enabled. In a started scene a removed component is marked first and
 * freed by a later sweep.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

#include <algorithm>

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject()
{
    // Sequences are stopped while the children and components all still exist; the scene is told
    // last.
    for (auto& c : components_)
        c->stopAllSequences();
    children_.clear();
    components_.clear();
    if (scene_)
        scene_->forget(this);
}

void GameObject::refreshHierarchy()
{
    bool now = active_ && (!parent_ || parent_->hierarchyActive_);
    // Descendants depend on this flag alone from above, so if it did not change, nothing below did
    // either.
    if (now == hierarchyActive_)
        return;
    hierarchyActive_ = now;
    if (now)
        for (auto& c : components_)
            c->stampActivation();
    for (auto& child : children_)
        child->refreshHierarchy();
}

// Stamps inactive objects too, unlike refreshHierarchy(), which stamps only those that just became
// active.
void GameObject::stampSubtree()
{
    for (auto& c : components_)
        c->stampActivation();
    for (auto& child : children_)
        child->stampSubtree();
}

void GameObject::addCounts(const Component& component, unsigned before, unsigned after)
{
    for (int k = 0; k < COMPONENT_KIND_COUNT; ++k) {
        // Gives 1 for a kind gained, -1 for one lost and 0 otherwise: from bits 01 to 10, kind 0
        // loses one and kind 1 gains one.
        int delta = static_cast<int>((after >> k) & 1u) - static_cast<int>((before >> k) & 1u);
        if (delta == 0)
            continue;
        // Joining needs its tree place found, so the lists gather again; leaving only takes it out.
        if (delta > 0)
            touchKind(static_cast<std::size_t>(k));
        else
            kindDrops_[static_cast<std::size_t>(k)].push_back(&component);
        // An object's count covers its whole subtree, so every ancestor changes by the same
        // amount.
        for (GameObject* o = this; o; o = o->parent_)
            o->counts_[static_cast<std::size_t>(k)] += delta;
    }
}

void GameObject::touchKinds() const
{
    for (std::size_t k = 0; k < counts_.size(); ++k)
        if (counts_[k] != 0)
            touchKind(k);
}

// Needs parent_ in place: call it with 1 after linking to a parent and with -1 before unlinking.
// This object's own counts stay as they are.
void GameObject::shiftAncestorCounts(int sign)
{
    touchKinds();
    for (GameObject* o = parent_; o; o = o->parent_)
        for (std::size_t k = 0; k < counts_.size(); ++k)
            o->counts_[k] += sign * counts_[k];
}

// Appends in tree order, an object's own components before those of its children. An inactive or
// destroyed object cuts off its whole branch. Ancestors are not checked, so the caller must start
// from a point known to be active.
void GameObject::gatherActive(ComponentKind kind, std::vector<Component*>& out) const
{
    if (!active_ || destroyed_ || count(kind) == 0)
        return;
    unsigned bit = kindBit(kind);
    for (const auto& c : components_)
        if (c->countedKinds() & bit)
            out.push_back(c.get());
    // Checked before the call: most children of a branch hold nothing of the kind.
    for (const auto& child : children_)
        if (child->count(kind) != 0)
            child->gatherActive(kind, out);
}

void GameObject::setActive(bool active)
{
    if (active_ == active)
        return;
    // Read before the flag changes, because the callbacks below run only if the state in the
    // hierarchy really flips; under an inactive parent neither branch runs.
    bool wasActive = activeInHierarchy();
    active_ = active;
    touchKinds();
    refreshHierarchy();
    if (wasActive && !active)
        deactivateTree();
    else if (!wasActive && activeInHierarchy())
        activateTree();
}

void GameObject::deactivateTree()
{
    for (auto& c : components_)
        if (c->enabled() && !c->isDestroyed())
            c->deactivate();
    // A child switched off by its own flag was inactive already and must not be deactivated twice.
    for (auto& child : children_)
        if (child->active_)
            child->deactivateTree();
}

void GameObject::activateTree()
{
    bool running = scene_ && scene_->started();
    // Indexes rather than iterators, so the loop stays valid if onEnable() adds components or
    // children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.enabled() || c.isDestroyed())
            continue;
        if (running)
            scene_->wake(c);
        c.onEnable();
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_)
            children_[i]->activateTree();
}

GameObject* GameObject::createChild(std::string name)
{
    return addChild(std::make_unique<GameObject>(std::move(name)));
}

// Takes ownership of a child that must not be null; the returned pointer stays owned by this
// object. The parent link comes first because the flag and the counts are worked out from it, and
// waking comes last so that components see their final place and scene.
GameObject* GameObject::addChild(std::unique_ptr<GameObject> child)
{
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->markTransformDirty();
    children_.push_back(std::move(child));
    raw->refreshHierarchy();
    raw->shiftAncestorCounts(1);
    raw->stampSubtree();
    raw->setScene(scene_);
    if (scene_ && scene_->started() && raw->activeInHierarchy())
        scene_->awakeTree(*raw);
    return raw;
}

// Hands ownership to the caller, or returns null for a root. scene_ is left as it was.
std::unique_ptr<GameObject> GameObject::detach()
{
    if (!parent_)
        return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    // Must come before parent_ is cleared, or the old ancestors would keep counting this subtree.
    shiftAncestorCounts(-1);
    parent_ = nullptr;
    markTransformDirty();
    refreshHierarchy();
    return self;
}

void GameObject::setParent(GameObject* newParent)
{
    // A root has no parent whose list could give up ownership, so it cannot be moved this way. The
    // new parent must not lie below this object, since the tree would then own itself.
    if (!newParent || newParent == parent_ || !parent_)
        return;
    // Taken before detach(), which recomputes the flag as if this were a root.
    bool wasActive = activeInHierarchy();
    auto self = detach();
    self->parent_ = newParent;
    markTransformDirty();
    newParent->children_.push_back(std::move(self));
    refreshHierarchy();
    shiftAncestorCounts(1);
    stampSubtree();
    setScene(newParent->scene_);
    bool nowActive = activeInHierarchy();
    // A move between two active places calls neither branch, so components are not disabled and
    // enabled again. The local position is kept, so the world position may change.
    if (wasActive && !nowActive) {
        deactivateTree();
    } else if (!wasActive && nowActive && scene_ && scene_->started()) {
        scene_->awakeTree(*this);
    }
}

std::size_t GameObject::siblingIndex() const
{
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

void GameObject::setAsLastSibling()
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Later siblings move up one place and keep their order: A, B, C becomes B, C, A. Gathering
    // follows child order, so the kinds held here are touched too.
    std::rotate(it, it + 1, siblings.end());
    touchKinds();
}

GameObject* GameObject::findChild(std::string_view name) const
{
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroyed_)
            return c.get();
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const
{
    const GameObject* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" finds the same object as "a/b", and an empty path
        // gives this object.
        if (!part.empty())
            current = current->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const
{
    std::string out = name_;
    // The root's name is left out, so an object B under A under the root gives "A/B", which find()
    // on the root accepts. A root gives its own name.
    for (const GameObject* o = parent_; o && o->parent_; o = o->parent_)
        out = o->name_ + "/" + out;
    return out;
}

void GameObject::markSubtreeDirty()
{
    transformDirty_ = true;
    for (auto& child : children_)
        child->markTransformDirty();
}

void GameObject::refreshTransform() const
{
    // The parent's world figures are read below, so a stale parent is refreshed first, and it does
    // the same for its own.
    if (parent_ && parent_->transformDirty_)
        parent_->refreshTransform();
    // The scale is multiplied from this object up, as it always was, so every figure stays the same
    // to the last bit (a product taken from the parent's would round differently). Below unscaled
    // ancestors, the usual case, that product is the object's own scale.
    unscaledAbove_ = !parent_ || (parent_->unscaledAbove_ && parent_->localScale_ == Vec2{1.0f, 1.0f});
    Vec2 s = localScale_;
    if (!unscaledAbove_)
        for (const GameObject* o = parent_; o; o = o->parent_)
            s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
    worldScale_ = s;
    if (parent_) {
        Vec2 scale = parent_->worldScale_;
        // With the parent at x 100 and scale 2, a local x of 10 lands at 120.
        worldPosition_ = parent_->worldPosition_ + Vec2{localPosition_.x * scale.x, localPosition_.y * scale.y};
    } else {
        worldPosition_ = localPosition_;
    }
    transformDirty_ = false;
    // Lets anyone who kept an earlier number see that the figures were computed again.
    ++transformVersion_;
}

void GameObject::setWorldPosition(Vec2 p)
{
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    Vec2 origin = parent_->worldPosition();
    Vec2 scale = parent_->worldScale();
    Vec2 d = p - origin;
    // Reverses the parent's offset and scale: world x 120 under a parent at 100 with scale 2 gives
    // 10. An axis scaled to zero cannot be reversed and gets 0.
    setLocalPosition({scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f});
}

Rect GameObject::worldRect() const
{
    Vec2 s = worldScale();
    return {worldPosition(), {size_.x * s.x, size_.y * s.y}};
}

float GameObject::effectiveAlpha() const
{
    float a = 1.0f;
    // Alphas multiply up to the root: 0.5 under 0.5 gives 0.25.
    for (const GameObject* o = this; o; o = o->parent_)
        a *= o->alpha_;
    return a;
}

bool GameObject::attach(std::unique_ptr<Component> component, unsigned emptyKinds)
{
    Component* raw = component.get();
    // These kinds are cleared before the component is counted, so it never joins their lists.
    raw->kinds_ &= ~emptyKinds;
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    raw->onCreated();
    // onCreated() may refuse the component, which is then freed before it was stamped or counted,
    // so there is nothing to undo.
    if (raw->refused()) {
        raw->destroyed_ = true;
        components_.pop_back();
        return false;
    }
    raw->attached_ = true;
    raw->stampActivation();
    addCounts(*raw, 0, raw->countedKinds());
    if (scene_ && scene_->started() && raw->isActiveAndEnabled())
        scene_->wake(*raw);
    return true;
}

void GameObject::removeComponent(Component* component)
{
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end() || component->destroyed_)
        return;
    component->stopAllSequences();
    // onDestroy() is called only for a component that was awoken.
    if (component->awoken_)
        component->onDestroy();
    component->setDestroyed();
    // In a started scene the component may be in the middle of its own update, so freeing it is
    // left to the sweep.
    if (!scene_ || !scene_->started())
        removeDeadComponents();
    else
        scene_->scheduleSweep(this);
}

void GameObject::removeDeadComponents()
{
    // A component still ticking is kept even when destroyed, and a later call removes it.
    std::erase_if(components_, [](const auto& c) { return c->destroyed_ && c->ticking_ == 0; });
}

void GameObject::setScene(Scene* scene)
{
    scene_ = scene;
    for (auto& c : children_)
        c->setScene(scene);
}

// Marks the whole subtree and runs the callbacks, parents before children, but frees nothing. A
// second call does nothing, so onDestroy() is not repeated.
void GameObject::markDestroyed()
{
    if (destroyed_)
        return;
    for (auto& c : components_) {
        c->stopAllSequences();
        if (c->awoken_ && !c->destroyed_)
            c->onDestroy();
        c->setDestroyed();
    }
    destroyed_ = true;
    touchKinds();
    for (auto& child : children_)
        child->markDestroyed();
}
