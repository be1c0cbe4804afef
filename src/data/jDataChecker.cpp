/*
 * Loads the game's XML data tables from a folder and gathers what is wrong with them as lines of
 * text, without stopping at the first fault. Each file goes through loadTable, which resolves the
 * path, reads the rows and checks them one by one; the callers then judge row counts and repeated
 * titles. The work tables are loaded first, because the expected numbers of materials, sale items
 * and factories are derived from their count. One shared problem list is passed through every
 * step, so its order follows the order of loading.
 */
#include "data/jDataChecker.h"

#include "data/DataRequirements.h"
#include "data/DialogueData.h"
#include "data/TutorialData.h"
#include "data/XmlParser.h"

#include <map>
#include <system_error>

namespace {
namespace fs = std::filesystem;
using Problems = std::vector<std::string>;

// Where the tables are, the folder no file may lead out of, and how problem lines name the files.
struct DataFolder {
    // Links are followed before a file is accepted, and the result must still lie inside this
    // folder, not merely inside `xmlDir`.
    fs::path root;
    fs::path xmlDir;
    // "xml/" or empty, matching whether `xmlDir` is a subfolder, so that problem lines show paths
    // relative to `root`.
    std::string shownPrefix;
};

// Rows count from 1; row 0 stands for the file as a whole, which is how a fault before the first
// record is reported.
std::string place(const std::string& file, std::size_t row)
{
    return row > 0 ? file + " row " + std::to_string(row) : file;
}

// The rows of one file; `complete` is false when the file is missing or reading stopped at a fault,
// which has been reported already, so its row count says nothing more.
template <XmlRecord T>
struct LoadedTable {
    // The name shown in problem lines, not the path that is opened.
    std::string file;
    std::vector<T> rows;
    bool complete = true;
};

// Row types that DataRequirements::rowProblems does not accept compile to an empty function, so a
// type gains row checks simply by getting a matching overload.
template <XmlRecord T>
void checkRows(const LoadedTable<T>& table, Problems& problems)
{
    if constexpr (requires(const T& row) { DataRequirements::rowProblems(row, std::size_t{1}); }) {
        for (std::size_t row = 1; row <= table.rows.size(); ++row)
            for (const std::string& problem : DataRequirements::rowProblems(table.rows[row - 1], row))
                problems.push_back(place(table.file, row) + ": " + problem);
    }
}

// Never gives up on the whole run: a file that cannot be used yields an empty, incomplete table
// and one problem line, and a fault midway keeps the rows read before it.
template <XmlRecord T>
LoadedTable<T> loadTable(const DataFolder& folder, const std::string& name, Problems& problems)
{
    LoadedTable<T> table{folder.shownPrefix + name + ".xml", {}, true};
    std::string refusal;
    const auto file = XmlParser::fileInsideFolder(folder.root, folder.xmlDir / (name + ".xml"), refusal);
    if (!file) {
        problems.push_back(table.file + ": " + refusal);
        table.complete = false;
        return table;
    }
    // The three flags mean that member names match regardless of letter case, debug logging is
    // off, and the first argument is a path rather than the document itself. The sink replaces the
    // default one, so these problems go to the list instead of the log.
    table.rows = XmlParser::readInternal<T>(file->string(), false, false, false, [&](const XmlProblem& problem) {
        problems.push_back(place(table.file, problem.row) + ": " + problem.detail);
        // A problem below Error level is listed too but leaves the table complete, so its row
        // count is still judged.
        if (problem.level == LogLevel::Error)
            table.complete = false;
    });
    // Also runs after a fault, on the rows read so far, including the one that was being filled.
    checkRows(table, problems);
    return table;
}

// Two rows under the same title are one table, material or line given twice: a copied row, which
// shifts every row after it onto the wrong one.
template <XmlRecord T>
void refuseRepeats(const LoadedTable<T>& table, const std::string& why, Problems& problems)
{
    // Record types without a `title` member, such as TutorialData, skip this check at compile
    // time.
    if constexpr (requires(const T& row) { row.title; }) {
        std::map<std::string, std::size_t> seen;
        for (std::size_t row = 1; row <= table.rows.size(); ++row) {
            const std::string& title = table.rows[row - 1].title;
            // Rows without a title are not compared, otherwise all of them would count as copies
            // of the first.
            if (title.empty())
                continue;
            // try_emplace keeps the first row stored under a title, so with the same title in rows
            // 2, 5 and 7, both 5 and 7 are reported as repeating row 2.
            if (const auto [earlier, added] = seen.try_emplace(title, row); !added)
                problems.push_back(place(table.file, row) + ": title [" + title + "] repeats row " +
                                   std::to_string(earlier->second) + " (" + why + ")");
        }
    }
}

template <XmlRecord T>
void needRows(const LoadedTable<T>& table, std::size_t needed, const std::string& why, Problems& problems)
{
    if (table.complete && table.rows.size() < needed)
        problems.push_back(table.file + ": " + std::to_string(table.rows.size()) + " rows, needs at least " +
                           std::to_string(needed) + " (" + why + ")");
}

template <XmlRecord T>
void needExactly(const LoadedTable<T>& table, std::size_t needed, const std::string& why, Problems& problems)
{
    // Unlike needRows, this also refuses surplus rows.
    if (table.complete && table.rows.size() != needed)
        problems.push_back(table.file + ": " + std::to_string(table.rows.size()) + " rows, needs exactly " +
                           std::to_string(needed) + " (" + why + ")");
}

// `exactly` when the game addresses every row and no more; a titled row may not repeat another's title.
template <XmlRecord T>
std::vector<T> loadWithRows(const DataFolder& folder, const std::string& name, std::size_t needed,
                            const std::string& why, Problems& problems, bool exactly = false)
{
    auto table = loadTable<T>(folder, name, problems);
    if (exactly)
        needExactly(table, needed, why, problems);
    else
        needRows(table, needed, why, problems);
    refuseRepeats(table, why, problems);
    // The move must be written out: a member of a local variable is not moved by a plain return.
    return std::move(table.rows);
}

LoadedTable<TableData> loadTables(const DataFolder& folder, Problems& problems)
{
    auto tables = loadTable<TableData>(folder, "TableData", problems);
    constexpr std::size_t perGroup = DataRequirements::TABLES_PER_GROUP;
    // Catches the empty file, which the multiple-of-three test below lets through because 0 % 3 is
    // 0.
    needRows(tables, perGroup, "one group of three tables", problems);
    if (tables.complete && tables.rows.size() % perGroup != 0)
        problems.push_back(tables.file + ": " + std::to_string(tables.rows.size()) +
                           " rows, must be a multiple of 3 (tables come in groups of three)");
    for (std::size_t row = 1; row <= tables.rows.size(); ++row) {
        // Division rounded up: with three tables per group, row 3 gives 5 / 3 = 1 and row 4 gives
        // 6 / 3 = 2.
        const auto group = static_cast<int32_t>((row + perGroup - 1) / perGroup);
        const int32_t found = tables.rows[row - 1].group;
        if (found != group)
            problems.push_back(place(tables.file, row) + ": group is " + std::to_string(found) + ", must be " +
                               std::to_string(group) + " (tables " + std::to_string(3 * group - 2) + " to " +
                               std::to_string(3 * group) + " form group " + std::to_string(group) + ")");
    }
    return tables;
}

// Material g opens table group g: a material beyond the groups would open tables that are not there.
// Without a complete table list the number of groups is not known, and only the lower bound is checked.
std::vector<SupplyItemData> loadMaterials(const DataFolder& folder, std::size_t groups, bool groupsKnown,
                                          Problems& problems)
{
    auto materials = loadTable<SupplyItemData>(folder, "SupplyItemData", problems);
    // With 7 tables the caller passes 2 groups and `groupsKnown` false, so 3 materials pass and 1
    // is reported.
    const bool wrongCount = groupsKnown ? materials.rows.size() != groups : materials.rows.size() < groups;
    if (materials.complete && wrongCount)
        problems.push_back(materials.file + ": " + std::to_string(materials.rows.size()) + " rows, needs exactly " +
                           std::to_string(groups) + " (one supply material per table group)");
    refuseRepeats(materials, "one supply material per table group", problems);
    return std::move(materials.rows);
}

// The loaded rows are dropped; the scripts are read only for the problems they add.
void checkScripts(const DataFolder& folder, Problems& problems)
{
    for (int story = 1; story <= jDataChecker::STORY_COUNT; ++story)
        loadWithRows<DialogueData>(folder, "Story/StoryData_" + std::to_string(story), 1, "a story has lines",
                                   problems);
    int tutorial = 1;
    // The position in this list is the file number, starting at 1, so inserting an entry shifts
    // the files that all later ones are checked against.
    for (int entries : jDataChecker::TUTORIAL_ENTRIES) {
        loadWithRows<TutorialData>(folder, "Tutorial/TutorialData_" + std::to_string(tutorial),
                                   static_cast<std::size_t>(entries), "texts the tutorial's steps show", problems);
        ++tutorial;
    }
}

// The tables of the production line, whose row counts follow from the number of work tables.
void loadProductionTables(const DataFolder& folder, DataTables& data, Problems& problems)
{
    LoadedTable<TableData> loaded = loadTables(folder, problems);
    // A count that is no whole number of groups is itself wrong; the rows that follow from it are not judged by it.
    const bool tablesKnown = loaded.complete && loaded.rows.size() % DataRequirements::TABLES_PER_GROUP == 0;
    // `tablesKnown` has to be worked out before this move, since the size of `loaded.rows` can't
    // be relied on afterwards.
    data.tableData = std::move(loaded.rows);
    const std::size_t tables = data.tableData.size();
    // Rounds down, so an unfinished last group asks for no material or factory of its own.
    const std::size_t groups = tables / DataRequirements::TABLES_PER_GROUP;
    data.tableUpgradeData = loadWithRows<TableUpgradeData>(folder, "TableUpgradeData", DataRequirements::UPGRADE_LINES,
                                                           "the eight upgrade lines of a table", problems, true);
    data.supplyItemsData = loadMaterials(folder, groups, tablesKnown, problems);
    // The count is exact only if the table list can be trusted; otherwise `tables` is just a lower
    // bound.
    data.saleItemsData =
        loadWithRows<SaleItemData>(folder, "SaleItemData", tables, "one dough per work table", problems, tablesKnown);
    data.supplyFactoriesData =
        loadWithRows<SupplyFactoryData>(folder, "SupplyFactoryData", groups, "one supply factory per supply material",
                                        problems, tablesKnown);
}

// The tables of the other features, each with the fixed number of rows its feature addresses.
void loadFeatureTables(const DataFolder& folder, DataTables& data, Problems& problems)
{
    // Without the final `true`, the count is a minimum and extra rows are accepted, as for the
    // other calls here that omit it.
    data.propertyData =
        loadWithRows<PropertyData>(folder, "PropertyData", DataRequirements::SKILLS, "the nine skills", problems);
    data.fundData = loadWithRows<FundData>(folder, "FundData", 1, "at least one investment", problems);
    data.missionData_1 = loadWithRows<MissionData>(folder, "MissionData_1", DataRequirements::LINE_1_MISSION_KINDS,
                                                   "the kinds of mission line 1", problems);
    data.missionData_2 = loadWithRows<MissionData>(folder, "MissionData_2", DataRequirements::LINE_2_MISSION_KINDS,
                                                   "the kinds of mission line 2", problems);
    data.infraItemsData = loadWithRows<InfraItemData>(folder, "InfraItemData", DataRequirements::FACILITIES,
                                                      "the four facilities", problems);
    data.interiorItemsData_Tile = loadWithRows<InteriorItemData>(
        folder, "InteriorItemData_Tile", DataRequirements::INTERIOR_PIECES, "the four floor pieces", problems, true);
    data.interiorItemsData_Table = loadWithRows<InteriorItemData>(
        folder, "InteriorItemData_Table", DataRequirements::INTERIOR_PIECES, "the four table pieces", problems, true);
    data.petItemsData = loadWithRows<PetItemData>(folder, "PetItemData", DataRequirements::PETS,
                                                  "cat, dog and hedgehog", problems, true);
    data.recycleExchangeData = loadWithRows<RecycleExchangeData>(
        folder, "RecycleExchangeData", DataRequirements::EXCHANGES, "the seven exchange offers", problems);
}

DataFolder dataFolder(const fs::path& root)
{
    std::error_code code;
    // The error_code form reports a failed query as false instead of throwing, so an unreadable
    // "xml" is treated like an absent one and the files are looked for in `root` itself.
    if (fs::is_directory(root / "xml", code))
        return {root, root / "xml", "xml/"};
    return {root, root, ""};
}
}

// The tables are filled even when problems are found and may then be partial, so a caller has to
// look at `problems` before using them.
jDataChecker::Result jDataChecker::load(const std::filesystem::path& root)
{
    Result result;
    std::error_code code;
    // Returning here gives one line for a wrong folder instead of a missing-file line for every
    // table.
    if (!fs::is_directory(root, code)) {
        result.problems.push_back(root.string() + ": folder not found");
        return result;
    }
    const DataFolder folder = dataFolder(root);
    loadProductionTables(folder, result.tables, result.problems);
    loadFeatureTables(folder, result.tables, result.problems);
    checkScripts(folder, result.problems);
    return result;
}

std::vector<std::string> jDataChecker::checkDirectory(const std::filesystem::path& root) { return load(root).problems; }
