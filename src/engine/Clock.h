#pragma once
// The one clock of the program: frame time, game time and the device's local clock.
#include "engine/DateTime.h"

#include <cstdint>

class Clock {
public:
    // In headless runs the device clock follows game time; in the window it follows the wall clock.
    void setDeviceFollowsGameTime(bool follows);
    // Sets what the device clock reads now.
    void setDeviceNow(DateTime now);
    // Moves the device clock (time spent away), game time stays. A move that would leave the calendar
    // (DateTime::isOnCalendar) is refused: false, and the clock is unchanged.
    bool moveDevice(double seconds);

    void beginFrame(double deltaSeconds);

    float deltaTime() const { return static_cast<float>(delta_); }
    double time() const { return time_; }
    int64_t frameCount() const { return frames_; }
    DateTime now() const;

private:
    static DateTime wallNow();

    bool followsGameTime_ = false;
    double delta_ = 0.0;
    double time_ = 0.0;
    int64_t frames_ = 0;
    // Game-time mode: device = anchor + game time. Wall mode: device = wall clock + offset.
    DateTime anchor_ = wallNow();
    int64_t wallOffsetMs_ = 0;
};
