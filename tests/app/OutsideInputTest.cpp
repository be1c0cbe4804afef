#include "app/Console.h"
#include "app/GameApp.h"
#include "support/HeadlessOptions.h"
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// What the browser build takes from its player: console lines and files to import. The standard library
// throws for some such input (a number out of range, a file-system fault other than "not found"), and the
// browser build cannot catch a throw: it would end the game. Each line here gets a clear error, and the
// test program's throw watch fails a test during which anything threw.
namespace fs = std::filesystem;

namespace {
class OutsideInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
            ("df-outside-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "docs" / "folder.db");
        setenv("XDG_DOCUMENTS_DIR", (dir / "docs").c_str(), 1);
        writeSeenOpeningSave(dir / "save.db");
        std::ofstream(dir / "empty.db").close();
        std::ofstream(dir / "words.db") << "not a save";
        app = std::make_unique<GameApp>(headlessOptions(dir / "save.db", 3));
        ASSERT_TRUE(app->start());
        app->runFrames(60);
    }
    void TearDown() override
    {
        app.reset();
        unsetenv("XDG_DOCUMENTS_DIR");
        fs::remove_all(dir);
    }
    std::string run(const std::string& line)
    {
        bool quit = false;
        return Console(*app).execute(line, quit);
    }
    // A name longer than any file system takes: every call on it fails with "name too long".
    std::string tooLong() const { return (dir / (std::string(5000, 'n') + ".db")).string(); }

    fs::path dir;
    std::unique_ptr<GameApp> app;
};
}

TEST_F(OutsideInputTest, ConsoleLinesAndImportsThatCouldThrowAnswerAnError)
{
    struct Case {
        std::string line;
        std::string error;
    };
    const std::string throughAFile = (dir / "words.db" / "inner.db").string();
    const std::vector<Case> cases = {
        {"step 1e999", "usage: step"},
        {"step 99999999999999999999", "usage: step"},
        {"advance -1e999", "usage: advance"},
        {"advance nan", "usage: advance"},
        {"clock +1e999", "usage: clock"},
        {"clock +", "usage: clock"},
        {"drag Canvas 1e999 0", "usage: drag"},
        {"screenshot " + (dir / "s.png").string() + " 99999999999x960", "usage: screenshot"},
        {"screenshot " + (dir / "s.png").string() + " x", "usage: screenshot"},
        {"screenshot " + (dir / "s.png").string() + " 540x", "usage: screenshot"},
        {"screenshot " + tooLong(), "could not write"},
        {"save-import " + tooLong(), "missing"},
        {"save-import " + throughAFile, "missing"},
        {"save-import " + (dir / "docs" / "folder.db").string(), "missing"},
        {"save-import " + (dir / "empty.db").string(), "not a save"},
        {"save-import " + (dir / "words.db").string(), "not a save"},
        {"save-export " + tooLong(), "could not export"},
        {"save-export " + throughAFile, "could not export"},
        {"get Canvas/" + std::string(5000, 'n'), "unknown path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 80));
        const std::string answer = run(c.line);
        EXPECT_EQ(answer.rfind("{\"ok\":false,\"error\":\"", 0), 0u) << answer.substr(0, 200);
        EXPECT_NE(answer.find(c.error), std::string::npos) << answer.substr(0, 200);
    }
    // The game goes on after every one of them.
    EXPECT_EQ(run("step 1").rfind("{\"ok\":true", 0), 0u);
}
