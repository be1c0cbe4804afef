#pragma once
// The rows the game's features address by position: what a data set must hold at the least.
#include <cstddef>

struct DataRequirements {
    static constexpr std::size_t TABLES_PER_GROUP = 3;
    static constexpr std::size_t UPGRADE_LINES = 8;
    static constexpr std::size_t STAFF_SLOTS = 4;
    static constexpr std::size_t SKILLS = 9;
    static constexpr std::size_t LINE_1_MISSION_KINDS = 7;
    static constexpr std::size_t LINE_2_MISSION_KINDS = 3;
    static constexpr std::size_t FACILITIES = 4;
    static constexpr std::size_t INTERIOR_PIECES = 4;
    static constexpr std::size_t PETS = 3;
    static constexpr std::size_t EXCHANGES = 7;
};
