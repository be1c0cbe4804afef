#include "data/DataFixture.h"

#include "core/jGameEvents.h"
#include "data/SaveAccess.h"
#include "data/jWallet.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace {
// Every write past the first byte of a file fails while it is set, as on a full disk.
class WritesFail {
public:
    WritesFail()
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WritesFail()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    WritesFail(const WritesFail&) = delete;
    WritesFail& operator=(const WritesFail&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class SaveAccessTest : public DataFixture {
protected:
    SaveAccessTest()
    {
        failing_ = jGameEvents::saveWritesFailing.subscribe([this] { told.push_back("failing"); });
        working_ = jGameEvents::saveWritesWorking.subscribe([this] { told.push_back("working"); });
    }
    ~SaveAccessTest() override { SaveAccess::forget(); }

    std::vector<std::string> told;

private:
    jEvent<>::Subscription failing_;
    jEvent<>::Subscription working_;
};
}

// A value of another type than the game reads is damage: the default is used in memory only, the
// store refuses every write from then on, and the stored value is still there for the recovery.
TEST_F(SaveAccessTest, AValueOfAnotherTypeIsDamageAndNeverOverwritten)
{
    ASSERT_TRUE(store->save(jUserData::USER_DATA_GOLD, int32_t{7060}));
    EXPECT_EQ(SaveAccess::loadOrWrite(jUserData::USER_DATA_GOLD, int64_t{500}), 500);
    EXPECT_TRUE(store->isDamaged());
    jWallet::saveGold();
    SaveAccess::save(jUserData::USER_DATA_GEM, int32_t{3});

    Services::clear();
    store.reset();
    // Reopening finds the value in its stored form (the recovery, not this test, sets the file aside).
    SqliteSaveStore again(folder / "save.db");
    EXPECT_EQ(again.load(jUserData::USER_DATA_GOLD), std::optional<SaveValue>(int32_t{7060}));
    EXPECT_FALSE(again.hasKey(jUserData::USER_DATA_GEM));
    EXPECT_TRUE(told.empty()) << "a damaged save is recovered, not reported as a full disk";
}

// While writes fail, what the game wrote is read back from memory and retried with each later write;
// the player is told once when it starts and once when it works again.
TEST_F(SaveAccessTest, FailedWritesAreKeptReadBackAndRetried)
{
    jDataManager::tableCount = 1;
    jWallet::setGold(1000, false, false);
    {
        WritesFail full;
        jWallet::earnGold(jWallet::GoldSource::Type_Dough, 250, true);
        jWallet::setGem(12, false, false);
        jWallet::earnGold(jWallet::GoldSource::Type_Dough, 50, true);
        EXPECT_EQ(jWallet::gold(), 1300);
        EXPECT_EQ(jWallet::gem(), 12);
        EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1000);
        // The gold, the gems and the gold counted for the statistics with the gold.
        EXPECT_EQ(SaveAccess::unsavedCount(), 3u);
        EXPECT_TRUE(SaveAccess::writesFailing());
    }
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1000) << "nothing is retried until the next write";
    SaveAccess::save(jUserData::USER_DATA_LEVEL, int32_t{2});
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1300);
    EXPECT_EQ(stored<int32_t>(jUserData::USER_DATA_GEM), 12);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_STAT_GOLD_DOUGH), 300);
    EXPECT_EQ(SaveAccess::unsavedCount(), 0u);
    EXPECT_EQ(told, (std::vector<std::string>{"failing", "working"}));
}

TEST_F(SaveAccessTest, AGoldWriteThatFailedIsRetriedAtQuitting)
{
    jWallet::setGold(800, false, false);
    {
        WritesFail full;
        jWallet::addGold(200, false, false);
    }
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 800);
    // What quitting does: the unsaved gold is written, and with it whatever failed before.
    jWallet::saveGold();
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1000);
}

