/*
 * Drives an Animator through a scene at fixed frame steps and checks when clip events fire, what
 * ends or replaces a clip, and how a clip changes its object's position, scale and alpha. A
 * typical test adds clips, runs a first frame, starts a clip, advances time and then reads a
 * shared log of events stamped with frame numbers. Several callbacks stop, hide, remove or destroy
 * what is being animated, to cover changes made while events are firing. The last test samples a
 * clip directly, with no scene.
 */
#include "engine/Animator.h"
#include "engine/Log.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace {
class AnimatorTest : public SceneFixture {
protected:
    AnimatorTest()
    {
        object = scene.createRoot("Worker");
        animator = object->addComponent<Animator>();
    }

    // Notes "<what>@<frame>" when called.
    std::function<void()> note(std::string what)
    {
        // The text is copied into the closure but the clock is read at the call, so the stamp is
        // the frame on which the event fired, not the one on which the clip was built.
        return [this, what] { events.push_back(what + "@" + std::to_string(clock.frameCount())); };
    }
    // Matches the name together with its "@" at the very start of an entry, so counting "a" does
    // not pick up "after@16".
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.rfind(prefix + "@", 0) == 0 ? 1 : 0;
        return n;
    }

    GameObject* object = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

// Leaves scale and alpha unset, so the clip drives position alone; an unset channel is skipped,
// not treated as zero.
AnimationKey positionKey(float time, Vec2 offset)
{
    AnimationKey key;
    key.time = time;
    key.position = offset;
    return key;
}

AnimationKey alphaKey(float time, float alpha)
{
    AnimationKey key;
    key.time = time;
    key.alpha = alpha;
    return key;
}
}

TEST_F(AnimatorTest, EventsFireOnceOnTheFrameTheirTimeIsReached)
{
    struct Case {
        float length;
        float eventTime;
        int frame;
    };
    // At 60 frames a second: the end itself, the middle, the very start, and a time past the end.
    const Case cases[] = {{1.0f, 1.0f, 60}, {1.0f, 0.5f, 30}, {0.5f, 0.0f, 1}, {0.5f, 3.0f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " event " + std::to_string(c.eventTime));
        events.clear();
        animator->addClip(AnimationClip("work", c.length).addEvent(c.eventTime, note("event")));
        step();
        int64_t startFrame = clock.frameCount();
        animator->play("work");
        // Stops one frame short, which for an event at time 0 is no frame at all: play() itself
        // must not fire it.
        step(c.frame - 1);
        EXPECT_EQ(count("event"), 0);
        step();
        EXPECT_EQ(events, std::vector<std::string>{"event@" + std::to_string(startFrame + c.frame)});
        advance(2.0);
        EXPECT_EQ(count("event"), 1);
        EXPECT_FALSE(animator->isPlaying());
    }
}

TEST_F(AnimatorTest, ClipEndsOnTheFrameItsEndEventFires)
{
    bool playingAtEnd = true;
    animator->addClip(
        AnimationClip("supply", 0.5f).addEvent(0.5f, [&] { playingAtEnd = animator->isPlaying("supply"); }));
    step();
    animator->play("supply");
    advance(0.5);
    EXPECT_TRUE(playingAtEnd);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(animator->currentClip(), "");
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOnceEachTurn)
{
    animator->addClip(AnimationClip("walk", 0.5f, true).addEvent(0.0f, note("start")).addEvent(0.5f, note("end")));
    step();
    animator->play("walk");
    advance(2.0);
    EXPECT_EQ(count("end"), 4);
    // The fifth turn begins on the frame the fourth ends.
    EXPECT_EQ(count("start"), 5);
    EXPECT_TRUE(animator->isPlaying("walk"));

    // One long frame runs every turn it spans.
    events.clear();
    // The fifth turn has just begun and its start has fired, so 1.25 seconds reach two ends (0.5
    // and 1.0) and the two starts that follow them.
    scene.runFrame(1.25);
    EXPECT_EQ(count("end"), 2);
    EXPECT_EQ(count("start"), 2);
}

