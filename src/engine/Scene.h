#pragma once
// The scene: the tree of objects and the fixed frame order that alone advances the game.
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/KindList.h"
#include "engine/Physics2D.h"
#include "engine/Template.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class Clock;
class Input;
class IRenderer;
class Random;

// What a tap at a point reached: the object hit and whether a handler took it.
struct TapResult {
    GameObject* hit = nullptr;
    GameObject* handler = nullptr;
    bool clicked = false;
};

class Scene {
public:
    Scene(Clock& clock, Input& input, Random& random);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The invisible holder of the scene's top-level objects.
    GameObject& root() { return *root_; }
    GameObject* createRoot(std::string name);
    GameObject* find(std::string_view path) const { return root_->find(path); }

    // Wakes every component built so far; later components wake as they are added.
    void start();
    bool started() const { return started_; }

    // One frame: input, update, fixed physics steps, sequences, late update, end of frame, removals.
    void runFrame(double deltaSeconds);
    void render(IRenderer& renderer, Color clear);

    GameObject* instantiate(const Template& build, Vec2 position, GameObject* parent);
    // Removes the object and its subtree after `delaySeconds` of game time (end of frame at 0).
    void destroy(GameObject* object, float delaySeconds = 0.0f);

    // The first active component of type T in tree order.
    template <class T>
    T* findComponent() const
    {
        return root_->getComponentInChildren<T>();
    }

    // Hit-tests a point in layout units: the topmost active raycast target, inside every mask above it.
    GameObject* hitTest(Vec2 point) const;
    // A tap at a point: the click goes to the nearest click handler at or above the object hit.
    TapResult tap(Vec2 point);
    // Where a tap at a point would go, without tapping.
    TapResult resolveTap(Vec2 point) const;

    void notifyApplicationPause(bool paused);
    void notifyApplicationQuit();

    // The scene the game runs in (the last one made); singletons look here.
    static Scene* current();

    Clock& clock() const { return clock_; }
    Input& input() const { return input_; }
    Random& random() const { return random_; }
    Physics2D& physics() { return physics_; }

    // Snapshot of active, enabled components in tree order.
    void collectActive(std::vector<Component*>& out) const;

private:
    friend class GameObject;
    friend class Component;

    void awakeTree(GameObject& object);
    void wake(Component& component);
    void dispatchPointer();
    void runUpdates();
    void runSequences(bool endOfFrame);
    void runLateUpdates();
    void processDestroys();
    void forget(GameObject* object);
    void scheduleSweep(GameObject* object) { sweeps_.push_back(object); }
    void collect(const GameObject& object, std::vector<Component*>& out) const;
    // A component that was active at the start of a sequence pass and starts its first sequence during
    // it is still ticked in that pass when it comes later in tree order, as with a full snapshot.
    void joinSequencePass(Component& component);
    static bool treeOrderBefore(const Component& a, const Component& b);

    Clock& clock_;
    Input& input_;
    Random& random_;
    Physics2D physics_;
    std::unique_ptr<GameObject> root_;
    bool started_ = false;
    double physicsAccumulator_ = 0.0;
    std::unordered_map<GameObject*, double> pendingDestroys_;
    std::vector<GameObject*> sweeps_;
    // Reused every frame, so the steady frame allocates nothing; each phase's list is gathered again
    // only when the tree changed it.
    std::vector<GameObject*> due_;
    KindList starting_{ComponentKind::Start};
    KindList updating_{ComponentKind::Update};
    KindList sequencing_{ComponentKind::Sequences};
    // Index of the component the sequence pass ticks; -1 outside the pass.
    std::ptrdiff_t sequencingAt_ = -1;
    KindList lateUpdating_{ComponentKind::LateUpdate};

    struct Press {
        bool active = false;
        bool dragging = false;
        Vec2 start;
        Vec2 last;
        GameObject* dragTarget = nullptr;
    } press_;
};
