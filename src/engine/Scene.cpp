/*
 * Advances the object tree one frame at a time and draws it on request. The frame phases work from
 * component lists gathered out of the tree, and since a callback may switch off a component still
 * ahead in the list, each one is checked again just before its call. Pointer events go through a
 * hit test and then up the parents to a handler. Destroying an object only queues it; the queue is
 * worked off as the last step of the frame.
 */
#include "engine/Scene.h"

#include "engine/Clock.h"
#include "engine/DrawContext.h"
#include "engine/IClickHandler.h"
#include "engine/IDragHandler.h"
#include "engine/IRenderer.h"
#include "engine/Input.h"

#include <algorithm>

namespace {
// A press that moves farther than this becomes a drag and no longer taps.
constexpr float DRAG_THRESHOLD = 12.0f;
// How far one wheel notch scrolls.
constexpr float WHEEL_STEP = 80.0f;
// A long gap (a stall, a breakpoint) runs at most this many physics steps.
constexpr int MAX_PHYSICS_STEPS = 10;
Scene* g_current = nullptr;
}

Scene* Scene::current() { return g_current; }

Scene::Scene(Clock& clock, Input& input, Random& random)
    : clock_(clock), input_(input), random_(random), root_(std::make_unique<GameObject>(""))
{
    root_->scene_ = this;
    Sequence::setClock(&clock_);
    g_current = this;
}

Scene::~Scene()
{
    // Members die in reverse order of declaration, so by default the tree would outlive
    // pendingDestroys_ and sweeps_. Resetting it first keeps those, and current(), usable while
    // the objects come down.
    root_.reset();
    // A newer scene may have taken over the global pointer and the sequence clock; both are
    // cleared only while they still belong to this scene.
    if (g_current == this)
        g_current = nullptr;
    if (Sequence::clock() == &clock_)
        Sequence::setClock(nullptr);
}

GameObject* Scene::createRoot(std::string name) { return root_->createChild(std::move(name)); }

void Scene::start()
{
    if (started_)
        return;
    started_ = true;
    awakeTree(*root_);
}

