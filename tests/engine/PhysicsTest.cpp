#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/KinematicBody.h"
#include "support/SceneFixture.h"

#include <vector>

namespace {
class TriggerLog : public Component {
public:
    std::vector<std::string> entered;
    void onTriggerEnter2D(BoxCollider& other) override { entered.push_back(other.gameObject().tag()); }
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
    advance(1.0);
    EXPECT_EQ(log->entered, std::vector<std::string>{});
    advance(0.6);
    EXPECT_EQ(log->entered, std::vector<std::string>{"ITEM"});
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
    BoxCollider* hit = scene.physics().linecast(scene.root(), {0, 0}, {400, 0}, "CONVEYORBELT");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), far);

    GameObject* nearHidden = box("NearHidden", {200, 0}, {20, 20}, "CONVEYORBELT");
    nearHidden->setActive(false);
    EXPECT_EQ(&scene.physics().linecast(scene.root(), {0, 0}, {400, 0}, "CONVEYORBELT")->gameObject(), far);
    EXPECT_EQ(scene.physics().linecast(scene.root(), {0, 0}, {250, 0}, "CONVEYORBELT"), nullptr);
}
