/*
 * Checks what the scene remembers between frames, namely whether an object is shown and which
 * components take part in each phase, against answers worked out afresh from the tree. Probe
 * components write a line per phase to a shared log: U for update, S for the sequence, L for late
 * update. Hand-written tests hide, move, disable and remove things and compare one logged frame
 * with the expected lines. The last test does the same at random, with walkProbes and
 * expectedFrame as the plain model. Changes are followed by a step before logging where starts or
 * removals have to settle first.
 */
#include "engine/GameObject.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Writes each phase it is called in to a shared log, and keeps one sequence ticking every frame.
class Probe : public Component {
public:
    // The log is held by reference, so it must stay alive for as long as frames run.
    explicit Probe(std::vector<std::string>& log) : log_(log) {}
    void start() override { startSequence(tick()); }
    void update() override { log_.push_back("U:" + gameObject().name()); }
    void lateUpdate() override { log_.push_back("L:" + gameObject().name()); }

private:
    // Waiting zero seconds still gives up control until the next frame, which yields one S line
    // per frame. Without the wait the loop would never return.
    Sequence tick()
    {
        for (;;) {
            log_.push_back("S:" + gameObject().name());
            co_await waitSeconds(0.0f);
        }
    }
    std::vector<std::string>& log_;
};

// Keeps the empty update and late update, so it never joins those phases.
class Quiet : public Component {};

// Updates only through the class it comes from, which the scene must still see.
class InheritsItsUpdate : public Probe {
public:
    using Probe::Probe;
};

// Reads just each object's own flag, so it can serve as a check on the cached activeInHierarchy().
bool shownByWalkingUp(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf())
            return false;
    return true;
}

// An object counts as below itself. The random test relies on that both to refuse cyclic moves and
// to drop a destroyed object along with its branch.
bool isBelow(const GameObject* object, const GameObject* ancestor)
{
    for (const GameObject* o = object; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

class SceneBookkeepingTest : public SceneFixture {
protected:
    // One frame with nothing changed during it, logged alone.
    std::vector<std::string> loggedFrame()
    {
        log.clear();
        step();
        return log;
    }
    // Counts entries and not objects: two probes on one object give 2.
    int updatesIn(const std::vector<std::string>& frame, const std::string& name)
    {
        return static_cast<int>(std::count(frame.begin(), frame.end(), "U:" + name));
    }
    std::vector<std::string> log;
};

// A plain recursive walk of the tree: what each phase should call, in order.
void walkProbes(const GameObject& object, std::vector<const Probe*>& out)
{
    if (!object.activeSelf() || object.isDestroyed())
        return;
    for (const auto& c : object.components())
        if (auto* probe = dynamic_cast<const Probe*>(c.get()); probe && probe->enabled() && !probe->isDestroyed())
            out.push_back(probe);
    for (const auto& child : object.children())
        walkProbes(*child, out);
}

// Each phase runs through the whole tree before the next one begins, hence three loops over one
// list.
std::vector<std::string> expectedFrame(const GameObject& root)
{
    std::vector<const Probe*> probes;
    walkProbes(root, probes);
    std::vector<std::string> frame;
    for (const Probe* p : probes)
        frame.push_back("U:" + p->gameObject().name());
    // A probe that was switched off and on again updates but has no sequence left, so the running
    // count decides and not the enabled flag.
    for (const Probe* p : probes)
        if (p->runningSequenceCount() > 0)
            frame.push_back("S:" + p->gameObject().name());
    for (const Probe* p : probes)
        frame.push_back("L:" + p->gameObject().name());
    return frame;
}
}

// ---- the cached shown flag

TEST_F(SceneBookkeepingTest, TheShownFlagFollowsEveryAncestorThroughHidingAndMoving)
{
    GameObject* top = scene.createRoot("Top");
    GameObject* middle = top->createChild("Middle");
    GameObject* leaf = middle->createChild("Leaf");
    GameObject* hiddenShelf = scene.createRoot("HiddenShelf");
    hiddenShelf->setActive(false);

    top->setActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Hiding the middle while the top is already hidden changes nothing visible, but it must be
    // remembered when the top comes back.
    middle->setActive(false);
    top->setActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy()) << "still hidden by the middle object";
    middle->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());

    middle->setParent(hiddenShelf);
    EXPECT_FALSE(middle->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Changed under a hidden ancestor, the leaf's own flag has to hold when the shelf is shown.
    leaf->setActive(false);
    hiddenShelf->setActive(true);
    EXPECT_TRUE(middle->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy()) << "hidden itself";
    leaf->setActive(true);
    leaf->setParent(top);
    EXPECT_TRUE(leaf->activeInHierarchy());

    // Built hidden, then hung under a shown parent: shown only once its own flag is on.
    auto loose = std::make_unique<GameObject>("Loose");
    loose->setActive(false);
    loose->createChild("Inside");
    GameObject* added = top->addChild(std::move(loose));
    EXPECT_FALSE(added->child(0)->activeInHierarchy());
    added->setActive(true);
    EXPECT_TRUE(added->child(0)->activeInHierarchy());
}

