#pragma once
// What a timer saved by its end time has left on the device clock, never more than its limit.
#include "engine/DateTime.h"

struct TimeLeft {
    // Seconds until the saved end (negative once it has passed), at most the limit.
    double seconds = 0.0;
    // The saved end lay further off than the limit (the clock was set back): the timer must save its end
    // again as now + `seconds`, so no later start gives the time back.
    bool capped = false;

    static TimeLeft until(DateTime end, DateTime now, double limit)
    {
        const double left = end.secondsSince(now);
        return left > limit ? TimeLeft{limit, true} : TimeLeft{left, false};
    }
};
