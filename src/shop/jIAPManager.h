#pragma once
// The bridge to the in-app purchase service: registers the seven products, lets one purchase run at a
// time, has every reported purchase credited once by the shop, and restores purchases.
#include "engine/Component.h"
#include "engine/IPurchaseService.h"

#include <memory>
#include <string>

class jShopManager;

class jIAPManager : public Component, public IPurchaseListener {
public:
    static constexpr const char* GemProductSKU1 = "gem_item_1";
    static constexpr const char* GemProductSKU2 = "gem_item_2";
    static constexpr const char* GemProductSKU3 = "gem_item_3";
    static constexpr const char* GemProductSKU4 = "gem_item_4";
    static constexpr const char* PackageProductSKU1 = "package_item_1";
    static constexpr const char* PackageProductSKU2 = "package_item_2";
    static constexpr const char* PetPackageProductSKU = "pet_package_item";

    static constexpr const char* MESSAGE_NOT_READY = "아직 구매할 준비가 되지 않았어요. 잠시 후 다시 시도해 주세요.";
    static constexpr const char* MESSAGE_BUSY = "잠시만 기다려주세요. 결제가 진행 중이에요.";
    static constexpr const char* MESSAGE_RESTORED = "구매 복원이 완료되었어요.";
    static constexpr const char* MESSAGE_RESTORE_FAILED = "구매 복원에 실패했어요. 잠시 후 다시 시도해 주세요.";

    // Set by the scene builder: the shop that credits what is bought.
    jShopManager* shopManager = nullptr;
    bool isInitialized = false;
    bool isPurchasing = false;

    void onDestroy() override;

    // Registers the products; the service answers later. Without a service nothing can be bought.
    void initIAP();
    void purchase(const std::string& productId);
    // The settings' and the shop's restore button: unfinished purchases are handed over again.
    void restorePurchases();

    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason error, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const PurchasedProduct& e) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

private:
    void onRestored(bool success);

    IPurchaseService* service_ = nullptr;
    // Expires with the component, so a late restore answer finds nothing to call.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
