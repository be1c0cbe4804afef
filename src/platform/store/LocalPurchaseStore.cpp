/*
 * Runs a shop on the game's own clock: a request checks the product and opens the sheet, and a tap
 * on buy writes a ledger record before the listener hears of the purchase. Replies to the listener
 * pass through answerAfter and tick, so none arrives inside the request that caused it. A purchase
 * stays unfinished until ProcessPurchase returns Complete or confirmPendingPurchase is called; a
 * successful initialisation or restore replays whatever is unfinished. No sheet opens until a tick
 * has answered initialize.
 */
#include "platform/store/LocalPurchaseStore.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "platform/store/LocalPurchaseSheet.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace {
// Only these exact lower-case words count: "ON" is warned about and leaves the fallback, while
// empty text leaves it silently.
bool readFlag(const Settings& settings, const std::string& key, bool fallback)
{
    const std::string text = settings.get(key);
    if (text.empty())
        return fallback;
    if (text == "1" || text == "true" || text == "on")
        return true;
    if (text == "0" || text == "false" || text == "off")
        return false;
    Log::warning("setting " + key + " = '" + text + "' is not on or off; keeping " + (fallback ? "on" : "off"));
    return fallback;
}
}

const std::vector<LocalPurchaseStore::Listing>& LocalPurchaseStore::priceSheet()
{
    // The same won prices the shop shows; the pet package's price is the store's alone.
    static const std::vector<Listing> sheet = {
        {"gem_item_1", "보석 250개", 5900},
        {"gem_item_2", "보석 550개", 11000},
        {"gem_item_3", "보석 1,250개", 22000},
        {"gem_item_4", "보석 3,750개", 55000},
        {"package_item_1", "보석 200개 + 100,000골드 패키지", 5900},
        {"package_item_2", "보석 500개 + 스킬포인트 20 패키지", 11000},
        {"pet_package_item", "펫 3마리 입양 패키지", 33000},
    };
    return sheet;
}

LocalPurchaseStore::Options LocalPurchaseStore::optionsFrom(const Settings& settings)
{
    Options options;
    const std::string delay = settings.get("store.init_delay");
    double value = 0;
    auto [end, ec] = std::from_chars(delay.data(), delay.data() + delay.size(), value);
    // from_chars stops at the first character it cannot use, so "0.5s" parses as 0.5 and only the
    // end check refuses it. "inf" and "nan" parse as well, hence isfinite. Empty text would count
    // as a parse error, so it is excluded to keep the default without a warning.
    if (!delay.empty() && (ec != std::errc() || end != delay.data() + delay.size() || !std::isfinite(value) || value < 0))
        Log::warning("setting store.init_delay = '" + delay + "' is not a number of seconds; keeping " +
                     std::to_string(options.initDelay));
    else if (!delay.empty())
        options.initDelay = value;
    options.initFails = readFlag(settings, "store.init_fails", options.initFails);
    options.failPurchases = readFlag(settings, "store.fail_purchases", options.failPurchases);
    options.restoreFails = readFlag(settings, "store.restore_fails", options.restoreFails);
    return options;
}

LocalPurchaseStore::LocalPurchaseStore(Options options, SqliteSaveStore& ledger,
                                       std::function<void(std::string_view)> checkpoint)
    : options_(options), ledger_(ledger), checkpoint_(std::move(checkpoint))
{
}

// The sheet's callbacks capture this store, so an open sheet must not be left on screen after it.
LocalPurchaseStore::~LocalPurchaseStore()
{
    if (sheet_)
        sheet_->dismiss();
}

void LocalPurchaseStore::reach(std::string_view point) const
{
    // Calling an empty std::function throws, and the checkpoint is optional.
    if (checkpoint_)
        checkpoint_(point);
}