TEST_F(SceneBookkeepingTest, AChildMovedOutOfABranchBeforeItsRemovalSurvivesAndKeepsUpdating)
{
    GameObject* doomed = scene.createRoot("Doomed");
    GameObject* rescued = doomed->createChild("Rescued");
    rescued->addComponent<Probe>(log);
    GameObject* lost = doomed->createChild("Lost");
    lost->addComponent<Probe>(log);
    GameObject* shelter = scene.createRoot("Shelter");
    step();

    // Removal is due in half a second. The move comes one frame later, so by the deadline Rescued
    // is no longer in the branch and just Lost goes with it.
    scene.destroy(doomed, 0.5f);
    step();
    rescued->setParent(shelter);
    advance(0.6);
    EXPECT_EQ(scene.find("Doomed"), nullptr);
    ASSERT_EQ(scene.find("Shelter/Rescued"), rescued);
    EXPECT_TRUE(rescued->activeInHierarchy());
    // An exact match also shows that the probe on Lost has fallen silent.
    EXPECT_EQ(loggedFrame(), (std::vector<std::string>{"U:Rescued", "S:Rescued", "L:Rescued"}));
}

// ---- the per-kind counts

TEST_F(SceneBookkeepingTest, AComponentMovedUnderAHiddenParentStopsUpdatingAndResumesWhenMovedBack)
{
    GameObject* line = scene.createRoot("Line");
    GameObject* branch = line->createChild("Branch");
    GameObject* worker = branch->createChild("Worker");
    auto* probe = worker->addComponent<Probe>(log);
    GameObject* shelf = scene.createRoot("Shelf");
    shelf->setActive(false);
    step();
    ASSERT_EQ(updatesIn(loggedFrame(), "Worker"), 1);

    // The parent two levels up is moved, so the change has to reach a component deeper in the
    // branch.
    branch->setParent(shelf);
    EXPECT_EQ(updatesIn(loggedFrame(), "Worker"), 0);
    branch->setParent(line);
    EXPECT_EQ(updatesIn(loggedFrame(), "Worker"), 1);

    // Switched off before the two moves, so coming back under a shown parent must not count it in
    // again.
    probe->setEnabled(false);
    branch->setParent(shelf);
    branch->setParent(line);
    EXPECT_EQ(updatesIn(loggedFrame(), "Worker"), 0) << "moving does not switch a disabled component on";
    probe->setEnabled(true);
    EXPECT_EQ(updatesIn(loggedFrame(), "Worker"), 1);

    // A second one on the same object, then the first removed: the branch still holds one.
    worker->addComponent<Probe>(log);
    EXPECT_EQ(updatesIn(loggedFrame(), "Worker"), 2);
    worker->removeComponent(probe);
    EXPECT_EQ(updatesIn(loggedFrame(), "Worker"), 1);
    // Destroying takes effect with the following step, after which the logged frame is empty.
    scene.destroy(worker);
    step();
    EXPECT_TRUE(loggedFrame().empty());
}

TEST_F(SceneBookkeepingTest, ComponentsThatKeepTheEmptyUpdatesDoNotHideTheirNeighbours)
{
    GameObject* object = scene.createRoot("Mixed");
    // A Quiet on either side of the probe would expose a scene that judges an object by its first
    // or last component.
    object->addComponent<Quiet>();
    object->addComponent<Probe>(log);
    object->addComponent<Quiet>();
    scene.createRoot("Heir")->addComponent<InheritsItsUpdate>(log);
    step(3);
    EXPECT_EQ(loggedFrame(), (std::vector<std::string>{"U:Mixed", "U:Heir", "S:Mixed", "S:Heir", "L:Mixed", "L:Heir"}));
}

