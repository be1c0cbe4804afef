/*
 * Pins the order in which dataDir chooses a directory: a non-empty override, then
 * share/doughfactory next to the program's bin/, then the source assets path compiled in as
 * DF_SOURCE_ASSETS.
 */
#include "app/DataLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// An install prefix with the game in bin/ and, when asked, its data in share/doughfactory/.
class DataLocatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart. Tests in one process share this path, so
        // TearDown has to remove it, or installed data would leak into the source-tree test.
        prefix = fs::temp_directory_path() / ("df-locator-" + std::to_string(getpid()));
        fs::create_directories(prefix / "bin");
    }
    void TearDown() override { fs::remove_all(prefix); }
    void installData() { fs::create_directories(prefix / "share" / "doughfactory" / "xml"); }

    fs::path prefix;
};

TEST_F(DataLocatorTest, TheVariableWinsThenTheInstalledDataThenTheSourceTree)
{
    installData();
    const fs::path program = prefix / "bin" / "doughfactory";
    // The override wins even though installed data is present.
    EXPECT_EQ(DataLocator::dataDir("/somewhere/else", program), fs::path("/somewhere/else"));
    EXPECT_EQ(DataLocator::dataDir(nullptr, program), prefix / "share" / "doughfactory");
    EXPECT_EQ(DataLocator::dataDir("", program), prefix / "share" / "doughfactory") << "an empty variable is unset";
}

TEST_F(DataLocatorTest, ABuildTreeWithNoInstalledDataReadsTheSourceTree)
{
    const fs::path sourceAssets = DF_SOURCE_ASSETS;
    EXPECT_EQ(DataLocator::dataDir(nullptr, prefix / "bin" / "doughfactory"), sourceAssets);
    EXPECT_EQ(DataLocator::dataDir(nullptr, fs::path{}), sourceAssets) << "the program could not be found";
}
}
