/*
 * Drives rewarded videos and the bottom banner through the ad service. Creation initializes the
 * service, its completion answer requests the first rewarded video, and each earned reward
 * requests the next; a banner comes only when a caller asks for one. Service callbacks hold a weak
 * pointer to the cell with this component's address, so an answer that arrives after the component
 * is gone does nothing. Hooks, the player's reward action and the storing of a loaded video pass
 * through onMainThread, while isShowingVideo_ is cleared directly in the callbacks.
 */
#include "ui/TuvoPlugin.h"

#include "core/jUserDefine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "ui/jToast.h"

namespace {
constexpr float NO_ADS_TOAST_SECONDS = 2.0f;

IAdService* service() { return Services::ads(); }
}

void TuvoPlugin::awake() { InitAds(); }

void TuvoPlugin::InitAds()
{
    IAdService* ads = service();
    if (!ads) {
        Log::warning("No ad service: rewarded videos are never ready.");
        return;
    }
    ads->setPauseOnBackground(true);
    RequestAuthorizationTracking();
    std::weak_ptr<TuvoPlugin*> self = self_;
    // The callback captures the weak pointer instead of `this`, because the answer may come when
    // the component no longer exists.
    ads->initialize([self](const std::vector<AdapterStatus>& status) {
        if (std::shared_ptr<TuvoPlugin*> alive = self.lock())
            (*alive)->HandleInitCompleteAction(status);
    });
}

void TuvoPlugin::RequestAuthorizationTracking() { Log::warning("App tracking transparency is only available on iOS."); }

void TuvoPlugin::HandleInitCompleteAction(const std::vector<AdapterStatus>& initStatus)
{
    Log::info("Initialization complete.");
    for (const AdapterStatus& adapter : initStatus) {
        // A state other than 0 or 1 passes without a line.
        if (adapter.state == 0)
            Log::info("Adapter: " + adapter.name + " not ready.");
        else if (adapter.state == 1)
            Log::info("Adapter: " + adapter.name + " is initialized.");
    }
    // The first video is requested only after initialization has answered, and from the main
    // thread, not from the thread the service answers on.
    onMainThread([](TuvoPlugin& plugin) {
        Log::info("Initialization complete.");
        plugin.RequestAndLoadRewardedAd();
    });
}

void TuvoPlugin::RequestBannerAd()
{
    PrintStatus("Requesting Banner ad.");
    IAdService* ads = service();
    if (!ads)
        return;
    // The old view goes first, so repeated requests never leave two banners behind.
    DestroyBannerAd();
    bannerView = ads->createBanner(Services::settings().get("ads.banner_unit"), AdPosition::Bottom);
    if (!bannerView)
        return;
    // Handlers are attached before the load starts, so even an immediate answer reaches them.
    subscribeBanner(*bannerView);
    bannerView->load(CreateAdRequest());
}

// Serves the events that carry no data; those with an error or a paid value need their own
// lambdas. `hook` is a pointer to member, so the handler finds the event through the living
// component. With nullptr, as for impressions and clicks, only the line is written.
std::function<void()> TuvoPlugin::relay(std::string line, jEvent<> TuvoPlugin::*hook)
{
    std::weak_ptr<TuvoPlugin*> self = self_;
    // The status line is written at once; the hook is raised from the main thread, where its listeners live.
    return [self, line = std::move(line), hook] {
        if (std::shared_ptr<TuvoPlugin*> alive = self.lock()) {
            TuvoPlugin& plugin = **alive;
            plugin.PrintStatus(line);
            if (hook)
                plugin.onMainThread([hook](TuvoPlugin& p) { (p.*hook).raise(); });
        }
    };
}

void TuvoPlugin::subscribeBanner(IBannerView& banner)
{
    std::weak_ptr<TuvoPlugin*> self = self_;
    banner.onLoaded = relay("Banner ad loaded.", &TuvoPlugin::OnAdLoadedEvent);
    banner.onFailedToLoad = [self](const AdError& error) {
        if (std::shared_ptr<TuvoPlugin*> alive = self.lock()) {
            (*alive)->PrintStatus("Banner ad failed to load with error: " + error.message);
            (*alive)->onMainThread([](TuvoPlugin& p) { p.OnAdFailedToLoadEvent.raise(); });
        }
    };
    banner.events.onImpression = relay("Banner ad recorded an impression.", nullptr);
    banner.events.onClicked = relay("Banner ad recorded a click.", nullptr);
    banner.events.onOpened = relay("Banner ad opening.", &TuvoPlugin::OnAdOpeningEvent);
    banner.events.onClosed = relay("Banner ad closed.", &TuvoPlugin::OnAdClosedEvent);
    banner.events.onPaid = [self](const AdValue& value) {
        if (std::shared_ptr<TuvoPlugin*> alive = self.lock())
            (*alive)->PrintStatus(paidLine("Banner ad received a paid event.", value));
    };
}

void TuvoPlugin::DestroyBannerAd()
{
    if (!bannerView)
        return;
    bannerView->destroy();
    bannerView.reset();
}

// Acts only on a banner that HideBannerAds has hidden; without a banner, or with one not marked
// hidden, the call does nothing.
void TuvoPlugin::ShowBannerAds()
{
    if (!bannerView || !isHidedBannerAds)
        return;
    bannerView->show();
    isHidedBannerAds = false;
}

void TuvoPlugin::HideBannerAds()
{
    if (!bannerView)
        return;
    bannerView->hide();
    isHidedBannerAds = true;
}

