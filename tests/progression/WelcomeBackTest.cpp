/*
 * Runs the table game on a prepared save, with a device clock the test moves and sometimes a local
 * time service, and checks the popup that sums up what ended while the player was away. What
 * counts as ended depends on saved end times and the saved last-seen time, which both a start and
 * a quit write. A scenario therefore writes its keys first, then starts the game and steps frames
 * until an answer arrives. The store, scene and clock come from the base fixture and are shared by
 * the helpers. The span rule itself is also checked directly, without a game.
 */
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Image.h"
#include "platform/sdl/SdlRenderer.h"
#include "production/TableGameFixture.h"
#include "progression/jSupplyFactoryManager.h"
#include "progression/jWelcomeBackManager.h"
#include "support/ScriptedAdService.h"
#include "ui/jPopupManager.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {
constexpr const char* SUMMARY = "Canvas/WelcomeBackLayer/object_WelcomeBackPopup";
constexpr const char* OFFLINE = "Canvas/OfflineRewardLayer/object_OfflineRewardPopup";
// The fixture's device clock starts at 09:00; the player was last seen two hours before.
constexpr const char* LAST_SEEN = "2026-12-23 07:00:00";

// The text must be a time that parses: the optional is dereferenced without a check, so this suits
// only literals known to be well formed.
DateTime at(const char* text) { return *DateTime::parse(text); }
// Gives the full path of one summary row; callers append a child such as "/text_Desc" to reach its
// parts.
std::string row(const std::string& name) { return std::string(SUMMARY) + "/Panel/Content/object_Rows/" + name; }

// A time service on a loopback port that always answers with one time.
class TimeServer {
public:
    // Returns only once the server is listening, so a game started afterwards cannot ask too early
    // and be refused.
    explicit TimeServer(std::string time) : time_(std::move(time))
    {
        // httplib reads the path as a regular expression, hence the escaped dot.
        server_.Get("/API/Time\\.php", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("<root><time>" + time_ + "</time></root>", "text/xml");
        });
        // Binding happens here and not on the thread, so the port is known before url() can be
        // called. The system picks a free one, which keeps parallel runs from clashing.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~TimeServer()
    {
        // stop() makes listen_after_bind() return and so ends the thread. Without it join() would
        // wait forever, and destroying a thread that was not joined would terminate the program.
        server_.stop();
        thread_.join();
    }
    // The request handler and the thread both hold `this`, so the object has to stay where it was
    // built.
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    // Read on the server's thread without a lock, which works because it is set before that thread
    // starts and not changed afterwards.
    std::string time_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class WelcomeBackTest : public TableGameFixture {
protected:
    void TearDown() override
    {
        // The base tears down first; only then is the service pointer cleared, before `ads` is
        // destroyed together with this fixture.
        TableGameFixture::TearDown();
        Services::setAds(nullptr);
    }

    // A level-10 player with three tables, 1,000 gold and 50 gems, last seen at `lastSeen` (none: never).
    void saveRegular(std::optional<const char*> lastSeen = LAST_SEEN)
    {
        save("USER_DATA_LEVEL", int32_t{10});
        save("USER_DATA_GOLD", int64_t{1000});
        save("USER_DATA_GEM", int32_t{50});
        save("TABLE_COUNT", int32_t{3});
        if (lastSeen)
            save("LAST_SEEN_TIME", at(*lastSeen));
    }
    void launch()
    {
        // Set before the tables start, so that the start already finds the scripted service.
        testAds = &ads;
        startTables(Conveyors::Stopped);
        if (ads.initDone) {
            ads.initDone({});
            ads.pump();
        }
        step(2);
        waitForTimeService();
    }
    // The summary waits for the time service's answer: frames run until it shows, or for two seconds.
    void waitForTimeService()
    {
        // The result is dropped on purpose: tests that expect no summary come through here too and
        // simply use up the whole wait.
        stepUntilAnswered([this] { return shown(find(SUMMARY)); });
    }
    void restart()
    {
        closeGame();
        openStore();
        launch();
    }
    void awayFor(double seconds)
    {
        // The clock moves between pause and resume, so the whole jump counts as time away and no
        // frame is played during it.
        scene->notifyApplicationPause(true);
        clock.setDeviceNow(clock.now().addSeconds(seconds));
        scene->notifyApplicationPause(false);
        step(2);
        waitForTimeService();
    }
    void tap(const std::string& path)
    {
        GameObject* object = find(path);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(shown(object)) << path;
        ASSERT_TRUE(tapOn(object).clicked) << path;
    }
    // The object must exist and carry a Text, as neither lookup is checked.
    std::string text(const std::string& path) const { return find(path)->getComponent<Text>()->text(); }
    // The rows the summary shows, top to bottom.
    std::vector<std::string> shownRows() const
    {
        std::vector<std::pair<float, std::string>> rows;
        for (const char* name : {"WelcomeBackItem_Factory", "WelcomeBackItem_Fund", "WelcomeBackItem_Skill",
                                 "WelcomeBackItem_Boost", "WelcomeBackItem_Buff"})
            if (GameObject* object = find(row(name)); shown(object))
                rows.emplace_back(-object->worldRect().center.y, name);
        // World y grows upwards, so the negated centre puts the highest row first: rows at 300 and
        // 200 sort as -300, -200. The order of the name list above has no influence.
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (const auto& shownRow : rows)
            names.push_back(shownRow.second);
        return names;
    }
    jWelcomeBackManager& welcome() const { return *game().welcomeBackManager; }

    ScriptedAdService ads;
};
}

