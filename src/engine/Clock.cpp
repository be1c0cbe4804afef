/*
 * Adds up game time frame by frame and derives the device time from it or from the wall clock,
 * depending on the mode. Each mode has its own stored shift, which setDeviceNow rewrites.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>

DateTime Clock::wallNow()
{
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::fromMilliseconds(ms.count());
}

void Clock::setDeviceFollowsGameTime(bool follows)
{
    // Read in the old mode before the switch, then set again in the new one, so the device time
    // does not jump.
    DateTime current = now();
    followsGameTime_ = follows;
    setDeviceNow(current);
}

void Clock::setDeviceNow(DateTime target)
{
    // Setting 12:00:00 at game time 30 stores an anchor of 11:59:30.
    if (followsGameTime_)
        anchor_ = target.addSeconds(-time_);
    else
        wallOffsetMs_ = target.milliseconds() - wallNow().milliseconds();
}

bool Clock::moveDevice(double seconds)
{
    // Checked as a double before the clock is touched, so infinite or NaN seconds are refused too.
    const double target = static_cast<double>(now().milliseconds()) + seconds * 1000.0;
    if (!std::isfinite(target) || !DateTime::isOnCalendar(target))
        return false;
    setDeviceNow(now().addSeconds(seconds));
    return true;
}

void Clock::beginFrame(double deltaSeconds)
{
    delta_ = deltaSeconds;
    time_ += deltaSeconds;
    ++frames_;
}

DateTime Clock::now() const
{
    if (followsGameTime_)
        return anchor_.addSeconds(time_);
    return DateTime::fromMilliseconds(wallNow().milliseconds() + wallOffsetMs_);
}
