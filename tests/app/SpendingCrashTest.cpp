#include "support/SaveFiles.h"
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace SaveFiles;

namespace {
const std::string FACTORY = "Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/";
const std::string INFRA = "Canvas/InfraLayer/object_InfraPopup/Panel/Content/";
const std::string QUESTION_OK = "Canvas/PopupLayer/object_Popup/Panel/object_OKButton";

// One way of spending: the save it starts from, the taps up to the one that pays, the key the price is
// taken from and the keys the goods are saved under.
struct Purchase {
    const char* name;
    std::vector<std::pair<std::string, SaveValue>> save;
    std::vector<std::string> taps;
    std::string payment;
    std::vector<std::string> goods;
};

void PrintTo(const Purchase& purchase, std::ostream* out) { *out << purchase.name; }

// Every case starts at level 15 with every story seen (no dialogue covers a popup) and a full wallet.
const Purchase PURCHASES[] = {
    {"TableUpgrade",
     {},
     {"tap " + FACTORY + "ProductTable_1/object_Active/button_Upgrade", "advance 1",
      "tap Canvas/TableUpgradeLayer/object_TableUpgrade/Panel/Content/scroll_UpgradeBox/Content/UpgradeBox_1/"
      "object_Slot/button_Upgrade"},
     "USER_DATA_GOLD",
     {"TABLE_LEVELS_1"}},
    {"Pet",
     {},
     {"tap Canvas/HUD/TabBar/button_Tab_Infra", "advance 1", "tap " + INFRA + "object_Tabs/button_Tab_3",
      "tap " + INFRA + "object_Tab_3/PetItem_1/button_Purchase", "advance 1", "tap " + QUESTION_OK},
     "USER_DATA_GEM",
     {"PET_STATS"}},
    {"Facility",
     {},
     {"tap Canvas/HUD/TabBar/button_Tab_Infra", "advance 1", "tap " + INFRA + "object_Tabs/button_Tab_1",
      "tap " + INFRA + "object_Tab_1/InfraItem_1/button_Ugrade_Gem", "advance 1",
      "tap Canvas/InfraLayer/object_UpgradePopup/Panel/Content/button_UpgradeConfirm"},
     "USER_DATA_GEM",
     {"INFRA_ITEM_LEVEL"}},
    {"FundContract",
     {},
     {"tap Canvas/HUD/button_Fund", "advance 1",
      "tap Canvas/FundLayer/object_FundPopup/Panel/Content/FundItem_1/object_Fund/button_Fund", "advance 1",
      "tap Canvas/FundLayer/object_Contract/Panel/Content/button_Contract"},
     "USER_DATA_GOLD",
     {"FUND_STATS", "FUND_VALUE_1", "FUND_TIME_1"}},
    {"RecycleTrade",
     {{"TABLE_COUNT", int32_t{2}}, {"RECYCLE_ITEM_COUNT", std::vector<int32_t>{1000, 1000, 1000}}},
     {"tap Canvas/HUD/button_Recycle", "advance 1",
      "tap Canvas/RecycleLayer/object_RecyclePopup/Panel/Content/scroll_Exchanges/Content/ExchangeItem_1/"
      "object_Slot/button_Purchase"},
     "RECYCLE_ITEM_COUNT",
     {"BUFF_TIME_SUPPLY"}},
};

void writeStartSave(const fs::path& save, const Purchase& purchase)
{
    writeSeenOpeningSave(save);
    SqliteSaveStore store(save);
    store.save("STORY_OPEN_STATS", std::vector<bool>(11, true));
    store.save("USER_DATA_LEVEL", int32_t{15});
    store.save("USER_DATA_GOLD", int64_t{1000000000});
    store.save("USER_DATA_GEM", int32_t{10000});
    for (const auto& [key, value] : purchase.save)
        store.save(key, value);
}

struct ConsoleRun {
    int exit = -1;
    // The commands answered before the process ended.
    std::size_t answered = 0;
};

// The console on `save` with `commands`, ended at `crashAt` when given.
ConsoleRun runConsole(const fs::path& save, const std::vector<std::string>& commands, const std::string& crashAt)
{
    const fs::path input = save.parent_path() / "script.txt";
    const fs::path output = save.parent_path() / "answers.txt";
    std::string script;
    for (const std::string& command : commands)
        script += command + "\n";
    writeBytes(input, script);
    std::string line = crashAt.empty() ? "" : "DOUGHFACTORY_CRASH_AT=" + crashAt + " ";
    line += std::string(DF_BINARY) + " --headless --console --seed 3 --save '" + save.string() + "' < '" +
        input.string() + "' > '" + output.string() + "' 2>/dev/null";
    const int status = std::system(line.c_str());
    ConsoleRun run;
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream answers(output);
    for (std::string answer; std::getline(answers, answer);)
        ++run.answered;
    return run;
}

std::string stored(const fs::path& save, const std::string& key)
{
    return scalar(save, "SELECT value FROM save WHERE key = '" + key + "'").value_or("absent");
}

// The sum of the numbers a stored value holds: an amount, or the lids of every kind.
long long amount(const std::string& text)
{
    long long sum = 0;
    long long number = 0;
    for (char c : text + ",") {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
        } else {
            sum += number;
            number = 0;
        }
    }
    return sum;
}