void Scene::awakeTree(GameObject& object)
{
    if (!object.activeInHierarchy())
        return;
    // Goes by index and reads the size each time, because an awake may append components or
    // children, which would invalidate iterators.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.isActiveAndEnabled())
            wake(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        awakeTree(*object.children_[i]);
}

void Scene::wake(Component& component)
{
    if (component.awoken_ || component.destroyed_)
        return;
    // Set before the call, so an awake that leads back here does not run twice.
    component.awoken_ = true;
    component.awake();
}

void Scene::collect(const GameObject& object, std::vector<Component*>& out) const
{
    if (!object.active_ || object.destroyed_)
        return;
    for (const auto& c : object.components_)
        if (c->enabled_ && !c->destroyed_)
            out.push_back(c.get());
    for (const auto& child : object.children_)
        collect(*child, out);
}

void Scene::collectActive(std::vector<Component*>& out) const
{
    out.clear();
    collect(*root_, out);
}

void Scene::runFrame(double deltaSeconds)
{
    clock_.beginFrame(deltaSeconds);
    input_.beginFrame();
    for (bool paused : input_.pauseEvents())
        notifyApplicationPause(paused);
    dispatchPointer();
    runUpdates();

    // Leftover time carries over: a 0.05 s frame runs two steps and keeps 0.01 s. The small
    // tolerance stops rounding from delaying a step that is due. Past the step limit the loop
    // still drains the time without simulating it, so a 1 s gap runs 10 steps and drops the other
    // 40.
    physicsAccumulator_ += deltaSeconds;
    int steps = 0;
    while (physicsAccumulator_ + 1e-9 >= Physics2D::FIXED_STEP) {
        physicsAccumulator_ -= Physics2D::FIXED_STEP;
        if (steps++ < MAX_PHYSICS_STEPS)
            physics_.step(*root_, static_cast<float>(Physics2D::FIXED_STEP));
    }

    // Late updates sit between the two sequence passes: they see what the first pass changed, and
    // the second pass sees what they changed.
    runSequences(false);
    runLateUpdates();
    runSequences(true);
    processDestroys();
}

void Scene::runUpdates()
{
    // Both snapshots are taken before any start, so what a start switches on waits for the next frame.
    starting_.refresh(*root_);
    updating_.refresh(*root_);
    for (Component* c : starting_.items()) {
        if (!c->isActiveAndEnabled() || c->started_)
            continue;
        wake(*c);
        // Marked as started and taken out of the Start kind before the call, so neither this loop
        // nor a later frame starts it again.
        c->started_ = true;
        c->setKinds(c->kinds_ & ~kindBit(ComponentKind::Start));
        c->start();
    }
    // A component switched on by a start above may be in this list but has not started yet; the
    // check keeps its first update from coming before its start.
    for (Component* c : updating_.items())
        if (c->isActiveAndEnabled() && c->started_)
            c->update();
}

void Scene::runSequences(bool endOfFrame)
{
    sequencing_.refresh(*root_);
    ++Component::activationEpoch_;
    // By index: components joining the pass are inserted ahead of it.
    std::vector<Component*>& pass = sequencing_.items();
    for (sequencingAt_ = 0; static_cast<std::size_t>(sequencingAt_) < pass.size(); ++sequencingAt_) {
        Component* c = pass[static_cast<std::size_t>(sequencingAt_)];
        if (!c->sequences_.empty() && c->isActiveAndEnabled())
            c->tickSequences(endOfFrame);
    }
    sequencingAt_ = -1;
}

void Scene::joinSequencePass(Component& component)
{
    if (sequencingAt_ < 0)
        return;
    std::vector<Component*>& pass = sequencing_.items();
    // Only the part after the ticking component is searched, so an insertion never moves the
    // current index. With A ticking and C next, a B that lies between them in the tree goes in
    // front of C and is ticked next.
    auto from = pass.begin() + sequencingAt_ + 1;
    auto it = std::lower_bound(from, pass.end(), &component,
                               [](const Component* a, const Component* b) { return treeOrderBefore(*a, *b); });
    if (it != pass.end() && *it == &component)
        return;
    // Before the one ticking now: the pass has gone by it.
    if (treeOrderBefore(component, *pass[static_cast<std::size_t>(sequencingAt_)]))
        return;
    // The list is out of date from now on (the component's kinds changed), so the next pass gathers anew.
    pass.insert(it, &component);
}

bool Scene::treeOrderBefore(const Component& a, const Component& b)
{
    const GameObject* oa = &a.gameObject();
    const GameObject* ob = &b.gameObject();
    // On one object the component order decides. A component is not before itself, as the binary
    // search in joinSequencePass requires.
    if (oa == ob) {
        for (const auto& c : oa->components_) {
            if (c.get() == &a)
                return &a != &b;
            if (c.get() == &b)
                return false;
        }
        return false;
    }
    // Both chains run from the object up to the root, so they are compared from their back ends.
    std::vector<const GameObject*> pa;
    std::vector<const GameObject*> pb;
    for (const GameObject* o = oa; o; o = o->parent_)
        pa.push_back(o);
    for (const GameObject* o = ob; o; o = o->parent_)
        pb.push_back(o);
    // Walk down from the root while the chains agree; an object's own components come before its children.
    std::size_t i = pa.size();
    std::size_t j = pb.size();
    while (i > 0 && j > 0 && pa[i - 1] == pb[j - 1]) {
        --i;
        --j;
    }
    // A chain that is used up belongs to an ancestor of the other object, which comes first.
    // Otherwise the two entries left are siblings: for root/A/B against root/C the chains part at
    // A and C, whose order decides.
    if (i == 0)
        return true;
    if (j == 0)
        return false;
    return pa[i - 1]->siblingIndex() < pb[j - 1]->siblingIndex();
}

void Scene::runLateUpdates()
{
    lateUpdating_.refresh(*root_);
    for (Component* c : lateUpdating_.items())
        if (c->isActiveAndEnabled() && c->started_)
            c->lateUpdate();
}

GameObject* Scene::instantiate(const Template& build, Vec2 position, GameObject* parent)
{
    auto object = build();
    if (!object)
        return nullptr;
    // Positioned before it joins the tree, so components that wake on joining already find it in
    // place.
    object->setLocalPosition(position);
    return (parent ? parent : root_.get())->addChild(std::move(object));
}

void Scene::destroy(GameObject* object, float delaySeconds)
{
    if (!object || object == root_.get() || object->destroyed_)
        return;
    double due = clock_.time() + std::max(0.0f, delaySeconds);
    // A repeated request can only bring the removal forward: due at 5 and asked again for 3 it
    // becomes 3, and a later request for 8 changes nothing.
    auto [it, inserted] = pendingDestroys_.try_emplace(object, due);
    if (!inserted)
        it->second = std::min(it->second, due);
}

void Scene::processDestroys()
{
    for (GameObject* object : sweeps_)
        object->removeDeadComponents();
    sweeps_.clear();

    if (pendingDestroys_.empty())
        return;
    // The due objects are copied out first, since removing one can change pendingDestroys_ and
    // break an iteration over it.
    due_.clear();
    for (const auto& [object, time] : pendingDestroys_)
        if (time <= clock_.time() + 1e-9)
            due_.push_back(object);
    for (GameObject* object : due_) {
        // An earlier removal in this loop may have taken this object along. Its entry is then gone
        // through forget, and the pointer must not be followed.
        if (!pendingDestroys_.contains(object))
            continue;
        pendingDestroys_.erase(object);
        object->markDestroyed();
        if (object->parent_ == nullptr)
            continue;
        object->detach();
    }
}

// Clears the pointers the scene keeps to an object between frames. processDestroys relies on the
// erased entry to skip objects that no longer exist.
void Scene::forget(GameObject* object)
{
    pendingDestroys_.erase(object);
    std::erase(sweeps_, object);
    if (press_.dragTarget == object)
        press_.dragTarget = nullptr;
}

namespace {
// Visits objects in the same order as drawTree and overwrites best on each match, so the last
// match, drawn on top, wins. Transparency and draw scale play no part here.
struct HitWalk {
    Vec2 point;
    GameObject* best = nullptr;

    void visit(GameObject& object, bool clipped, const Rect& clip)
    {
        if (!object.activeSelf() || object.isDestroyed())
            return;
        Rect rect = object.worldRect();
        // A miss does not end the walk, because children may reach outside their parent's
        // rectangle.
        bool inside = rect.contains(point) && (!clipped || clip.contains(point));
        bool masks = false;
        for (const auto& c : object.components()) {
            if (!c->enabled() || c->isDestroyed())
                continue;
            if (inside && c->isRaycastTarget())
                best = &object;
            masks = masks || c->clipsChildren();
        }
        // A mask limits the children, not the object that carries it; nested masks narrow the area
        // to their intersection.
        Rect childClip = clip;
        bool childClipped = clipped;
        if (masks) {
            childClip = clipped ? clip.intersect(rect) : rect;
            childClipped = true;
        }
        for (const auto& child : object.children())
            visit(*child, childClipped, childClip);
    }
};

// Leaves owner untouched when no handler is found, so the handler in a TapResult stays null.
template <class Handler>
Handler* handlerAbove(GameObject* object, GameObject** owner)
{
    for (GameObject* o = object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled())
                continue;
            if (auto* h = dynamic_cast<Handler*>(c.get())) {
                if (owner)
                    *owner = o;
                return h;
            }
        }
    }
    return nullptr;
}
}

