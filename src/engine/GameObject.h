#pragma once
// A scene object: name, tag, layer, active flag, ordered children, local place and size, components.
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Rect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& layer() const { return Layers::name(layer_); }
    // Line casts keep their colliders per layer, so a collider changing layer marks them out of date.
    void setLayer(std::string_view layer)
    {
        layer_ = Layers::id(layer);
        if (count(ComponentKind::Collider) != 0)
            touchKind(static_cast<std::size_t>(ComponentKind::Collider));
    }
    int layerId() const { return layer_; }

    bool activeSelf() const { return active_; }
    // Kept up to date as objects are shown, hidden and moved, so asking costs nothing.
    bool activeInHierarchy() const { return hierarchyActive_; }
    // Hiding an object stops the sequences of every component below it, for good.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    GameObject* createChild(std::string name);
    GameObject* addChild(std::unique_ptr<GameObject> child);
    // Moves this object under `newParent` (last child), keeping its local position.
    void setParent(GameObject* newParent);
    std::size_t siblingIndex() const;
    void setAsLastSibling();
    // A direct child by name.
    GameObject* findChild(std::string_view name) const;
    // A descendant by "a/b/c" path of names.
    GameObject* find(std::string_view path) const;
    // Names joined by "/" from the top-most ancestor below the scene root.
    std::string path() const;

    Vec2 localPosition() const { return localPosition_; }
    // Setting the same place or scale again keeps the kept world positions below it.
    void setLocalPosition(Vec2 p)
    {
        if (p == localPosition_)
            return;
        localPosition_ = p;
        markTransformDirty();
    }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s)
    {
        if (s == localScale_)
            return;
        localScale_ = s;
        markTransformDirty();
    }
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    // Drawn scaled about its centre, children too, while its rect (taps, layouts, colliders) stays put.
    float drawScale() const { return drawScale_; }
    void setDrawScale(float s) { drawScale_ = s; }

    // Kept from the last time they were asked for until this object or an ancestor moves or scales.
    Vec2 worldPosition() const
    {
        if (transformDirty_)
            refreshTransform();
        return worldPosition_;
    }
    void setWorldPosition(Vec2 p);
    Vec2 worldScale() const
    {
        if (transformDirty_)
            refreshTransform();
        return worldScale_;
    }
    // Changes each time the world position or scale is worked out anew, so a cache of something
    // built on them (a collider's box) knows it is stale.
    uint32_t transformVersion() const
    {
        if (transformDirty_)
            refreshTransform();
        return transformVersion_;
    }
    // The object's rectangle on screen, in layout units.
    Rect worldRect() const;
    float effectiveAlpha() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        return attach(std::move(component), emptyPhases<T>()) ? raw : nullptr;
    }
    template <class T>
    T* getComponent() const
    {
        for (const auto& c : components_)
            if (auto typed = dynamic_cast<T*>(c.get()); typed && !c->isDestroyed())
                return typed;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* own = getComponent<T>())
            return own;
        for (const auto& c : children_)
            if (T* found = c->getComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (const auto& c : components_)
            if (auto typed = dynamic_cast<T*>(c.get()); typed && !c->isDestroyed())
                out.push_back(typed);
        for (const auto& c : children_)
            c->getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Appends, in tree order, the enabled components of `kind` on shown objects of this subtree; it
    // enters only the branches that hold one.
    void gatherActive(ComponentKind kind, std::vector<Component*>& out) const;
    // Changes whenever what gatherActive(kind) would return may have changed (membership or order), so
    // a phase reuses its list until then.
    static uint64_t kindEpoch(ComponentKind kind) { return kindEpochs_[static_cast<std::size_t>(kind)]; }
    // Components that left `kind` one at a time (started, dropped out of an empty phase, switched off,
    // destroyed) since its epoch last changed: a list gathered in that epoch stays right by taking
    // them out, in place of a new gather. Only compared, never followed: some may be gone already.
    static const std::vector<const Component*>& kindDrops(ComponentKind kind)
    {
        return kindDrops_[static_cast<std::size_t>(kind)];
    }
    // Removes a component at the end of the frame (at once when the scene is not running).
    void removeComponent(Component* component);

    Scene* scene() const { return scene_; }
    bool isDestroyed() const { return destroyed_; }
    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    void setSurvivesSceneLoad() { survivesSceneLoad_ = true; }

private:
    friend class Scene;
    friend class Component;

    // The phases T leaves to Component's empty calls: it never joins them, so adding one (an effect
    // spawned with its pictures and texts) leaves those phases' lists as they are.
    template <class T>
    static constexpr unsigned emptyPhases()
    {
        unsigned kinds = 0;
        if constexpr (std::is_same_v<decltype(&T::update), void (Component::*)()>)
            kinds |= kindBit(ComponentKind::Update);
        if constexpr (std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
            kinds |= kindBit(ComponentKind::LateUpdate);
        return kinds;
    }
    bool attach(std::unique_ptr<Component> component, unsigned emptyKinds);
    void setScene(Scene* scene);
    void activateTree();
    void deactivateTree();
    void markDestroyed();
    void removeDeadComponents();
    std::unique_ptr<GameObject> detach();
    void refreshHierarchy();
    void stampSubtree();
    // Marks the lists of every kind this subtree holds as out of date.
    void touchKinds() const;
    static inline std::array<uint64_t, COMPONENT_KIND_COUNT> kindEpochs_ = [] {
        std::array<uint64_t, COMPONENT_KIND_COUNT> epochs{};
        epochs.fill(1);
        return epochs;
    }();
    static inline std::array<std::vector<const Component*>, COMPONENT_KIND_COUNT> kindDrops_;
    static void touchKind(std::size_t kind)
    {
        ++kindEpochs_[kind];
        kindDrops_[kind].clear();
    }
    // A dirty object has only dirty descendants, so marking stops at the first one already dirty.
    void markTransformDirty()
    {
        if (!transformDirty_)
            markSubtreeDirty();
    }
    void markSubtreeDirty();
    void refreshTransform() const;
    // Moves a component's counted kinds from `before` to `after` here and in every ancestor.
    void addCounts(const Component& component, unsigned before, unsigned after);
    // Adds (or with -1 takes away) this subtree's counts to every ancestor.
    void shiftAncestorCounts(int sign);
    int32_t count(ComponentKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = Layers::DEFAULT;
    bool active_ = true;
    bool hierarchyActive_ = true;
    bool destroyed_ = false;
    bool survivesSceneLoad_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 localPosition_;
    Vec2 size_{100.0f, 100.0f};
    Vec2 localScale_{1.0f, 1.0f};
    float alpha_ = 1.0f;
    float drawScale_ = 1.0f;
    mutable Vec2 worldPosition_;
    mutable Vec2 worldScale_{1.0f, 1.0f};
    mutable bool transformDirty_ = true;
    mutable uint32_t transformVersion_ = 0;
    mutable bool unscaledAbove_ = true;
    // Enabled components of each kind in this subtree, shown or not.
    std::array<int32_t, COMPONENT_KIND_COUNT> counts_{};
};
