#pragma once
// The rows the game's features address by position: what a data set must hold at the least.
#include "core/jUserDefine.h"

#include <cstddef>

struct DataRequirements {
    static constexpr std::size_t TABLES_PER_GROUP = 3;
    static constexpr std::size_t UPGRADE_LINES = 8;
    static constexpr auto STAFF_SLOTS = static_cast<std::size_t>(jUserDefine::STAFF_SLOTS);
    static constexpr std::size_t SKILLS = 9;
    static constexpr std::size_t LINE_1_MISSION_KINDS = 7;
    static constexpr std::size_t LINE_2_MISSION_KINDS = 3;
    static constexpr std::size_t FACILITIES = 4;
    static constexpr auto INTERIOR_PIECES = static_cast<std::size_t>(jUserDefine::INTERIOR_TILE_COUNT);
    static constexpr auto PETS = static_cast<std::size_t>(jUserDefine::PET_COUNT);
    static constexpr std::size_t EXCHANGES = 7;
};
