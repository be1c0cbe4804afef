/*
 * Each update() subtracts the scene clock from end_, cuts the rest to whole seconds and hands it
 * to show(), which writes the text only when the displayed unit changes. shown_ remembers that
 * unit, and -1 in it forces the next write. At zero, running_ is cleared before the callback runs,
 * so a count started inside it keeps going.
 */
#include "engine/CountdownText.h"

#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <algorithm>

namespace {
constexpr int64_t SECONDS_PER_MINUTE = 60;
constexpr int64_t MINUTES_PER_HOUR = 60;
}

void CountdownText::setStyle(CountdownStyle style)
{
    style_ = style;
    shown_ = -1;
    refresh();
}

void CountdownText::setEndTime(DateTime end)
{
    end_ = end;
    running_ = true;
    shown_ = -1;
    refresh();
}

int64_t CountdownText::secondsLeft() const
{
    if (!gameObject().scene())
        return 0;
    int64_t ms = end_.milliseconds() - scene().clock().now().milliseconds();
    return std::max<int64_t>(0, ms / 1000);
}

void CountdownText::update()
{
    if (!running_)
        return;
    int64_t ms = end_.milliseconds() - scene().clock().now().milliseconds();
    // With 999 ms left the text already reads zero, but the count finishes only once ms is 0 or
    // less.
    if (ms > 0) {
        show(ms / 1000);
        return;
    }
    show(0);
    running_ = false;
    // A copy, so the callback may set a new one or start a new count.
    if (auto finished = onFinished_)
        finished();
}

void CountdownText::refresh()
{
    if (running_ && gameObject().scene())
        show(secondsLeft());
}

void CountdownText::show(int64_t seconds)
{
    int64_t unit = style_ == CountdownStyle::MinutesSeconds ? seconds : seconds / SECONDS_PER_MINUTE;
    if (unit == shown_)
        return;
    Text* text = gameObject().getComponent<Text>();
    if (!text)
        return;
    // Set only after a Text was found, so a missing one is tried again on the next call.
    shown_ = unit;
    if (style_ == CountdownStyle::MinutesSeconds)
        text->setText(Format::format("{0:D2}:{1:D2}", seconds / SECONDS_PER_MINUTE, seconds % SECONDS_PER_MINUTE));
    else
        text->setText(Format::format("{0:D}시간 {1:D2}분", unit / MINUTES_PER_HOUR, unit % MINUTES_PER_HOUR));
}
