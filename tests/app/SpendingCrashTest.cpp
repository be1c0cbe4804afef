#include "support/ConsoleProcess.h"
#include "support/SaveFiles.h"
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace SaveFiles;

namespace {
const std::string FACTORY = "Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/";
const std::string INFRA = "Canvas/InfraLayer/object_InfraPopup/Panel/Content/";
const std::string QUESTION_OK = "Canvas/PopupLayer/object_Popup/Panel/object_OKButton";

// One way of spending: the save it starts from, the taps up to the one that pays, the group of writes it
// is saved in, the key the price is taken from and the keys the goods are saved under. Collecting an
// investment or a mission's reward gives up the finished investment or mission for what it pays.
struct Purchase {
    const char* name;
    std::vector<std::pair<std::string, SaveValue>> save;
    std::vector<std::string> taps;
    std::string moment;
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
     "purchase",
     "USER_DATA_GOLD",
     {"TABLE_LEVELS_1"}},
    {"Pet",
     {},
     {"tap Canvas/HUD/TabBar/button_Tab_Infra", "advance 1", "tap " + INFRA + "object_Tabs/button_Tab_3",
      "tap " + INFRA + "object_Tab_3/PetItem_1/button_Purchase", "advance 1", "tap " + QUESTION_OK},
     "purchase",
     "USER_DATA_GEM",
     {"PET_STATS"}},
    {"Facility",
     {},
     {"tap Canvas/HUD/TabBar/button_Tab_Infra", "advance 1", "tap " + INFRA + "object_Tabs/button_Tab_1",
      "tap " + INFRA + "object_Tab_1/InfraItem_1/button_Ugrade_Gem", "advance 1",
      "tap Canvas/InfraLayer/object_UpgradePopup/Panel/Content/button_UpgradeConfirm"},
     "purchase",
     "USER_DATA_GEM",
     {"INFRA_ITEM_LEVEL"}},
    {"FundContract",
     {},
     {"tap Canvas/HUD/button_Fund", "advance 1",
      "tap Canvas/FundLayer/object_FundPopup/Panel/Content/FundItem_1/object_Fund/button_Fund", "advance 1",
      "tap Canvas/FundLayer/object_Contract/Panel/Content/button_Contract"},
     "purchase",
     "USER_DATA_GOLD",
     {"FUND_STATS", "FUND_VALUE_1", "FUND_TIME_1"}},
    {"RecycleTrade",
     {{"TABLE_COUNT", int32_t{2}}, {"RECYCLE_ITEM_COUNT", std::vector<int32_t>{1000, 1000, 1000}}},
     {"tap Canvas/HUD/button_Recycle", "advance 1",
      "tap Canvas/RecycleLayer/object_RecyclePopup/Panel/Content/scroll_Exchanges/Content/ExchangeItem_1/"
      "object_Slot/button_Purchase"},
     "purchase",
     "RECYCLE_ITEM_COUNT",
     {"BUFF_TIME_SUPPLY"}},
    {"FundCollection",
     {{"FUND_STATS", std::vector<bool>{true, false, false, false, false}},
      {"FUND_VALUE_1", int64_t{100000}},
      {"FUND_TIME_1", *DateTime::parse("2020-01-01 00:00:00")}},
     {"tap Canvas/HUD/button_Fund", "advance 1",
      "tap Canvas/FundLayer/object_FundPopup/Panel/Content/FundItem_1/object_Complete/button_Reward", "advance 1",
      "tap Canvas/FundLayer/object_Receipt/Panel/Content/object_ReceiptButton"},
     "fund_collect",
     "FUND_STATS",
     {"USER_DATA_GOLD", "USER_DATA_STAT_GOLD_FUND"}},
    {"MissionReward",
     {{"MISSION_DATA_STATE_1", int32_t{2}},
      {"MISSION_DATA_INDEX_1", int32_t{1}},
      {"MISSION_DATA_REQUEST_1", int32_t{20}},
      {"MISSION_DATA_PROGRESS_1", int32_t{20}},
      {"MISSION_DATA_REWARD_TYPE_1", int32_t{1}},
      {"MISSION_DATA_REWARD_1", int64_t{5}},
      {"MISSION_DATA_EXTRA_1", int32_t{0}}},
     {"tap Canvas/HUD/object_MissionButton_1", "advance 1",
      "tap Canvas/MissionLayer/object_MissionPopup/Panel/Content/button_Reward"},
     "mission_reward",
     "MISSION_DATA_STATE_1",
     {"USER_DATA_GEM"}},
    {"MissionGoldReward",
     {{"MISSION_DATA_STATE_1", int32_t{2}},
      {"MISSION_DATA_INDEX_1", int32_t{1}},
      {"MISSION_DATA_REQUEST_1", int32_t{20}},
      {"MISSION_DATA_PROGRESS_1", int32_t{20}},
      {"MISSION_DATA_REWARD_TYPE_1", int32_t{0}},
      {"MISSION_DATA_REWARD_1", int64_t{5000}},
      {"MISSION_DATA_EXTRA_1", int32_t{0}}},
     {"tap Canvas/HUD/object_MissionButton_1", "advance 1",
      "tap Canvas/MissionLayer/object_MissionPopup/Panel/Content/button_Reward"},
     "mission_reward",
     "MISSION_DATA_STATE_1",
     {"USER_DATA_GOLD", "USER_DATA_STAT_GOLD_MISSION"}},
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

// Starts the game on `save` and waits until it plays, ending it at `crashAt` when given.
std::unique_ptr<ConsoleProcess> startGame(const fs::path& save, const std::string& crashAt)
{
    std::vector<std::string> env;
    if (!crashAt.empty())
        env.push_back("DOUGHFACTORY_CRASH_AT=" + crashAt);
    auto game = std::make_unique<ConsoleProcess>(
        DF_BINARY, std::vector<std::string>{"--headless", "--console", "--seed", "3", "--save", save.string()}, env);
    EXPECT_TRUE(game->waitForStart()) << "the game did not start";
    // The rows of a popup take taps once the first seconds of play have settled what they offer.
    game->ask("advance 4");
    return game;
}

// Starts the game and quits it: what a start writes is saved, and a save a kill left is opened again.
void startAndQuit(const fs::path& save)
{
    auto game = startGame(save, "");
    game->ask("quit");
    EXPECT_EQ(game->wait(), 0);
}

bool ok(const std::string& answer) { return answer.rfind("{\"ok\":true", 0) == 0; }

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
        root = fs::temp_directory_path() /
            ("df-spending-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Every tap up to the paying one, each of which must be answered.
    static void tapUpToThePayment(ConsoleProcess& game)
    {
        const std::vector<std::string>& taps = GetParam().taps;
        for (std::size_t i = 0; i + 1 < taps.size(); ++i) {
            const std::string answer = game.ask(taps[i]);
            EXPECT_TRUE(ok(answer)) << taps[i] << ": " << answer;
        }
    }

    // The case's save after one start, so the defaults a start writes are in it before the purchase.
    fs::path startSave(const std::string& name) const
    {
        const fs::path save = root / (name + ".db");
        writeStartSave(save, GetParam());
        startAndQuit(save);
        return save;
    }

    fs::path root;
};

// A kill at any write of a purchase, or just before or after its commit, leaves a save that holds
// both the payment and the goods or neither of them, once the game has started on it again.
TEST_P(SpendingCrashTest, AKillAtAnyWriteOfAPurchaseKeepsThePaymentAndTheGoodsTogether)
{
    const Purchase& purchase = GetParam();
    std::vector<std::string> points{"before_" + purchase.moment, "write_" + purchase.payment};
    for (const std::string& key : purchase.goods)
        points.push_back("write_" + key);
    points.insert(points.end(), {"in_" + purchase.moment, "after_" + purchase.moment});
    for (const std::string& point : points) {
        SCOPED_TRACE(point);
        const fs::path save = startSave(point);
        const long long held = amount(stored(save, purchase.payment));
        std::vector<std::string> before;
        for (const std::string& key : purchase.goods)
            before.push_back(stored(save, key));

        {
            auto game = startGame(save, point);
            tapUpToThePayment(*game);
            // The crash comes while the paying tap runs: it gets no answer.
            const std::string answer = game->ask(purchase.taps.back());
            EXPECT_EQ(answer, "") << "the crash point was not reached";
            if (answer.empty()) {
                EXPECT_EQ(game->wait(), 137);
            }
        }
        startAndQuit(save);

        const bool paid = amount(stored(save, purchase.payment)) < held;
        for (std::size_t i = 0; i < purchase.goods.size(); ++i)
            EXPECT_EQ(stored(save, purchase.goods[i]) != before[i], paid)
                << purchase.goods[i] << " is " << stored(save, purchase.goods[i]) << ", paid: " << paid;
        // Only a commit that was through keeps the purchase.
        EXPECT_EQ(paid, point == "after_" + purchase.moment);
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
    auto game = startGame(save, "");
    tapUpToThePayment(*game);
    const std::string answer = game->ask(purchase.taps.back());
    EXPECT_TRUE(ok(answer)) << answer;
    game->ask("step 5");
    game->ask("quit");
    EXPECT_EQ(game->wait(), 0);
    EXPECT_LT(amount(stored(save, purchase.payment)), held);
    for (std::size_t i = 0; i < purchase.goods.size(); ++i)
        EXPECT_NE(stored(save, purchase.goods[i]), before[i]) << purchase.goods[i];
}

INSTANTIATE_TEST_SUITE_P(Purchases, SpendingCrashTest, testing::ValuesIn(PURCHASES),
                         [](const testing::TestParamInfo<Purchase>& param) { return std::string(param.param.name); });
}
