/*
 * Writes small settings files to a temporary path and checks which lines loadFile takes over,
 * which it skips and when it refuses the file.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
class SettingsFile : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time from sharing a file.
    void SetUp() override { path = fs::temp_directory_path() / ("df-settings-" + std::to_string(::getpid())); }
    void TearDown() override { fs::remove(path); }

    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path path;
    Settings settings;
};
}

TEST_F(SettingsFile, ReadsKeyValueLines)
{
    settings.setDefault("ads.fill_rate", "1");
    // Spaces around the key and value and the text after # are dropped. The last two lines lack an
    // equals sign or a key, yet loading still succeeds.
    write("# test\nads.fill_rate = 0.5 # half\nno equals sign\n = no key\n");
    ASSERT_TRUE(settings.loadFile(path.string()));
    EXPECT_EQ(settings.get("ads.fill_rate"), "0.5");
}

// A file that never ends (a device) or is far too long to be typed by hand is refused whole.
TEST_F(SettingsFile, ANeverEndingOrHugeFileIsRefusedWhole)
{
    settings.setDefault("ads.fill_rate", "1");
    EXPECT_FALSE(settings.loadFile("/dev/zero"));
    // The first line is valid by itself, so the default surviving shows that nothing from a
    // refused file is kept.
    write("ads.fill_rate = 0\n" + std::string(Settings::MAX_FILE_BYTES, '#'));
    EXPECT_FALSE(settings.loadFile(path.string()));
    EXPECT_EQ(settings.get("ads.fill_rate"), "1");
}

TEST_F(SettingsFile, AnOverlongLineIsSkippedAndTheRestRead)
{
    write("ads.fill_rate = " + std::string(Settings::MAX_LINE_BYTES, '7') + "\nstore.init_delay = 2\n");
    ASSERT_TRUE(settings.loadFile(path.string()));
    EXPECT_EQ(settings.get("ads.fill_rate"), "");
    EXPECT_EQ(settings.get("store.init_delay"), "2");
}
