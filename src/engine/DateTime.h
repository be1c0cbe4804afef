#pragma once
// A point on the device's local clock, with millisecond precision, as the save store keeps it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    DateTime() = default;
    static DateTime fromMilliseconds(int64_t msSinceEpoch) { return DateTime(msSinceEpoch); }
    // Parses "YYYY-MM-DD HH:MM:SS" with an optional ".fff", read on the local clock.
    static std::optional<DateTime> parse(std::string_view text);

    // The clocks the game accepts: from 1970-01-01 up to the end of the year 9999 (UTC). Anything outside
    // is a broken or hostile clock, refused rather than carried into timers where it would wrap.
    static constexpr int64_t FIRST_MS = 0;
    static constexpr int64_t LAST_MS = 253402300799999;
    static bool isOnCalendar(double msSinceEpoch) { return msSinceEpoch >= FIRST_MS && msSinceEpoch <= LAST_MS; }

    int64_t milliseconds() const { return ms_; }
    DateTime addSeconds(double seconds) const;
    // Seconds from `other` to this (positive when this is later).
    double secondsSince(const DateTime& other) const;
    // "YYYY-MM-DD HH:MM:SS.fff" on the local clock.
    std::string toString() const;
    // "YYYY-MM-DD HH:MM:SS" on the local clock.
    std::string toStringSeconds() const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};
