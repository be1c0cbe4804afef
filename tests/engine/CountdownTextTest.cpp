/*
 * Checks a component that writes the time left until an end time into the Text beside it, in one
 * of two styles. Each test sets an end time relative to the device clock, which frames and jumps
 * both move, then reads the text and counts the finished callbacks. Setting the end time writes
 * the text at once; running out is reported from a later frame.
 */
#include "engine/CountdownText.h"
#include "engine/Text.h"
#include "support/SceneFixture.h"

#include <string>

namespace {
class CountdownTextTest : public SceneFixture {
protected:
    CountdownTextTest()
    {
        clock.setDeviceNow(*DateTime::parse("2026-12-23 09:00:00"));
        object->addComponent<Text>();
        step();
    }
    // The callback goes in before the end time, so it is in place whenever the count runs out.
    // Each call adds another component to the same object.
    CountdownText* makeCountdown(CountdownStyle style, double secondsLeft)
    {
        auto* countdown = object->addComponent<CountdownText>(style);
        countdown->setOnFinished([this] { ++finished; });
        countdown->setEndTime(clock.now().addSeconds(secondsLeft));
        return countdown;
    }
    std::string shown() const { return object->getComponent<Text>()->text(); }

    // Created by this initializer, before the constructor body adds the Text to it.
    GameObject* object = scene.createRoot("text_BuffTimer");
    int finished = 0;
};

struct ShownCase {
    CountdownStyle style;
    double secondsLeft;
    const char* text;
};

class CountdownTextShows : public CountdownTextTest, public ::testing::WithParamInterface<ShownCase> {};
}

TEST_P(CountdownTextShows, TheTimeLeftInItsStyle)
{
    makeCountdown(GetParam().style, GetParam().secondsLeft);
    EXPECT_EQ(shown(), GetParam().text) << "shown as soon as the end time is set";
}

INSTANTIATE_TEST_SUITE_P(Table, CountdownTextShows,
                         ::testing::Values(ShownCase{CountdownStyle::MinutesSeconds, 247.0, "04:07"},
                                           // The fraction is dropped, as the game's timers do.
                                           ShownCase{CountdownStyle::MinutesSeconds, 247.9, "04:07"},
                                           ShownCase{CountdownStyle::MinutesSeconds, 9.5, "00:09"},
                                           // Past an hour the minutes keep counting.
                                           ShownCase{CountdownStyle::MinutesSeconds, 3725.0, "62:05"},
                                           // Whole hours, past a day too.
                                           ShownCase{CountdownStyle::HoursMinutes, 25 * 3600.0 + 7 * 60.0 + 30.0,
                                                     "25시간 07분"},
                                           ShownCase{CountdownStyle::HoursMinutes, 3 * 3600.0, "3시간 00분"},
                                           ShownCase{CountdownStyle::HoursMinutes, 59.0, "0시간 00분"}));

TEST_F(CountdownTextTest, RewritesTheTextOnlyWhenTheShownValueChanges)
{
    CountdownText* seconds = makeCountdown(CountdownStyle::MinutesSeconds, 10.5);
    EXPECT_EQ(shown(), "00:10");
    // A stand-in text survives every frame that would show the same value again...
    object->getComponent<Text>()->setText("marker");
    // 10.5 less 0.4 leaves 10.1, still shown as 00:10; another 0.2 leaves 9.9, shown as 00:09.
    advance(0.4);
    EXPECT_EQ(shown(), "marker");
    // ...and is replaced when the seconds change.
    advance(0.2);
    EXPECT_EQ(shown(), "00:09");
    // The next countdown shares this Text, so the first is stopped to keep it from writing there
    // too.
    seconds->stop();

    makeCountdown(CountdownStyle::HoursMinutes, 2 * 3600.0 + 30.0);
    object->getComponent<Text>()->setText("marker");
    // 20 seconds leave two hours and 10 seconds, the same minute; 15 more leave 1:59:55.
    advance(20.0);
    EXPECT_EQ(shown(), "marker") << "the hours style changes once a minute";
    advance(15.0);
    EXPECT_EQ(shown(), "1시간 59분");
}

TEST_F(CountdownTextTest, StopsAtZeroAndCallsFinishedOnce)
{
    CountdownText* countdown = makeCountdown(CountdownStyle::MinutesSeconds, 2.0);
    advance(1.5);
    EXPECT_EQ(shown(), "00:00");
    EXPECT_EQ(finished, 0) << "the last second shows zero before the end";
    advance(0.6);
    EXPECT_EQ(shown(), "00:00");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(countdown->running());
    advance(3.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(countdown->secondsLeft(), 0);
}

TEST_F(CountdownTextTest, AnEndTimeAlreadyPastFinishesOnTheNextFrame)
{
    makeCountdown(CountdownStyle::HoursMinutes, -600.0);
    EXPECT_EQ(shown(), "0시간 00분");
    EXPECT_EQ(finished, 0);
    step();
    EXPECT_EQ(finished, 1);
}

TEST_F(CountdownTextTest, AFinishedCallbackMayStartTheNextCount)
{
    CountdownText* countdown = makeCountdown(CountdownStyle::MinutesSeconds, 1.0);
    // Replaces the callback from makeCountdown. It sets a new end time while the old count is
    // finishing, so finishing must not switch the count off after it returns.
    countdown->setOnFinished([&] {
        ++finished;
        countdown->setEndTime(clock.now().addSeconds(90.0));
    });
    advance(1.1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(countdown->running());
    // A little of the 1.1 seconds has already run off the new 90, and the fraction is dropped:
    // 01:29.
    EXPECT_EQ(shown(), "01:29");
}

TEST_F(CountdownTextTest, FollowsTheDeviceClockAcrossTimeAwayAndWhileHidden)
{
    // The half second keeps the one frame below from costing a whole second: 300.5 - 120 - 1/60 is
    // still over 180.
    CountdownText* countdown = makeCountdown(CountdownStyle::MinutesSeconds, 300.5);
    object->setActive(false);
    clock.moveDevice(120.0);
    step();
    EXPECT_EQ(shown(), "05:00") << "a hidden text is not touched";
    object->setActive(true);
    EXPECT_EQ(shown(), "03:00") << "shown again, it catches up at once";

    countdown->stop();
    clock.moveDevice(60.0);
    step();
    EXPECT_EQ(shown(), "03:00");
    EXPECT_EQ(finished, 0);
}
