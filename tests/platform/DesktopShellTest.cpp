/*
 * Checks which links DesktopShell accepts and how it hands them to an external opener. A table of
 * strings goes through isAllowedUrl, while the opener tests run small shell scripts that record
 * their arguments in a per-process temporary folder. Waiting on openUrl's answer comes before
 * reading that record, as the script must have ended by then. The last tests cover a missing
 * opener, the platform and the quit flag.
 */
#include "platform/shell/DesktopShell.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct UrlCase {
    const char* url;
    bool allowed;
};

// GoogleTest finds this by argument lookup and prints the link in a failure instead of the
// struct's raw bytes.
void PrintTo(const UrlCase& c, std::ostream* out) { *out << '"' << c.url << '"'; }

// The scheme's case does not matter, but a space or line break refuses the link, as does a scheme
// with nothing after it or a web link with an empty host. The $(id) row is allowed because the
// opener gets the link as a plain argument.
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

// A stand-in opener that writes how many arguments it got and the first one, then ends with `exitCode`.
class DesktopShellOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("df-shell-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        output_ = dir_ / "args.txt";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path opener(int exitCode) const
    {
        const fs::path script = dir_ / ("opener-" + std::to_string(exitCode) + ".sh");
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << output_.string() << "\"\nexit "
                              << exitCode << "\n";
        // A newly written file is not executable.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    // Read once the opener has ended, which its answer waits for.
    std::string arguments() const
    {
        // If no opener ran, the file is missing and the result is an empty string.
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_, output_;
};

TEST_F(DesktopShellOpener, PassesTheLinkAsOneArgumentAndAnswersWhenTheOpenerEnds)
{
    DesktopShell shell(opener(0).string());
    std::string url = "https://example.com/a?x=$(touch%20pwned)&y='z'";
    EXPECT_TRUE(shell.openUrl(url).get());
    EXPECT_EQ(arguments(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(DesktopShellOpener, AnOpenerThatFindsNoBrowserAnswersThatTheLinkWasNotShown)
{
    // xdg-open ends with 3 when no tool to open the link is found.
    DesktopShell shell(opener(3).string());
    // The recorded argument shows that the script did run, so the false comes from its exit code.
    EXPECT_FALSE(shell.openUrl("https://example.com/privacy").get());
    EXPECT_EQ(arguments(), "1\nhttps://example.com/privacy\n");
}

TEST_F(DesktopShellOpener, RefusesAtOnceWithALogLineAndRunsNothing)
{
    // This opener would answer true if it ran, so a false can only come from the refusal.
    DesktopShell shell(opener(0).string());
    Log::clearHistory();
    // A refusal starts no opener, so its answer is already there: nothing is left that could give it later.
    for (const char* url : {"file:///etc/passwd", "; rm -rf ~"})
        EXPECT_FALSE(shell.openUrl(url).get()) << url;
    EXPECT_EQ(Log::history().size(), 2u);
    EXPECT_FALSE(fs::exists(output_));
}

TEST(DesktopShell, MissingOpenerFailsAtOnce)
{
    DesktopShell shell("df-no-such-opener");
    EXPECT_FALSE(shell.openUrl("https://example.com").get());
}

TEST(DesktopShell, PlatformAndQuit)
{
    DesktopShell shell;
    EXPECT_EQ(shell.platform(), PlatformId::Other);
    EXPECT_FALSE(shell.quitRequested());
    // Only raises a request: the process goes on to the next line.
    shell.quit();
    EXPECT_TRUE(shell.quitRequested());
}

}
