/*
 * Runs the shop popup and both ends of a purchase. A tap turns the row's number into a product id
 * and passes it to jIAPManager. When the purchase is reported, the bridge calls saveCredit inside
 * the save commit and, only if the credit was newly made, purchaseComplete for the visible part.
 * Both map the id back to a row number and read amounts from the same jUserDefine tables, so a
 * product added to one has to be added to the other.
 */
#include "shop/jShopManager.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ShineEffect.h"
#include "progression/jInfraManager.h"
#include "progression/jPetItem.h"
#include "shop/jIAPManager.h"
#include "shop/jShopItem.h"
#include "shop/jShopPackageItem.h"
#include "shop/jShopPetItem.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"

#include <algorithm>
#include <array>

namespace {
constexpr float TOAST_SECONDS = 2.0f;
constexpr int32_t PET_STORY = 11;
// Entry i is the product of row i + 1, read one way for a tap and the other way for a credit. The
// order must match the SHOP_GEM tables, or a row would sell a different amount from the one it
// shows.
constexpr std::array<const char*, 4> GEM_SKUS{jIAPManager::GemProductSKU1, jIAPManager::GemProductSKU2,
                                              jIAPManager::GemProductSKU3, jIAPManager::GemProductSKU4};
constexpr std::array<const char*, 2> PACKAGE_SKUS{jIAPManager::PackageProductSKU1, jIAPManager::PackageProductSKU2};

void toast(const std::string& message)
{
    if (jToast* t = jToast::instance())
        t->showToast(message, TOAST_SECONDS, 0.0f);
}

// The row number whose product is `sku`, or 0.
template <std::size_t N>
int numberOf(const std::array<const char*, N>& skus, const std::string& sku)
{
    // In the gem table "gem_item_3" matches at i = 2 and gives 3; counting from 1 leaves 0 free to
    // mean no match, which the callers test in their if chains.
    for (std::size_t i = 0; i < N; ++i)
        if (sku == skus[i])
            return static_cast<int>(i) + 1;
    return 0;
}
}

bool jShopManager::isActive() const { return object_ShopPopup && object_ShopPopup->activeSelf(); }

Sequence jShopManager::initShop()
{
    // The rows' buttons are wired with the popup's others, where the scene is built.
    for (std::size_t at = 0; at < shopItems.size(); ++at)
        shopItems[at]->initShopItem(static_cast<int32_t>(at) + 1);
    for (std::size_t at = 0; at < packageItems.size(); ++at)
        packageItems[at]->initPackageItem(static_cast<int32_t>(at) + 1);
    if (petItem && jUserData::instance()->getPetPackagePurchased())
        petItem->setPurchased();
    co_await waitEndOfFrame();
}

void jShopManager::showShopPopup()
{
    if (object_ShopPopup)
        object_ShopPopup->setActive(true);
}

void jShopManager::hideShopPopup()
{
    if (shiny_Sign) {
        shiny_Sign->setStrength(0.0f);
        shiny_Sign->stop();
    }
    if (object_ShopPopup)
        object_ShopPopup->setActive(false);
}

void jShopManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideShopPopup();
}

void jShopManager::buy(const std::string& productId)
{
    if (iapManager)
        iapManager->purchase(productId);
}

void jShopManager::clickedButton_Purchase_Gem(const jShopItem& item)
{
    // A row whose number lies outside the table buys nothing, without sound or message.
    if (Numbered::contains(GEM_SKUS, item.itemIndex))
        buy(GEM_SKUS[Numbered::position(item.itemIndex)]);
}

void jShopManager::clickedButton_Purchase_Package(const jShopPackageItem& item)
{
    if (Numbered::contains(PACKAGE_SKUS, item.itemIndex))
        buy(PACKAGE_SKUS[Numbered::position(item.itemIndex)]);
}

void jShopManager::clickedButton_Purchase_Pet()
{
    // One pet is enough to refuse the package: with only the cat owned, the tap ends in a toast
    // and no purchase starts.
    if (jUserDefine::PET_CAT || jUserDefine::PET_DOG || jUserDefine::PET_HEDGEHOG) {
        toast(MESSAGE_HAS_PET);
        jSoundManager::playSFX("notenough");
        return;
    }
    buy(jIAPManager::PetPackageProductSKU);
}

void jShopManager::clickedButton_Restore()
{
    jSoundManager::playSFX("button");
    if (iapManager)
        iapManager->restorePurchases();
}

