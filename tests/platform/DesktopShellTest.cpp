/*
 * Checks which links the desktop shell agrees to open and how it hands them to the opener program.
 * A table of links covers the decision alone through isAllowedUrl(). The fixture tests go on to
 * run a small script in place of the real opener, which records its arguments in a file that the
 * test waits for and reads back.
 */
#include "platform/shell/DesktopShell.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct UrlCase {
    const char* url;
    bool allowed;
};

// GoogleTest finds this by its name and argument type, and prints the link in a failure instead of
// the struct's raw bytes.
void PrintTo(const UrlCase& c, std::ostream* out) { *out << '"' << c.url << '"'; }

const std::vector<UrlCase> URLS = {
    {"https://example.com/privacy", true},
    {"http://example.com", true},
    {"HTTPS://example.com/a?b=c&d=e", true},
    {"mailto:help@example.com", true},
    {"market://details?id=com.example.dough", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"; rm -rf ~", false},
    {"https://example.com; rm -rf ~", false},
    {"https://example.com/$(id)", true},
    {"https://example.com\n--help", false},
    {"https:", false},
    {"https:///etc/passwd", false},
    {"mailto:", false},
    {"-https://example.com", false},
    {"", false},
};

class DesktopShellUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(DesktopShellUrls, AllowsOnlyWebMailAndStoreLinks)
{
    EXPECT_EQ(DesktopShell::isAllowedUrl(GetParam().url), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Table, DesktopShellUrls, ::testing::ValuesIn(URLS));

// A stand-in opener that writes how many arguments it got and the first one.
class DesktopShellOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("df-shell-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        script_ = dir_ / "opener.sh";
        output_ = dir_ / "args.txt";
        // The script writes to args.tmp and then renames it, so args.txt is complete from the
        // moment it exists.
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir_ / "args.tmp").string()
                               << "\"\nmv \"" << (dir_ / "args.tmp").string() << "\" \"" << output_.string() << "\"\n";
        fs::permissions(script_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string waitForArguments() const
    {
        // Waits up to 500 × 20 ms, about ten seconds, as the opener runs in its own process. If
        // the file never comes, the result is an empty string.
        for (int i = 0; i < 500 && !fs::exists(output_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_, script_, output_;
};

TEST_F(DesktopShellOpener, PassesTheLinkAsOneArgument)
{
    DesktopShell shell(script_.string());
    std::string url = "https://example.com/a?x=$(touch%20pwned)&y='z'";
    ASSERT_TRUE(shell.openUrl(url));
    // The leading 1 is the argument count: quotes, "&" and "$(" must neither split the link nor
    // change it.
    EXPECT_EQ(waitForArguments(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(DesktopShellOpener, RefusesWithALogLineAndRunsNothing)
{
    DesktopShell shell(script_.string());
    Log::clearHistory();
    EXPECT_FALSE(shell.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(shell.openUrl("; rm -rf ~"));
    // One line for each refused link.
    EXPECT_EQ(Log::history().size(), 2u);
    EXPECT_FALSE(fs::exists(output_));
}

TEST(DesktopShell, MissingOpenerFailsCleanly)
{
    DesktopShell shell("df-no-such-opener");
    EXPECT_FALSE(shell.openUrl("https://example.com"));
}

TEST(DesktopShell, PlatformAndQuit)
{
    DesktopShell shell;
    EXPECT_EQ(shell.platform(), PlatformId::Other);
    EXPECT_FALSE(shell.quitRequested());
    shell.quit();
    EXPECT_TRUE(shell.quitRequested());
}

}
