#pragma once
// The in-app purchase service: products registered at start, one purchase at a time, unfinished ones
// handed over again until the game says they are credited, and a restore.
#include <functional>
#include <string>
#include <vector>

enum class ProductType { Type_Consumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Type_Consumable;
};

// A purchase the store has charged and not yet finished.
struct PurchasedProduct {
    std::string productId;
    std::string transactionId;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason { UserCancelled, PaymentDeclined, ProductUnavailable, Unknown };

// Complete: the game has credited it, the store may finish it. Pending: keep it and hand it over again.
enum class PurchaseProcessingResult { Complete, Pending };

enum class CreditOutcome { Credited, AlreadyCredited, Failed };

class IPurchaseListener {
public:
    virtual ~IPurchaseListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchasedProduct& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;
    // Answers later on the main thread through `listener`; unfinished purchases follow a success.
    virtual void initialize(const std::vector<ProductDefinition>& products, IPurchaseListener* listener) = 0;
    // A listener that goes tells the service, which then hands nothing to it.
    virtual void removeListener(IPurchaseListener* listener) = 0;
    virtual void initiatePurchase(const std::string& productId) = 0;
    // Runs `credit` (true when everything it saved was written) and records the transaction as credited
    // in the same commit of the save; a transaction recorded before runs nothing.
    virtual CreditOutcome creditOnce(const PurchasedProduct& purchase, const std::function<bool()>& credit) = 0;
    // Finishes a purchase that ProcessPurchase left pending.
    virtual void confirmPendingPurchase(const PurchasedProduct& purchase) = 0;
    // Hands unfinished purchases over again; `done` tells whether the store could be reached.
    virtual void restoreTransactions(std::function<void(bool)> done) = 0;
};
