#include "data/DataFixture.h"

#include "data/jStatistics.h"
#include "data/jWallet.h"

#include <string>
#include <vector>

namespace {
using GoldSource = jStatistics::GoldSource;

// How the game hands gold of a source to the wallet.
enum class Way {
    Earned, // accrued with the sales and saved in a batch (doughs, factories)
    Gained, // given and saved at once (rewards)
    Credited, // a purchase's credit: saved in its commit, then shown
};

struct SourceCase {
    const char* name;
    GoldSource source;
    std::string_view key;
    Way way;
};

const SourceCase SOURCES[] = {
    {"Dough", GoldSource::Type_Dough, jUserData::USER_DATA_STAT_GOLD_DOUGH, Way::Earned},
    {"Factory", GoldSource::Type_Factory, jUserData::USER_DATA_STAT_GOLD_FACTORY, Way::Earned},
    {"Offline", GoldSource::Type_Offline, jUserData::USER_DATA_STAT_GOLD_OFFLINE, Way::Gained},
    {"Mission", GoldSource::Type_Mission, jUserData::USER_DATA_STAT_GOLD_MISSION, Way::Gained},
    {"Fund", GoldSource::Type_Fund, jUserData::USER_DATA_STAT_GOLD_FUND, Way::Gained},
    {"Recycle", GoldSource::Type_Recycle, jUserData::USER_DATA_STAT_GOLD_RECYCLE, Way::Gained},
    {"Shop", GoldSource::Type_Shop, jUserData::USER_DATA_STAT_GOLD_SHOP, Way::Credited},
};

void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class StatisticsTest : public DataFixture {
protected:
    // Batches of two sales, 1,000 gold saved.
    StatisticsTest()
    {
        jDataManager::tableCount = 2;
        jWallet::setGold(1000, false, false);
    }
    int64_t savedGold() const { return stored<int64_t>(jUserData::USER_DATA_GOLD).value_or(-1); }

    static void give(const SourceCase& c, int64_t amount)
    {
        switch (c.way) {
        case Way::Earned: jWallet::earnGold(c.source, amount, true); break;
        case Way::Gained: jWallet::gainGold(c.source, amount, false, true); break;
        case Way::Credited:
            jWallet::saveCredit(jWallet::Currency::Type_Gold, amount);
            jWallet::showCredit(jWallet::Currency::Type_Gold, amount);
            break;
        }
    }
};

class StatisticsSourceTest : public StatisticsTest, public ::testing::WithParamInterface<SourceCase> {};
}

// Gold of each source lands in that source's statistic once: in memory at once, in the save with the
// gold that pays it, and never again when later writes fold the same earnings in or pay from them.
TEST_P(StatisticsSourceTest, GoldLandsInItsOwnStatisticOnceAndIsSavedWithItsGold)
{
    const SourceCase& c = GetParam();
    give(c, 300);
    give(c, 200);
    for (const SourceCase& other : SOURCES)
        EXPECT_EQ(jStatistics::gold(other.source), other.source == c.source ? 500 : 0) << other.name;
    EXPECT_EQ(jStatistics::totalGold(), 500);
    EXPECT_EQ(jWallet::gold(), 1500);

    // The two sales of a batch are saved with their gold; the rest is saved at once.
    EXPECT_EQ(savedGold(), 1500);
    EXPECT_EQ(stored<int64_t>(c.key), 500);

    // A payment and further saves fold nothing in twice.
    ASSERT_TRUE(jWallet::pay(jWallet::Currency::Type_Gold, 700));
    jWallet::saveGold();
    EXPECT_EQ(savedGold(), 800);
    EXPECT_EQ(stored<int64_t>(c.key), 500);
    EXPECT_EQ(jStatistics::totalGold(), 500);
}

INSTANTIATE_TEST_SUITE_P(Sources, StatisticsSourceTest, ::testing::ValuesIn(SOURCES),
                         [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

// A sale counted but not yet saved is written only with its gold: the experience batch, which saves
// the doughs made and the taps, leaves it to the gold batch.
TEST_F(StatisticsTest, GoldCountedButUnsavedIsNeverWrittenWithoutItsGold)
{
    jWallet::earnGold(GoldSource::Type_Dough, 80, true);
    jStatistics::countDoughs(3);
    jStatistics::countTap();
    jWallet::saveExp();
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_STAT_DOUGHS), 3);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_STAT_TAPS), 1);
    EXPECT_FALSE(stored<int64_t>(jUserData::USER_DATA_STAT_GOLD_DOUGH)) << "its gold is not saved yet";
    EXPECT_EQ(savedGold(), 1000);
    jWallet::saveGold();
    EXPECT_EQ(savedGold(), 1080);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_STAT_GOLD_DOUGH), 80);
}

// Play time counts whole seconds of game time and carries the part of a second on.
TEST_F(StatisticsTest, PlayTimeAddsUpFramesIntoWholeSeconds)
{
    for (int frame = 0; frame < 150; ++frame)
        jStatistics::addPlayTime(1.0f / 60.0f);
    EXPECT_EQ(jStatistics::playSeconds(), 2);
    jStatistics::addPlayTime(0.6f);
    EXPECT_EQ(jStatistics::playSeconds(), 3);
    jStatistics::addPlayTime(-5.0f);
    EXPECT_EQ(jStatistics::playSeconds(), 3);
}

// A save from before the statistics has none of their keys: every one reads 0 and none is written
// until there is something to count. One edited below zero reads 0, and the load writes the 0 back.
TEST_F(StatisticsTest, AnOldSaveReadsZerosAndAnEditedOneNeverCountsBackwards)
{
    EXPECT_EQ(jStatistics::totalGold(), 0);
    EXPECT_EQ(jStatistics::playSeconds(), 0);
    EXPECT_EQ(jStatistics::doughsMade(), 0);
    EXPECT_EQ(jStatistics::taps(), 0);
    jWallet::saveGold();
    jWallet::saveExp();
    EXPECT_FALSE(store->hasKey(jUserData::USER_DATA_STAT_GOLD_DOUGH));
    EXPECT_FALSE(store->hasKey(jUserData::USER_DATA_STAT_PLAY_TIME));

    store->save(jUserData::USER_DATA_STAT_TAPS, int64_t{-40});
    store->save(jUserData::USER_DATA_STAT_GOLD_FUND, int64_t{-7});
    store->save(jUserData::USER_DATA_STAT_DOUGHS, int64_t{12});
    jWallet::reset();
    jWallet::storeLoaded();
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_STAT_TAPS), 0);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_STAT_GOLD_FUND), 0);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_STAT_DOUGHS), 12);
    jStatistics::countTap();
    EXPECT_EQ(jStatistics::taps(), 1);
    EXPECT_EQ(jStatistics::doughsMade(), 12);
}
