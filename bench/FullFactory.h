#pragma once
// Benchmark helpers: a save with every table bought and fully upgraded, and the game started from it.
#include "app/GameApp.h"
#include "data/InfraItemData.h"
#include "data/TableUpgradeData.h"
#include "data/XmlParser.h"
#include "engine/DateTime.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "platform/xml/LibXml.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

constexpr int FULL_TABLES = 15;
constexpr int SUPPLY_MATERIALS = 5;
constexpr int TUTORIALS = 9;
constexpr int SKILLS = 9;
// A level-20 player has earned 19 skill points; this one spent 18 of them on the three skills that feed
// the belts (supply and sale belt speed, supply per box), three levels each.
constexpr int BELT_SKILL_LEVEL = 3;
constexpr int BELT_SKILLS[] = {7, 8, 9};
constexpr int SKILL_POINTS_LEFT = 1;

// A fresh directory for one benchmark's save; the caller removes it.
inline std::filesystem::path saveDir(const std::string& tag)
{
    auto dir = std::filesystem::temp_directory_path() / ("df-bench-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The levels of every data row's maximum, one per row of `table`.
template <typename Row>
std::vector<int32_t> maxLevelsOf(const std::string& table)
{
    std::vector<int32_t> levels;
    for (const Row& row : XmlParser::read<Row>(table))
        levels.push_back(row.maxLevel);
    return levels;
}

// Writes the save of a player this far with `tables` tables bought into `path`: every table line and
// facility at its maximum, the belt skills learnt. The facilities are cheap and a player of this level
// has them all; without faster belts the first table of a group takes every box, and its other two
// tables stand waiting for material.
inline void writeFactorySave(const std::filesystem::path& path, int tables)
{
    LibXml::install();
    XmlParser::setResourceRoot(DF_ASSETS_DIR);
    std::vector<int32_t> maxLevels = maxLevelsOf<TableUpgradeData>("Xml/TableUpgradeData");
    maxLevels.resize(8, 1);
    std::vector<int32_t> skills(SKILLS, 0);
    for (int skill : BELT_SKILLS)
        skills[static_cast<std::size_t>(skill - 1)] = BELT_SKILL_LEVEL;
    SqliteSaveStore store(path);
    store.save("TABLE_COUNT", int32_t{tables});
    store.save("SUPPLY_ITEM_STATE", std::vector<bool>(SUPPLY_MATERIALS, true));
    store.save("SALE_ITEM_LEVEL", std::vector<int32_t>(static_cast<std::size_t>(tables), 10));
    store.save("INFRA_ITEM_LEVEL", maxLevelsOf<InfraItemData>("Xml/InfraItemData"));
    store.save("PROPERTY_LEVELS", skills);
    store.save("PROPERTY_POINT", int32_t{SKILL_POINTS_LEFT});
    store.save("USER_DATA_LEVEL", int32_t{20});
    // Far from the next level: a level-up popup opening during a run would measure its dimmer, not play.
    store.save("USER_DATA_EXP", int32_t{0});
    store.save("USER_DATA_MAXEXP", int32_t{100'000'000});
    store.save("STORY_OPEN_STATS", std::vector<bool>(11, true));
    for (int t = 1; t <= tables; ++t)
        store.save("TABLE_LEVELS_" + std::to_string(t), maxLevels);
    // A player this far has taken every lesson: the lessons' dim panels would hide the play measured.
    for (int lesson = 1; lesson <= TUTORIALS; ++lesson)
        store.save("USER_DATA_TUTORIAL_" + std::to_string(lesson), true);
}

// Writes the full-factory save into `dir` and returns its path.
inline std::filesystem::path writeFullSave(const std::filesystem::path& dir)
{
    auto path = dir / "save.db";
    writeFactorySave(path, FULL_TABLES);
    return path;
}

// The full-factory save of a player back after two hours, whose booster ran out meanwhile: the game opens
// on the welcome-back summary, a popup over the factory at work. Returns the save's path.
inline std::filesystem::path writeWelcomeBackSave(const std::filesystem::path& dir)
{
    auto path = writeFullSave(dir);
    SqliteSaveStore store(path);
    store.save("LAST_SEEN_TIME", *DateTime::parse("2026-12-23 07:00:00"));
    store.save("BOOST_TIME", *DateTime::parse("2026-12-23 08:00:00"));
    return path;
}

// Writes a save into `dir` for a new player who has heard the opening story, so the factory runs, and
// returns its path.
inline std::filesystem::path writeFreshSave(const std::filesystem::path& dir)
{
    auto path = dir / "save.db";
    SqliteSaveStore store(path);
    std::vector<bool> stories(11, false);
    stories[0] = true;
    store.save("STORY_OPEN_STATS", stories);
    return path;
}

inline Options headlessOptions(const std::filesystem::path& save)
{
    Options options;
    options.headless = true;
    options.seed = 1;
    options.seedGiven = true;
    options.savePath = save.string();
    options.clock = "2026-12-23 09:00:00";
    return options;
}

// The game started from `save` and run past the intro and the hand-over.
inline std::unique_ptr<GameApp> startGame(const std::filesystem::path& save)
{
    auto app = std::make_unique<GameApp>(headlessOptions(save));
    app->start();
    app->runFrames(60 * 8);
    return app;
}

}
