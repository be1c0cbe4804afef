/*
 * Runs coroutine sequences on components in a simulated scene and checks on which frame they
 * resume and what stops them. Starting a sequence runs it at once up to its first wait; later
 * frames resume it, and hiding or destroying its owner ends it. The recorder's sequences write
 * each event with its frame number into one list, which the tests compare. Each test that counts
 * frames runs one first, so sequences start at frame 1, between frames.
 */
#include "engine/GameObject.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace {
// Records what its sequences did, frame by frame.
class Recorder : public Component {
public:
    std::vector<std::string> events;
    int64_t frame() const { return scene().clock().frameCount(); }
    // The frame number is part of the entry, so comparing whole entries also checks the timing;
    // tests that care only about order compare the part before the "@".
    void note(const std::string& what) { events.push_back(what + "@" + std::to_string(frame())); }

    // The text is taken by value because the coroutine resumes long after the caller's temporary
    // string is gone.
    Sequence waitThenNote(float seconds, std::string what)
    {
        co_await waitSeconds(seconds);
        note(what);
    }
    Sequence parentWithChild()
    {
        note("parent-start");
        // Awaiting another sequence runs it as a child; the next line is reached only when the
        // child has finished.
        co_await waitThenNote(0.5f, "child-done");
        note("parent-after-child");
    }
    Sequence endOfFrame()
    {
        co_await waitEndOfFrame();
        note("eof");
    }
    // The flag is held by reference across frames, so the caller's variable must outlive the
    // sequence.
    Sequence untilFlag(bool& flag)
    {
        co_await waitUntil([&flag] { return flag; });
        note("flag");
    }
    Sequence hideSelfThenContinue()
    {
        // Hiding the owner stops this sequence while it is still executing, so it carries on to
        // the next co_await and goes no further.
        gameObject().setActive(false);
        note("still-running-until-next-wait");
        co_await waitSeconds(0.0f);
        note("never");
    }
    void lateUpdate() override
    {
        if (markLate)
            note("late");
    }
    bool markLate = false;
};

class SequenceTest : public SceneFixture {
protected:
    Recorder& makeRecorder()
    {
        auto* object = scene.createRoot("Recorder");
        return *object->addComponent<Recorder>();
    }
};
}

TEST_F(SequenceTest, ZeroSecondWaitYieldsToNextFrame)
{
    Recorder& r = makeRecorder();
    step();
    r.startSequence(r.waitThenNote(0.0f, "zero"));
    EXPECT_TRUE(r.events.empty());
    // Even a wait of zero seconds suspends: nothing is noted at the start on frame 1, only on
    // frame 2.
    step();
    EXPECT_EQ(r.events, std::vector<std::string>{"zero@2"});
}

TEST_F(SequenceTest, WaitSecondsResumesOnTheFrameTheTimeIsReached)
{
    Recorder& r = makeRecorder();
    step();
    r.startSequence(r.waitThenNote(1.0f, "one-second"));
    // A second is 60 frames here: started at frame 1, the sequence is still waiting after frame 60
    // and resumes on frame 61.
    step(59);
    EXPECT_TRUE(r.events.empty());
    step();
    EXPECT_EQ(r.events, std::vector<std::string>{"one-second@61"});
}

TEST_F(SequenceTest, ParentContinuesOnlyAfterItsChildFinished)
{
    Recorder& r = makeRecorder();
    step();
    r.startSequence(r.parentWithChild());
    EXPECT_EQ(r.events, std::vector<std::string>{"parent-start@1"});
    advance(0.5);
    // Stops the test here on a wrong count, since the entries are indexed below.
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[1].substr(0, 10), "child-done");
    EXPECT_EQ(r.events[2].substr(0, 18), "parent-after-child");
    EXPECT_EQ(r.runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, WaitForAnotherComponentsSequence)
{
    Recorder& worker = makeRecorder();
    Recorder& boss = makeRecorder();
    step();
    SequenceHandle job = worker.startSequence(worker.waitThenNote(0.25f, "job"));
    bool afterJob = false;
    // The handle and the flag are parameters and not captures, because captures live in the lambda
    // object while parameters are kept in the coroutine itself.
    auto waiter = [](SequenceHandle h, bool& done) -> Sequence {
        co_await waitFor(h);
        done = true;
    };
    boss.startSequence(waiter(job, afterJob));
    advance(0.2);
    EXPECT_FALSE(afterJob);
    // 0.3 seconds have now passed in all, beyond the job's 0.25.
    advance(0.1);
    EXPECT_TRUE(afterJob);
}

