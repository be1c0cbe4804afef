// The arc and line movers: where the item stands over its trip, following moving ends, and its removal.
#include "effects/jLerpItem.h"
#include "effects/jSlerpItem.h"
#include "engine/Log.h"
#include "support/SceneFixture.h"

#include <cmath>

namespace {

// Compares each axis on its own, in layout units. Tests pass a wider tolerance for places reached
// by stepping the clock, where rounding in the time adds to the error.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class Movers : public SceneFixture {
protected:
    // Runs one frame before a test places anything, so trips start on a clock that has already
    // moved.
    Movers() { step(); }

    // The object is a root, so its local position is also its world position. The scene owns it.
    GameObject* place(const std::string& name, Vec2 position)
    {
        GameObject* o = scene.createRoot(name);
        o->setLocalPosition(position);
        return o;
    }
    // Asks the scene by name instead of using a kept pointer, which would dangle once a mover has
    // removed its object.
    bool exists(const std::string& name) const { return scene.find(name) != nullptr; }
};

TEST_F(Movers, ArcStandsOnItsStartLandsOnItsEndAndIsGoneAfterItsTime)
{
    GameObject* rise = place("rise", {-150, 50});
    GameObject* set = place("set", {150, -100});
    // Starts far off the arc, so the check after lateUpdate() can only pass if the mover has
    // placed the item.
    auto* item = place("item", {999, 999})->addComponent<jSlerpItem>();
    // The trip takes 1 second, and 2 is the depth of the circle's centre that arcPoint gets below.
    item->setSlerp(rise, set, 1.0f, 2.0f);
    EXPECT_TRUE(item->useTimer);
    EXPECT_FLOAT_EQ(item->startTime, static_cast<float>(clock.time()));

    // Called by hand before any time has passed, so the trip stands at exactly 0.
    item->lateUpdate();
    expectNear(item->gameObject().worldPosition(), rise->worldPosition());

    step(30);
    expectNear(item->gameObject().worldPosition(), jSlerpItem::arcPoint({-150, 50}, {150, -100}, 2.0f, 0.5f), 0.05f);
    // Frame 59 of 60: the item is still there, just short of its end. The next step completes the
    // second and removes it.
    step(29);
    ASSERT_TRUE(exists("item"));
    expectNear(item->gameObject().worldPosition(), jSlerpItem::arcPoint({-150, 50}, {150, -100}, 2.0f, 59.0f / 60.0f),
               0.05f);
    step();
    EXPECT_FALSE(exists("item"));

    expectNear(jSlerpItem::arcPoint({-150, 50}, {150, -100}, 2.0f, 0.0f), {-150, 50});
    expectNear(jSlerpItem::arcPoint({-150, 50}, {150, -100}, 2.0f, 1.0f), {150, -100});
    // Times outside 0 to 1 are held at the ends, so 3 gives the end and -1 the start.
    expectNear(jSlerpItem::arcPoint({-150, 50}, {150, -100}, 2.0f, 3.0f), {150, -100});
    expectNear(jSlerpItem::arcPoint({-150, 50}, {150, -100}, 2.0f, -1.0f), {-150, 50});
}

TEST_F(Movers, ArcBetweenEndsAtOneHeightRisesAboveThemAndMeetsBoth)
{
    // Centre 2 world units (200 layout units) below the midpoint: the top of the arc is sqrt(100² + 200²) − 200 up.
    const float top = std::sqrt(100.0f * 100.0f + 200.0f * 200.0f) - 200.0f;
    float highest = 0.0f;
    // Leaves out both ends, where the height is 0 and the strict comparison would fail. k = 10 is
    // the exact middle, so the highest sample is the real top, about 23.6.
    for (int k = 1; k < 20; ++k) {
        Vec2 p = jSlerpItem::arcPoint({-100, 0}, {100, 0}, 2.0f, static_cast<float>(k) / 20.0f);
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LE(p.y, top + 0.01f);
        highest = std::max(highest, p.y);
    }
    EXPECT_NEAR(highest, top, 0.01f);
    expectNear(jSlerpItem::arcPoint({-100, 0}, {100, 0}, 2.0f, 0.5f), {0, top});
    // A deeper centre makes a flatter arc: with 400 units the top is sqrt(100² + 400²) − 400,
    // about 12.3.
    EXPECT_LT(jSlerpItem::arcPoint({-100, 0}, {100, 0}, 4.0f, 0.5f).y, top);

    auto* item = place("item", {})->addComponent<jSlerpItem>();
    item->setSlerp(place("rise", {-100, 0}), place("set", {100, 0}), 1.0f, 2.0f);
    step(30);
    expectNear(item->gameObject().worldPosition(), {0, top}, 0.05f);
}

