#pragma once
// What a data set must hold for the game: the rows the features address and the values each row may carry.
#include "core/jUserDefine.h"
#include "data/FundData.h"
#include "data/InfraItemData.h"
#include "data/PetItemData.h"
#include "data/PropertyData.h"
#include "data/RecycleExchangeData.h"
#include "data/SaleItemData.h"
#include "data/SupplyFactoryData.h"
#include "data/SupplyItemData.h"
#include "data/TableData.h"
#include "data/TableUpgradeData.h"

#include <cstddef>
#include <string>
#include <vector>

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

    // The upgrade line that adds production staff, and the one that is a chance in percent.
    static constexpr std::size_t STAFF_LINE = 3;
    static constexpr std::size_t RECYCLE_CHANCE_LINE = 6;

    // The rules one row breaks, one line each, without its file and row ("initPrice is -80, must be
    // positive (...)"); empty when the row is fit. `row` counts from 1, for rules that differ by row.
    static std::vector<std::string> rowProblems(const TableData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const TableUpgradeData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const PropertyData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const FundData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const SupplyItemData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const SaleItemData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const InfraItemData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const PetItemData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const SupplyFactoryData& data, std::size_t row);
    static std::vector<std::string> rowProblems(const RecycleExchangeData& data, std::size_t row);
};
