/*
 * Buys products through the started shop and compares saved balances, values in memory, toasts and
 * the store's transaction records. A purchase goes from a tapped row to the payment sheet, then to
 * a credit tied to its transaction id, and ends with the transaction marked finished. Tests that
 * record a transaction by hand, or make the credit's commit fail, rely on an unfinished
 * transaction being handed over again at the next start or on a restore. Saved values and
 * storeOptions are set before the start or restart that should see them.
 */
#include "shop/ShopFixture.h"

#include "core/jUserDefine.h"
#include "data/jStatistics.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Format.h"
#include "shop/jShopPetItem.h"
#include "support/SaveFiles.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {
// The amounts are what one purchase adds, not resulting balances, and zero means that balance must
// stay as it was. The toast is compared as a whole, digit grouping included.
struct Product {
    const char* id;
    int32_t gems;
    int64_t gold;
    int32_t points;
    const char* toast;
};
// What each product adds, written out rather than read from the game's constants.
const Product PRODUCTS[] = {
    {"gem_item_1", 250, 0, 0, "보석 250개를 구매하였습니다."},
    {"gem_item_2", 550, 0, 0, "보석 550개를 구매하였습니다."},
    {"gem_item_3", 1250, 0, 0, "보석 1,250개를 구매하였습니다."},
    {"gem_item_4", 3750, 0, 0, "보석 3,750개를 구매하였습니다."},
    {"package_item_1", 200, 100000, 0, "보석 200개, 100,000골드를 구매하였습니다."},
    {"package_item_2", 500, 0, 20, "보석 500개, 20 스킬포인트를 구매하였습니다."},
};
}

class ShopPurchaseTest : public ShopFixture {
protected:
    // Falls back to 0 while the key has never been saved, so a difference can be taken before the
    // first gold purchase.
    int64_t savedShopGold() const { return store->loadOr("USER_DATA_STAT_GOLD_SHOP", int64_t{0}); }
};

TEST_F(ShopPurchaseTest, EachProductCreditsWhatItHoldsOnceAndAgainWhenBoughtAgain)
{
    startShop();
    // All products are bought in one run and balances carry over, so the starting values are read
    // afresh on each pass.
    for (const Product& product : PRODUCTS) {
        SCOPED_TRACE(product.id);
        const int32_t gems = savedInt("USER_DATA_GEM");
        const int64_t gold = savedGold();
        const int32_t points = savedInt("PROPERTY_POINT");
        const int64_t shopGold = savedShopGold();
        buy(product.id);
        EXPECT_EQ(savedInt("USER_DATA_GEM"), gems + product.gems);
        EXPECT_EQ(savedGold(), gold + product.gold);
        EXPECT_EQ(savedShopGold(), shopGold + product.gold);
        // The statistic in memory must agree with the saved one, and for products without gold
        // both must stay unchanged.
        EXPECT_EQ(jStatistics::gold(jStatistics::GoldSource::Type_Shop), shopGold + product.gold);
        EXPECT_EQ(savedInt("PROPERTY_POINT"), points + product.points);
        EXPECT_EQ(toast(), product.toast);
        EXPECT_FALSE(iap().isPurchasing);
        // Nothing more arrives on later frames, and a second purchase is a new one, credited again.
        play(1.0);
        EXPECT_EQ(savedInt("USER_DATA_GEM"), gems + product.gems);
        buy(product.id);
        // Two purchases of gem_item_1, for example, must add 2 x 250 = 500 gems.
        EXPECT_EQ(savedInt("USER_DATA_GEM"), gems + 2 * product.gems);
    }
    const auto transactions = store->transactions();
    // Six products bought twice make 12 transactions, so a repeat purchase gets a record of its
    // own.
    ASSERT_EQ(transactions.size(), 12u);
    // Finished and credited are separate marks: one closes the transaction, the other keeps its id
    // from being credited again. Both must be set.
    for (const auto& t : transactions) {
        EXPECT_TRUE(t.finished) << t.transactionId;
        EXPECT_TRUE(store->isCredited(t.transactionId)) << t.transactionId;
    }
}

