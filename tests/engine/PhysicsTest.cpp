/*
 * Checks trigger contacts, line casts and collider boxes with small scenes of axis-aligned boxes.
 * The box helper gives an object its name as tag, and a TriggerLog on one side of a contact
 * records the other side's tag, so the logs read as lists of names. Time has to advance before a
 * contact is reported, which is why the tests let frames run between a change and its check. The
 * ways a contact can end share one parameterised test.
 */
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/KinematicBody.h"
#include "support/SceneFixture.h"

#include <functional>
#include <vector>

namespace {
// Callbacks are logged as they arrive, so a contact reported twice shows up as a second entry.
class TriggerLog : public Component {
public:
    std::vector<std::string> entered;
    std::vector<std::string> exited;
    void onTriggerEnter2D(BoxCollider& other) override { entered.push_back(other.gameObject().tag()); }
    void onTriggerExit2D(BoxCollider& other) override { exited.push_back(other.gameObject().tag()); }
};

class PhysicsTest : public SceneFixture {
protected:
    GameObject* box(const std::string& name, Vec2 pos, Vec2 size, const std::string& layer = "Default")
    {
        GameObject* o = scene.createRoot(name);
        o->setLocalPosition(pos);
        o->setSize(size);
        o->setLayer(layer);
        o->setTag(name);
        o->addComponent<BoxCollider>()->setTrigger(true);
        return o;
    }
};
}

TEST_F(PhysicsTest, MovingBodyEntersTriggerOnceWithTheOtherCollider)
{
    GameObject* mover = box("ITEM", {0, 300}, {50, 50});
    auto* body = mover->addComponent<KinematicBody>();
    body->setVelocity({0, -2.0f}); // 200 layout units per second
    GameObject* staff = box("STAFF_SUPPLY", {0, 0}, {50, 50});
    auto* log = staff->addComponent<TriggerLog>();
    // Two boxes of 50 touch once their centres are 50 apart, after 250 units or 1.25 s. At 1.0 s
    // the mover is at 100, still clear; at 1.6 s it is at -20, inside.
    advance(1.0);
    EXPECT_EQ(log->entered, std::vector<std::string>{});
    advance(0.6);
    EXPECT_EQ(log->entered, std::vector<std::string>{"ITEM"});
    // By 1.8 s it is near -60 and past the box, and the entry still stands alone.
    advance(0.2);
    EXPECT_EQ(log->entered.size(), 1u);
    EXPECT_NEAR(mover->worldPosition().y, 300.0f - 200.0f * 1.8f, 8.0f);
}

TEST_F(PhysicsTest, DisabledColliderTriggersNothing)
{
    GameObject* mover = box("ITEM", {0, 100}, {50, 50});
    mover->addComponent<KinematicBody>()->setVelocity({0, -2.0f});
    GameObject* staff = box("STAFF", {0, 0}, {50, 50});
    staff->getComponent<BoxCollider>()->setEnabled(false);
    auto* log = staff->addComponent<TriggerLog>();
    // One second carries the mover from 100 to -100, straight through the staff's box, so an
    // enabled collider would have been entered.
    advance(1.0);
    EXPECT_TRUE(log->entered.empty());
}

TEST_F(PhysicsTest, LinecastFindsNearestEnabledColliderOnItsLayerOnly)
{
    box("OtherLayer", {100, 0}, {20, 20}, "Default");
    GameObject* far = box("Far", {300, 0}, {20, 20}, "CONVEYORBELT");
    GameObject* nearDisabled = box("NearDisabled", {150, 0}, {20, 20}, "CONVEYORBELT");
    nearDisabled->getComponent<BoxCollider>()->setEnabled(false);
    step();
    // Two boxes lie nearer than Far, at 100 and 150; the first is on another layer and the second
    // is switched off.
    BoxCollider* hit = scene.physics().linecast(scene.root(), {0, 0}, {400, 0}, "CONVEYORBELT");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), far);

    GameObject* nearHidden = box("NearHidden", {200, 0}, {20, 20}, "CONVEYORBELT");
    nearHidden->setActive(false);
    EXPECT_EQ(&scene.physics().linecast(scene.root(), {0, 0}, {400, 0}, "CONVEYORBELT")->gameObject(), far);
    // The cast ends at 250, short of Far's near edge at 290, and the hidden box at 200 does not
    // count.
    EXPECT_EQ(scene.physics().linecast(scene.root(), {0, 0}, {250, 0}, "CONVEYORBELT"), nullptr);
}

// ---- how a contact ends

