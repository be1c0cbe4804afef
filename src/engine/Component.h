#pragma once
// Base of everything attached to a scene object: life-cycle callbacks and owned timed sequences.
#include "engine/SequenceRunner.h"

#include <memory>
#include <vector>

class BoxCollider;
class GameObject;
class IRenderer;
class Scene;
struct DrawContext;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // Runs `sequence` until its first wait, then on later frames; it dies with this component.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(const SequenceHandle& handle);
    void stopAllSequences();
    std::size_t runningSequenceCount() const;

    // Life cycle, called only while the component is active and enabled.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onTriggerEnter2D(BoxCollider& /*other*/) {}
    virtual void onTriggerExit2D(BoxCollider& /*other*/) {}
    // Right after the component is attached, before awake; a component may refuse itself here.
    virtual void onCreated() {}

    // Drawing and tap hit-testing.
    virtual void draw(IRenderer& /*renderer*/, const DrawContext& /*context*/) {}
    virtual bool isRaycastTarget() const { return false; }
    // True for masks: children are drawn and hit only inside this object's rectangle.
    virtual bool clipsChildren() const { return false; }

    // Marks the component to be removed at once (used during creation).
    void destroyImmediately() { refused_ = true; }
    bool refused() const { return refused_; }

private:
    friend class GameObject;
    friend class Scene;

    void tickSequences(bool endOfFrame);
    void resumeRunner(const std::shared_ptr<SequenceRunner>& runner);
    void releaseRunner(SequenceRunner& runner);
    void compactSequences();
    void deactivate();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool refused_ = false;
    int ticking_ = 0;
    std::vector<std::shared_ptr<SequenceRunner>> sequences_;
};
