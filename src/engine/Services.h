#pragma once
// Where the game finds the platform's services; the app installs them before the scene starts.
#include "engine/IAdService.h"
#include "engine/IAudio.h"
#include "engine/IHttpClient.h"
#include "engine/ISaveStore.h"
#include "engine/IShell.h"
#include "engine/ScreenMetrics.h"
#include "engine/Settings.h"

class Services {
public:
    static ISaveStore* saveStore() { return saveStore_; }
    static IHttpClient* http() { return http_; }
    static IAudio* audio() { return audio_; }
    static IShell* shell() { return shell_; }
    // None until the app installs one: the game then has no videos to offer.
    static IAdService* ads() { return ads_; }
    static void setAds(IAdService* ads) { ads_ = ads; }
    static Settings& settings() { return settings_; }
    // The headless default is the layout itself: 720 × 1280 pixels, all of it safe.
    static const ScreenMetrics& screen() { return screen_; }
    static void setScreen(const ScreenMetrics& screen) { screen_ = screen; }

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
        screen_ = ScreenMetrics{};
    }

private:
    static inline ISaveStore* saveStore_ = nullptr;
    static inline IHttpClient* http_ = nullptr;
    static inline IAudio* audio_ = nullptr;
    static inline IShell* shell_ = nullptr;
    static inline IAdService* ads_ = nullptr;
    static inline Settings settings_;
    static inline ScreenMetrics screen_;
};