// The span is open at its start and closed at its end: with 07:00 to 09:00, an end at 07:00:00
// does not count while 07:00:01 and 09:00:00 do.
TEST(WelcomeBackSpan, AnEndCountsOnlyInsideTheTimeAway)
{
    const DateTime from = at("2026-12-23 07:00:00");
    const DateTime to = at("2026-12-23 09:00:00");
    struct Case {
        std::optional<DateTime> end;
        bool ended;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {at("2026-12-23 06:59:59"), false},
        // Ended at the very moment last seen: the player saw it end.
        {at("2026-12-23 07:00:00"), false},
        {at("2026-12-23 07:00:01"), true},
        {at("2026-12-23 09:00:00"), true},
        {at("2026-12-23 09:00:01"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jWelcomeBackManager::endedBetween(c.end, from, to), c.ended) << (c.end ? c.end->toString() : "none");
    // The end at 08:00 lies between the two times, but with the span reversed (from 09:00 to
    // 07:00) it must still not count.
    EXPECT_FALSE(jWelcomeBackManager::endedBetween(at("2026-12-23 08:00:00"), to, from))
        << "a clock set back has no time away";
}

TEST_F(WelcomeBackTest, EachTimerThatEndedWhileAwayHasItsRowLeadingToItsPopup)
{
    // `saved` is written on top of the regular player, `row` is the single row expected, `line`
    // its description and `opens` the popup its button leads to.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, SaveValue>> saved;
        const char* row;
        const char* line;
        const char* opens;
    };
    const Case cases[] = {
        {"fund",
         {{"FUND_STATS", std::vector<bool>{true, false, false, false, false}},
          {"FUND_VALUE_1", int64_t{100000}},
          {"FUND_TIME_1", at("2026-12-23 08:00:00")}},
         "WelcomeBackItem_Fund",
         "동네 빵집 적금 수익을 받을 수 있습니다.",
         "Canvas/FundLayer/object_FundPopup"},
        {"skill",
         {{"PROPERTY_INDEX", int32_t{1}}, {"PROPERTY_TIME", at("2026-12-23 08:30:00")}},
         "WelcomeBackItem_Skill",
         "반죽 명장 업그레이드가 끝났습니다.",
         "Canvas/PropertyLayer/object_PropertyPopup"},
        {"booster",
         {{"BOOST_TIME", at("2026-12-23 07:05:00")}},
         "WelcomeBackItem_Boost",
         "부스터가 끝났습니다.",
         "Canvas/BoostLayer/object_BoostPopup"},
        {"buffs",
         {{"BUFF_TIME_SALE", at("2026-12-23 08:10:00")}, {"BUFF_TIME_SUPPLY", at("2026-12-23 07:10:00")}},
         "WelcomeBackItem_Buff",
         "공급, 판매 버프가 끝났습니다.",
         "Canvas/RecycleLayer/object_RecyclePopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveRegular();
        for (const auto& [key, value] : c.saved)
            save(key, value);
        launch();
        ASSERT_TRUE(shown(find(SUMMARY)));
        EXPECT_EQ(text(std::string(SUMMARY) + "/Panel/text_Title"), "다녀오신 동안");
        // Comparing the whole list also proves that the rows of the other timers stay hidden.
        EXPECT_EQ(shownRows(), std::vector<std::string>{c.row});
        // In the buffs case two ended buffs share one row, and the line names supply before sale
        // although sale is saved first.
        EXPECT_EQ(text(row(c.row) + "/text_Desc"), c.line);
        EXPECT_EQ(find(row(c.row))->worldRect().center.y,
                  find(std::string(SUMMARY) + "/Panel/Content/object_Rows")->worldRect().center.y)
            << "a lone row stands at the top";

        tap(row(c.row) + "/object_Slot/button_Go");
        EXPECT_FALSE(shown(find(SUMMARY)));
        EXPECT_TRUE(shown(find(c.opens)));
        // It only leads: the fund waits to be collected and nothing was paid.
        EXPECT_EQ(jDataManager::getUserGold(), 1000);
        EXPECT_EQ(jUserData::instance()->getGem(), 50);
        // The fund's flag in the save must still be set, since clearing it would mean the row had
        // collected the fund.
        if (std::string(c.what) == "fund") {
            EXPECT_EQ(store->loadOr<std::vector<bool>>("FUND_STATS", {}).at(0), true);
        }

        // Close before wiping: quitting writes the time last seen, which would otherwise land in
        // the next case's fresh directory.
        closeGame();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        openStore();
    }
}

TEST_F(WelcomeBackTest, NothingShowsWhenNothingEndedWhileAway)
{
    // The first two cases put the booster's end on either side of the span 07:00 to 09:00. In the
    // third, 08:00 would fall inside it, but there is no saved start to measure from.
    struct Case {
        const char* what;
        std::optional<const char*> lastSeen;
        const char* boostEnd;
    };
    const Case cases[] = {
        {"ended before the player left", LAST_SEEN, "2026-12-23 06:00:00"},
        {"still running", LAST_SEEN, "2026-12-23 09:04:00"},
        {"never seen before: a first start knows of no time away", std::nullopt, "2026-12-23 08:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveRegular(c.lastSeen);
        save("BOOST_TIME", at(c.boostEnd));
        launch();
        EXPECT_FALSE(shown(find(SUMMARY)));
        // Checks the collected result as well as the popup, so a summary that was gathered but
        // merely not shown would fail too.
        EXPECT_FALSE(welcome().pending().anyEnded());
        // Only the case without a last-seen time proves the write, because saveRegular() has
        // already stored the key for the others.
        EXPECT_TRUE(store->hasKey("LAST_SEEN_TIME")) << "the start marks the player as seen";
        closeGame();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        openStore();
    }
}

TEST_F(WelcomeBackTest, OnResumeEverythingThatEndedShowsInOnePanelAndTheBackKeyClosesIt)
{
    saveRegular();
    // A skill upgrade, the booster and the production buff still run at the start.
    save("PROPERTY_INDEX", int32_t{2});
    save("PROPERTY_TIME", at("2026-12-23 09:20:00"));
    save("BOOST_TIME", at("2026-12-23 09:04:00"));
    save("BUFF_TIME_PRODUCT", at("2026-12-23 09:03:00"));
    launch();
    ASSERT_FALSE(shown(find(SUMMARY)));

    // Moves the clock from about 09:00 to 10:00, past the ends at 09:03, 09:04 and 09:20.
    awayFor(3600.0);
    ASSERT_TRUE(shown(find(SUMMARY)));
    // The rows keep a fixed order and do not follow the end times: the buff ended first here and
    // stands last.
    EXPECT_EQ(shownRows(),
              (std::vector<std::string>{"WelcomeBackItem_Skill", "WelcomeBackItem_Boost", "WelcomeBackItem_Buff"}));
    EXPECT_EQ(text(row("WelcomeBackItem_Skill") + "/text_Desc"), "단골 관리 업그레이드가 끝났습니다.")
        << "read before the skill's own refresh finished it";
    // The fallback of -1 tells a missing key from the stored 0 that marks no upgrade under way.
    EXPECT_EQ(store->loadOr<int32_t>("PROPERTY_INDEX", -1), 0) << "the skill itself finished as always";
    EXPECT_EQ(text(row("WelcomeBackItem_Buff") + "/text_Desc"), "생산 버프가 끝났습니다.");

    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(shown(find(SUMMARY)));
    // No other popup may be active, so the one key press must not also have opened something after
    // closing the summary.
    EXPECT_FALSE(jPopupManager::instance()->isActive()) << "the back key closed the summary, not the game";

    // Told once: another time away with nothing new ending shows nothing.
    awayFor(600.0);
    // This span runs from about 10:00 to 10:10, and the three old ends lie before it.
    EXPECT_FALSE(shown(find(SUMMARY)));
}

TEST_F(WelcomeBackTest, ATimerThatEndsWhileRunningIsNotReportedAfterQuittingButOneEndingAwayIs)
{
    saveRegular(std::nullopt);
    // The booster ends while the game runs; the fund ends after the player quits.
    save("BOOST_TIME", at("2026-12-23 09:00:30"));
    save("FUND_STATS", std::vector<bool>{false, true, false, false, false});
    save("FUND_VALUE_2", int64_t{100000});
    save("FUND_TIME_2", at("2026-12-23 09:30:00"));
    launch();
    // Takes the clock past 09:00:30, so the booster ends in front of the player.
    advance(40.0);
    ASSERT_FALSE(shown(find(SUMMARY)));
    closeGame();
    EXPECT_GE(store->loadOr<DateTime>("LAST_SEEN_TIME", DateTime{}), at("2026-12-23 09:00:40"))
        << "quitting writes the time last seen";

    // The time away is now roughly 09:00:40 to 10:00:40: the fund's 09:30 falls inside, the
    // booster's 09:00:30 before it.
    clock.setDeviceNow(clock.now().addSeconds(3600.0));
    openStore();
    launch();
    ASSERT_TRUE(shown(find(SUMMARY)));
    EXPECT_EQ(shownRows(), std::vector<std::string>{"WelcomeBackItem_Fund"});
    EXPECT_EQ(text(row("WelcomeBackItem_Fund") + "/text_Desc"), "밀밭 농장 투자 수익을 받을 수 있습니다.");
}

TEST_F(WelcomeBackTest, TheFactoriesRewardComesFirstAndTheSummaryTellsWhatItPaid)
{
    TimeServer server("2026-12-23 09:00:00");
    // Has to be set before the tables start, so that the game asks this server.
    Services::settings().set("time_service", server.url());
    saveRegular("2026-12-23 06:30:00");
    save("USER_DATA_LEVEL", int32_t{15});
    save("SUPPLY_FACTORY_LEVEL", std::vector<int32_t>{2, 0, 0, 0, 0});
    save("SUPPLY_FACTORY_TIME", at("2026-12-23 06:30:00"));
    save("BOOST_TIME", at("2026-12-23 08:00:00"));
    // Started by hand because launch() waits for the summary, which here is held back until the
    // factory reward is collected.
    testAds = &ads;
    startTables(Conveyors::Stopped);
    ASSERT_TRUE(stepUntilAnswered([this] { return shown(find(OFFLINE)); }));
    advance(3.0);
    EXPECT_FALSE(shown(find(SUMMARY))) << "the summary waits for the reward";

    // Read just before the tap, so income that ran during the waiting above is left out.
    const int64_t before = jDataManager::getUserGold();
    tap(std::string(OFFLINE) + "/Panel/Content/object_RewardButton/button_OfflineReward");
    EXPECT_FALSE(shown(find(SUMMARY)));
    advance(2.1);
    ASSERT_FALSE(shown(find(OFFLINE)));
    step();
    ASSERT_TRUE(shown(find(SUMMARY)));
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"WelcomeBackItem_Factory", "WelcomeBackItem_Boost"}));
    // 150 minutes at 50,000 a minute.
    EXPECT_EQ(text(row("WelcomeBackItem_Factory") + "/text_Desc"), "공장이 7,500,000골드를 벌었습니다.");
    // The second form is the alternative wording of the same sentence, with 7,500,000 written as
    // 750만.
    EXPECT_EQ(find(row("WelcomeBackItem_Factory") + "/text_Desc")->getComponent<Text>()->forms().at(1),
              "공장이 750만골드를 벌었습니다.")
        << "the sentence has the Korean units for a row too narrow for the grouped number";

    // Paid once by the factories; the summary adds nothing (the running income ticks once a second).
    const int64_t collected = jDataManager::getUserGold() - before;
    EXPECT_GE(collected, 7500000);
    // The margin is ten seconds of running income, 500,000 / 60 + 1 = 8,334 gold. A second payment
    // of 7,500,000 would go far beyond it.
    EXPECT_LT(collected, 7500000 + 10 * 50000 / 60 + 1);
    tap(row("WelcomeBackItem_Factory") + "/object_Slot/button_Go");
    EXPECT_TRUE(shown(find("Canvas/SupplyFactoryLayer/object_FactoryPopup")));
    // Allows a single tick of income, 50,000 / 60 = 833 gold, so opening the factory popup cannot
    // have paid anything.
    EXPECT_LT(jDataManager::getUserGold() - before - collected, 50000 / 60 + 1);
}

