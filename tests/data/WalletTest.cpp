/*
 * Checks payments, change events, sums at the number limits and the reading of edited saves in the
 * static jWallet. Each test starts from the balances the WalletTest constructor sets, so expected
 * numbers follow from 500 + 100 gold, 30 gems and 4 points. What the getters return and what the
 * save holds are compared separately, because unsaved earnings make the two differ. The payment
 * cases share one test body, which asks canPay() and pay() the same question.
 */
#include "data/DataFixture.h"

#include "core/jGameEvents.h"
#include "data/jWallet.h"

#include <limits>
#include <vector>

namespace {
using Currency = jWallet::Currency;

class WalletTest : public DataFixture {
protected:
    // 500 gold saved and 100 earned but not saved yet, 30 gems, 4 skill points; batches of 5 sales.
    WalletTest()
    {
        jDataManager::tableCount = 5;
        jWallet::setGold(500, false, false);
        jWallet::earnGold(jWallet::GoldSource::Type_Dough, 100, true);
        jWallet::setGem(30, false, false);
        jWallet::setPropertyPoint(4);
    }
    // A missing entry gives -1, which no test expects, so gold that was not saved cannot pass for
    // a saved 0.
    int64_t savedGold() const { return stored<int64_t>(jUserData::USER_DATA_GOLD).value_or(-1); }
};

struct PaymentCase {
    const char* what;
    Currency currency;
    int64_t price;
    bool paid;
    // For gold this is the saved and the unsaved part together, 600 before each payment.
    int64_t balanceAfter;
};

class WalletPaymentTest : public WalletTest, public ::testing::WithParamInterface<PaymentCase> {};
}

TEST_P(WalletPaymentTest, PaysWhatTheBalanceCoversAndOtherwiseChangesNothing)
{
    const PaymentCase c = GetParam();
    // Asked before pay(), while the balance is untouched: once 600 gold are paid, the same
    // question has the answer no.
    EXPECT_EQ(jWallet::canPay(c.currency, c.price), c.paid);
    EXPECT_EQ(jWallet::pay(c.currency, c.price), c.paid);
    EXPECT_EQ(jWallet::balance(c.currency), c.balanceAfter);
    if (c.currency == Currency::Type_Gold && !c.paid) {
        // A refused payment leaves the unsaved earnings unsaved.
        EXPECT_EQ(savedGold(), 500);
        EXPECT_EQ(jWallet::earningGold(), 100);
    }
}

// The fixture is built anew for each case, so none depends on an earlier payment. 601 is one more
// than 500 + 100. Price 0 is paid and leaves 600, while -50 is refused: subtracting it would raise
// the balance to 650.
INSTANTIATE_TEST_SUITE_P(
    Payments, WalletPaymentTest,
    ::testing::Values(PaymentCase{"GoldWithUnsavedEarnings", Currency::Type_Gold, 600, true, 0},
                      PaymentCase{"GoldOneTooMany", Currency::Type_Gold, 601, false, 600},
                      PaymentCase{"GoldFree", Currency::Type_Gold, 0, true, 600},
                      PaymentCase{"GoldNegativePrice", Currency::Type_Gold, -50, false, 600},
                      PaymentCase{"Gems", Currency::Type_Gem, 30, true, 0},
                      PaymentCase{"GemsOneTooMany", Currency::Type_Gem, 31, false, 30},
                      PaymentCase{"SkillPoints", Currency::Type_PropertyPoint, 3, true, 1},
                      PaymentCase{"SkillPointsOneTooMany", Currency::Type_PropertyPoint, 5, false, 4}),
    [](const ::testing::TestParamInfo<PaymentCase>& param) { return std::string(param.param.what); });

TEST_F(WalletTest, AGoldPaymentSavesTheEarningsWithItAndTellsTheHud)
{
    // Declared before the subscription, whose callback writes into it: locals are destroyed in
    // reverse order, so the list outlives the subscription.
    std::vector<jWalletChange> changes;
    auto subscription =
        jGameEvents::goldChanged.subscribe([&](const jWalletChange& change) { changes.push_back(change); });
    ASSERT_TRUE(jWallet::pay(Currency::Type_Gold, 250, true));
    // 500 saved + 100 earned - 250 paid = 350, written to the save in one go with the earnings
    // back at 0.
    EXPECT_EQ(savedGold(), 350);
    EXPECT_EQ(jWallet::earningGold(), 0);
    EXPECT_EQ(jWallet::earningCount(), 0);
    // Stops the test here if the count is wrong, since changes[0] needs an element.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].amount, 350);
    EXPECT_TRUE(changes[0].useSound);
    EXPECT_TRUE(changes[0].useRefresh);
}

TEST_F(WalletTest, SumsStopAtTheLimitsInsteadOfOverflowing)
{
    constexpr int64_t maxGold = std::numeric_limits<int64_t>::max();
    constexpr int32_t maxCount = std::numeric_limits<int32_t>::max();
    // Adding 100 to a balance 5 below the limit would pass it by 95.
    jWallet::setGold(maxGold - 5, false, false);
    jWallet::earnGold(jWallet::GoldSource::Type_Dough, 100, true);
    EXPECT_EQ(jWallet::gold(), maxGold);
    jWallet::addGold(maxGold, false, false);
    EXPECT_EQ(savedGold(), maxGold);

    jWallet::setGem(maxCount - 1, false, false);
    jWallet::addGem(10, false, false);
    EXPECT_EQ(jWallet::gem(), maxCount);
    jWallet::setPropertyPoint(maxCount);
    EXPECT_EQ(jWallet::addPropertyPoint(1), maxCount);

    // The level stops where the experience line can carry it no further; the experience only fills up.
    jWallet::setLevel(maxCount);
    // Both are set to the limit, so addExp() starts with a full experience line and any plain sum
    // would overflow. The expected false goes with a level that stays where it is.
    jWallet::setExp(maxCount);
    jWallet::setMaxExp(maxCount);
    EXPECT_EQ(jWallet::level(), jWallet::highestLevel());
    EXPECT_FALSE(jWallet::addExp(maxCount));
    EXPECT_EQ(jWallet::level(), jWallet::highestLevel());
    EXPECT_EQ(jWallet::exp(), maxCount);
    EXPECT_EQ(jWallet::maxExp(), maxCount);
}

TEST_F(WalletTest, AmountsEditedBelowZeroInTheSaveReadAsZero)
{
    // The edits go straight to the store, past the wallet's setters. reset() and loadGold() must
    // follow them, so that the getters below answer from the edited save.
    store->save(jUserData::USER_DATA_GOLD, int64_t{-40});
    store->save(jUserData::USER_DATA_GEM, int32_t{-3});
    store->save(jUserData::PROPERTY_POINT, int32_t{-2});
    store->save(jUserData::USER_DATA_LEVEL, int32_t{-7});
    jWallet::reset();
    jWallet::loadGold();
    EXPECT_EQ(jWallet::gold(), 0);
    EXPECT_EQ(jWallet::gem(), 0);
    EXPECT_EQ(jWallet::propertyPoint(), 0);
    // The lowest level is 1, not 0 as for the amounts.
    EXPECT_EQ(jWallet::level(), 1);
    EXPECT_FALSE(jWallet::canPay(Currency::Type_Gem, 1));
}