// Writes grouped together that cannot be committed stay in memory, and later reach the save again in
// one commit: the settled time never lands without the gold paid for it.
TEST_F(SaveAccessTest, AGroupThatFailsIsKeptAndLaterCommittedWhole)
{
    const DateTime settled = *DateTime::parse("2026-12-23 09:00:00");
    jWallet::setGold(1000, false, false);
    std::vector<std::string> moments;
    store->setMomentWatcher([&](std::string_view moment) { moments.emplace_back(moment); });
    {
        std::optional<WritesFail> full;
        EXPECT_FALSE(SaveAccess::saveTogether("offline_collect", [&] {
            jWallet::addGold(7500000, false, true);
            full.emplace();
            SaveAccess::save(jUserData::SUPPLY_FACTORY_TIME, settled);
        }));
    }
    EXPECT_EQ(jWallet::gold(), 7501000) << "the reward is held in memory";
    EXPECT_EQ(SaveAccess::loadOr(jUserData::SUPPLY_FACTORY_TIME, DateTime{}), settled);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1000);
    EXPECT_FALSE(stored<DateTime>(jUserData::SUPPLY_FACTORY_TIME));
    EXPECT_EQ(SaveAccess::unsavedCount(), 2u);
    EXPECT_EQ(told, (std::vector<std::string>{"failing"}));

    moments.clear();
    EXPECT_TRUE(SaveAccess::flush());
    EXPECT_EQ(moments,
              (std::vector<std::string>{"before_unsaved_values", "write_SUPPLY_FACTORY_TIME", "write_USER_DATA_GOLD",
                                        "in_unsaved_values", "after_unsaved_values"}));
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 7501000);
    EXPECT_EQ(stored<DateTime>(jUserData::SUPPLY_FACTORY_TIME), settled);
    EXPECT_EQ(told, (std::vector<std::string>{"failing", "working"}));
}

// While writes fail, a group's writes land in its transaction before the commit fails: that is no
// sign that writes work again, so the player is not told so in between.
TEST_F(SaveAccessTest, AGroupWhileWritesFailNeverTellsThemWorkingBeforeItsCommit)
{
    jWallet::setGold(1000, false, false);
    {
        WritesFail full;
        jWallet::setGem(3, false, false);
        ASSERT_EQ(told, (std::vector<std::string>{"failing"}));
        EXPECT_FALSE(SaveAccess::saveTogether("mission_reward", [] { jWallet::addGold(50, false, true); }));
        EXPECT_EQ(told, (std::vector<std::string>{"failing"}));
    }
    SaveAccess::save(jUserData::USER_DATA_LEVEL, int32_t{2});
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1050);
    EXPECT_EQ(told, (std::vector<std::string>{"failing", "working"}));
}

// Another process holding the save's write lock keeps the group from starting: nothing of it is
// written one by one, the memory still changes, and the next write commits the whole group.
TEST_F(SaveAccessTest, AGroupTheStoreCannotStartIsHeldAndWrittenWhole)
{
    Services::clear();
    store.reset();
    SqliteSaveStore::Options options;
    options.busyTimeoutMs = 50;
    store = std::make_unique<SqliteSaveStore>(folder / "save.db", options);
    Services::install(store.get(), nullptr, nullptr, nullptr);
    jWallet::setGold(1000, false, false);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(SaveAccess::saveTogether("offline_collect", [] {
        jWallet::addGold(500, false, true);
        SaveAccess::save(jUserData::SUPPLY_FACTORY_TIME, *DateTime::parse("2026-12-23 09:00:00"));
    }));
    EXPECT_EQ(jWallet::gold(), 1500);
    EXPECT_EQ(SaveAccess::unsavedCount(), 2u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1000);
    EXPECT_FALSE(stored<DateTime>(jUserData::SUPPLY_FACTORY_TIME));

    SaveAccess::save(jUserData::USER_DATA_GEM, int32_t{4});
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1500);
    EXPECT_TRUE(stored<DateTime>(jUserData::SUPPLY_FACTORY_TIME));
    EXPECT_EQ(SaveAccess::unsavedCount(), 0u);
}
