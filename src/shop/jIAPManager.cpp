#include "shop/jIAPManager.h"

#include "data/SaveAccess.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "shop/jShopManager.h"
#include "ui/jToast.h"

#include <memory>

namespace {
constexpr float TOAST_SECONDS = 2.0f;

void toast(const char* message)
{
    if (jToast* t = jToast::instance())
        t->showToast(message, TOAST_SECONDS, 0.0f);
}

const char* nameOf(InitializationFailureReason reason)
{
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}
}

void jIAPManager::onDestroy()
{
    // The service outlives the scene: nothing it answers later may reach this component.
    if (service_ && service_ == Services::purchases())
        service_->removeListener(this);
    service_ = nullptr;
}

void jIAPManager::initIAP()
{
    service_ = Services::purchases();
    if (!service_) {
        OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "No purchase service is installed.");
        return;
    }
    std::vector<ProductDefinition> products;
    for (const char* id : {GemProductSKU1, GemProductSKU2, GemProductSKU3, GemProductSKU4, PackageProductSKU1,
                           PackageProductSKU2, PetPackageProductSKU})
        products.push_back({id, ProductType::Type_Consumable});
    service_->initialize(products, this);
}

void jIAPManager::purchase(const std::string& productId)
{
    if (!isInitialized) {
        toast(MESSAGE_NOT_READY);
        return;
    }
    if (isPurchasing) {
        toast(MESSAGE_BUSY);
        return;
    }
    isPurchasing = true;
    Log::info("Purchase : " + productId);
    service_->initiatePurchase(productId);
}

void jIAPManager::restorePurchases()
{
    // Before the service has answered there is nothing to restore from: the player is told to try later.
    if (!isInitialized || !service_) {
        onRestored(false);
        return;
    }
    // The answer may come after this component went.
    std::weak_ptr<bool> alive = alive_;
    service_->restoreTransactions([this, alive](bool success) {
        if (!alive.expired())
            onRestored(success);
    });
}

void jIAPManager::onRestored(bool success)
{
    Log::info(success ? "Restoration succeed" : "Restoration failed");
    toast(success ? MESSAGE_RESTORED : MESSAGE_RESTORE_FAILED);
}

void jIAPManager::OnInitialized()
{
    Log::info("OnInitialized");
    isInitialized = true;
}

void jIAPManager::OnInitializeFailed(InitializationFailureReason error, const std::string& message)
{
    Log::info("OnInitializeFailed");
    Log::info(nameOf(error));
    if (!message.empty())
        Log::info(message);
}

PurchaseProcessingResult jIAPManager::ProcessPurchase(const PurchasedProduct& e)
{
    Log::info("ProcessPurchase");
    Log::info(e.productId);
    Log::info(e.transactionId);
    // The credit and the record that it was made commit together; a purchase handed over again after
    // that credits nothing, and one whose commit failed stays with the store for the next start. The game
    // takes the credit in only once it is committed, so a failed one leaves nothing behind to save later.
    CreditOutcome outcome = CreditOutcome::Failed;
    SaveAccess::saveInOwnCommit([this, &e, &outcome] {
        outcome = service_->creditOnce(e, [this, &e] {
            if (shopManager)
                shopManager->saveCredit(e.productId);
            return !SaveAccess::writesFailing();
        });
        return outcome != CreditOutcome::Failed;
    });
    isPurchasing = false;
    if (outcome == CreditOutcome::Failed) {
        Log::warning("purchase " + e.transactionId + " could not be credited; the store keeps it for later");
        return PurchaseProcessingResult::Pending;
    }
    if (outcome == CreditOutcome::Credited && shopManager)
        shopManager->purchaseComplete(e.productId);
    return PurchaseProcessingResult::Complete;
}

void jIAPManager::OnPurchaseFailed(const std::string&, PurchaseFailureReason)
{
    Log::info("OnPurchaseFailed");
    isPurchasing = false;
}