TEST_F(SequenceTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame)
{
    Recorder& r = makeRecorder();
    r.markLate = true;
    step();
    // Drops the "late" entry of frame 1.
    r.events.clear();
    bool go = false;
    // The flag is still false here, so the sequence has to wait; it is set before frame 2 runs.
    r.startSequence(r.untilFlag(go));
    go = true;
    step();
    r.startSequence(r.endOfFrame());
    step();
    // frame 2: the until-wait resumes in the sequence phase, before late update
    // frame 3: the end-of-frame wait started between frames resumes after frame 3's late update
    std::vector<std::string> expected{"flag@2", "late@2", "late@3", "eof@3"};
    EXPECT_EQ(r.events, expected);
}

TEST_F(SequenceTest, DeactivationStopsForGoodAndShowingAgainDoesNotResume)
{
    Recorder& r = makeRecorder();
    step();
    r.startSequence(r.waitThenNote(0.1f, "fired"));
    r.gameObject().setActive(false);
    // The count drops at once, with no frame in between.
    EXPECT_EQ(r.runningSequenceCount(), 0u);
    advance(0.5);
    r.gameObject().setActive(true);
    advance(0.5);
    EXPECT_TRUE(r.events.empty());
}

TEST_F(SequenceTest, HidingAnAncestorStopsChildrenSequences)
{
    GameObject* parent = scene.createRoot("Parent");
    auto* r = parent->createChild("Child")->addComponent<Recorder>();
    step();
    r->startSequence(r->waitThenNote(0.1f, "fired"));
    parent->setActive(false);
    // Hidden and shown again without a frame between, so a check made once per frame would miss
    // it.
    parent->setActive(true);
    advance(0.5);
    EXPECT_TRUE(r->events.empty());
}

TEST_F(SequenceTest, ASequenceThatHidesItsOwnObjectRunsToItsNextWaitThenStops)
{
    Recorder& r = makeRecorder();
    step();
    r.startSequence(r.hideSelfThenContinue());
    EXPECT_EQ(r.runningSequenceCount(), 0u);
    // Showing the object gives the stopped sequence a chance to come back; the single entry proves
    // that it did not.
    r.gameObject().setActive(true);
    advance(0.5);
    EXPECT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].substr(0, 29), "still-running-until-next-wait");
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequences)
{
    Recorder& r = makeRecorder();
    step();
    int fired = 0;
    auto counter = [](int& n) -> Sequence {
        for (;;) {
            co_await waitSeconds(0.1f);
            ++n;
        }
    };
    r.startSequence(counter(fired));
    advance(0.25);
    int before = fired;
    // The loop never ends by itself; 0.25 seconds leave room for two waits of 0.1, each ending on
    // a whole frame.
    EXPECT_GE(before, 2);
    scene.destroy(&r.gameObject());
    advance(0.5);
    EXPECT_EQ(fired, before);
    EXPECT_EQ(scene.find("Recorder"), nullptr);
}

TEST_F(SequenceTest, InactiveComponentsCannotStartSequences)
{
    Recorder& r = makeRecorder();
    r.gameObject().setActive(false);
    step();
    SequenceHandle h = r.startSequence(r.waitThenNote(0.0f, "x"));
    EXPECT_FALSE(isRunning(h));
}

TEST_F(SequenceTest, DelayedDestroyWaitsItsTime)
{
    scene.createRoot("Doomed");
    step();
    // Looked up by name each time, so no pointer to the destroyed object is kept.
    scene.destroy(scene.find("Doomed"), 0.5f);
    advance(0.4);
    EXPECT_NE(scene.find("Doomed"), nullptr);
    advance(0.2);
    EXPECT_EQ(scene.find("Doomed"), nullptr);
}