GameObject* Scene::hitTest(Vec2 point) const
{
    HitWalk walk{point};
    walk.visit(*root_, false, Rect{});
    return walk.best;
}

TapResult Scene::resolveTap(Vec2 point) const
{
    TapResult result;
    result.hit = hitTest(point);
    if (result.hit)
        handlerAbove<IClickHandler>(result.hit, &result.handler);
    return result;
}

TapResult Scene::tap(Vec2 point)
{
    TapResult result;
    result.hit = hitTest(point);
    if (!result.hit)
        return result;
    // The handler is reported even when its onClick returns false, so clicked and handler can
    // differ.
    if (auto* handler = handlerAbove<IClickHandler>(result.hit, &result.handler))
        result.clicked = handler->onClick();
    return result;
}

void Scene::dispatchPointer()
{
    for (const PointerEvent& e : input_.pointerEvents()) {
        switch (e.kind) {
        // The press remembers the object hit, not its drag handler. The handler is looked up again
        // on each event, so one that was disabled or removed meanwhile is not called.
        case PointerEvent::Kind::Down: press_ = Press{true, false, e.position, e.position, hitTest(e.position)}; break;
        case PointerEvent::Kind::Move: {
            if (!press_.active)
                break;
            Vec2 delta = e.position - press_.last;
            press_.last = e.position;
            IDragHandler* drag = press_.dragTarget ? handlerAbove<IDragHandler>(press_.dragTarget, nullptr) : nullptr;
            // Measured from the start of the press, not from the last move. Pressed at x 0 and
            // moved to 8 and then 13, the first move does nothing and the second begins a drag
            // with a delta of 13 rather than 5, so the content catches up with the pointer. The
            // press counts as a drag even without a handler, which keeps a long slide from
            // tapping.
            if (!press_.dragging && (e.position - press_.start).length() > DRAG_THRESHOLD) {
                press_.dragging = true;
                if (drag) {
                    drag->onBeginDrag();
                    delta = e.position - press_.start;
                }
            }
            if (press_.dragging && drag)
                drag->onDrag(delta);
            break;
        }
        case PointerEvent::Kind::Wheel:
            // Scrolling up shows what lies above: the content moves down under the pointer.
            if (GameObject* hit = hitTest(e.position))
                if (auto* drag = handlerAbove<IDragHandler>(hit, nullptr))
                    drag->onDrag({0.0f, -e.wheel * WHEEL_STEP});
            break;
        case PointerEvent::Kind::Up:
            if (!press_.active)
                break;
            if (press_.dragging) {
                if (press_.dragTarget)
                    if (auto* drag = handlerAbove<IDragHandler>(press_.dragTarget, nullptr))
                        drag->onEndDrag(e.position - press_.last);
            } else {
                // The tap is resolved where the pointer was released, which may be over another
                // object than the press.
                tap(e.position);
            }
            press_ = Press{};
            break;
        }
    }
}

