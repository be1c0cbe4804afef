/*
 * Runs the real game against a local purchase store, so that tests can buy, cancel, restore and
 * restart as a player would. startShop installs the store before the game starts, and play
 * advances both together, store first. Saved data lives in the base fixture's store and outlasts
 * restartShop, while the purchase store is built anew from storeOptions. Tests therefore set those
 * options before the start that should use them.
 */
#pragma once
// The real game headless with the local purchase store installed and ticked every frame.
#include "support/GameFixture.h"

#include "core/jGameEvents.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "platform/store/LocalPurchaseSheet.h"
#include "platform/store/LocalPurchaseStore.h"
#include "shop/jIAPManager.h"
#include "shop/jShopManager.h"
#include "ui/jToast.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class ShopFixture : public GameFixture {
protected:
    static constexpr const char* POPUP = "Canvas/ShopLayer/object_ShopPopup";
    static constexpr const char* CONTENT = "Canvas/ShopLayer/object_ShopPopup/Panel/Content/";
    static constexpr const char* TAB_SHOP = "Canvas/HUD/TabBar/button_Tab_Shop";

    void TearDown() override
    {
        // The base teardown runs while the purchase store still exists, because Services was given
        // only a raw pointer to it. restartShop keeps the same order.
        GameFixture::TearDown();
        purchases.reset();
    }

    // Starts the game with the store and runs until the store has answered its initialisation.
    void startShop()
    {
        purchases = std::make_unique<LocalPurchaseStore>(storeOptions, *store);
        Services::setPurchases(purchases.get());
        startGame(false);
        // Seven seconds outlast the default delay of 0.5, but with a longer initDelay this returns
        // before the store has answered. The subscriptions follow, so events raised during these
        // seconds are not recorded.
        play(7.0);
        storySubscription_ = jGameEvents::storyAsked.subscribe([this](int32_t story) { stories.push_back(story); });
        petSubscription_ = jGameEvents::petAdopted.subscribe([this](int32_t pet) { adopted.push_back(pet); });
    }

    void restartShop()
    {
        closeGame();
        purchases.reset();
        startShop();
    }

    void play(double seconds)
    {
        // Adding 0.5 rounds to the nearest whole frame. play(FRAME) gives 1.5, cut to one frame,
        // and an inexact division cannot lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5); ++i) {
            if (purchases)
                purchases->tick(FRAME);
            step(1);
        }
    }

    // Taps the middle of an object as the player would, then runs a frame; false when nothing took it.
    bool tap(const std::string& path)
    {
        GameObject* object = find(path);
        if (!object || !object->activeInHierarchy())
            return false;
        // The tap goes to a point on the screen, so an object covering this one would take it
        // instead.
        const bool clicked = scene->tap(object->worldRect().center).clicked;
        play(FRAME);
        return clicked;
    }

    std::string gemRow(int row) const { return std::string(CONTENT) + "ShopItem_" + std::to_string(row) + "/object_Slot/button_Purchase"; }
    // The last character of the id is the row number, so gem_item_4 leads to ShopItem_4; this
    // works for one digit only. Any other id falls through to the pet row, whose button sits under
    // object_NonPurchase and cannot be tapped once that is hidden.
    std::string productRow(const std::string& productId) const
    {
        if (productId.starts_with("gem_item_"))
            return gemRow(productId.back() - '0');
        if (productId.starts_with("package_item_"))
            return std::string(CONTENT) + "PackageItem_" + productId.back() + "/object_Slot/button_Purchase";
        return std::string(CONTENT) + "ShopPetItem/object_Slot/object_NonPurchase/button_Purchase";
    }

    void openShop()
    {
        // A failed ASSERT leaves only this helper, and likewise buy(), so the calling test carries
        // on.
        if (!shop().isActive()) {
            ASSERT_TRUE(tap(TAB_SHOP));
        }
    }

    // Opens the shop, taps the product's row and answers the store's sheet.
    void buy(const std::string& productId, const char* answer = "button_Buy")
    {
        openShop();
        ASSERT_TRUE(tap(productRow(productId))) << productId;
        ASSERT_NE(purchases->sheet(), nullptr) << productId;
        ASSERT_TRUE(tap(std::string(LocalPurchaseSheet::ROOT_NAME) + "/Panel/" + answer));
        play(0.1);
    }

    // Reads the saved value rather than the game's memory, so a check also proves the save. A
    // missing key reads as 0.
    int32_t savedInt(std::string_view key) { return store->loadOr<int32_t>(key, 0); }
    int64_t savedGold() { return store->loadOr<int64_t>("USER_DATA_GOLD", 0); }
    std::string toast() const { return jToast::instance()->toastMessage; }
    jShopManager& shop() const { return *game().shopManager; }
    jIAPManager& iap() const { return *game().IAPManager; }
    static bool logged(const std::string& line)
    {
        // The whole line must match, not a part of it.
        const auto& lines = Log::history();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool played(const std::string& sound) const
    {
        for (const AudioRequest& r : audio.requests())
            if (r.kind == AudioRequest::Kind::PlaySound && r.name == sound)
                return true;
        return false;
    }
    void save(std::string_view key, const SaveValue& value) { store->save(key, value); }

    LocalPurchaseStore::Options storeOptions{0.5, false, false, false};
    std::unique_ptr<LocalPurchaseStore> purchases;
    std::vector<int32_t> stories;
    std::vector<int32_t> adopted;

private:
    jEvent<int32_t>::Subscription storySubscription_;
    jEvent<int32_t>::Subscription petSubscription_;
};
