#pragma once
// Where the game finds the platform's services; the app installs them before the scene starts.
#include "engine/IAdService.h"
#include "engine/IAudio.h"
#include "engine/IHttpClient.h"
#include "engine/INotifier.h"
#include "engine/IPurchaseService.h"
#include "engine/ISaveStore.h"
#include "engine/ISaveTransfer.h"
#include "engine/IShell.h"
#include "engine/ScreenMetrics.h"
#include "engine/Settings.h"

#include <functional>

class Services {
public:
    static ISaveStore* saveStore() { return saveStore_; }
    static IHttpClient* http() { return http_; }
    static IAudio* audio() { return audio_; }
    static IShell* shell() { return shell_; }
    // None until the app installs one: the game then has no videos to offer.
    static IAdService* ads() { return ads_; }
    static void setAds(IAdService* ads) { ads_ = ads; }
    // None until the app installs one: the shop then cannot sell.
    static IPurchaseService* purchases() { return purchases_; }
    static void setPurchases(IPurchaseService* purchases) { purchases_ = purchases; }
    // None in headless runs without one: nothing is shown.
    static INotifier* notifier() { return notifier_; }
    static void setNotifier(INotifier* notifier) { notifier_ = notifier; }
    // None where the save cannot be copied out (the settings then offer no export or import).
    static ISaveTransfer* saveTransfer() { return saveTransfer_; }
    static void setSaveTransfer(ISaveTransfer* transfer) { saveTransfer_ = transfer; }
    static Settings& settings() { return settings_; }
    // The headless default is the layout itself: 720 × 1280 pixels, all of it safe.
    static const ScreenMetrics& screen() { return screen_; }
    // Tells the one listener (the HUD) when the screen or its safe area changes.
    static void setScreen(const ScreenMetrics& screen)
    {
        screen_ = screen;
        if (screenListener_)
            screenListener_();
    }
    // `owner` takes the slot; clearing is done by the same owner, so a newer listener is never dropped.
    static void setScreenListener(const void* owner, std::function<void()> listener)
    {
        screenOwner_ = owner;
        screenListener_ = std::move(listener);
    }
    static void clearScreenListener(const void* owner)
    {
        if (screenOwner_ == owner)
            setScreenListener(nullptr, nullptr);
    }

    static void install(ISaveStore* store, IHttpClient* http, IAudio* audio, IShell* shell)
    {
        saveStore_ = store;
        http_ = http;
        audio_ = audio;
        shell_ = shell;
    }
    static void clear()
    {
        install(nullptr, nullptr, nullptr, nullptr);
        ads_ = nullptr;
        purchases_ = nullptr;
        notifier_ = nullptr;
        saveTransfer_ = nullptr;
        screen_ = ScreenMetrics{};
        setScreenListener(nullptr, nullptr);
    }

private:
    static inline ISaveStore* saveStore_ = nullptr;
    static inline IHttpClient* http_ = nullptr;
    static inline IAudio* audio_ = nullptr;
    static inline IShell* shell_ = nullptr;
    static inline IAdService* ads_ = nullptr;
    static inline IPurchaseService* purchases_ = nullptr;
    static inline INotifier* notifier_ = nullptr;
    static inline ISaveTransfer* saveTransfer_ = nullptr;
    static inline Settings settings_;
    static inline ScreenMetrics screen_;
    static inline const void* screenOwner_ = nullptr;
    static inline std::function<void()> screenListener_;
};