struct ContactEnd {
    const char* name;
    // Ends the mover's contact with the staff; the mover sits inside the staff's box until then.
    std::function<void(Scene&, GameObject& mover)> end;
    // Whether the mover itself is still there to hear of it.
    bool moverHears;
};

// GoogleTest finds this by argument type and shows the case's name in place of raw bytes.
void PrintTo(const ContactEnd& end, std::ostream* out) { *out << end.name; }

class TriggerExitTest : public PhysicsTest, public ::testing::WithParamInterface<ContactEnd> {};

TEST_P(TriggerExitTest, TheEndOfAContactIsReportedOnceToWhoeverIsStillThere)
{
    const ContactEnd& c = GetParam();
    GameObject* mover = box("ITEM", {0, 0}, {50, 50});
    auto* moverLog = mover->addComponent<TriggerLog>();
    GameObject* staff = box("STAFF", {0, 0}, {50, 50});
    auto* staffLog = staff->addComponent<TriggerLog>();
    // Neither box moves or has a body; overlapping from the start is enough for an entry.
    advance(0.1);
    ASSERT_EQ(staffLog->entered, std::vector<std::string>{"ITEM"});
    ASSERT_TRUE(staffLog->exited.empty());

    // After this the mover may be gone, so neither it nor moverLog may be touched unless the case
    // says the mover still hears.
    c.end(scene, *mover);
    advance(0.2);
    EXPECT_EQ(staffLog->exited, std::vector<std::string>{"ITEM"});
    if (c.moverHears) {
        EXPECT_EQ(moverLog->exited, std::vector<std::string>{"STAFF"});
    }
    EXPECT_EQ(staffLog->entered.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TriggerExitTest,
    ::testing::Values(
        ContactEnd{"Leaves",
                   [](Scene&, GameObject& mover) {
                       // 200 apart is well beyond the 50 at which the boxes touch.
                       mover.setLocalPosition({0, 200});
                   },
                   true},
        ContactEnd{"ColliderDisabled",
                   [](Scene&, GameObject& mover) { mover.getComponent<BoxCollider>()->setEnabled(false); }, true},
        ContactEnd{"Hidden", [](Scene&, GameObject& mover) { mover.setActive(false); }, false},
        ContactEnd{"Destroyed", [](Scene& s, GameObject& mover) { s.destroy(&mover); }, false}),
    [](const ::testing::TestParamInfo<ContactEnd>& end) { return std::string(end.param.name); });

TEST_F(PhysicsTest, ASwitchedOffColliderSwitchedBackOnEntersAgainAfterItsExit)
{
    GameObject* mover = box("ITEM", {0, 0}, {50, 50});
    GameObject* staff = box("STAFF", {0, 0}, {50, 50});
    auto* log = staff->addComponent<TriggerLog>();
    advance(0.1);
    auto* collider = mover->getComponent<BoxCollider>();
    collider->setEnabled(false);
    // Frames must run while the collider is off, so that the exit is reported before the second
    // entry.
    advance(0.1);
    collider->setEnabled(true);
    advance(0.1);
    EXPECT_EQ(log->entered, (std::vector<std::string>{"ITEM", "ITEM"}));
    EXPECT_EQ(log->exited, std::vector<std::string>{"ITEM"});
}

// The box is kept between steps; moving or scaling a parent, resizing the object or the collider
// must all show in the next one.
TEST_F(PhysicsTest, KeptBoxFollowsEveryChangeOfItsObject)
{
    GameObject* parent = scene.createRoot("Belt");
    GameObject* item = parent->createChild("ITEM");
    item->setSize({20, 20});
    auto* collider = item->addComponent<BoxCollider>();
    // Reads the box straight after a change with no step between, so a kept box that is out of
    // date fails here.
    auto boxIs = [&](Vec2 center, Vec2 size) {
        Rect box = collider->worldBox();
        EXPECT_EQ(box.center, center);
        EXPECT_EQ(box.size, size);
    };
    boxIs({0, 0}, {20, 20});
    parent->setLocalPosition({100, 50});
    boxIs({100, 50}, {20, 20});
    parent->setLocalScale({2, 2});
    boxIs({100, 50}, {40, 40});
    // A child's offset is scaled by its parent: 100 + 10 x 2 = 120.
    item->setLocalPosition({10, 0});
    boxIs({120, 50}, {40, 40});
    item->setSize({30, 10});
    boxIs({120, 50}, {60, 20});
    // The collider's own size now replaces the object's. Both it and the offset are scaled by 2: 5
    // becomes 10, and (1, 2) moves the centre from (120, 50) to (122, 54).
    collider->setSize({5, 5});
    collider->setOffset({1, 2});
    boxIs({122, 54}, {10, 10});
}
