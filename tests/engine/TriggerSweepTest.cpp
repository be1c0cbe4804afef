#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "support/SceneFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {
// Logs every trigger callback its object hears, into one list shared by all.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
    void onTriggerEnter2D(BoxCollider& other) override { note("enter", other); }
    void onTriggerExit2D(BoxCollider& other) override { note("exit", other); }

private:
    void note(const char* what, BoxCollider& other)
    {
        log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>& log_;
};

// A box the test moves itself, with where it should be on screen worked out by hand.
struct Mover {
    GameObject* object;
    // Null for a box at the top of the scene.
    GameObject* carrier;
    float scale;
    bool trigger;
    Vec2 size;
};

bool overlapping(Vec2 a, Vec2 sizeA, Vec2 b, Vec2 sizeB)
{
    return std::abs(a.x - b.x) * 2.0f < sizeA.x + sizeB.x && std::abs(a.y - b.y) * 2.0f < sizeA.y + sizeB.y;
}

class TriggerSweepTest : public SceneFixture {
protected:
    std::vector<std::string> log;
};
}

// Boxes jump about on a coarse grid, so edges often just touch and many share a height; some ride on
// carriers that move and scale them. Every step must report what testing every pair reports.
TEST_F(TriggerSweepTest, TheSweepReportsExactlyTheEntersAndExitsOfTestingEveryPair)
{
    Random dice(99);
    std::vector<GameObject*> carriers;
    for (int i = 0; i < 3; ++i)
        carriers.push_back(scene.createRoot("Carrier" + std::to_string(i)));
    std::vector<Mover> movers;
    // Made in tree order (each carrier's boxes, then the loose ones), so the order of a pair in the
    // tree is also the order the boxes were made in.
    for (int i = 0; i < 40; ++i) {
        int where = i / 10 < 3 ? i / 10 : -1;
        GameObject* carrier = where < 0 ? nullptr : carriers[static_cast<std::size_t>(where)];
        GameObject* o =
            carrier ? carrier->createChild("B" + std::to_string(i)) : scene.createRoot("B" + std::to_string(i));
        Vec2 size{static_cast<float>(dice.range(1, 4) * 10), static_cast<float>(dice.range(1, 4) * 10)};
        o->setSize(size);
        bool trigger = dice.range(0, 3) != 0;
        o->addComponent<BoxCollider>()->setTrigger(trigger);
        o->addComponent<ContactLog>(log);
        movers.push_back({o, carrier, 1.0f, trigger, size});
    }
    auto place = [&](const Mover& m) {
        Vec2 local = m.object->localPosition();
        if (!m.carrier)
            return local;
        Vec2 origin = m.carrier->localPosition();
        float s = m.carrier->localScale().x;
        return Vec2{origin.x + local.x * s, origin.y + local.y * s};
    };
    auto scaleOf = [&](const Mover& m) { return m.carrier ? m.carrier->localScale().x : 1.0f; };
    std::vector<std::vector<bool>> touching(movers.size(), std::vector<bool>(movers.size(), false));
    scene.start();

    for (int round = 0; round < 300; ++round) {
        for (Mover& m : movers)
            if (dice.range(0, 3) == 0)
                m.object->setLocalPosition(
                    {static_cast<float>(dice.range(-6, 7) * 10), static_cast<float>(dice.range(-6, 7) * 10)});
        for (GameObject* c : carriers) {
            if (dice.range(0, 5) == 0)
                c->setLocalPosition(
                    {static_cast<float>(dice.range(-3, 4) * 10), static_cast<float>(dice.range(-3, 4) * 10)});
            if (dice.range(0, 8) == 0)
                c->setLocalScale(Vec2{1.0f, 1.0f} * static_cast<float>(dice.range(1, 3)));
        }

        // Enters in the order of the pair in the tree, the first of the pair first; then exits.
        std::vector<std::string> expectedEnters;
        std::vector<std::string> expectedExits;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            for (std::size_t j = i + 1; j < movers.size(); ++j) {
                const Mover& a = movers[i];
                const Mover& b = movers[j];
                bool now = (a.trigger || b.trigger) &&
                    overlapping(place(a), a.size * scaleOf(a), place(b), b.size * scaleOf(b));
                std::string an = a.object->name();
                std::string bn = b.object->name();
                if (now && !touching[i][j])
                    expectedEnters.insert(expectedEnters.end(), {an + " enter " + bn, bn + " enter " + an});
                if (!now && touching[i][j])
                    expectedExits.insert(expectedExits.end(), {an + " exit " + bn, bn + " exit " + an});
                touching[i][j] = now;
            }
        }
        std::vector<std::string> expected = expectedEnters;
        expected.insert(expected.end(), expectedExits.begin(), expectedExits.end());

        log.clear();
        scene.physics().step(scene.root(), static_cast<float>(Physics2D::FIXED_STEP));
        ASSERT_EQ(log, expected) << "round " << round;
    }
}

