/*
 * Drives the shipped game against an HTTP time service on loopback and checks what the supply
 * factories pay: running income, the reward for time away, takeovers and refused answers. A test
 * writes a save, chooses the service's answer, then launches; the launch waits for that answer
 * before the test looks at gold, popups or the saved settlement time. The answer therefore has to
 * be set before each launch or restart, since the reward is worked out from the gap between it and
 * the saved time. The formula test needs neither game nor server.
 */
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jStatistics.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "production/TableGameFixture.h"
#include "progression/jSupplyFactoryManager.h"
#include "support/ScriptedAdService.h"
#include "ui/TuvoPlugin.h"
#include "ui/jLevelUpManager.h"
#include "ui/jPriceButton.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {
constexpr const char* POPUP = "Canvas/SupplyFactoryLayer/object_FactoryPopup";
constexpr const char* OFFLINE = "Canvas/OfflineRewardLayer/object_OfflineRewardPopup";
constexpr const char* SAVED_AT = "2026-12-23 06:30:00";
// Factory 1 of the shipped data earns 25,000 gold a minute per level.
constexpr int64_t FACTORY_1_PER_MINUTE = 25000;

std::string offlinePart(const std::string& name) { return std::string(OFFLINE) + "/Panel/Content/" + name; }

// Dereferences the parse result unchecked, so it is meant for well-formed literals only.
DateTime at(const char* text) { return *DateTime::parse(text); }

// A time service on a free loopback port whose answer the test chooses.
class TimeServer {
public:
    // NoTimeElement, Garbage and Huge end by themselves with a useless body. Silent and Trickle
    // never finish while the server lives, so the client has to give up on them.
    enum class Mode { Answer, NoTimeElement, Garbage, Huge, Silent, Trickle };

