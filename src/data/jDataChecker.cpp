#include "data/jDataChecker.h"

#include "data/DataRequirements.h"

#include "data/DialogueData.h"
#include "data/FundData.h"
#include "data/InfraItemData.h"
#include "data/InteriorItemData.h"
#include "data/MissionData.h"
#include "data/PetItemData.h"
#include "data/PropertyData.h"
#include "data/RecycleExchangeData.h"
#include "data/SaleItemData.h"
#include "data/SupplyFactoryData.h"
#include "data/SupplyItemData.h"
#include "data/TableData.h"
#include "data/TableUpgradeData.h"
#include "data/TutorialData.h"
#include "data/XmlParser.h"

#include <algorithm>
#include <system_error>

namespace {
namespace fs = std::filesystem;
using Problems = std::vector<std::string>;

constexpr int STAFF_SLOTS = static_cast<int>(DataRequirements::STAFF_SLOTS);

// Where the tables are, and how problem lines name them.
struct DataFolder {
    fs::path xmlDir;
    std::string shownPrefix;
};

std::string place(const std::string& file, std::size_t row)
{
    return row > 0 ? file + " row " + std::to_string(row) : file;
}

// The rows of one file; `complete` is false when the file is missing or reading stopped at a fault,
// which has been reported already, so its row count says nothing more.
template <XmlRecord T>
struct LoadedTable {
    std::string file;
    std::vector<T> rows;
    bool complete = true;
};

template <XmlRecord T>
LoadedTable<T> loadTable(const DataFolder& folder, const std::string& name, Problems& problems)
{
    LoadedTable<T> table{folder.shownPrefix + name + ".xml", {}, true};
    const fs::path file = fs::absolute(folder.xmlDir / (name + ".xml"));
    std::error_code code;
    if (!fs::is_regular_file(file, code)) {
        problems.push_back(table.file + ": file missing");
        table.complete = false;
        return table;
    }
    table.rows = XmlParser::readInternal<T>(file.string(), false, false, false, [&](const XmlProblem& problem) {
        problems.push_back(place(table.file, problem.row) + ": " + problem.detail);
        if (problem.level == LogLevel::Error)
            table.complete = false;
    });
    return table;
}

template <XmlRecord T>
void needRows(const LoadedTable<T>& table, std::size_t needed, const std::string& why, Problems& problems)
{
    if (table.complete && table.rows.size() < needed)
        problems.push_back(table.file + ": " + std::to_string(table.rows.size()) + " rows, needs at least " +
                           std::to_string(needed) + " (" + why + ")");
}

template <XmlRecord T>
void needPositiveMaxLevels(const LoadedTable<T>& table, Problems& problems)
{
    for (std::size_t row = 1; row <= table.rows.size(); ++row) {
        const int32_t maxLevel = table.rows[row - 1].maxLevel;
        if (maxLevel < 1)
            problems.push_back(place(table.file, row) + ": maxLevel is " + std::to_string(maxLevel) +
                               ", must be at least 1");
    }
}

std::size_t checkTables(const DataFolder& folder, Problems& problems)
{
    const auto tables = loadTable<TableData>(folder, "TableData", problems);
    needRows(tables, DataRequirements::TABLES_PER_GROUP, "one group of three tables", problems);
    if (tables.complete && tables.rows.size() % DataRequirements::TABLES_PER_GROUP != 0)
        problems.push_back(tables.file + ": " + std::to_string(tables.rows.size()) +
                           " rows, must be a multiple of 3 (tables come in groups of three)");
    for (std::size_t row = 1; row <= tables.rows.size(); ++row) {
        const auto group = static_cast<int32_t>((row + DataRequirements::TABLES_PER_GROUP - 1) / DataRequirements::TABLES_PER_GROUP);
        const int32_t found = tables.rows[row - 1].group;
        if (found != group)
            problems.push_back(place(tables.file, row) + ": group is " + std::to_string(found) + ", must be " +
                               std::to_string(group) + " (tables " + std::to_string(3 * group - 2) + " to " +
                               std::to_string(3 * group) + " form group " + std::to_string(group) + ")");
    }
    return tables.rows.size();
}

void checkUpgradeLines(const DataFolder& folder, Problems& problems)
{
    const auto lines = loadTable<TableUpgradeData>(folder, "TableUpgradeData", problems);
    needRows(lines, DataRequirements::UPGRADE_LINES, "the eight upgrade lines of a table", problems);
    needPositiveMaxLevels(lines, problems);
    if (lines.rows.size() >= 3 && lines.rows[2].maxLevel > STAFF_SLOTS)
        problems.push_back(place(lines.file, 3) + ": maxLevel is " + std::to_string(lines.rows[2].maxLevel) +
                           ", must not exceed 4 (line 3 adds production staff; a table has 4 staff slots)");
    // These lines use the level itself on upgrade and the line value at start-up; only 1 + 1 per level agrees.
    for (std::size_t row : {1u, 3u, 7u}) {
        if (row > lines.rows.size())
            continue;
        const TableUpgradeData& line = lines.rows[row - 1];
        if (line.initValue != 1.0f || line.intervalValue != 1.0f)
            problems.push_back(place(lines.file, row) +
                               ": initValue and intervalValue must both be 1 (this line's level is used as its value)");
    }
}

void checkFunds(const DataFolder& folder, Problems& problems)
{
    const auto funds = loadTable<FundData>(folder, "FundData", problems);
    needRows(funds, 1, "at least one investment", problems);
    for (std::size_t row = 1; row <= funds.rows.size(); ++row) {
        const FundData& fund = funds.rows[row - 1];
        if (fund.minFund <= 0)
            problems.push_back(place(funds.file, row) + ": minFund is " + std::to_string(fund.minFund) +
                               ", must be positive (it is the stake step)");
        if (fund.rewardMin > fund.rewardMax)
            problems.push_back(place(funds.file, row) + ": rewardMin " + std::to_string(fund.rewardMin) +
                               " is above rewardMax " + std::to_string(fund.rewardMax));
    }
}

template <XmlRecord T>
LoadedTable<T> checkRowCount(const DataFolder& folder, const std::string& name, std::size_t needed,
                             const std::string& why, Problems& problems)
{
    auto table = loadTable<T>(folder, name, problems);
    needRows(table, needed, why, problems);
    return table;
}

void checkScripts(const DataFolder& folder, Problems& problems)
{
    for (int story = 1; story <= jDataChecker::STORY_COUNT; ++story)
        checkRowCount<DialogueData>(folder, "Story/StoryData_" + std::to_string(story), 1, "a story has lines",
                                    problems);
    int tutorial = 1;
    for (int entries : jDataChecker::TUTORIAL_ENTRIES) {
        checkRowCount<TutorialData>(folder, "Tutorial/TutorialData_" + std::to_string(tutorial),
                                    static_cast<std::size_t>(entries), "texts the tutorial's steps show", problems);
        ++tutorial;
    }
}

// The tables of the production line, whose row counts follow from the number of work tables.
void checkProductionTables(const DataFolder& folder, Problems& problems)
{
    const std::size_t tables = checkTables(folder, problems);
    const std::size_t groups = tables / DataRequirements::TABLES_PER_GROUP;
    checkUpgradeLines(folder, problems);
    const auto materials = checkRowCount<SupplyItemData>(folder, "SupplyItemData", groups,
                                                         "one supply material per table group", problems);
    needPositiveMaxLevels(
        checkRowCount<SaleItemData>(folder, "SaleItemData", tables, "one dough per work table", problems), problems);
    needPositiveMaxLevels(checkRowCount<SupplyFactoryData>(folder, "SupplyFactoryData",
                                                           std::max(groups, materials.rows.size()),
                                                           "one supply factory per supply material", problems),
                          problems);
}

// The tables of the other features, each with the fixed number of rows its feature addresses.
void checkFeatureTables(const DataFolder& folder, Problems& problems)
{
    checkRowCount<PropertyData>(folder, "PropertyData", DataRequirements::SKILLS, "the nine skills", problems);
    checkFunds(folder, problems);
    checkRowCount<MissionData>(folder, "MissionData_1", DataRequirements::LINE_1_MISSION_KINDS, "the kinds of mission line 1",
                               problems);
    checkRowCount<MissionData>(folder, "MissionData_2", DataRequirements::LINE_2_MISSION_KINDS, "the kinds of mission line 2",
                               problems);
    needPositiveMaxLevels(
        checkRowCount<InfraItemData>(folder, "InfraItemData", DataRequirements::FACILITIES, "the four facilities", problems), problems);
    checkRowCount<InteriorItemData>(folder, "InteriorItemData_Tile", DataRequirements::INTERIOR_PIECES, "the four floor pieces",
                                    problems);
    checkRowCount<InteriorItemData>(folder, "InteriorItemData_Table", DataRequirements::INTERIOR_PIECES, "the four table pieces",
                                    problems);
    checkRowCount<PetItemData>(folder, "PetItemData", DataRequirements::PETS, "cat, dog and hedgehog", problems);
    checkRowCount<RecycleExchangeData>(folder, "RecycleExchangeData", DataRequirements::EXCHANGES, "the seven exchange offers",
                                       problems);
}

DataFolder dataFolder(const fs::path& root)
{
    std::error_code code;
    if (fs::is_directory(root / "xml", code))
        return {root / "xml", "xml/"};
    return {root, ""};
}
}

std::vector<std::string> jDataChecker::checkDirectory(const std::filesystem::path& root)
{
    std::error_code code;
    if (!fs::is_directory(root, code))
        return {root.string() + ": folder not found"};
    const DataFolder folder = dataFolder(root);
    Problems problems;
    checkProductionTables(folder, problems);
    checkFeatureTables(folder, problems);
    checkScripts(folder, problems);
    return problems;
}