TEST_F(AnimatorTest, QueuedClipFollowsTheCurrentOne)
{
    animator->addClip(AnimationClip("load", 0.5f).addEvent(0.5f, note("load-end")));
    animator->addClip(AnimationClip("walk", 0.5f, true).addEvent(0.5f, note("walk-end")));
    animator->addClip(AnimationClip("rest", 1.0f).addEvent(0.0f, note("rest-start")));
    step();

    ASSERT_TRUE(animator->queue("load"));
    EXPECT_TRUE(animator->isPlaying("load")) << "nothing played, so the queued clip starts at once";
    animator->queue("rest");
    advance(0.5);
    // The first step was frame 1 and half a second is 30 frames, hence 31. The queued clip's event
    // at time 0 fires on the frame the current clip ends, after its end event, so no frame is lost
    // between them.
    EXPECT_EQ(events, (std::vector<std::string>{"load-end@31", "rest-start@31"}));
    EXPECT_TRUE(animator->isPlaying("rest"));

    events.clear();
    animator->play("walk");
    // A looping clip has no end of its own; with something queued it gives way at the end of the
    // turn it is in.
    animator->queue("rest");
    advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"walk-end@61", "rest-start@61"}));
    EXPECT_TRUE(animator->isPlaying("rest"));
}

TEST_F(AnimatorTest, PlayAndStopDropWhatWasQueued)
{
    animator->addClip(AnimationClip("a", 0.2f));
    animator->addClip(AnimationClip("b", 0.2f).addEvent(0.0f, note("b")));
    step();
    animator->play("a");
    animator->queue("b");
    // Starting the same clip again still clears the queue. Both clips last 0.2 seconds, so within
    // 0.5 a surviving "b" would have begun and logged its event.
    animator->play("a");
    advance(0.5);
    EXPECT_EQ(count("b"), 0);

    animator->play("a");
    animator->queue("b");
    animator->stop();
    advance(0.5);
    EXPECT_EQ(count("b"), 0);
    EXPECT_FALSE(animator->isPlaying());
}