void LocalPurchaseStore::initialize(const std::vector<ProductDefinition>& products, IPurchaseListener* listener)
{
    listener_ = listener;
    products_.clear();
    for (const ProductDefinition& product : products)
        products_.push_back(product.id);
    answerAfter(options_.initDelay, [this] { answerInitialize(); });
}

void LocalPurchaseStore::answerInitialize()
{
    // The listener may have been removed during the delay.
    if (!listener_)
        return;
    if (options_.initFails) {
        listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "The local store is switched off.");
        return;
    }
    // One sold product is enough to start; an unsold one is refused later, when its purchase is
    // requested.
    const bool known = std::any_of(products_.begin(), products_.end(), [this](const std::string& id) { return sells(id); });
    if (!known) {
        listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "None of the products is sold.");
        return;
    }
    // Set before the callback, so a listener that starts a purchase from OnInitialized is not
    // refused. Old purchases follow only after it has heard that the store is ready.
    initialized_ = true;
    listener_->OnInitialized();
    deliverUnfinished();
}

void LocalPurchaseStore::removeListener(IPurchaseListener* listener)
{
    // A listener that has since been replaced cannot disconnect its successor.
    if (listener_ != listener)
        return;
    // Answers already queued are not withdrawn; they find listener_ null when they run and stay
    // silent. Closing the sheet here reports no failure either.
    listener_ = nullptr;
    initialized_ = false;
    closeSheet();
}

bool LocalPurchaseStore::sells(const std::string& productId) const
{
    const auto& sheet = priceSheet();
    return std::any_of(sheet.begin(), sheet.end(), [&](const Listing& l) { return productId == l.productId; });
}

