#pragma once
// Base of everything attached to a scene object: life-cycle callbacks and owned timed sequences.
#include "engine/SequenceRunner.h"

#include <cstdint>
#include <memory>
#include <vector>

class BoxCollider;
class GameObject;
class IRenderer;
class Scene;
struct DrawContext;

// What the frame calls on a component; the scene counts each kind per branch so a phase visits only
// the branches that hold it.
enum class ComponentKind : uint8_t { Start, Update, LateUpdate, Sequences, Body, Collider };
inline constexpr int COMPONENT_KIND_COUNT = 6;
constexpr unsigned kindBit(ComponentKind kind) { return 1u << static_cast<unsigned>(kind); }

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

    // Life cycle, called only while the component is active and enabled. A component whose class keeps
    // the empty update or lateUpdate never joins that phase (addComponent tells from its type); one that
    // calls these from its own is dropped from the phase the first time.
    virtual void awake() {}
    virtual void start() {}
    virtual void update();
    virtual void lateUpdate();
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

    // The kinds the scene counts for this component now: none while it is off, destroyed or not attached.
    unsigned countedKinds() const { return attached_ && enabled_ && !destroyed_ ? kinds_ : 0u; }

protected:
    // For engine components the physics step looks for (bodies, colliders).
    void addKind(ComponentKind kind) { setKinds(kinds_ | kindBit(kind)); }

private:
    friend class GameObject;
    friend class Scene;

    void setKinds(unsigned kinds);
    void recount(unsigned before);
    void setDestroyed();
    // Notes that the component may have just become active, so a sequence pass already under way
    // leaves it for the next one, as a snapshot taken at the pass start would.
    void stampActivation() { activatedIn_ = activationEpoch_; }

    // Bumped at the start of each sequence pass.
    static inline uint64_t activationEpoch_ = 1;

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
    bool attached_ = false;
    uint64_t activatedIn_ = 0;
    unsigned kinds_ =
        kindBit(ComponentKind::Start) | kindBit(ComponentKind::Update) | kindBit(ComponentKind::LateUpdate);
    int ticking_ = 0;
    std::vector<std::shared_ptr<SequenceRunner>> sequences_;
};
