#pragma once
// Shows on its object's text the time left until a saved end time, and says once when it runs out.
#include "engine/Component.h"
#include "engine/DateTime.h"

#include <cstdint>
#include <functional>

class Text;

// How the time left reads: "04:07" (whole minutes, seconds) or "25시간 07분" (whole hours, minutes).
enum class CountdownStyle { MinutesSeconds, HoursMinutes };

class CountdownText : public Component {
public:
    explicit CountdownText(CountdownStyle style = CountdownStyle::MinutesSeconds) : style_(style) {}

    CountdownStyle style() const { return style_; }
    void setStyle(CountdownStyle style);

    // Starts counting down to `end` on the device clock and shows the time left at once.
    void setEndTime(DateTime end);
    DateTime endTime() const { return end_; }
    // Stops counting; the text keeps what it shows and the finished callback is not called.
    void stop() { running_ = false; }
    bool running() const { return running_; }
    // Called once, in the frame the count reaches zero, after the text shows zero.
    void setOnFinished(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }

    // Whole seconds left (the fraction dropped), never below zero.
    int64_t secondsLeft() const;

    void onEnable() override { refresh(); }
    void update() override;

private:
    void refresh();
    void show(int64_t seconds);

    CountdownStyle style_;
    DateTime end_;
    bool running_ = false;
    // What the text shows, in the style's smallest unit; -1 before the first write.
    int64_t shown_ = -1;
    std::function<void()> onFinished_;
};