// Must leave the running game alone: if the commit fails, the bridge skips purchaseComplete and
// answers Pending, so a change made to the game here would stay without a saved credit behind it.
void jShopManager::saveCredit(const std::string& sku)
{
    using Currency = jWallet::Currency;
    if (int gem = numberOf(GEM_SKUS, sku)) {
        jWallet::saveCredit(Currency::Type_Gem, gemsOf(gem));
    } else if (int package = numberOf(PACKAGE_SKUS, sku)) {
        const std::size_t at = Numbered::position(package);
        jWallet::saveCredit(Currency::Type_Gem, jUserDefine::SHOP_PACKAGE_GEM[at]);
        // Gems are written for either package, but gold and points only when the table holds a
        // non-zero amount.
        if (const int64_t gold = jUserDefine::SHOP_PACKAGE_GOLD[at])
            jWallet::saveCredit(Currency::Type_Gold, gold);
        if (const int32_t points = jUserDefine::SHOP_PACKAGE_POINT[at])
            jWallet::saveCredit(Currency::Type_PropertyPoint, points);
    } else if (sku == jIAPManager::PetPackageProductSKU) {
        savePetPackage();
    }
}

// Not reached for a purchase that was already credited, since the bridge calls it only on the
// Credited outcome.
void jShopManager::purchaseComplete(const std::string& sku)
{
    if (int gem = numberOf(GEM_SKUS, sku))
        showGems(gem);
    else if (int package = numberOf(PACKAGE_SKUS, sku))
        showPackage(package);
    else if (sku == jIAPManager::PetPackageProductSKU)
        showPetPackage();
}

int32_t jShopManager::gemsOf(int index)
{
    const std::size_t at = Numbered::position(index);
    return jUserDefine::SHOP_GEM_VALUE[at] + jUserDefine::SHOP_GEM_BONUS[at];
}

void jShopManager::showGems(int index)
{
    const int32_t gems = gemsOf(index);
    jWallet::showCredit(jWallet::Currency::Type_Gem, gems);
    toast(Format::format("보석 {0:N0}개를 구매하였습니다.", int64_t{gems}));
}

void jShopManager::showPackage(int index)
{
    const std::size_t at = Numbered::position(index);
    const int32_t gems = jUserDefine::SHOP_PACKAGE_GEM[at];
    const int64_t gold = jUserDefine::SHOP_PACKAGE_GOLD[at];
    const int32_t points = jUserDefine::SHOP_PACKAGE_POINT[at];
    jWallet::showCredit(jWallet::Currency::Type_Gem, gems);
    // Points are checked first: a package with points is announced as gems and points, and the
    // gold lines below run only when points are zero.
    if (points) {
        jWallet::showCredit(jWallet::Currency::Type_PropertyPoint, points);
        toast(Format::format("보석 {0:N0}개, {1:N0} 스킬포인트를 구매하였습니다.", int64_t{gems}, int64_t{points}));
        return;
    }
    jWallet::showCredit(jWallet::Currency::Type_Gold, gold);
    toast(Format::format("보석 {0:N0}개, {1:N0}골드를 구매하였습니다.", int64_t{gems}, gold));
}

void jShopManager::savePetPackage()
{
    jUserData* user = jUserData::instance();
    if (user->getPetPackagePurchased())
        return;
    std::vector<bool> stats = user->getPetPurchaseStats();
    // Every entry becomes true and a longer saved list keeps its length: if PET_COUNT were 3, an
    // empty list would become three entries and a list of five would stay five.
    stats.assign(std::max(stats.size(), static_cast<std::size_t>(jUserDefine::PET_COUNT)), true);
    user->setPetPurchaseStats(stats);
    user->setPetPackagePurchased();
}

void jShopManager::showPetPackage()
{
    // A package credited once already (an earlier run, or all pets owned) has nothing more to show.
    if (jUserDefine::PET_CAT && jUserDefine::PET_DOG && jUserDefine::PET_HEDGEHOG)
        return;
    if (petItem)
        petItem->setPurchased();
    // The flags are set before the events and the row refresh, so code that reads them in response
    // finds all three pets owned.
    jUserDefine::PET_CAT = true;
    jUserDefine::PET_DOG = true;
    jUserDefine::PET_HEDGEHOG = true;
    // The floor shows each pet, and the investments shorten their durations for the hedgehog.
    for (int32_t pet = 1; pet <= jUserDefine::PET_COUNT; ++pet)
        jGameEvents::petAdopted.raise(pet);
    if (infraManager)
        for (jPetItem* row : infraManager->petItems)
            row->refreshPetItem(true);
    jSoundManager::playSFX("upgrade");
    jGameEvents::storyAsked.raise(PET_STORY);
    toast("펫 3마리를 입양하였습니다.");
}