TEST_F(Movers, ArcFollowsEndsThatMove)
{
    GameObject* rise = place("rise", {0, 0});
    GameObject* set = place("set", {200, 0});
    auto* item = place("item", {})->addComponent<jSlerpItem>();
    item->setSlerp(rise, set, 2.0f, 2.0f);
    step(60);
    // Both ends jump halfway through the trip. The item must be on the arc between the new ends
    // one frame later, with its time running on, not starting over.
    set->setLocalPosition({200, -300});
    rise->setLocalPosition({-50, 10});
    step();
    float t = (static_cast<float>(clock.time()) - item->startTime) / 2.0f;
    expectNear(item->gameObject().worldPosition(), jSlerpItem::arcPoint({-50, 10}, {200, -300}, 2.0f, t), 0.05f);
}

TEST_F(Movers, ItemsThatWereNeverStartedStayWhereTheyAre)
{
    auto* arc = place("arc", {10, 20})->addComponent<jSlerpItem>();
    // The ends are set directly, without setSlerp() or setLerp(). Having ends must not be enough
    // to start a trip or to remove the item when time passes.
    arc->sunrise = place("a", {0, 0});
    arc->sunset = place("b", {100, 0});
    auto* line = place("line", {30, 40})->addComponent<jLerpItem>();
    line->startMarker = place("c", {0, 0});
    line->endMarker = place("d", {100, 0});
    advance(3.0);
    ASSERT_TRUE(exists("arc"));
    ASSERT_TRUE(exists("line"));
    expectNear(arc->gameObject().localPosition(), {10, 20});
    expectNear(line->gameObject().localPosition(), {30, 40});
}

TEST_F(Movers, LineOfTenUnitsAtSpeedFiveTakesTwoSecondsAndFollowsItsEnds)
{
    // 10 world units: 1000 layout units.
    GameObject* start = place("start", {0, 0});
    GameObject* end = place("end", {600, 800});
    auto* item = place("item", {-5, -5})->addComponent<jLerpItem>();
    // setLerp returns the trip's time: sqrt(600² + 800²) is 1000 layout units, or 10 world units,
    // and 10 / 5 gives 2 seconds.
    EXPECT_FLOAT_EQ(item->setLerp(start, end, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(item->journeyLength, 10.0f);
    item->lateUpdate();
    expectNear(item->gameObject().worldPosition(), {0, 0});

    step(60);
    expectNear(item->gameObject().worldPosition(), {300, 400}, 0.1f);
    // The line shrinks to 6 world units, but the trip keeps its 2 seconds: after 90 of 120 frames
    // the item is at 0.75 * 600 = 450. At speed 5 over the new length it would have arrived
    // already.
    end->setLocalPosition({600, 0});
    step(30);
    expectNear(item->gameObject().worldPosition(), {450, 0}, 0.1f);
    step(29);
    ASSERT_TRUE(exists("item"));
    step();
    EXPECT_FALSE(exists("item"));
}

TEST_F(Movers, LineThatCannotMoveEndsAtOnce)
{
    struct Case {
        const char* what;
        Vec2 end;
        float speed;
    };
    for (const Case& c : {Case{"no speed", {300, 0}, 0.0f}, Case{"backwards speed", {300, 0}, -2.0f},
                          Case{"ends in one place", {0, 0}, 3.0f}}) {
        SCOPED_TRACE(c.what);
        // Empties the log so that each case is judged by its own messages.
        Log::clearHistory();
        auto* item = place("item", {-5, -5})->addComponent<jLerpItem>();
        EXPECT_FLOAT_EQ(item->setLerp(place("start", {0, 0}), place("end", c.end), c.speed), 0.0f);
        item->lateUpdate();
        expectNear(item->gameObject().worldPosition(), c.end);
        // A speed of zero or below is logged; two ends in one place are a normal case and stay
        // silent.
        EXPECT_EQ(Log::history().empty(), c.speed > 0.0f);
        step();
        EXPECT_FALSE(exists("item"));
        // The next case uses the same names, so the old ends are removed and a frame is run before
        // find() is asked for them again.
        scene.destroy(scene.find("start"));
        scene.destroy(scene.find("end"));
        step();
    }
}

}