void LocalPurchaseStore::initiatePurchase(const std::string& productId)
{
    const auto& sheet = priceSheet();
    auto listing = std::find_if(sheet.begin(), sheet.end(), [&](const Listing& l) { return productId == l.productId; });
    const bool registered = std::find(products_.begin(), products_.end(), productId) != products_.end();
    Scene* scene = Scene::current();
    // The product must be both on the price sheet and among those passed to initialize, and the
    // sheet needs a current scene to be built in.
    if (!initialized_ || listing == sheet.end() || !registered || !scene) {
        fail(productId, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // One sheet at a time: a second request fails and leaves the open one untouched.
    if (sheet_) {
        fail(productId, PurchaseFailureReason::Unknown);
        return;
    }
    sheet_ = LocalPurchaseSheet::open(
        *scene, listing->title, listing->priceWon, [this, productId] { buy(productId); },
        [this, productId] { cancel(productId); });
    // A scene that goes with the sheet open takes it along: the purchase was never charged.
    sheet_->setOnGone([this] { sheet_ = nullptr; });
}

void LocalPurchaseStore::closeSheet()
{
    if (!sheet_)
        return;
    sheet_->dismiss();
    // Cleared by hand because dismissing does not trigger onGone; a stale pointer would make every
    // later purchase fail as if a sheet were open.
    sheet_ = nullptr;
}

void LocalPurchaseStore::cancel(const std::string& productId)
{
    closeSheet();
    fail(productId, PurchaseFailureReason::UserCancelled);
}

void LocalPurchaseStore::buy(const std::string& productId)
{
    // productId refers to the copy held by the sheet's callback, which has to survive this call;
    // dismiss removes the sheet only at the end of the frame.
    closeSheet();
    // Read at the tap, so setFailPurchases also affects a sheet that is already open.
    if (options_.failPurchases) {
        fail(productId, PurchaseFailureReason::PaymentDeclined);
        return;
    }
    const PurchasedProduct purchase{productId, newTransactionId()};
    // Charged only once it is on record: from here it is handed over until it is finished.
    if (!ledger_.recordTransaction(purchase.transactionId, purchase.productId)) {
        fail(productId, PurchaseFailureReason::Unknown);
        return;
    }
    reach("after_charge");
    // If the process ends before this answer runs, the unfinished record is what lets the next
    // initialisation deliver the purchase.
    answerAfter(0.0, [this, purchase] { deliver(purchase); });
}

std::string LocalPurchaseStore::newTransactionId()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The count of those on record keeps ids apart across runs even where the clock stands still.
    const auto recorded = static_cast<int64_t>(ledger_.transactions().size());
    // issued_ separates ids within a run. With 3 on record the first id starts "LOCAL.4."; once
    // that is recorded the next is 4 + 2, "LOCAL.6.", so numbers may skip.
    return "LOCAL." + std::to_string(recorded + ++issued_) + "." + std::to_string(ms);
}

void LocalPurchaseStore::fail(const std::string& productId, PurchaseFailureReason reason)
{
    // The listener is looked up when the answer runs, not when the failure occurs, so one removed
    // in between is not called.
    answerAfter(0.0, [this, productId, reason] {
        if (listener_)
            listener_->OnPurchaseFailed(productId, reason);
    });
}

void LocalPurchaseStore::deliver(const PurchasedProduct& purchase)
{
    if (!listener_)
        return;
    reach("before_credit");
    // Any result other than Complete leaves the record open for confirmPendingPurchase or a later
    // replay.
    if (listener_->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete)
        finish(purchase);
}

void LocalPurchaseStore::deliverUnfinished()
{
    // Can hand over a purchase whose own delivery from buy is still queued, so a listener must
    // expect the same transaction id twice and credit through creditOnce.
    for (const SqliteSaveStore::StoreTransaction& t : ledger_.transactions())
        if (!t.finished)
            deliver({t.productId, t.transactionId});
}

void LocalPurchaseStore::finish(const PurchasedProduct& purchase)
{
    if (ledger_.finishTransaction(purchase.transactionId))
        reach("after_finish");
}

CreditOutcome LocalPurchaseStore::creditOnce(const PurchasedProduct& purchase, const std::function<bool()>& credit)
{
    // The ledger decides by transaction id whether to run the credit; "in_credit" is reached
    // inside its callback, "after_credit" only once it has returned Credited.
    const CreditOutcome outcome = ledger_.creditOnce(purchase.transactionId, purchase.productId, [&] {
        if (!credit())
            Log::warning("store: the credit of " + purchase.transactionId + " could not be written; it stays pending for the next start");
        reach("in_credit");
    });
    if (outcome == CreditOutcome::Credited)
        reach("after_credit");
    return outcome;
}

void LocalPurchaseStore::confirmPendingPurchase(const PurchasedProduct& purchase) { finish(purchase); }

void LocalPurchaseStore::restoreTransactions(std::function<void(bool)> done)
{
    answerAfter(options_.initDelay, [this, done = std::move(done)] {
        // Judged when the answer runs: a listener removed during the delay turns the result to
        // false. Unfinished purchases are delivered before done is told.
        const bool reached = initialized_ && !options_.restoreFails;
        if (reached)
            deliverUnfinished();
        if (done)
            done(reached);
    });
}

void LocalPurchaseStore::answerAfter(double delay, std::function<void()> action)
{
    answers_.push_back({now_ + delay, std::move(action)});
}

void LocalPurchaseStore::tick(double seconds)
{
    now_ += seconds;
    if (answers_.empty())
        return;
    // Due answers in the order asked; those they ask for wait for a later tick.
    std::vector<Answer> due;
    // Answers still waiting move to the front and due ones to the back, both keeping their order.
    // At now_ = 2.0 an answer due at 2.0 runs and one due at 2.1 stays.
    auto split = std::stable_partition(answers_.begin(), answers_.end(), [this](const Answer& a) { return a.due > now_; });
    std::move(split, answers_.end(), std::back_inserter(due));
    answers_.erase(split, answers_.end());
    // The due answers were moved out first because an action may call answerAfter, which grows
    // answers_ and would invalidate a loop over it.
    for (Answer& answer : due)
        answer.action();
}
