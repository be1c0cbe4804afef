#pragma once
// The advertising service: rewarded videos and a bottom banner, as an ad network's SDK offers them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    std::string message;
};

// What an ad earned the network, reported by its paid event.
struct AdValue {
    std::string currencyCode;
    int64_t value = 0;
};

// One mediation adapter after initialisation: state 0 not ready, 1 ready.
struct AdapterStatus {
    std::string name;
    int state = 0;
};

// The events a shown ad reports; unset handlers are skipped.
struct AdEvents {
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void(const AdValue&)> onPaid;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual bool canShowAd() const = 0;
    // Plays the video; `onRewardEarned` runs once if the player watches it through.
    virtual void show(std::function<void()> onRewardEarned) = 0;

    AdEvents events;
    std::function<void(const AdError&)> onFailedToShow;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    AdEvents events;
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
};

enum class AdPosition { Bottom };

class IAdService {
public:
    using InitDone = std::function<void(const std::vector<AdapterStatus>&)>;
    // Either an ad, or an error, or neither (an empty answer).
    using RewardedLoaded = std::function<void(std::shared_ptr<IRewardedAd>, std::optional<AdError>)>;

    virtual ~IAdService() = default;
    // Whether the game pauses while a full-screen ad is shown.
    virtual void setPauseOnBackground(bool pause) = 0;
    virtual void initialize(InitDone done) = 0;
    // Runs `action` on the main thread at the next frame.
    virtual void runOnMainThread(std::function<void()> action) = 0;
    virtual void loadRewardedAd(const std::string& unitId, const AdRequest& request, RewardedLoaded done) = 0;
    // A banner of the standard size at `position`, not yet loaded.
    virtual std::shared_ptr<IBannerView> createBanner(const std::string& unitId, AdPosition position) = 0;
};
