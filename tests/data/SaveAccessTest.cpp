#include "data/DataFixture.h"

#include "core/jGameEvents.h"
#include "data/SaveAccess.h"
#include "data/jWallet.h"

#include <sys/resource.h>

#include <csignal>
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
        jWallet::earnGold(250, true);
        jWallet::setGem(12, false, false);
        jWallet::earnGold(50, true);
        EXPECT_EQ(jWallet::gold(), 1300);
        EXPECT_EQ(jWallet::gem(), 12);
        EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1000);
        EXPECT_EQ(SaveAccess::unsavedCount(), 2u);
        EXPECT_TRUE(SaveAccess::writesFailing());
    }
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1000) << "nothing is retried until the next write";
    SaveAccess::save(jUserData::USER_DATA_LEVEL, int32_t{2});
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 1300);
    EXPECT_EQ(stored<int32_t>(jUserData::USER_DATA_GEM), 12);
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