void TuvoPlugin::RequestAndLoadRewardedAd()
{
    PrintStatus("Requesting Rewarded ad.");
    IAdService* ads = service();
    if (!ads)
        return;
    std::weak_ptr<TuvoPlugin*> self = self_;
    // The answer may come on another thread, so the ad and the error are copied into a main-thread
    // action before rewardedAd is touched.
    ads->loadRewardedAd(Services::settings().get("ads.video_unit"), CreateAdRequest(),
                        [self](std::shared_ptr<IRewardedAd> ad, std::optional<AdError> error) {
                            if (std::shared_ptr<TuvoPlugin*> alive = self.lock())
                                (*alive)->onMainThread(
                                    [ad, error](TuvoPlugin& plugin) { plugin.onRewardedLoaded(ad, error); });
                        });
}

// Handles the answer in order: an error first, then a missing ad, then success. Both failures
// return before the assignment, so a video loaded earlier stays in rewardedAd, and no new request
// is made here.
void TuvoPlugin::onRewardedLoaded(std::shared_ptr<IRewardedAd> ad, const std::optional<AdError>& error)
{
    if (error) {
        PrintStatus("Rewarded ad failed to load with error: " + error->message);
        return;
    }
    if (!ad) {
        PrintStatus("Rewarded ad failed to load.");
        return;
    }
    PrintStatus("Rewarded ad loaded.");
    rewardedAd = std::move(ad);
    subscribeRewarded(*rewardedAd);
}

void TuvoPlugin::subscribeRewarded(IRewardedAd& ad)
{
    std::weak_ptr<TuvoPlugin*> self = self_;
    ad.events.onOpened = relay("Rewarded ad opening.", &TuvoPlugin::OnAdOpeningEvent);
    // The flag is cleared before closed() queues OnAdClosedEvent, so a listener that asks
    // isShowingVideo() no longer gets the finished video's state.
    ad.events.onClosed = [self, closed = relay("Rewarded ad closed.", &TuvoPlugin::OnAdClosedEvent)] {
        if (std::shared_ptr<TuvoPlugin*> alive = self.lock())
            (*alive)->isShowingVideo_ = false;
        closed();
    };
    ad.events.onImpression = relay("Rewarded ad recorded an impression.", nullptr);
    ad.events.onClicked = relay("Rewarded ad recorded a click.", nullptr);
    // A failed show must clear the flag too, otherwise later ShowVideoAds calls would return at
    // once.
    ad.onFailedToShow = [self](const AdError& error) {
        if (std::shared_ptr<TuvoPlugin*> alive = self.lock()) {
            (*alive)->isShowingVideo_ = false;
            (*alive)->PrintStatus("Rewarded ad failed to show with error: " + error.message);
        }
    };
    ad.events.onPaid = [self](const AdValue& value) {
        if (std::shared_ptr<TuvoPlugin*> alive = self.lock())
            (*alive)->PrintStatus(paidLine("Rewarded ad received a paid event.", value));
    };
}

// Holding an ad is not enough: rewardedAd keeps its object after a show, so the ad itself is asked
// whether it can still be shown.
bool TuvoPlugin::IsAvailableVideoAds() const { return rewardedAd && rewardedAd->canShowAd(); }

void TuvoPlugin::ShowVideoAds(std::function<void()> callback)
{
    // A tap that reaches a video button while a video plays must not start a second one.
    if (isShowingVideo_)
        return;
    if (IsAvailableVideoAds()) {
        // Set before show(), because a failure reported from inside that call clears the flag;
        // setting it afterwards would leave it stuck at true.
        isShowingVideo_ = true;
        std::weak_ptr<TuvoPlugin*> self = self_;
        rewardedAd->show([self, callback = std::move(callback)] {
            if (std::shared_ptr<TuvoPlugin*> alive = self.lock())
                (*alive)->onMainThread([callback](TuvoPlugin& plugin) { plugin.onRewardEarned(callback); });
        });
        return;
    }
    PrintStatus("Rewarded ad is not ready yet.");
    if (jToast* toast = jToast::instance())
        toast->showToast(jUserDefine::MESSAGE_NO_ADS, NO_ADS_TOAST_SECONDS, 0.0f);
    // Requested now so that a later tap may find a video; this tap's callback is not kept for it.
    RequestAndLoadRewardedAd();
}

// Runs on the main thread. The next video is requested after the caller's action, and also when
// the callback is empty.
void TuvoPlugin::onRewardEarned(const std::function<void()>& callback)
{
    // What the player gets is the caller's action; the network's own reward is ignored.
    if (callback)
        callback();
    RequestAndLoadRewardedAd();
}

AdRequest TuvoPlugin::CreateAdRequest() const
{
    AdRequest request;
    request.keywords.push_back(Services::settings().get("ads.keyword"));
    return request;
}

void TuvoPlugin::PrintStatus(const std::string& message)
{
    Log::info(message);
    onMainThread([message](TuvoPlugin&) { Log::info(message); });
}

// The component is looked up when the queued action runs, not when it is queued, so it may go in
// between. Without a service the action is dropped.
void TuvoPlugin::onMainThread(std::function<void(TuvoPlugin&)> action)
{
    IAdService* ads = service();
    if (!ads)
        return;
    std::weak_ptr<TuvoPlugin*> self = self_;
    ads->runOnMainThread([self, action = std::move(action)] {
        if (std::shared_ptr<TuvoPlugin*> alive = self.lock())
            action(**alive);
    });
}

std::string TuvoPlugin::paidLine(const std::string& prefix, const AdValue& value)
{
    return Format::format("{0} (currency: {1}, value: {2}", prefix, value.currencyCode, value.value);
}