// Every row shown carries its picture and a title over a description that fits under it, and the panel hugs
// the rows it shows: one row, or all five after a factory reward.
TEST_F(WelcomeBackTest, EachRowHasItsIconItsTextFitsAndThePanelFollowsTheRowsShown)
{
    // Text is measured with a real renderer, which needs no window.
    auto renderer = SdlRenderer::createOffscreen(720, 1280, 1280.0f);
    ASSERT_TRUE(renderer);
    const auto checkLayout = [&](std::size_t rows) {
        ASSERT_TRUE(shown(find(SUMMARY)));
        const std::vector<std::string> names = shownRows();
        ASSERT_EQ(names.size(), rows);
        const Rect panel = find(std::string(SUMMARY) + "/Panel")->worldRect();
        const Rect title = find(std::string(SUMMARY) + "/Panel/text_Title")->worldRect();
        EXPECT_LE(find(row(names.front()))->worldRect().top(), title.bottom())
            << "the first row stands under the title";
        // With y growing upwards this is the gap under the last row: a row bottom at 130 over a
        // panel bottom at 100 gives 30, within the allowed 40.
        const float below = find(row(names.back()))->worldRect().bottom() - panel.bottom();
        EXPECT_GT(below, 0.0f);
        EXPECT_LE(below, 40.0f) << "the panel ends under its last row";
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const Image* icon = find(row(name) + "/image_Icon")->getComponent<Image>();
            EXPECT_TRUE(shown(icon) && icon->sprite()) << "every row its icon";
            const Text* rowTitle = find(row(name) + "/text_Title")->getComponent<Text>();
            const Text* desc = find(row(name) + "/text_Desc")->getComponent<Text>();
            const Rect titleBox = rowTitle->gameObject().worldRect();
            const Rect descBox = desc->gameObject().worldRect();
            EXPECT_GE(titleBox.bottom(), descBox.top()) << "the title and the description do not overlap";
            // The title is measured without wrapping, so it has to fit on one line.
            EXPECT_LE(rowTitle->preferredSize(*renderer).x, titleBox.size.x);
            // The description may wrap at its box's width; what must fit is the height that
            // results.
            const Vec2 wrapped = desc->preferredSize(*renderer, descBox.size.x);
            EXPECT_LE(wrapped.y, descBox.size.y) << desc->text();
            // Keeps the text from fitting merely by being made too small.
            EXPECT_GE(desc->style().fontSize, 16);
            EXPECT_LE(descBox.right(), find(row(name) + "/object_Slot/button_Go")->worldRect().left());
        }
    };

    saveRegular();
    save("BOOST_TIME", at("2026-12-23 07:05:00"));
    launch();
    checkLayout(1);
    EXPECT_LT(find(std::string(SUMMARY) + "/Panel")->size().y, 300.0f) << "no tall panel around one row";
    closeGame();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    openStore();

    TimeServer server("2026-12-23 09:00:00");
    Services::settings().set("time_service", server.url());
    // Last seen at 06:30, so the ends below, from 07:10 to 08:30, all fall inside the time away.
    saveRegular("2026-12-23 06:30:00");
    save("USER_DATA_LEVEL", int32_t{15});
    save("SUPPLY_FACTORY_LEVEL", std::vector<int32_t>{5, 5, 5, 5, 5});
    save("SUPPLY_FACTORY_TIME", at("2026-12-23 06:30:00"));
    // Two funds and three buffs end, yet each kind shares one row; with factory, skill and booster
    // that makes the five rows checked at the end.
    save("FUND_STATS", std::vector<bool>{true, true, false, false, false});
    save("FUND_VALUE_1", int64_t{100000});
    save("FUND_TIME_1", at("2026-12-23 08:00:00"));
    save("FUND_VALUE_2", int64_t{100000});
    save("FUND_TIME_2", at("2026-12-23 08:00:00"));
    save("PROPERTY_INDEX", int32_t{9});
    save("PROPERTY_TIME", at("2026-12-23 08:30:00"));
    save("BOOST_TIME", at("2026-12-23 08:00:00"));
    save("BUFF_TIME_SUPPLY", at("2026-12-23 07:10:00"));
    save("BUFF_TIME_PRODUCT", at("2026-12-23 07:20:00"));
    save("BUFF_TIME_SALE", at("2026-12-23 08:10:00"));
    testAds = &ads;
    startTables(Conveyors::Stopped);
    ASSERT_TRUE(stepUntilAnswered([this] { return shown(find(OFFLINE)); }));
    tap(std::string(OFFLINE) + "/Panel/Content/object_RewardButton/button_OfflineReward");
    // The summary appears only after the reward popup has gone, so up to four seconds are allowed.
    ASSERT_TRUE(stepUntil([this] { return shown(find(SUMMARY)); }, 4.0));
    checkLayout(5);
}