    // Returns only once the server runs. A stop() that came before the listening began would have
    // no effect, and the join in the destructor would then wait forever.
    TimeServer()
    {
        // The path is a regular expression to httplib, hence the escaped dot.
        server_.Get("/API/Time\\.php", [this](const httplib::Request&, httplib::Response& res) { answer(res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~TimeServer()
    {
        // Has to come before stop() and join(): Silent and Trickle handlers leave their loops only
        // when they see this flag, and the listening thread ends only after its handlers have
        // returned.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Holds for each question that arrives afterwards, until the next call. The default time lies
    // 150 minutes after SAVED_AT.
    void set(Mode mode, std::string time = "2026-12-23 09:00:00")
    {
        std::lock_guard lock(mutex_);
        mode_ = mode;
        time_ = std::move(time);
    }
    int hits() const { return hits_; }

private:
    void answer(httplib::Response& res)
    {
        // Counted on arrival, before any answer, so a question that is never answered counts too.
        ++hits_;
        Mode mode;
        std::string time;
        {
            // Mode and time are copied as a pair under the lock, which is released before the
            // switch. A Silent handler that kept it would block the test's next set().
            std::lock_guard lock(mutex_);
            mode = mode_;
            time = time_;
        }
        switch (mode) {
        case Mode::Answer: res.set_content("<root><time>" + time + "</time></root>", "text/xml"); break;
        case Mode::NoTimeElement: res.set_content("<root><clock>" + time + "</clock></root>", "text/xml"); break;
        case Mode::Garbage: res.set_content("<root><time>yesterday-ish</time></root>", "text/xml"); break;
        case Mode::Huge: res.set_content(std::string(5 * 1024 * 1024, 'x'), "text/xml"); break;
        case Mode::Silent:
            while (!stopping_)
                std::this_thread::sleep_for(5ms);
            break;
        case Mode::Trickle:
            // httplib calls the provider again for as long as it returns true, so the body grows
            // by one byte about every 20 ms until the server stops or the write fails.
            res.set_chunked_content_provider("text/xml", [this](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(20ms);
                return !stopping_ && sink.write("<", 1);
            });
            break;
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    Mode mode_ = Mode::Answer;
    std::string time_;
};

class SupplyFactoryTest : public TableGameFixture {
protected:
    void SetUp() override
    {
        TableGameFixture::SetUp();
        // The port is new for each test, so the address is set here, after the base set-up and
        // before any launch reads it.
        Services::settings().set("time_service", server.url());
    }
    void TearDown() override
    {
        TableGameFixture::TearDown();
        // `ads` is a member of this fixture and dies with it, so the global pointer is cleared
        // once the game has been torn down.
        Services::setAds(nullptr);
    }

    // A level-15 player with factory 1 at `level`, last settled at SAVED_AT on the server clock.
    void startWith(int32_t level, std::vector<bool> away = {})
    {
        save("USER_DATA_LEVEL", int32_t{15});
        save("USER_DATA_GOLD", int64_t{1000});
        save("TABLE_COUNT", int32_t{3});
        // Only factory 1 is owned, so the total earning equals that of factory 1 with its bonus.
        save("SUPPLY_FACTORY_LEVEL", std::vector<int32_t>{level, 0, 0, 0, 0});
        save("SUPPLY_FACTORY_TIME", at(SAVED_AT));
        // Without an argument the key is not written at all, so the game starts on a save that
        // knows no dispatched tables.
        if (!away.empty())
            save("SUPPLY_FACTORY_SECONDMENT_STATS", away);
        launch();
    }
    void launch()
    {
        testAds = &ads;
        startTables(Conveyors::Stopped);
        // The callback is there only if the game has asked the ad service to initialise.
        if (ads.initDone) {
            ads.initDone({});
            ads.pump();
        }
        waitForServerTime();
    }
    void restart()
    {
        // The store is reopened between the two runs, so the new game sees only what the old one
        // saved. The server keeps its mode and time unless the test changes them.
        closeGame();
        openStore();
        launch();
    }
    // Each frame waits for the answers asked before it, so the answer has come by the frame after its
    // request; a popup it opened finishes opening before the test taps it.
    void waitForServerTime()
    {
        step();
        advance(1.0);
    }
    static bool logSays(const std::string& part)
    {
        // The history builds up across launches, so a test that launches repeatedly clears it
        // first.
        for (const std::string& line : Log::history())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    jSupplyFactoryManager& factory() const { return *game().supplyFactoryManager; }
    DateTime savedTime() { return store->loadOr<DateTime>("SUPPLY_FACTORY_TIME", DateTime{}); }
    int64_t gold() const { return jDataManager::getUserGold(); }
    std::string text(const std::string& path) const { return find(path)->getComponent<Text>()->text(); }
    void tap(const std::string& path)
    {
        GameObject* object = find(path);
        // A failed assertion leaves only this helper; the calling test records the failure and
        // runs on.
        ASSERT_TRUE(shown(object)) << path;
        tapOn(object);
    }

    TimeServer server;
    ScriptedAdService ads;
};
}

TEST(SupplyFactoryFormula, EarningsCostsAndOfflineSpans)
{
    // Bonus by the dispatched table of the group: 20, 40 or 60 % of the factory's own earning, truncated.
    EXPECT_EQ(jSupplyFactoryManager::factoryEarning(100, 2, 0), 200);
    EXPECT_EQ(jSupplyFactoryManager::factoryEarning(100, 2, 2), 280);
    EXPECT_EQ(jSupplyFactoryManager::factoryEarning(7, 1, 1), 8);
    EXPECT_EQ(jSupplyFactoryManager::factoryEarning(7, 1, 3), 11);
    // Single precision: (L + 1)^2.4 × cost.
    EXPECT_EQ(jSupplyFactoryManager::upgradeCost(2500000, 1, 2.4f), 13195080);
    // 5^2.4 is about 47.59, times 2,500,000. At this size a float moves in steps of 8, so
    // computing in double would give a slightly different number.
    EXPECT_EQ(jSupplyFactoryManager::upgradeCost(2500000, 4, 2.4f), 118978384);

    struct Span {
        double seconds;
        int64_t minutes;
        const char* shown;
    };
    // Leftover seconds are dropped, a negative span counts as zero, and hours run past 24: 90,479
    // seconds are 1,507 whole minutes, shown as 25 hours 7 minutes.
    const Span spans[] = {
        {59.0, 0, "0시간 00분"}, {60.0, 1, "0시간 01분"}, {-3600.0, 0, "0시간 00분"},
        {25 * 3600.0 + 7 * 60.0 + 59.0, 1507, "25시간 07분"},
    };
    for (const Span& span : spans) {
        EXPECT_EQ(jSupplyFactoryManager::offlineMinutes(span.seconds), span.minutes) << span.seconds;
        EXPECT_EQ(jSupplyFactoryManager::offlineTimeText(span.seconds), span.shown) << span.seconds;
    }
    EXPECT_EQ(jSupplyFactoryManager::videoReward(7500000), 9000000);
    // A fifth on top, truncated: 7 × 1.2 = 8.4 pays 8.
    EXPECT_EQ(jSupplyFactoryManager::videoReward(7), 8);
}

TEST_F(SupplyFactoryTest, ServerAnswersAreReadOnlyWhenTheyHoldADateAndTime)
{
    // No game is started in this test, so the XML reader is installed by hand before the first
    // answer is parsed.
    LibXml::install();
    struct Case {
        HttpResult answer;
        bool read;
    };
    // Blanks around the time are accepted, and of two time elements the first in document order
    // wins, even when it is nested deeper.
    const Case cases[] = {
        {{true, 200, "<root><time> 2026-12-23 09:00:00 </time></root>", {}}, true},
        {{true, 200, "<root><a><time>2026-12-23 09:00:00</time></a><time>1999-01-01 00:00:00</time></root>", {}},
         true},
        {{true, 200, "<root><clock>2026-12-23 09:00:00</clock></root>", {}}, false},
        {{true, 200, "<root><time>soon</time></root>", {}}, false},
        {{true, 200, "<root><time>1969-12-31 23:00:00</time>", {}}, false},
        // Off the calendar the game carries: a broken or hostile clock, never a time.
        {{true, 200, "<root><time>1969-12-31 23:59:59</time></root>", {}}, false},
        {{true, 200, "<root><time>1900-01-01 00:00:00</time></root>", {}}, false},
        {{true, 200, "<root><time>10000-01-01 00:00:00</time></root>", {}}, false},
        {{true, 200, "not xml at all <", {}}, false},
        {{false, 0, {}, "could not connect"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto time = jSupplyFactoryManager::readServerTime(c.answer, error);
        EXPECT_EQ(time.has_value(), c.read) << c.answer.body << " / " << error;
        if (c.read)
            EXPECT_EQ(time->toStringSeconds(), "2026-12-23 09:00:00");
        else
            EXPECT_FALSE(error.empty());
    }
}

TEST_F(SupplyFactoryTest, IncomeEachSecondWithAndWithoutSecondment)
{
    struct Case {
        std::vector<bool> away;
        int64_t perMinute;
    };
    // Level 2: 50,000 a minute; with the group's second table away, 40 % more.
    const Case cases[] = {{{}, 2 * FACTORY_1_PER_MINUTE}, {{false, true, false}, 70000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perMinute);
        // The service answers exactly the saved time, so no time away is owed and the running
        // income is the only gold that comes in.
        server.set(TimeServer::Mode::Answer, SAVED_AT);
        startWith(2, c.away);
        EXPECT_EQ(factory().totalEarning, c.perMinute);
        const int64_t before = gold();
        const int64_t counted = jStatistics::gold(jStatistics::GoldSource::Type_Factory);
        advance(10.0);
        // The minute's earning is divided by 60 in whole numbers before it is paid: 50,000 / 60 =
        // 833 a second, so 8,330 in ten seconds, and 1,166 a second, so 11,660, with the bonus.
        EXPECT_EQ(gold() - before, 10 * (c.perMinute / 60));
        EXPECT_EQ(jStatistics::gold(jStatistics::GoldSource::Type_Factory) - counted, 10 * (c.perMinute / 60));
        closeGame();
        // The next case needs a fresh save, or the gold and dispatched tables of this one would
        // carry over. The game is closed first so that it no longer uses the directory.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        openStore();
    }
}

TEST_F(SupplyFactoryTest, SendingAndReturningStaffChangesTheRunningEarning)
{
    server.set(TimeServer::Mode::Answer, SAVED_AT);
    startWith(2);
    // The third table brings 60 %: 50,000 + 30,000 = 80,000. Sending table 1 then replaces that
    // bonus with its own 20 %, and calling table 1 back leaves no bonus, as table 3 does not step
    // in again.
    game().clickedButton_SecondmentSend(table(3));
    EXPECT_EQ(factory().totalEarning, 80000);
    game().clickedButton_SecondmentSend(table(1));
    EXPECT_EQ(factory().totalEarning, 60000) << "the bonuses of two tables of a group never add up";
    game().clickedButton_SecondmentReturn(table(1));
    EXPECT_EQ(factory().totalEarning, 50000);
}

TEST_F(SupplyFactoryTest, TwoAndAHalfHoursAwayPayOnceOnTheServerClock)
{
    server.set(TimeServer::Mode::Answer, "2026-12-23 09:00:00");
    startWith(2);
    ASSERT_TRUE(shown(find(OFFLINE)));
    EXPECT_EQ(text(offlinePart("text_OfflineTime")), "오프라인 시간 <color=#923312FF>2시간 30분</color>");
    // 150 minutes × 50,000.
    EXPECT_EQ(factory().offlineEarning, 7500000);
    EXPECT_EQ(text(offlinePart("object_RewardButton/button_OfflineReward/text_OfflineEarning")), "7,500,000");

    // The pending span is never settled by the running clock: only the seconds the running income paid are.
    advance(12.0);
    EXPECT_LT(savedTime(), at(SAVED_AT).addSeconds(60.0));

    const int64_t before = gold();
    const int64_t counted = jStatistics::gold(jStatistics::GoldSource::Type_Offline);
    tap(offlinePart("object_RewardButton/button_OfflineReward"));
    EXPECT_FALSE(shown(find(offlinePart("object_RewardButton")))) << "the buttons go with the collection";
    // The button and the payout are both called again directly, past the hidden buttons, to show
    // that neither pays a second time.
    factory().clickedButton_OfflineReward();
    factory().getOfflineReward();
    EXPECT_EQ(gold() - before, 7500000) << "collected twice";
    EXPECT_EQ(jStatistics::gold(jStatistics::GoldSource::Type_Offline) - counted, 7500000);
    EXPECT_EQ(savedTime(), factory().serverTime);
    // The server time has run on with the 12 seconds played since the answer, and collecting
    // settles up to that point.
    EXPECT_GE(savedTime(), at("2026-12-23 09:00:12"));
    EXPECT_TRUE(shown(find(OFFLINE)));
    advance(2.1);
    EXPECT_FALSE(shown(find(OFFLINE)));

    // The same span is not offered again; the running clock now follows the server.
    restart();
    EXPECT_FALSE(shown(find(OFFLINE)));
}

TEST_F(SupplyFactoryTest, APendingRewardIsOfferedAgainAfterARestart)
{
    server.set(TimeServer::Mode::Answer, "2026-12-23 09:00:00");
    startWith(2);
    ASSERT_TRUE(shown(find(OFFLINE)));
    // These seconds are paid by the running income and move the settled time on. With the answer
    // one minute later the span is a little under 151 minutes, which truncates to the same 150 and
    // the same 7,500,000.
    advance(6.0);
    server.set(TimeServer::Mode::Answer, "2026-12-23 09:01:00");
    restart();
    ASSERT_TRUE(shown(find(OFFLINE)));
    EXPECT_EQ(factory().offlineEarning, 7500000);
}

TEST_F(SupplyFactoryTest, TheVideoPaysOneAndAFifthAndClosesAtOnce)
{
    server.set(TimeServer::Mode::Answer, "2026-12-23 09:00:00");
    startWith(2);
    ASSERT_TRUE(shown(find(OFFLINE)));
    // The ad has to be loaded before the button is tapped, or there would be no video to show.
    auto ad = ads.answerLoad();
    const int64_t before = gold();
    tap(offlinePart("object_RewardButton/button_OfflineRewardAds"));
    ad->earn();
    ads.pump();
    ad->close();
    ads.pump();
    step();
    // 7,500,000 × 1.2. One frame after the ad closes the popup is gone, whereas the plain
    // collection leaves it open for a while.
    EXPECT_EQ(gold() - before, 9000000);
    EXPECT_FALSE(shown(find(OFFLINE)));
}

TEST_F(SupplyFactoryTest, LessThanAMinuteAwayOffersNothingAndSettlesFromThen)
{
    // 59 seconds after SAVED_AT, so zero whole minutes are owed.
    server.set(TimeServer::Mode::Answer, "2026-12-23 06:30:59");
    startWith(1);
    EXPECT_FALSE(shown(find(OFFLINE)));
    advance(5.5);
    // Play alone, counted from 06:30:00, would reach only a few seconds past it. Passing 06:31:00
    // shows that settling jumped to the answer and went on from there.
    EXPECT_GT(savedTime(), at("2026-12-23 06:31:00")) << "the running clock settles the time from the answer on";
}

TEST_F(SupplyFactoryTest, HostileOrBrokenAnswersOfferNothingAndWarnAtTheEndOfStartUp)
{
    const TimeServer::Mode modes[] = {TimeServer::Mode::NoTimeElement, TimeServer::Mode::Garbage,
                                      TimeServer::Mode::Huge, TimeServer::Mode::Silent, TimeServer::Mode::Trickle};
    // Quick to give up: every one of these ends without a time, whether by its own fault or by a limit.
    http.setTimeouts(500ms, 500ms);
    // Trickle sends a byte every 20 ms and so never leaves a long silence; the deadline on the
    // whole request is what ends it.
    http.setDeadline(800ms);
    for (TimeServer::Mode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Otherwise the warning of the previous mode would satisfy the check below.
        Log::clearHistory();
        server.set(mode);
        startWith(2);
        EXPECT_TRUE(logSays("the time service gave no time"));
        EXPECT_FALSE(factory().isServerTimeLoaded);
        EXPECT_FALSE(shown(find(OFFLINE)));
        const int64_t before = gold();
        advance(3.0);
        EXPECT_EQ(gold() - before, 3 * (50000 / 60)) << "the running income stops without the server";
        EXPECT_LT(savedTime(), at(SAVED_AT).addSeconds(60.0)) << "only the seconds the running income paid";
        // The save directory is kept here; startWith writes gold, level and settlement time anew
        // for the next mode.
        closeGame();
        openStore();
    }
}

TEST_F(SupplyFactoryTest, NoServerListeningWarnsOnceStartUpIsThrough)
{
    // Replaces the address from SetUp with a port where no service is expected, so the connection
    // itself fails.
    Services::settings().set("time_service", "http://127.0.0.1:1");
    startWith(1);
    EXPECT_FALSE(factory().isServerTimeLoaded);
    EXPECT_TRUE(factory().isInitSupplyFactory);
    EXPECT_EQ(lastToast(), "통신 상태를 확인해주세요.\n공장인수 수익이 제한될 수 있습니다.");
}

TEST_F(SupplyFactoryTest, TheFirstTakeoverPaysSettlesAndClosesThePopup)
{
    server.set(TimeServer::Mode::Answer, "2026-12-23 09:00:00");
    // The takeover costs 2,500,000, which leaves the 500,000 checked below. No factory is saved,
    // so startWith is not used.
    save("USER_DATA_GOLD", int64_t{3000000});
    save("USER_DATA_LEVEL", int32_t{15});
    launch();
    ASSERT_TRUE(factory().isServerTimeLoaded);
    tap("Canvas/HUD/button_SupplyFactory");
    ASSERT_TRUE(shown(find(POPUP)));
    const std::string row = std::string(POPUP) + "/Panel/Content/SupplyFactoryItem_1";
    EXPECT_FALSE(shown(find(std::string(POPUP) + "/Panel/Content/SupplyFactoryItem_2/object_Slot/button_Purchase")))
        << "a factory whose material is not bought cannot be taken over";
    tap(row + "/object_Slot/button_Purchase");
    // 1,500,000 is read 백오십만.
    EXPECT_EQ(find("Canvas/SupplyFactoryLayer/object_FactoryPurchase/Panel/Content/text_MinGold")
                  ->getComponent<Text>()
                  ->text(),
              "시간당     1,500,000을 획득합니다.");
    tap("Canvas/SupplyFactoryLayer/object_FactoryPurchase/Panel/Content/button_PurchaseConfirm");
    EXPECT_EQ(lastToast(), "황금밀 제분공장을 인수하였습니다.");
    EXPECT_EQ(jDataManager::factoryLevels.front(), 1);
    EXPECT_EQ(store->loadOr<std::vector<int32_t>>("SUPPLY_FACTORY_LEVEL", {}).front(), 1);
    EXPECT_EQ(gold(), 500000);
    EXPECT_EQ(savedTime(), factory().serverTime);
    EXPECT_FALSE(shown(find(POPUP)));
}

// Reaching level 15 opens the factories in the running game: no restart, the time service is asked.
TEST_F(SupplyFactoryTest, LevelFifteenOpensTheFactoriesWithoutARestart)
{
    server.set(TimeServer::Mode::Answer, "2026-12-23 09:00:00");
    save("USER_DATA_LEVEL", int32_t{14});
    launch();
    EXPECT_FALSE(factory().isInitSupplyFactory);
    EXPECT_FALSE(shown(find("Canvas/HUD/button_SupplyFactory")));
    // The launches before this may have asked already, so the test counts from here and expects
    // exactly one more question.
    const int hitsBefore = server.hits();

    // Adds just the experience still missing, so the player gains one level and stops at 15.
    ASSERT_TRUE(jWallet::addExp(jWallet::maxExp() - jWallet::exp()));
    ASSERT_EQ(jWallet::level(), 15);
    step();
    game().levelupManager->hideLevelUpPopup();
    waitForServerTime();
    EXPECT_TRUE(factory().isInitSupplyFactory);
    EXPECT_TRUE(factory().isServerTimeLoaded);
    EXPECT_EQ(server.hits(), hitsBefore + 1);
    // The clock has run for over a second since the answer, so only the first 16 characters, down
    // to the minute, are compared.
    EXPECT_EQ(factory().serverTime.toStringSeconds().substr(0, 16), "2026-12-23 09:00");
    tap("Canvas/HUD/button_SupplyFactory");
    EXPECT_TRUE(shown(find(POPUP)));
}