class SpendingCrashTest : public testing::TestWithParam<Purchase> {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("df-spending-" + std::string(GetParam().name) + "-" +
                                            std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The start-up, the taps, and a few frames for what the purchase starts.
    std::vector<std::string> buying() const
    {
        std::vector<std::string> commands{"advance 8"};
        commands.insert(commands.end(), GetParam().taps.begin(), GetParam().taps.end());
        commands.insert(commands.end(), {"step 5", "quit"});
        return commands;
    }

    // The case's save after one start, so the defaults a start writes are in it before the purchase.
    fs::path startSave(const std::string& name) const
    {
        const fs::path save = root / (name + ".db");
        writeStartSave(save, GetParam());
        EXPECT_EQ(runConsole(save, {"advance 8", "quit"}, "").exit, 0);
        return save;
    }

    fs::path root;
};

// A kill at any write of a purchase, or just before or after its commit, leaves a save that holds
// both the payment and the goods or neither of them, once the game has started on it again.
TEST_P(SpendingCrashTest, AKillAtAnyWriteOfAPurchaseKeepsThePaymentAndTheGoodsTogether)
{
    const Purchase& purchase = GetParam();
    std::vector<std::string> points{"before_purchase", "write_" + purchase.payment};
    for (const std::string& key : purchase.goods)
        points.push_back("write_" + key);
    points.insert(points.end(), {"in_purchase", "after_purchase"});
    const std::vector<std::string> commands = buying();
    // The tap that pays is the last one; the crash must come while it runs.
    const std::size_t payingTap = purchase.taps.size();

    for (const std::string& point : points) {
        SCOPED_TRACE(point);
        const fs::path save = startSave(point);
        const long long held = amount(stored(save, purchase.payment));
        std::vector<std::string> before;
        for (const std::string& key : purchase.goods)
            before.push_back(stored(save, key));

        const ConsoleRun crashed = runConsole(save, commands, point);
        EXPECT_EQ(crashed.exit, 137) << "the crash point was not reached";
        EXPECT_EQ(crashed.answered, payingTap) << "the crash did not come while the purchase ran";
        EXPECT_EQ(runConsole(save, {"step 1", "quit"}, "").exit, 0);

        const bool paid = amount(stored(save, purchase.payment)) < held;
        for (std::size_t i = 0; i < purchase.goods.size(); ++i)
            EXPECT_EQ(stored(save, purchase.goods[i]) != before[i], paid)
                << purchase.goods[i] << " is " << stored(save, purchase.goods[i]) << ", paid: " << paid;
        // Only a commit that was through keeps the purchase.
        EXPECT_EQ(paid, point == "after_purchase");
    }
}

// Without a crash the purchase is paid and delivered, so the cases above test a real purchase.
TEST_P(SpendingCrashTest, ThePurchaseIsPaidAndDeliveredWithoutACrash)
{
    const Purchase& purchase = GetParam();
    const fs::path save = startSave("save");
    const long long held = amount(stored(save, purchase.payment));
    std::vector<std::string> before;
    for (const std::string& key : purchase.goods)
        before.push_back(stored(save, key));
    const ConsoleRun run = runConsole(save, buying(), "");
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(run.answered, buying().size());
    EXPECT_LT(amount(stored(save, purchase.payment)), held);
    for (std::size_t i = 0; i < purchase.goods.size(); ++i)
        EXPECT_NE(stored(save, purchase.goods[i]), before[i]) << purchase.goods[i];
}

INSTANTIATE_TEST_SUITE_P(Purchases, SpendingCrashTest, testing::ValuesIn(PURCHASES),
                         [](const testing::TestParamInfo<Purchase>& param) { return std::string(param.param.name); });
}
