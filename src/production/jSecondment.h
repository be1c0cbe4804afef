#pragma once
// Sends a table's staff to its group's supply factory and brings them home, keeping the saved flags.
#include <cstdint>
#include <vector>

class jProductTable;

class jSecondment {
public:
    // Only one table of a group is away at a time: the one that was goes home first, silently.
    // Then `table` goes, the flags are saved and the player is told.
    static void send(const std::vector<jProductTable*>& tables, jProductTable& table);
    static void bringHome(jProductTable& table);
    static bool isAway(int32_t tableIndex);

private:
    static void setAway(int32_t tableIndex, bool away);
};
