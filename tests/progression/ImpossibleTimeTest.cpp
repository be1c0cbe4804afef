#include "ServerClockFixture.h"

#include "data/SaveAccess.h"

#include <cstdint>
#include <string>

namespace {
constexpr double HOUR = 3600.0;
constexpr double MINUTE = 60.0;
const std::string FACTORY_POPUP = "Canvas/SupplyFactoryLayer/object_FactoryPopup";

DateTime at(const char* text) { return *DateTime::parse(text); }

class ImpossibleTimeTest : public ServerClockFixture {
protected:
    void tap(const std::string& path)
    {
        GameObject* object = find(path);
        ASSERT_TRUE(shown(object)) << path;
        ASSERT_TRUE(tapOn(object).hit) << path;
    }
};
}

// An answer that cannot be true is refused like no answer: nothing is offered, the settled time stays, and
// the next true answer offers the true time away and no more.
TEST_F(ImpossibleTimeTest, AnAnswerThatCannotBeTrueOffersNothingAndMovesNothing)
{
    struct Case {
        const char* name;
        std::optional<DateTime> answer;
        double behind;
    };
    const Case cases[] = {
        {"long before the settled time", at("2000-01-01 00:00:00"), 0.0},
        {"at the calendar's end", at("9999-12-31 23:59:59"), 0.0},
        {"three days on after two hours away", std::nullopt, -3 * 24 * HOUR},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        saveFactory(1, 2 * HOUR);
        save("LAST_SEEN_TIME", clock.now().addSeconds(-2 * HOUR));
        const DateTime settledAtStart = savedTime();
        replies.push_back({false, test.behind, 0, test.answer});
        launch();
        EXPECT_FALSE(factory().isServerTimeLoaded);
        EXPECT_FALSE(offered());
        EXPECT_LT(gold(), START_GOLD + 10 * FACTORY_1_PER_MINUTE);
        EXPECT_GE(savedTime(), settledAtStart);
        EXPECT_LE(savedTime(), trueTime());

        restart(10 * MINUTE);
        ASSERT_TRUE(offered());
        EXPECT_NEAR(static_cast<double>(factory().offlineEarning),
                    static_cast<double>((2 * 60 + 10) * FACTORY_1_PER_MINUTE), 2.0 * FACTORY_1_PER_MINUTE);
        quit();
        openStore();
    }
}

// A device clock set back while away cannot vouch for the time between: the true answer is still paid.
TEST_F(ImpossibleTimeTest, AClockSetBackWhileAwayLeavesTheTrueAnswerPaid)
{
    saveFactory(1, 0.0);
    launch();
    restart(3 * 24 * HOUR, -HOUR);
    ASSERT_TRUE(factory().isServerTimeLoaded);
    ASSERT_TRUE(offered());
    EXPECT_EQ(factory().offlineEarning, 3 * 24 * 60 * FACTORY_1_PER_MINUTE);
}

// Without a settled time the first takeover settles on the answer: one long past is refused, so the next
// start offers only the time since the takeover, not a quarter of a century.
TEST_F(ImpossibleTimeTest, AFirstTakeoverNeverSettlesOnAnAnswerLongPast)
{
    save("USER_DATA_LEVEL", int32_t{15});
    save("USER_DATA_GOLD", int64_t{3000000});
    replies.push_back({false, 0.0, 0, at("2000-01-01 00:00:00")});
    launch();
    EXPECT_FALSE(factory().isServerTimeLoaded);
    tap("Canvas/HUD/button_SupplyFactory");
    tap(FACTORY_POPUP + "/Panel/Content/SupplyFactoryItem_1/object_Slot/button_Purchase");
    tap("Canvas/SupplyFactoryLayer/object_FactoryPurchase/Panel/Content/button_PurchaseConfirm");
    ASSERT_EQ(jDataManager::factoryLevels.front(), 1);

    restart(5 * MINUTE);
    EXPECT_LE(factory().offlineEarning, 6 * FACTORY_1_PER_MINUTE);
}

// A device clock running past the calendar's end writes no time last seen the store cannot read back,
// so the next start finds its save sound.
TEST_F(ImpossibleTimeTest, AClockPastTheCalendarsEndLeavesTheSaveSound)
{
    saveFactory(1, 0.0);
    launch();
    ASSERT_TRUE(clock.moveDevice(at("9999-12-31 23:59:30").secondsSince(clock.now())));
    play(2 * MINUTE);
    const int64_t played = gold();
    restart(MINUTE);
    EXPECT_EQ(store->openResult().outcome, SqliteSaveStore::OpenOutcome::Loaded);
    EXPECT_FALSE(store->isDamaged());
    EXPECT_GE(gold(), played);
}

// The store itself is never handed a time it cannot read back; the time it holds stays.
TEST_F(ImpossibleTimeTest, ATimeOffTheCalendarIsNeverWritten)
{
    Services::install(store.get(), &heldHttp, &audio, &shell);
    const DateTime kept = at("2026-05-01 12:00:00");
    SaveAccess::save("SUPPLY_FACTORY_TIME", kept);
    SaveAccess::save("SUPPLY_FACTORY_TIME", DateTime::fromMilliseconds(DateTime::LAST_MS + 1));
    SaveAccess::save("SUPPLY_FACTORY_TIME", DateTime::fromMilliseconds(DateTime::FIRST_MS - 1));
    EXPECT_EQ(store->loadOr<DateTime>("SUPPLY_FACTORY_TIME", DateTime{}), kept);
    EXPECT_FALSE(store->isDamaged());
}
