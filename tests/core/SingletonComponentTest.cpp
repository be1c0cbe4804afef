/*
 * Checks the rule of one instance per component type: a second one is refused, a missing one is
 * made on request, and after the application quits a new one can take its place. The log history
 * serves as evidence beside the returned pointers.
 */
#include "core/SingletonComponent.h"
#include "support/SceneFixture.h"

#include <algorithm>

namespace {
// The tests use separate types because the instance belongs to the type, so one test's leftovers
// do not reach another.
class jLonely : public SingletonComponent<jLonely> {};
class jTwice : public SingletonComponent<jTwice> {
public:
    int marker = 0;
};
class jQuitting : public SingletonComponent<jQuitting> {};

bool logged(const std::string& line)
{
    const auto& h = Log::history();
    return std::find(h.begin(), h.end(), line) != h.end();
}

class SingletonComponentTest : public SceneFixture {
protected:
    // Emptied before each test, so the messages found and counted come from that test alone.
    void SetUp() override { Log::clearHistory(); }
};
}

TEST_F(SingletonComponentTest, SecondComponentOfATypeRefusesItselfAndTheFirstStays)
{
    auto* first = scene.createRoot("A")->addComponent<jTwice>();
    first->marker = 1;
    auto* second = scene.createRoot("B")->addComponent<jTwice>();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(scene.find("B")->getComponent<jTwice>(), nullptr);
    EXPECT_TRUE(logged("Another instance of (anonymous namespace)::jTwice is already exist! Destroying self..."));
    EXPECT_EQ(jTwice::instance(), first);
    EXPECT_TRUE(scene.find("A")->survivesSceneLoad());
}

TEST_F(SingletonComponentTest, MissingInstanceIsCreatedOnDemandWithOneWarning)
{
    jLonely* made = jLonely::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(jLonely::isTemporaryInstance());
    EXPECT_EQ(made->gameObject().name(), "Temp Instance of (anonymous namespace)::jLonely");
    // The second request must find the object made by the first, which also keeps the warning
    // count at one.
    EXPECT_EQ(jLonely::instance(), made);
    auto warnings = std::count(Log::history().begin(), Log::history().end(),
                               "No instance of (anonymous namespace)::jLonely, a temporary one is created.");
    EXPECT_EQ(warnings, 1);
}

TEST_F(SingletonComponentTest, AfterQuitTheInstanceIsLookedUpAgain)
{
    auto* first = scene.createRoot("Q")->addComponent<jQuitting>();
    EXPECT_EQ(jQuitting::instance(), first);
    step();
    scene.notifyApplicationQuit();
    scene.destroy(scene.find("Q"));
    step();
    // Accepted and not refused as a second instance, because the first was destroyed after the
    // quit.
    auto* replacement = scene.createRoot("Q2")->addComponent<jQuitting>();
    EXPECT_EQ(jQuitting::instance(), replacement);
}