// Leaving a phase alone (switched off, removed) takes the component out of the kept lists without
// gathering them again; joining afterwards puts it back at its tree place (switching off stopped C's
// sequence for good).
TEST_F(SceneBookkeepingTest, ComponentsLeavingOneAtATimeDropOutAndRejoinInTreeOrder)
{
    scene.createRoot("A")->addComponent<Probe>(log);
    GameObject* b = scene.createRoot("B");
    Probe* first = b->addComponent<Probe>(log);
    Probe* second = scene.createRoot("C")->addComponent<Probe>(log);
    step(2);
    // C is switched off and logged without a step in between, so it has to drop out of the very
    // next frame.
    second->setEnabled(false);
    EXPECT_EQ(loggedFrame(), (std::vector<std::string>{"U:A", "U:B", "S:A", "S:B", "L:A", "L:B"}));
    b->removeComponent(first);
    step();
    EXPECT_EQ(loggedFrame(), (std::vector<std::string>{"U:A", "S:A", "L:A"}));
    second->setEnabled(true);
    // This is a new probe, so B gets a sequence again, while C returns with updates alone. The
    // step lets the new one start before the logged frame.
    b->addComponent<Probe>(log);
    step();
    EXPECT_EQ(loggedFrame(), (std::vector<std::string>{"U:A", "U:B", "U:C", "S:A", "S:B", "L:A", "L:B", "L:C"}));
}

// ---- tree order of the phases, against a plain walk, on trees changed at random

TEST_F(SceneBookkeepingTest, EveryPhaseCallsInThePlainWalksOrderWhileTheTreeChangesAtRandom)
{
    // A fixed seed makes a failing round come up again in the same place.
    Random dice(2026);
    std::vector<GameObject*> objects{&scene.root()};
    std::vector<Probe*> probes;
    // The range's upper end is left out, so the size can be passed as it is. Index 0 is the root,
    // and anyBelowRoot starts at 1 to keep it from being hidden, moved or destroyed.
    auto anyObject = [&] { return objects[static_cast<std::size_t>(dice.range(0, static_cast<int>(objects.size())))]; };
    auto anyBelowRoot = [&]() -> GameObject* {
        return objects.size() < 2 ? nullptr
                                  : objects[static_cast<std::size_t>(dice.range(1, static_cast<int>(objects.size())))];
    };
    int names = 0;
    step();

    for (int round = 0; round < 600; ++round) {
        // Nine equally likely cases, 0 to 8. Two of them add objects, and destroying needs a
        // further one in eight, so the tree grows over the 600 rounds.
        switch (dice.range(0, 9)) {
        case 0:
        case 1: objects.push_back(anyObject()->createChild("O" + std::to_string(names++))); break;
        case 2: probes.push_back(anyObject()->addComponent<Probe>(log)); break;
        case 3:
            if (!probes.empty()) {
                Probe* p = probes[static_cast<std::size_t>(dice.range(0, static_cast<int>(probes.size())))];
                p->setEnabled(!p->enabled());
            }
            break;
        case 4:
            if (GameObject* o = anyBelowRoot())
                o->setActive(!o->activeSelf());
            break;
        case 5:
            if (GameObject* o = anyBelowRoot()) {
                GameObject* to = anyObject();
                // Moving an object under itself or its own descendant would make a cycle, so such
                // a draw is skipped.
                if (!isBelow(to, o))
                    o->setParent(to);
            }
            break;
        case 6:
            if (GameObject* o = anyBelowRoot())
                o->setAsLastSibling();
            break;
        case 7:
            if (!probes.empty() && dice.range(0, 2) == 0) {
                std::size_t i = static_cast<std::size_t>(dice.range(0, static_cast<int>(probes.size())));
                // The component is removed through its pointer first; the pointer then leaves the
                // list so that later rounds cannot pick it.
                probes[i]->gameObject().removeComponent(probes[i]);
                probes.erase(probes.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                anyObject()->addComponent<Quiet>();
            }
            break;
        case 8:
            if (GameObject* o = anyBelowRoot(); o && dice.range(0, 8) == 0) {
                scene.destroy(o);
                // Both lists must be pruned before the step below, because isBelow follows parent
                // pointers of objects that are about to go.
                std::erase_if(probes, [o](Probe* p) { return isBelow(&p->gameObject(), o); });
                std::erase_if(objects, [o](GameObject* x) { return isBelow(x, o); });
            }
            break;
        }
        // Lets new probes start and destroyed objects leave, so that the logged frame is a settled
        // one.
        step();
        for (GameObject* o : objects)
            ASSERT_EQ(o->activeInHierarchy(), shownByWalkingUp(*o)) << o->name() << " in round " << round;
        // Worked out before the frame is logged, from the sequence counts as they stand going in.
        std::vector<std::string> expected = expectedFrame(scene.root());
        ASSERT_EQ(loggedFrame(), expected) << "round " << round;
    }
    EXPECT_GT(probes.size(), 20u) << "the dice built too small a tree to tell anything";
    EXPECT_GT(objects.size(), 40u);
}
