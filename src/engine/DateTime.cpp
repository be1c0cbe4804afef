/*
 * Converts between local date text and milliseconds since the epoch. parse() checks the fields,
 * lets mktime apply the local time zone and adds the fraction; toString() goes back through
 * localtime_r. Adding and subtracting work on the millisecond count alone and need no zone.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

std::optional<DateTime> DateTime::parse(std::string_view text)
{
    std::string s(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &consumed) !=
        6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    int millis = 0;
    // %n gave the number of characters read, so the rest is either empty or the fraction.
    std::string_view rest = std::string_view(s).substr(static_cast<std::size_t>(consumed));
    if (!rest.empty()) {
        if (rest.front() != '.' || rest.size() < 2)
            return std::nullopt;
        int digits = 0;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            // Digits after the third are dropped and missing ones count as zero: ".5" gives 500,
            // ".1239" gives 123.
            if (digits < 3)
                millis = millis * 10 + (c - '0');
            ++digits;
        }
        for (; digits < 3; ++digits)
            millis *= 10;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return DateTime(static_cast<int64_t>(t) * 1000 + millis);
}

DateTime DateTime::addSeconds(double seconds) const
{
    return DateTime(ms_ + static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

double DateTime::secondsSince(const DateTime& other) const { return static_cast<double>(ms_ - other.ms_) / 1000.0; }

namespace {
std::tm localParts(int64_t ms)
{
    // Rounds down for times before the epoch too: -1 ms is second -1, and toString() pairs it with
    // 999 ms.
    std::time_t t = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
}

std::string DateTime::toString() const
{
    std::tm tm = localParts(ms_);
    int millis = static_cast<int>(((ms_ % 1000) + 1000) % 1000);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

std::string DateTime::toStringSeconds() const { return toString().substr(0, 19); }
