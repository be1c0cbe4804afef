/*
 * Starts the real game binary through a shell and checks which language its settings caption comes
 * up in. A test supplies console commands and locale variables, caption() adds a query and hands
 * them to run(), and the text is cut out of the printed answer. Runs within one fixture test share
 * a save, so a language chosen in one carries into the next.
 */
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* HUD_CAPTION = "Canvas/HUD/button_Setting/text_Setting";
constexpr const char* LANGUAGE_BUTTON = "Canvas/SettingLayer/object_SettingPopup/Panel/Content/grid_Buttons/button_Language";

// Runs the real program's console on one save, under the locale `environment` names (variables first,
// unset ones with env -u); answers its output lines.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
            ("df-language-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        writeSeenOpeningSave(dir / "save.db", true);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> run(const std::string& script, const std::string& environment,
                                 const std::string& flags = "")
    {
        const auto scriptFile = dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before the shell opens it. The final quit ends the game and with it the read loop below.
        std::ofstream(scriptFile) << script << "quit\n";
        // The caller's own locale variables are cleared first, so only those in `environment`
        // count.
        const std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " " + DF_BINARY +
            " --headless --console --seed 3 --clock \"2026-12-23 09:00:00\" --settings /dev/null" +
            " --time-service http://127.0.0.1:9 --save " + (dir / "save.db").string() + " " + flags + " < " +
            scriptFile.string() + " 2>/dev/null";
        std::vector<std::string> lines;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return lines;
        char buffer[1 << 16];
        while (std::fgets(buffer, sizeof buffer, pipe))
            lines.emplace_back(buffer);
        pclose(pipe);
        return lines;
    }

    // The HUD's settings caption as the console reads it after the script.
    std::string caption(const std::string& script, const std::string& environment, const std::string& flags = "")
    {
        const std::vector<std::string> lines = run(script + "get " + HUD_CAPTION + "\n", environment, flags);
        // The first line with a text field wins, so earlier commands in the script must not print
        // one. The marker is 8 characters long: in "text":"Setup" the value starts at offset 8 and
        // its closing quote is at 13, giving 5 characters.
        for (const std::string& line : lines)
            if (const auto at = line.find("\"text\":\""); at != std::string::npos)
                return line.substr(at + 8, line.find('"', at + 8) - at - 8);
        return "(no caption)";
    }

    std::filesystem::path dir;
};

TEST_F(LanguageTest, TheFlagBeatsTheLocaleAndTheLocaleChoosesAtFirstStart)
{
    struct Case {
        std::string environment;
        std::string flags;
        std::string shown;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG; a C locale or none at all gives Korean.
    const std::vector<Case> cases = {
        {"LANG=en_US.UTF-8", "", "Setup"},
        {"LANG=ko_KR.UTF-8 LC_MESSAGES=en_GB.UTF-8", "", "Setup"},
        {"LC_ALL=ko_KR.UTF-8 LC_MESSAGES=en_GB.UTF-8", "", "설정"},
        {"LANG=C.UTF-8", "", "설정"},
        {"", "", "설정"},
        {"LANG=en_US.UTF-8", "--lang ko", "설정"},
        {"LANG=ko_KR.UTF-8", "--lang en", "Setup"},
    };
    // All cases use the same save, so they pass only if neither a locale nor a flag leaves its
    // language behind.
    for (const Case& c : cases)
        EXPECT_EQ(caption("step 1\n", c.environment, c.flags), c.shown) << c.environment << " " << c.flags;
}

TEST_F(LanguageTest, TheSettingsSwitchRedrawsEveryTextAndIsKeptOverTheLocale)
{
    // The opening screen covers the HUD for its first seconds.
    const std::string open = "advance 8\ntap Canvas/HUD/button_Setting\nstep 30\n";
    EXPECT_EQ(caption(open + "tap " + LANGUAGE_BUTTON + "\nstep 2\n", "LANG=ko_KR.UTF-8"), "Setup");
    EXPECT_EQ(caption("step 1\n", "LANG=ko_KR.UTF-8"), "Setup") << "the choice was saved";
    // The save holds English by now, so the same tap switches back to Korean.
    EXPECT_EQ(caption(open + "tap " + LANGUAGE_BUTTON + "\nstep 2\n", "LANG=en_US.UTF-8"), "설정");
    EXPECT_EQ(caption("step 1\n", "LANG=en_US.UTF-8"), "설정") << "Korean chosen beats an English locale";
}

TEST(LanguageOptionTest, AnUnknownLanguageIsRefused)
{
    const std::string command = std::string(DF_BINARY) + " --headless --lang fr --frames 1 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    // pclose returns a wait status rather than the plain exit code, so only zero or non-zero is
    // checked.
    const int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("--lang needs ko or en, got 'fr'"), std::string::npos) << out;
}

} // namespace