// ---- line casts keep their list of colliders only while it stays true

struct CastChange {
    const char* name;
    std::function<void(Scene&, GameObject& nearest)> change;
    // The object the cast should hit afterwards: "Near", "Far" or "".
    const char* hits;
};

void PrintTo(const CastChange& change, std::ostream* out) { *out << change.name; }

class LinecastChangeTest : public SceneFixture, public ::testing::WithParamInterface<CastChange> {};

TEST_P(LinecastChangeTest, ACastAfterTheCollidersChangeSeesTheChange)
{
    auto boxAt = [&](GameObject& parent, const std::string& name, float x) {
        GameObject* o = parent.createChild(name);
        o->setLocalPosition({x, 0});
        o->setSize({20, 20});
        o->setLayer("BELT");
        o->addComponent<BoxCollider>();
        return o;
    };
    GameObject* holder = scene.createRoot("Holder");
    GameObject* nearest = boxAt(*holder, "Near", 100);
    boxAt(scene.root(), "Far", 300);
    step();
    auto cast = [&] {
        BoxCollider* hit = scene.physics().linecast(scene.root(), {0, 0}, {400, 0}, "BELT");
        return hit ? hit->gameObject().name() : std::string();
    };
    ASSERT_EQ(cast(), "Near");

    GetParam().change(scene, *nearest);
    EXPECT_EQ(cast(), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LinecastChangeTest,
    ::testing::Values(
        CastChange{"Disabled", [](Scene&, GameObject& o) { o.getComponent<BoxCollider>()->setEnabled(false); }, "Far"},
        CastChange{"MovedToAnotherLayer", [](Scene&, GameObject& o) { o.setLayer("FLOOR"); }, "Far"},
        CastChange{"ParentHidden", [](Scene&, GameObject& o) { o.parent()->setActive(false); }, "Far"},
        CastChange{"Destroyed",
                   [](Scene& s, GameObject& o) {
                       s.destroy(&o);
                       s.runFrame(1.0 / 60.0);
                   },
                   "Far"},
        CastChange{"ParentMovedAway",
                   [](Scene&, GameObject& o) {
                       o.parent()->setLocalPosition({0, 500});
                   },
                   "Far"},
        CastChange{"ParentScaledUp",
                   [](Scene&, GameObject& o) {
                       o.parent()->setLocalScale({10.0f, 10.0f});
                   },
                   "Far"},
        CastChange{"AddedNearer",
                   [](Scene& s, GameObject&) {
                       GameObject* o = s.createRoot("Nearer");
                       o->setLocalPosition({50, 0});
                       o->setSize({20, 20});
                       o->setLayer("BELT");
                       o->addComponent<BoxCollider>();
                   },
                   "Nearer"},
        CastChange{"FarOneDisabledThenNearOneToo",
                   [](Scene& s, GameObject& o) {
                       s.find("Far")->getComponent<BoxCollider>()->setEnabled(false);
                       o.getComponent<BoxCollider>()->setEnabled(false);
                   },
                   ""}),
    [](const ::testing::TestParamInfo<CastChange>& change) { return std::string(change.param.name); });
