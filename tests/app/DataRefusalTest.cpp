/*
 * Spoils a private copy of the shipped game data in one way per case and expects the data checker
 * and the game's start-up to refuse it with the same message. The fixture copies the assets,
 * points the DOUGHFACTORY_ASSETS variable at the copy and undoes both afterwards. Each refusal
 * case spoils first, then checks, then starts the game, and opens the save only after the game is
 * gone. A control case runs both on unspoiled data, so a refusal can be put down to the spoiling.
 */
#include "app/GameApp.h"
#include "data/jDataChecker.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "platform/xml/LibXml.h"
#include "ui/jUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Reads in binary so that a later write gives back the same bytes. A file that cannot be opened
// yields an empty string, not an error.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Overwrites the whole file. The temporary stream closes at the end of the statement, so the text
// is on disk before the next read.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Replaces the first `from` in a data file; the case is void if the shipped file does not hold it.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = readFile(file);
    const std::size_t at = text.find(from);
    // A failed ASSERT returns from this helper only, not from the test that called it. The file is
    // then left as it was.
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    writeFile(file, text.replace(at, from.size(), to));
}

// One way to spoil a copy of the shipped data, given its folder (the one holding xml/) and a folder
// outside it.
struct BadDataSet {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(const fs::path& assets, const fs::path& outside)> spoil;
};

// Builds a well-formed table file with three tables to a group: integer division puts tables 1 to
// 3 in group 1 and table 4 in group 2, so 3015 tables end in group 1005.
std::string manyTables(int count)
{
    std::string text = "<Root><TableDataList>";
    for (int table = 1; table <= count; ++table)
        text += "<TableData group=\"" + std::to_string((table + 2) / 3) + "\" upgradeFactor=\"2.9\"/>";
    return text + "</TableDataList></Root>";
}

