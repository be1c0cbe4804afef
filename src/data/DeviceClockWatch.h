#pragma once
// When the game was last seen running, and the device clock against game time since: a clock set back
// moves every saved timer end back as far, so no timer has more left than it had when last seen.
#include "engine/DateTime.h"

#include <optional>

class DeviceClockWatch {
public:
    // A clock that falls behind by less than this is jitter, not a move.
    static constexpr double MOVE_SECONDS = 1.0;

    // A start or a return from the background, before any timer reads its saved end: a clock behind the time
    // last seen (on a start) or behind the game time since (on a return) moves the ends back.
    void seeAgain(DateTime now, double gameTime);
    // A frame while the game runs: a clock set back since the last look moves the ends back at once.
    void watch(DateTime now, double gameTime);
    // Writes `now` as the time last seen (pause, quit, now and then while running).
    void saveSeen(DateTime now, double gameTime);

    // Every saved end on the device clock `seconds` earlier, and `seen` as the time last seen, in one commit.
    static void moveEndsBack(double seconds, DateTime seen);

private:
    // How far the device clock has fallen behind what it should read at `gameTime`.
    [[nodiscard]] double secondsBehind(DateTime now, double gameTime) const;
    // Moves the ends back if the clock went back; writes the time seen when asked or when it moved them.
    void look(DateTime now, double gameTime, bool saveSeen);
    void lookedAt(DateTime now, double gameTime);

    // Device time minus game time at the furthest look: a clock set forward and back again gives back
    // nothing of what it took.
    std::optional<double> offsetSeconds_;
};
