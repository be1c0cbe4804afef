#pragma once
// The game's one contact with the ad network: loads and shows rewarded videos, offers the bottom banner,
// and logs every step with a fixed status line.
#include "core/SingletonComponent.h"
#include "core/jEvent.h"
#include "engine/IAdService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TuvoPlugin : public SingletonComponent<TuvoPlugin> {
public:
    std::shared_ptr<IBannerView> bannerView;
    std::shared_ptr<IRewardedAd> rewardedAd;
    // Hooks the scene may bind: the banner loaded or failed; full-screen content opened or closed.
    jEvent<> OnAdLoadedEvent;
    jEvent<> OnAdFailedToLoadEvent;
    jEvent<> OnAdOpeningEvent;
    jEvent<> OnAdClosedEvent;
    bool isHidedBannerAds = false;

    // Its creation step is the ad network's initialisation.
    void awake() override;

    void InitAds();
    void RequestAuthorizationTracking();
    void HandleInitCompleteAction(const std::vector<AdapterStatus>& initStatus);
    void RequestBannerAd();
    void DestroyBannerAd();
    void ShowBannerAds();
    void HideBannerAds();
    void RequestAndLoadRewardedAd();
    bool IsAvailableVideoAds() const;
    bool isShowingVideo() const { return isShowingVideo_; }
    // Plays a rewarded video and runs `callback` once the reward is earned; without a ready video the
    // player is told so, a video starts loading and `callback` is dropped.
    void ShowVideoAds(std::function<void()> callback);
    AdRequest CreateAdRequest() const;
    void PrintStatus(const std::string& message);

private:
    // An event handler that writes `line` and raises `hook` (when given).
    std::function<void()> relay(std::string line, jEvent<> TuvoPlugin::*hook);
    void subscribeBanner(IBannerView& banner);
    void subscribeRewarded(IRewardedAd& ad);
    void onRewardedLoaded(std::shared_ptr<IRewardedAd> ad, const std::optional<AdError>& error);
    void onRewardEarned(const std::function<void()>& callback);
    // Runs `action` on the main thread while this component lives; the service may answer after it went.
    void onMainThread(std::function<void(TuvoPlugin&)> action);
    static std::string paidLine(const std::string& prefix, const AdValue& value);

    // Set from a show until the video closes or fails to show.
    bool isShowingVideo_ = false;
    // Expires with the component, so late answers from the service find nothing to call.
    std::shared_ptr<TuvoPlugin*> self_ = std::make_shared<TuvoPlugin*>(this);
};
