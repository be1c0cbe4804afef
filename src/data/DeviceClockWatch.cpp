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
    jUserData* userData = jUserData::instance();
    const std::optional<DateTime> seen = userData->getLastSeenTime();
    // A start knows only the saved time: the time away is at least none. A return knows the game time since.
    const double behind = offsetSeconds_ ? secondsBehind(now, gameTime) : seen ? seen->secondsSince(now) : 0.0;
    if (behind > MOVE_SECONDS)
        moveEndsBack(behind, now);
    else
        userData->setLastSeenTime(now);
    lookedAt(now, gameTime);
}

void DeviceClockWatch::watch(DateTime now, double gameTime)
{
    if (!offsetSeconds_)
        return;
    if (secondsBehind(now, gameTime) > MOVE_SECONDS)
        moveEndsBack(secondsBehind(now, gameTime), now);
    lookedAt(now, gameTime);
}

void DeviceClockWatch::saveSeen(DateTime now, double gameTime)
{
    if (offsetSeconds_ && secondsBehind(now, gameTime) > MOVE_SECONDS)
        moveEndsBack(secondsBehind(now, gameTime), now);
    else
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
