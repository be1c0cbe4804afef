/*
 * Pins down the time and chance that the engine hands out: saved date strings, a device clock that
 * can follow game time, and seeded random ranges. The clock tests set the device time first, then
 * move it by frames or by jumps, and check that a jump leaves game time alone.
 */
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DateTimeTest, ParsesAndPrintsTheSavedForm)
{
    auto t = DateTime::parse("2026-12-23 09:30:15.250");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->toString(), "2026-12-23 09:30:15.250");
    EXPECT_EQ(t->addSeconds(45.5).toString(), "2026-12-23 09:31:00.750");
    EXPECT_EQ(DateTime::parse("2026-12-23 09:30:15")->toStringSeconds(), "2026-12-23 09:30:15");
    for (const char* bad : {"", "yesterday", "2026-13-01 00:00:00", "2026-12-23 09:30", "2026-12-23 09:30:15.x"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

TEST(ClockTest, HeadlessDeviceClockFollowsGameTimeAndMovesForTimeAway)
{
    Clock clock;
    clock.setDeviceFollowsGameTime(true);
    clock.setDeviceNow(*DateTime::parse("2026-12-23 09:00:00"));
    for (int i = 0; i < 120; ++i)
        clock.beginFrame(1.0 / 60.0);
    EXPECT_EQ(clock.frameCount(), 120);
    EXPECT_NEAR(clock.time(), 2.0, 1e-9);
    EXPECT_EQ(clock.now().toStringSeconds(), "2026-12-23 09:00:02");
    clock.moveDevice(3600);
    EXPECT_EQ(clock.now().toStringSeconds(), "2026-12-23 10:00:02");
    EXPECT_NEAR(clock.time(), 2.0, 1e-9);
}

// A move that would leave the years 1970 to 9999 is refused whole: the clock stays where it was.
TEST(ClockTest, MovesOffTheCalendarAreRefusedAndLeaveTheClock)
{
    Clock clock;
    clock.setDeviceFollowsGameTime(true);
    clock.setDeviceNow(*DateTime::parse("2026-12-23 09:00:00"));
    // The start lies about 1.798e9 seconds after 1970 began, so -1.8e9 just falls into December
    // 1969, while 2.6e11 adds some 8,200 years. NaN compares false with every bound, so a plain
    // range check could let it through.
    for (double seconds : {1e300, -1e300, 2.6e11, -1.8e9, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(clock.moveDevice(seconds)) << seconds;
        EXPECT_EQ(clock.now().toStringSeconds(), "2026-12-23 09:00:00") << seconds;
    }
    EXPECT_TRUE(clock.moveDevice(-3600));
    EXPECT_EQ(clock.now().toStringSeconds(), "2026-12-23 08:00:00");
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndFloatsStayInside)
{
    Random a(99), b(99);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int n = a.range(0, 3);
        EXPECT_EQ(n, b.range(0, 3));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        sawLow = sawLow || n == 0;
        sawHigh = sawHigh || n == 2;
        float f = a.range(4.0f, 8.0f);
        // Drawn only to keep b level with a; without it the next integers would no longer match.
        b.range(4.0f, 8.0f);
        ASSERT_GE(f, 4.0f);
        ASSERT_LE(f, 8.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
}
