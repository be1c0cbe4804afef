#include "data/DeviceClockWatch.h"

#include "data/SaveAccess.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 5> TIMER_ENDS{jUserData::BOOST_TIME, jUserData::BUFF_TIME_SUPPLY,
                                                     jUserData::BUFF_TIME_PRODUCT, jUserData::BUFF_TIME_SALE,
                                                     jUserData::PROPERTY_TIME};

double offsetOf(DateTime now, double gameTime) { return static_cast<double>(now.milliseconds()) / 1000.0 - gameTime; }

// An absent end stays absent: it reads as now, which no move changes.
void moveBack(std::string_view key, double seconds)
{
    if (std::optional<DateTime> end = SaveAccess::load<DateTime>(key))
        SaveAccess::save(key, end->addSeconds(-seconds));
}
}

void DeviceClockWatch::seeAgain(DateTime now, double gameTime)
{
    // A return knows the game time since the last look; a start knows only the saved time last seen, and
    // the time away is at least none.
    if (!offsetSeconds_)
        if (const std::optional<DateTime> seen = jUserData::instance()->getLastSeenTime())
            offsetSeconds_ = offsetOf(*seen, gameTime);
    look(now, gameTime, true);
}

void DeviceClockWatch::watch(DateTime now, double gameTime)
{
    if (offsetSeconds_)
        look(now, gameTime, false);
}

void DeviceClockWatch::saveSeen(DateTime now, double gameTime) { look(now, gameTime, true); }

void DeviceClockWatch::look(DateTime now, double gameTime, bool saveSeen)
{
    const double behind = secondsBehind(now, gameTime);
    if (behind > MOVE_SECONDS)
        moveEndsBack(behind, now);
    else if (saveSeen)
        jUserData::instance()->setLastSeenTime(now);
    lookedAt(now, gameTime);
}

double DeviceClockWatch::secondsBehind(DateTime now, double gameTime) const
{
    return offsetSeconds_ ? *offsetSeconds_ - offsetOf(now, gameTime) : 0.0;
}

void DeviceClockWatch::lookedAt(DateTime now, double gameTime)
{
    // After a move the clock as it reads now is the reference; otherwise the furthest it has read.
    const double offset = offsetOf(now, gameTime);
    offsetSeconds_ = offsetSeconds_ && *offsetSeconds_ - offset <= MOVE_SECONDS ? std::max(*offsetSeconds_, offset)
                                                                                 : offset;
}

void DeviceClockWatch::moveEndsBack(double seconds, DateTime seen)
{
    SaveAccess::saveTogether("clock_back", [seconds, seen] {
        for (std::string_view key : TIMER_ENDS)
            moveBack(key, seconds);
        for (std::size_t fund = 1; fund <= jDataManager::fundData.size(); ++fund)
            moveBack(std::string(jUserData::FUND_TIME) + "_" + std::to_string(fund), seconds);
        jUserData::instance()->setLastSeenTime(seen);
    });
}