TEST_F(ShopPurchaseTest, ThePetPackageAdoptsAllThreePetsOnceAndShowsBoughtAfterARestart)
{
    startShop();
    buy("pet_package_item");
    EXPECT_EQ(store->loadOr<std::vector<bool>>("PET_STATS", {}), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(store->loadOr<bool>("PET_PACKAGE_PURCHASED", false));
    EXPECT_TRUE(jUserDefine::PET_CAT && jUserDefine::PET_DOG && jUserDefine::PET_HEDGEHOG);
    EXPECT_EQ(toast(), "펫 3마리를 입양하였습니다.");
    EXPECT_EQ(stories, std::vector<int32_t>{11});
    EXPECT_EQ(adopted, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(shop().petItem->object_NonPurchase->activeSelf());
    EXPECT_TRUE(shop().petItem->object_Purchased->activeSelf());

    // A second report of the package (a new transaction) credits nothing more.
    const int32_t gems = savedInt("USER_DATA_GEM");
    // The new id is unknown to the credit records, so they cannot be what stops a second adoption;
    // the package itself has to be recognised as bought. The answer is still Complete, so the
    // store need not report it again.
    PurchasedProduct again{"pet_package_item", "T-again"};
    EXPECT_EQ(iap().ProcessPurchase(again), PurchaseProcessingResult::Complete);
    EXPECT_EQ(stories.size(), 1u);
    EXPECT_EQ(savedInt("USER_DATA_GEM"), gems);

    // After a restart the row can only know its state from the save.
    restartShop();
    EXPECT_FALSE(shop().petItem->object_NonPurchase->activeSelf());
    EXPECT_TRUE(shop().petItem->object_Purchased->activeSelf());
}

TEST_F(ShopPurchaseTest, ThePetPackageIsRefusedBeforeAnyPaymentWhileAPetIsOwned)
{
    // Saved before the start so the game loads it. One owned pet of the three is enough for a
    // refusal.
    save("PET_STATS", std::vector<bool>{false, true, false});
    startShop();
    openShop();
    audio.clearRequests();
    ASSERT_TRUE(tap(productRow("pet_package_item")));
    EXPECT_EQ(toast(), "이미 펫을 보유 중입니다.");
    // No sheet means the refusal came before the store was asked for payment.
    EXPECT_EQ(purchases->sheet(), nullptr);
    EXPECT_FALSE(iap().isPurchasing);
    EXPECT_TRUE(played("notenough"));
}

TEST_F(ShopPurchaseTest, CancelledOrDeclinedCreditsNothingAndTheNextPurchaseStartsAtOnce)
{
    startShop();
    const int32_t gems = savedInt("USER_DATA_GEM");
    // Two ways to fail: the player presses cancel on the sheet, or the store declines a confirmed
    // purchase. Each must clear isPurchasing, or the next purchase would be turned away as still
    // in progress.
    buy("gem_item_1", "button_Cancel");
    EXPECT_EQ(savedInt("USER_DATA_GEM"), gems);
    EXPECT_FALSE(iap().isPurchasing);

    purchases->setFailPurchases(true);
    buy("gem_item_2");
    EXPECT_EQ(savedInt("USER_DATA_GEM"), gems);
    EXPECT_FALSE(iap().isPurchasing);
    // Neither attempt may leave a record, because an unfinished one would be credited at the next
    // start.
    EXPECT_TRUE(store->transactions().empty());

    purchases->setFailPurchases(false);
    buy("gem_item_1");
    EXPECT_EQ(savedInt("USER_DATA_GEM"), gems + 250);
}

TEST_F(ShopPurchaseTest, OnePurchaseRunsAtATimeAndNoneBeforeTheStoreIsReady)
{
    // The delay keeps the store unready while the shop can already be opened and tapped.
    storeOptions.initDelay = 30.0;
    startShop();
    openShop();
    ASSERT_TRUE(tap(gemRow(1)));
    EXPECT_EQ(toast(), "아직 구매할 준비가 되지 않았어요. 잠시 후 다시 시도해 주세요.");
    EXPECT_EQ(purchases->sheet(), nullptr);

    play(30.0);
    ASSERT_TRUE(iap().isInitialized);
    // The sheet covers the shop, so the second tap comes through the bridge as a quick second row would.
    ASSERT_TRUE(tap(gemRow(1)));
    iap().purchase("gem_item_2");
    EXPECT_EQ(toast(), "잠시만 기다려주세요. 결제가 진행 중이에요.");
    ASSERT_NE(purchases->sheet(), nullptr);
    // The sheet must still show the first product: the refused second purchase may not replace it.
    EXPECT_EQ(purchases->sheet()->text_Product->text(), "보석 250개");
    EXPECT_EQ(purchases->sheet()->text_Price->text(), "5,900원");
}

TEST_F(ShopPurchaseTest, AFailedInitialisationRefusesEveryPurchaseForTheRun)
{
    // Unlike a delayed start, this one never becomes ready, so the tap gets the same not-ready
    // toast and no purchase can begin.
    storeOptions.initFails = true;
    startShop();
    EXPECT_FALSE(iap().isInitialized);
    EXPECT_TRUE(logged("OnInitializeFailed"));
    EXPECT_TRUE(logged("PurchasingUnavailable"));
    openShop();
    ASSERT_TRUE(tap(gemRow(4)));
    EXPECT_EQ(toast(), "아직 구매할 준비가 되지 않았어요. 잠시 후 다시 시도해 주세요.");
}

TEST_F(ShopPurchaseTest, AnUnfinishedPurchaseIsCreditedAtTheNextStartEvenWithTheShopClosed)
{
    // Charged by the store in an earlier run that ended before the game saw it.
    store->recordTransaction("T-1", "gem_item_3");
    startShop();
    // The shop popup is never opened here, so neither the credit nor its toast may depend on it
    // being active.
    EXPECT_FALSE(shop().isActive());
    EXPECT_EQ(savedInt("USER_DATA_GEM"), 1250);
    EXPECT_EQ(toast(), "보석 1,250개를 구매하였습니다.");
    ASSERT_EQ(store->transactions().size(), 1u);
    EXPECT_TRUE(store->transactions()[0].finished);
    // The transaction is finished by now, so another start must leave the gems at 1250 and not
    // reach 2500.
    restartShop();
    EXPECT_EQ(savedInt("USER_DATA_GEM"), 1250);
}

TEST_F(ShopPurchaseTest, APurchaseCreditedButNotFinishedIsFinishedWithoutCreditingAgain)
{
    store->recordTransaction("T-2", "gem_item_4");
    // Builds the state of a run that ended between crediting and finishing: the gems are saved and
    // T-2 is marked credited, but the transaction is still open. The next start must close it and
    // keep 3750 gems, not 7500.
    ASSERT_EQ(store->creditOnce("T-2", "gem_item_4", [this] { store->save("USER_DATA_GEM", int32_t{3750}); }),
              CreditOutcome::Credited);
    startShop();
    EXPECT_EQ(savedInt("USER_DATA_GEM"), 3750);
    EXPECT_TRUE(store->transactions()[0].finished);
    EXPECT_TRUE(logged("T-2"));
}

TEST_F(ShopPurchaseTest, RestoreHandsUnfinishedPurchasesOverAndSaysHowItWent)
{
    startShop();
    openShop();
    // Recorded after the start, so the start cannot have picked it up and the restore button has
    // to.
    store->recordTransaction("T-3", "gem_item_1");
    ASSERT_TRUE(tap(std::string(POPUP) + "/Panel/button_Restore"));
    play(1.0);
    EXPECT_EQ(savedInt("USER_DATA_GEM"), 250);
    EXPECT_EQ(toast(), "구매 복원이 완료되었어요.");
    EXPECT_TRUE(logged("Restoration succeed"));

    restartShop();
    // The option is changed before a restart so that the store opened by that restart fails its
    // restore. The gems stay at 250 because T-3 was already credited and finished.
    storeOptions.restoreFails = true;
    restartShop();
    iap().restorePurchases();
    play(1.0);
    EXPECT_EQ(toast(), "구매 복원에 실패했어요. 잠시 후 다시 시도해 주세요.");
    EXPECT_EQ(savedInt("USER_DATA_GEM"), 250);
}

TEST_F(ShopPurchaseTest, ShopRowsShowTheirGemsAndWonPrices)
{
    startShop();
    const GameObject* row = find(std::string(CONTENT) + "ShopItem_1");
    EXPECT_EQ(row->findChild("text_Title")->getComponent<Text>()->text(), "보석 250개");
    EXPECT_EQ(row->findChild("text_Desc")->getComponent<Text>()->text(), "보석 250개를 구매합니다.");
    EXPECT_EQ(find(gemRow(1) + "/text_Cost")->getComponent<Text>()->text(), "5,900원");
    EXPECT_EQ(find(gemRow(4) + "/text_Cost")->getComponent<Text>()->text(), "55,000원");
    EXPECT_EQ(find(productRow("package_item_2") + "/text_Cost")->getComponent<Text>()->text(), "11,000원");
    // The store's own sheet asks the same won prices the shop shows.
    for (const auto& listing : LocalPurchaseStore::priceSheet()) {
        const std::string id = listing.productId;
        if (id == "pet_package_item")
            continue;
        EXPECT_EQ(find(productRow(id) + "/text_Cost")->getComponent<Text>()->text(),
                  Format::format("{0:N0}원", listing.priceWon))
            << id;
    }
}

TEST_F(ShopPurchaseTest, TheSettingsRestoreButtonRestoresToo)
{
    startShop();
    // As in the shop's own restore, the purchase is recorded after the start, so only the settings
    // button can bring it in.
    store->recordTransaction("T-4", "gem_item_1");
    ASSERT_TRUE(tap("Canvas/HUD/button_Setting"));
    ASSERT_TRUE(tap("Canvas/SettingLayer/object_SettingPopup/Panel/Content/grid_Buttons/button_Restore"));
    play(1.0);
    EXPECT_EQ(savedInt("USER_DATA_GEM"), 250);
    EXPECT_EQ(toast(), "구매 복원이 완료되었어요.");
}

// The commit of a credit fails (here the ledger refuses its row, as a full disk would): nothing of the
// credit is in the game, no later write saves any of it, and the purchase, handed over again at the
// next start, is credited exactly once.
TEST_F(ShopPurchaseTest, ACreditWhoseCommitFailsExistsNowhereAndIsCreditedOnceAtTheNextStart)
{
    const std::filesystem::path file = dir / "save.db";
    for (const Product& product : PRODUCTS) {
        SCOPED_TRACE(product.id);
        startShop();
        // A first purchase makes the ledger's tables.
        buy("gem_item_1");
        const int32_t gems = savedInt("USER_DATA_GEM");
        const int64_t gold = savedGold();
        const int32_t points = savedInt("PROPERTY_POINT");
        const std::string shownGems = find("Canvas/HUD/TopBar/button_Gem/text_Gem")->getComponent<Text>()->text();
        // The trigger makes SQLite reject the insert into the credit table, so the credit fails at
        // the point where its transaction id is recorded.
        ASSERT_TRUE(SaveFiles::exec(file, "CREATE TRIGGER refuse_credit BEFORE INSERT ON purchase_credits "
                                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        // The first purchase left its toast behind. For gem_item_1 that text equals the one
        // checked below, so without clearing it the check would fail although nothing was
        // credited.
        jToast::instance()->toastMessage.clear();
        const int64_t shopGold = savedShopGold();
        buy(product.id);
        EXPECT_NE(toast(), product.toast);
        // Memory is checked as well as the save: an amount left in the wallet would be written out
        // by the next ordinary save.
        EXPECT_EQ(jWallet::gold(), gold);
        EXPECT_EQ(jStatistics::gold(jStatistics::GoldSource::Type_Shop), shopGold);
        EXPECT_EQ(jWallet::gem(), gems);
        EXPECT_EQ(jWallet::propertyPoint(), points);
        EXPECT_EQ(find("Canvas/HUD/TopBar/button_Gem/text_Gem")->getComponent<Text>()->text(), shownGems);

        // Later writes of the same values save only what the game holds.
        jUserData::instance()->addGold(1, false, true);
        jUserData::instance()->addGem(1, false, true);
        jUserData::instance()->addPropertyPoint(1);
        EXPECT_EQ(savedGold(), gold + 1);
        EXPECT_EQ(savedInt("USER_DATA_GEM"), gems + 1);
        EXPECT_EQ(savedInt("PROPERTY_POINT"), points + 1);
        EXPECT_EQ(savedShopGold(), shopGold) << "the statistic is dropped with the credit";

        // The trigger has to go before the restart, or the credit would be refused again when the
        // purchase is handed over.
        ASSERT_TRUE(SaveFiles::exec(file, "DROP TRIGGER refuse_credit"));
        restartShop();
        EXPECT_EQ(toast(), product.toast);
        // On the first pass gems is 250 from the opening purchase, 251 after the added one, and
        // 251 + 250 = 501 once the failed purchase is credited.
        EXPECT_EQ(savedInt("USER_DATA_GEM"), gems + 1 + product.gems);
        EXPECT_EQ(savedGold(), gold + 1 + product.gold);
        EXPECT_EQ(savedInt("PROPERTY_POINT"), points + 1 + product.points);
        EXPECT_EQ(savedShopGold(), shopGold + product.gold) << "counted once it is credited";
        // A second restart shows that the late credit also closed the purchase, so nothing is
        // added twice.
        restartShop();
        EXPECT_EQ(savedShopGold(), shopGold + product.gold);
        EXPECT_EQ(savedInt("USER_DATA_GEM"), gems + 1 + product.gems);
        // The next pass calls startShop() again, so this run is closed first and its purchases
        // object dropped after it.
        closeGame();
        purchases.reset();
    }
}

// The pet package's commit fails: no pet is adopted in the game until it is credited at the next start.
TEST_F(ShopPurchaseTest, APetPackageWhoseCommitFailsAdoptsNothingUntilItIsCredited)
{
    const std::filesystem::path file = dir / "save.db";
    startShop();
    // This purchase creates the purchase_credits table; SQLite cannot put a trigger on a table
    // that does not exist.
    buy("gem_item_1");
    ASSERT_TRUE(SaveFiles::exec(file, "CREATE TRIGGER refuse_credit BEFORE INSERT ON purchase_credits "
                                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    buy("pet_package_item");
    // Joined with or, so even one pet adopted by the failed credit fails the check. The empty
    // adopted and stories lists show that no adoption was announced either.
    EXPECT_FALSE(jUserDefine::PET_CAT || jUserDefine::PET_DOG || jUserDefine::PET_HEDGEHOG);
    EXPECT_TRUE(adopted.empty());
    EXPECT_TRUE(stories.empty());
    // The row must still offer the package, since neither the game nor the save counts it as
    // bought.
    EXPECT_TRUE(shop().petItem->object_NonPurchase->activeSelf());
    EXPECT_FALSE(store->loadOr<bool>("PET_PACKAGE_PURCHASED", false));

    ASSERT_TRUE(SaveFiles::exec(file, "DROP TRIGGER refuse_credit"));
    // Nobody buys again here: the restart hands over the charged but unfinished package, and this
    // time its credit goes through.
    restartShop();
    EXPECT_TRUE(jUserDefine::PET_CAT && jUserDefine::PET_DOG && jUserDefine::PET_HEDGEHOG);
    EXPECT_EQ(toast(), "펫 3마리를 입양하였습니다.");
    EXPECT_EQ(store->loadOr<std::vector<bool>>("PET_STATS", {}), (std::vector<bool>{true, true, true}));
}