void Scene::notifyApplicationPause(bool paused)
{
    std::vector<Component*> active;
    collectActive(active);
    for (Component* c : active)
        if (c->isActiveAndEnabled())
            c->onApplicationPause(paused);
}

void Scene::notifyApplicationQuit()
{
    std::vector<Component*> active;
    collectActive(active);
    // Unlike the pause, this does not check again: a component switched off by an earlier quit
    // callback is still told.
    for (Component* c : active)
        c->onApplicationQuit();
}

namespace {
// The context is passed by value, so changes to alpha, scale and clip reach the subtree but not
// the siblings.
void drawTree(GameObject& object, IRenderer& renderer, DrawContext context)
{
    if (!object.activeSelf() || object.isDestroyed())
        return;
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25, and at zero the whole subtree
    // is skipped.
    context.alpha *= object.alpha();
    if (context.alpha <= 0.0f)
        return;
    if (object.drawScale() != 1.0f)
        context.scaleAbout(object.worldPosition(), object.drawScale());
    bool masks = false;
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->isDestroyed())
            continue;
        c->draw(renderer, context);
        masks = masks || c->clipsChildren();
    }
    // Set after the object's own components have drawn, so its mask clips only its children. The
    // rectangle goes through the context to match the scale they are drawn at.
    if (masks) {
        Rect rect = context.place(object.worldRect());
        context.clip = context.clipped ? context.clip.intersect(rect) : rect;
        context.clipped = true;
    }
    for (const auto& child : object.children())
        drawTree(*child, renderer, context);
}
}

void Scene::render(IRenderer& renderer, Color clear)
{
    renderer.beginFrame(clear);
    drawTree(*root_, renderer, DrawContext{});
    renderer.endFrame();
}
