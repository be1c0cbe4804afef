#include "support/SaveFiles.h"
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace SaveFiles;

namespace {
// Buys gem row 1 (250 gems) through the console: the shop tab, the row, "구매" on the store's sheet.
constexpr const char* BUY_SCRIPT = "advance 8\n"
                                   "tap Canvas/HUD/TabBar/button_Tab_Shop\n"
                                   "tap Canvas/ShopLayer/object_ShopPopup/Panel/Content/ShopItem_1/object_Slot/button_Purchase\n"
                                   "tap PurchaseSheet/Panel/button_Buy\n"
                                   "step 5\n"
                                   "quit\n";

// Runs the console on `save` with `script`, the crash point set when given; the exit status.
int runConsole(const fs::path& save, const std::string& script, const std::string& crashAt)
{
    const fs::path input = save.parent_path() / "script.txt";
    writeBytes(input, script);
    std::string command;
    if (!crashAt.empty())
        command += "DOUGHFACTORY_CRASH_AT=" + crashAt + " ";
    command += std::string(DF_BINARY) + " --headless --console --seed 3 --save '" + save.string() + "' < '" +
        input.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long long number(const fs::path& save, const std::string& sql) { return std::stoll(scalar(save, sql).value_or("-1")); }
}

// At every moment of a purchase the process is ended as a kill would end it; the next start must hold
// the 250 gems exactly once, the store must have finished the purchase, and nothing is lost.
TEST(PurchaseCrashTest, ACrashAtAnyMomentOfAPurchaseCreditsItExactlyOnceAfterRestart)
{
    const fs::path root = fs::temp_directory_path() / ("df-purchase-crash-" + std::to_string(::getpid()));
    struct Case {
        const char* point;
        bool charged;
    };
    const Case cases[] = {{"after_charge", true}, {"before_credit", true}, {"in_credit", true},
                          {"after_credit", true}, {"after_finish", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path save = root / "save.db";
        writeSeenOpeningSave(save);
        EXPECT_EQ(runConsole(save, BUY_SCRIPT, c.point), 137) << "the crash point was not reached";
        // The next start hands over what the store holds unfinished, credits it and finishes it.
        EXPECT_EQ(runConsole(save, "advance 3\nquit\n", ""), 0);
        EXPECT_EQ(number(save, "SELECT value FROM save WHERE key = 'USER_DATA_GEM'"), 250);
        EXPECT_EQ(number(save, "SELECT count(*) FROM store_transactions"), 1);
        EXPECT_EQ(number(save, "SELECT count(*) FROM store_transactions WHERE finished = 0"), 0);
        EXPECT_EQ(number(save, "SELECT count(*) FROM purchase_credits"), 1);
        // And a further start credits nothing more.
        EXPECT_EQ(runConsole(save, "advance 3\nquit\n", ""), 0);
        EXPECT_EQ(number(save, "SELECT value FROM save WHERE key = 'USER_DATA_GEM'"), 250);
    }
    fs::remove_all(root);
}

TEST(PurchaseCrashTest, ACrashWithTheSheetStillOpenChargesAndCreditsNothing)
{
    const fs::path root = fs::temp_directory_path() / ("df-purchase-open-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path save = root / "save.db";
    writeSeenOpeningSave(save);
    // The sheet is open when the console's input ends; the process quits without an answer to it.
    EXPECT_EQ(runConsole(save,
                         "advance 8\ntap Canvas/HUD/TabBar/button_Tab_Shop\n"
                         "tap Canvas/ShopLayer/object_ShopPopup/Panel/Content/ShopItem_1/object_Slot/button_Purchase\n"
                         "quit\n",
                         "after_charge"),
              0);
    EXPECT_EQ(runConsole(save, "advance 3\nquit\n", ""), 0);
    EXPECT_NE(number(save, "SELECT value FROM save WHERE key = 'USER_DATA_GEM'"), 250);
    EXPECT_EQ(number(save, "SELECT count(*) FROM purchase_credits"), -1);
    fs::remove_all(root);
}