// Two events share 0.25, so the stop has to be noticed between the callbacks of one frame, not
// just before the next frame.
TEST_F(AnimatorTest, EventThatStopsItsAnimatorEndsTheClipThere)
{
    animator->addClip(AnimationClip("a", 1.0f)
                          .addEvent(0.25f, [&] { animator->stop(); })
                          .addEvent(0.25f, note("same-time"))
                          .addEvent(0.5f, note("later")));
    step();
    animator->play("a");
    advance(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(animator->isPlaying());
}

// The callback belongs to a clip of the very object being destroyed, and half a second more is
// played afterwards, so the animator must not go on with an object that is gone.
TEST_F(AnimatorTest, EventThatDestroysItsObjectIsSafe)
{
    animator->addClip(AnimationClip("die", 0.5f).addEvent(0.5f, [&] { scene.destroy(object); }));
    step();
    animator->play("die");
    advance(1.0);
    EXPECT_EQ(scene.find("Worker"), nullptr);
}

TEST_F(AnimatorTest, EventThatRemovesItsAnimatorStopsFiring)
{
    animator->addClip(AnimationClip("a", 1.0f)
                          .addEvent(0.25f, [&] { object->removeComponent(animator); })
                          .addEvent(0.25f, note("after")));
    step();
    animator->play("a");
    advance(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(object->getComponent<Animator>(), nullptr);
}

TEST_F(AnimatorTest, EventThatHidesItsObjectPausesTheClipUntilShown)
{
    animator->addClip(AnimationClip("a", 0.5f)
                          .addEvent(0.25f, [&] { object->setActive(false); })
                          .addEvent(0.25f, note("after-hide")));
    step();
    animator->play("a");
    // The clip pauses between its two events at 0.25. Once shown, the second fires without the
    // first firing again, which would hide the object once more, and the remaining 0.25 seconds
    // run out within the 0.5.
    advance(1.0);
    EXPECT_TRUE(events.empty());
    object->setActive(true);
    advance(0.5);
    EXPECT_EQ(count("after-hide"), 1);
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, EndEventMayStartAnotherClip)
{
    animator->addClip(AnimationClip("supply", 0.5f).addEvent(0.5f, [&] { animator->play("idle"); }));
    animator->addClip(AnimationClip("idle", 1.0f, true).addEvent(0.0f, note("idle")));
    animator->addClip(AnimationClip("other", 1.0f).addEvent(0.0f, note("other")));
    step();
    animator->play("supply");
    animator->queue("other");
    advance(0.5);
    EXPECT_TRUE(animator->isPlaying("idle"));
    step();
    EXPECT_EQ(count("idle"), 1);
    EXPECT_EQ(count("other"), 0) << "playing from the event dropped the queue";
}

TEST_F(AnimatorTest, EventThatReplacesItsOwnClipLetsThePlayingCopyFinish)
{
    auto replace = [&] { animator->addClip(AnimationClip("a", 5.0f).addEvent(0.0f, note("new"))); };
    animator->addClip(AnimationClip("a", 0.3f).addEvent(0.1f, replace).addEvent(0.2f, note("old")));
    step();
    animator->play("a");
    // The old clip ends at 0.3 seconds; had the five-second replacement taken over, the animator
    // would still be playing at 0.5. The new clip is used from the next play().
    advance(0.5);
    EXPECT_EQ(count("old"), 1);
    EXPECT_FALSE(animator->isPlaying());
    animator->play("a");
    step();
    EXPECT_EQ(count("new"), 1);
}

TEST_F(AnimatorTest, TweenMovesByAnOffsetFromWhereTheObjectStands)
{
    object->setLocalPosition({10.0f, 20.0f});
    AnimationKey begin = positionKey(0.0f, {});
    begin.scale = Vec2{1.0f, 1.0f};
    AnimationKey end = positionKey(1.0f, {100.0f, 0.0f});
    end.scale = Vec2{2.0f, 2.0f};
    animator->addClip(AnimationClip("slide", 1.0f).addKey(begin).addKey(end).addKey(alphaKey(0.5f, 0.0f)));
    step();
    animator->play("slide");
    advance(0.5);
    // Halfway through, the offset is 50, so x is 10 + 50 = 60. One frame moves x by about 1.67, so
    // the tolerance still catches a frame too many or too few.
    EXPECT_NEAR(object->localPosition().x, 60.0f, 0.5f);
    EXPECT_FLOAT_EQ(object->localPosition().y, 20.0f);
    EXPECT_NEAR(object->localScale().x, 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(object->alpha(), 0.0f) << "a channel with one key holds it";
    advance(1.0);
    EXPECT_FLOAT_EQ(object->localPosition().x, 110.0f);

    // Playing again starts from the resting place, not from where the last run left the object.
    animator->play("slide");
    // No frame has run since play(), so the first pose is applied by the call itself.
    EXPECT_FLOAT_EQ(object->localPosition().x, 10.0f);
    advance(1.0);
    EXPECT_FLOAT_EQ(object->localPosition().x, 110.0f);
}

TEST_F(AnimatorTest, TweenAddsToMovesMadeByOthers)
{
    animator->addClip(
        AnimationClip("bob", 1.0f, true).addKey(positionKey(0.0f, {})).addKey(positionKey(1.0f, {0.0f, 10.0f})));
    step();
    animator->play("bob");
    advance(0.5);
    // The position read here already holds the bob's 5 units of y. The animator must keep the
    // outside move of 200 in x and replace only its own share: y becomes 7.5, not 12.5.
    object->setLocalPosition(object->localPosition() + Vec2{200.0f, 0.0f});
    advance(0.25);
    EXPECT_FLOAT_EQ(object->localPosition().x, 200.0f);
    EXPECT_NEAR(object->localPosition().y, 7.5f, 0.2f);
}

TEST_F(AnimatorTest, BlendMovesFromTheCurrentValuesOverTheFade)
{
    animator->addClip(AnimationClip("shown", 1.0f, true).addKey(alphaKey(0.0f, 1.0f)).addKey(positionKey(0.0f, {})));
    animator->addClip(
        AnimationClip("gone", 1.0f, true).addKey(alphaKey(0.0f, 0.0f)).addKey(positionKey(0.0f, {40.0f, 0.0f})));
    step();
    animator->play("shown");
    step();
    ASSERT_TRUE(animator->blend("gone", 0.5f));
    EXPECT_FLOAT_EQ(object->alpha(), 1.0f) << "no jump when the fade starts";
    // Both clips hold constant values, so only the fade moves anything: halfway through, alpha is
    // halfway from 1 to 0 and x halfway from 0 to 40.
    advance(0.25);
    EXPECT_NEAR(object->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(object->localPosition().x, 20.0f, 1.0f);
    advance(0.25);
    EXPECT_FLOAT_EQ(object->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(object->localPosition().x, 40.0f);

    double before = animator->time();
    animator->blend("gone", 0.5f);
    EXPECT_EQ(animator->time(), before) << "blending into the clip that plays lets it go on";
}

TEST_F(AnimatorTest, DefaultClipPlaysOnAwakeUnlessTurnedOff)
{
    animator->addClip(AnimationClip("idle", 1.0f, true));
    animator->setDefaultClip("idle");
    step();
    EXPECT_TRUE(animator->isPlaying("idle"));

    // Added to a running scene and set up afterwards: plays from its first frame.
    auto* late = scene.createRoot("Late")->addComponent<Animator>();
    late->addClip(AnimationClip("idle", 1.0f, true));
    late->setDefaultClip("idle");
    step();
    EXPECT_TRUE(late->isPlaying("idle"));

    auto* quiet = scene.createRoot("Quiet")->addComponent<Animator>();
    quiet->setPlayOnAwake(false);
    quiet->addClip(AnimationClip("idle", 1.0f, true));
    quiet->setDefaultClip("idle");
    step();
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_TRUE(quiet->playDefault());
    EXPECT_EQ(quiet->currentClip(), "idle");
}

TEST_F(AnimatorTest, UnknownClipIsRefusedWithALogLine)
{
    step();
    Log::clearHistory();
    EXPECT_FALSE(animator->play("missing"));
    EXPECT_FALSE(animator->blend("missing", 0.2f));
    EXPECT_FALSE(animator->queue("missing"));
    EXPECT_FALSE(animator->isPlaying());
    ASSERT_FALSE(Log::history().empty());
    EXPECT_NE(Log::history().back().find("missing"), std::string::npos);
}

// One cursor sampled forward, back, across a wrap and onto keys sharing a time must give what a
// fresh search gives; a channel no key sets stays empty.
TEST(AnimationClipSample, CursorGivesTheSamePoseInAnyOrder)
{
    // The clip loops, yet 1.5 seconds gives the last key's values: sample() holds the ends and
    // does not wrap. Wrapped, it would give the pose at 0.5, with y 40 and alpha 0.5.
    AnimationClip clip("Cheer", 1.0f, true);
    clip.addKey({0.0f, Vec2{0, 0}, std::nullopt, 1.0f});
    clip.addKey({0.5f, Vec2{0, 20}, std::nullopt, std::nullopt});
    clip.addKey({0.5f, Vec2{0, 40}, std::nullopt, std::nullopt});
    clip.addKey({1.0f, Vec2{0, 0}, std::nullopt, 0.0f});
    struct Case {
        float time;
        float y;
        float alpha;
    };
    // At 0.5 the later of the two keys wins, so y falls from 40 to 0 and is 20 at 0.75. Alpha has
    // no key at 0.5 and runs straight from 1 to 0.
    const Case cases[] = {{0.25f, 10.0f, 0.75f}, {0.5f, 40.0f, 0.5f},   {0.75f, 20.0f, 0.25f}, {1.5f, 0.0f, 0.0f},
                          {0.0f, 0.0f, 1.0f},    {0.75f, 20.0f, 0.25f}, {-1.0f, 0.0f, 1.0f},   {0.25f, 10.0f, 0.75f}};
    AnimationClip::Cursor cursor;
    for (const Case& c : cases) {
        AnimationPose pose = clip.sample(c.time, cursor);
        ASSERT_TRUE(pose.position && pose.alpha) << c.time;
        EXPECT_FLOAT_EQ(pose.position->y, c.y) << c.time;
        EXPECT_FLOAT_EQ(*pose.alpha, c.alpha) << c.time;
        EXPECT_FALSE(pose.scale) << c.time;
    }
}
