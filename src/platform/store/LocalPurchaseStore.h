#pragma once
// The desktop's in-app purchase store: a payment sheet in the game, transactions kept in the save file,
// and every unfinished purchase handed over again until the game has credited it. Answers run from
// `tick`, once a frame on the main thread.
#include "engine/IPurchaseService.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LocalPurchaseSheet;
class Settings;
class SqliteSaveStore;

class LocalPurchaseStore : public IPurchaseService {
public:
    struct Options {
        // Seconds until initialisation answers.
        double initDelay = 0.5;
        bool initFails = false;
        // Every "구매" on the sheet is declined; restore cannot reach the store.
        bool failPurchases = false;
        bool restoreFails = false;
    };
    // What the store sells, as its own price sheet lists it.
    struct Listing {
        const char* productId;
        const char* title;
        int64_t priceWon;
    };
    static const std::vector<Listing>& priceSheet();

    // Reads `store.init_delay`, `store.init_fails`, `store.fail_purchases` and `store.restore_fails`.
    static Options optionsFrom(const Settings& settings);

    // `checkpoint` is told each named moment of a purchase (for the crash tests); it may end the process.
    LocalPurchaseStore(Options options, SqliteSaveStore& ledger, std::function<void(std::string_view)> checkpoint = {});
    ~LocalPurchaseStore() override;

    void initialize(const std::vector<ProductDefinition>& products, IPurchaseListener* listener) override;
    void removeListener(IPurchaseListener* listener) override;
    void initiatePurchase(const std::string& productId) override;
    CreditOutcome creditOnce(const PurchasedProduct& purchase, const std::function<bool()>& credit) override;
    void confirmPendingPurchase(const PurchasedProduct& purchase) override;
    void restoreTransactions(std::function<void(bool)> done) override;

    // Moves the store's time on and runs the answers now due.
    void tick(double seconds);

    LocalPurchaseSheet* sheet() const { return sheet_; }
    void setFailPurchases(bool fail) { options_.failPurchases = fail; }
    bool failPurchases() const { return options_.failPurchases; }

private:
    struct Answer {
        double due;
        std::function<void()> action;
    };
    void answerAfter(double delay, std::function<void()> action);
    void answerInitialize();
    void buy(const std::string& productId);
    void cancel(const std::string& productId);
    void closeSheet();
    void fail(const std::string& productId, PurchaseFailureReason reason);
    void deliver(const PurchasedProduct& purchase);
    void deliverUnfinished();
    void finish(const PurchasedProduct& purchase);
    bool sells(const std::string& productId) const;
    std::string newTransactionId();
    void reach(std::string_view point) const;

    Options options_;
    SqliteSaveStore& ledger_;
    std::function<void(std::string_view)> checkpoint_;
    IPurchaseListener* listener_ = nullptr;
    std::vector<std::string> products_;
    bool initialized_ = false;
    double now_ = 0.0;
    std::vector<Answer> answers_;
    LocalPurchaseSheet* sheet_ = nullptr;
    int64_t issued_ = 0;
};