// The shipped data copied to a temp folder, spoiled, and started both ways: by the data checker
// that --check-data runs and by the game's own start-up, with a save in the temp folder.
class DataRefusalTest : public ::testing::TestWithParam<BadDataSet> {
protected:
    DataRefusalTest()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name contains a slash, which would otherwise turn the folder name
        // into a nested path.
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("df-refusal-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier process with the same id may have left, since the copy below
        // would fail on files that already exist.
        fs::remove_all(dir);
        // Creates the parent folder as well, which the copy on the next line needs.
        fs::create_directories(dir / "outside");
        fs::copy(DF_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
        writeFile(dir / "settings.conf", "");
        // As --check-data does before it checks.
        LibXml::install();
        // Has to be set before startGame(), which gets no asset folder in its options; the checker
        // is given the path directly. setenv copies the text, so the temporary path may go.
        setenv("DOUGHFACTORY_ASSETS", (dir / "assets").c_str(), 1);
    }

    // Resets the data manager because its state is static and would carry one case's load result
    // into the next. Removal takes an error code because an exception leaving a destructor would
    // end the whole test run.
    ~DataRefusalTest() override
    {
        unsetenv("DOUGHFACTORY_ASSETS");
        jDataManager::reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Starts the game on the data and runs the start-up's first seconds.
    std::unique_ptr<GameApp> startGame()
    {
        Options options;
        options.headless = true;
        // A fixed seed keeps the run repeatable from case to case.
        options.seed = 7;
        options.seedGiven = true;
        options.savePath = (dir / "save.db").string();
        options.settingsFile = (dir / "settings.conf").string();
        auto app = std::make_unique<GameApp>(options);
        // Start-up is expected to succeed even on spoiled data: the refusal shows in the data
        // manager and on the intro screen, not in this result.
        EXPECT_TRUE(app->start());
        app->runFrames(180);
        return app;
    }

    // Gives an empty string when any link to the text is missing, so a search for a message in it
    // fails the test instead of dereferencing null.
    static std::string introStatus(GameApp& app)
    {
        auto* game = app.scene().findComponent<jGameManager>();
        return game && game->uiManager && game->uiManager->text_IntroStatus ? game->uiManager->text_IntroStatus->text()
                                                                            : std::string();
    }

    fs::path dir;
};
}

TEST_F(DataRefusalTest, ShippedDataPassesBothAndTheGameBuildsEveryTable)
{
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the problems found.
    EXPECT_EQ(jDataChecker::checkDirectory(dir / "assets"), std::vector<std::string>{});
    auto app = startGame();
    EXPECT_TRUE(jDataManager::isLoaded()) << jDataManager::loadError();
    EXPECT_EQ(app->scene().findComponent<jGameManager>()->productTables.size(), 15u);
}

TEST_P(DataRefusalTest, TheGameRefusesExactlyWhatTheCheckerRefusesAndLeavesTheSaveAlone)
{
    GetParam().spoil(dir / "assets", dir / "outside");
    const std::vector<std::string> problems = jDataChecker::checkDirectory(dir / "assets");
    // Fatal on purpose, because front() below is undefined on an empty list.
    ASSERT_FALSE(problems.empty());

    {
        // The block destroys the game before the save is opened, so anything written during
        // shutdown is covered by the key checks too.
        auto app = startGame();
        EXPECT_FALSE(jDataManager::isLoaded());
        // Only the first problem is compared: the game reports one error, and it must be the one
        // the checker lists first.
        EXPECT_EQ(jDataManager::loadError(), problems.front());
        EXPECT_NE(introStatus(*app).find(problems.front()), std::string::npos) << introStatus(*app);
        EXPECT_TRUE(app->scene().findComponent<jGameManager>()->productTables.empty());
    }
    SqliteSaveStore save(dir / "save.db");
    for (std::string_view key :
         {jUserData::USER_DATA_GOLD, jUserData::TABLE_COUNT, jUserData::SALE_ITEM_LEVEL, jUserData::STORY_OPEN_STATS})
        EXPECT_FALSE(save.hasKey(key)) << key;
}

// Each entry becomes its own test with its own asset copy, so the spoilings never add up.
INSTANTIATE_TEST_SUITE_P(
    Spoiled, DataRefusalTest,
    ::testing::Values(
        BadDataSet{"NegativeSalePrice",
                   [](const fs::path& assets, const fs::path&) {
                       replaceIn(assets / "xml/SaleItemData.xml", R"(initPrice="80")", R"(initPrice="-80")");
                   }},
        BadDataSet{"UpgradeFactorNotANumber",
                   [](const fs::path& assets, const fs::path&) {
                       // NaN compares false with every number, so a plain range test such as "less
                       // than zero" does not catch it.
                       replaceIn(assets / "xml/TableData.xml", R"(upgradeFactor="2.9")", R"(upgradeFactor="nan")");
                   }},
        BadDataSet{"UpgradeFactorInfinite",
                   [](const fs::path& assets, const fs::path&) {
                       replaceIn(assets / "xml/TableData.xml", R"(upgradeFactor="2.9")", R"(upgradeFactor="inf")");
                   }},
        BadDataSet{"WorkTimeFallingBelowZero",
                   [](const fs::path& assets, const fs::path&) {
                       replaceIn(assets / "xml/TableUpgradeData.xml", R"(intervalValue="-0.8")",
                                 R"(intervalValue="-100")");
                   }},
        BadDataSet{"MoreStaffLevelsThanSlots",
                   [](const fs::path& assets, const fs::path&) {
                       replaceIn(assets / "xml/TableUpgradeData.xml", R"(upgradeInfo="명 추가" maxLevel="4")",
                                 R"(upgradeInfo="명 추가" maxLevel="9")");
                   }},
        BadDataSet{"StakeStepOfZero",
                   [](const fs::path& assets, const fs::path&) {
                       replaceIn(assets / "xml/FundData.xml", R"(minFund="20000")", R"(minFund="0")");
                   }},
        BadDataSet{"StoryScriptMissing",
                   [](const fs::path& assets, const fs::path&) { fs::remove(assets / "xml/Story/StoryData_5.xml"); }},
        BadDataSet{"TableLinkedOutOfTheAssets",
                   [](const fs::path& assets, const fs::path& outside) {
                       // The content stays intact and readable through the link, so the case turns
                       // on where the link leads, not on what the table says.
                       fs::rename(assets / "xml/PetItemData.xml", outside / "PetItemData.xml");
                       fs::create_symlink(outside / "PetItemData.xml", assets / "xml/PetItemData.xml");
                   }},
        BadDataSet{
            "ThreeThousandFifteenTables",
            [](const fs::path& assets, const fs::path&) { writeFile(assets / "xml/TableData.xml", manyTables(3015)); }},
        BadDataSet{"CutShortFile",
                   [](const fs::path& assets, const fs::path&) {
                       // Half the text leaves the root element without its closing tag, so the
                       // file is no longer well-formed XML.
                       const std::string text = readFile(assets / "xml/FundData.xml");
                       writeFile(assets / "xml/FundData.xml", text.substr(0, text.size() / 2));
                   }}),
    [](const ::testing::TestParamInfo<BadDataSet>& param) { return std::string(param.param.name); });
