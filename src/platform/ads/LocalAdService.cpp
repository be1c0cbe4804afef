/*
 * Plays the part of an ad network on a simulated clock that moves only in tick. Requests become
 * answers with a due time, and tick runs the queued actions, then the due answers, then the video
 * on screen, so no request calls back before it returns. A rewarded load hands its ad to the
 * caller and keeps just a weak reference; once shown, the ad is held here until it leaves the
 * screen. Banner loads use the same queue and the same fill draw.
 */
#include "platform/ads/LocalAdService.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/ads/LocalBannerView.h"
#include "platform/ads/LocalRewardedAd.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// The whole text must be one finite number: "2.5s" and "inf" are refused. On failure `out` is
// untouched, which is how readSetting keeps the default.
bool readNumber(const std::string& text, double& out)
{
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

void readSetting(const Settings& settings, const std::string& key, double& out)
{
    std::string text = settings.get(key);
    if (text.empty())
        return;
    if (!readNumber(text, out))
        Log::warning("setting " + key + " = '" + text + "' is not a number; keeping " + std::to_string(out));
}
}

LocalAdService::Options LocalAdService::optionsFrom(const Settings& settings)
{
    Options options;
    // Any negative delay means no answer, since answerAfter drops it; a negative number in the
    // setting therefore acts like "never".
    if (settings.get("ads.load_delay") == "never")
        options.loadDelay = -1.0;
    else
        readSetting(settings, "ads.load_delay", options.loadDelay);
    readSetting(settings, "ads.fill_rate", options.fillRate);
    options.fillRate = std::clamp(options.fillRate, 0.0, 1.0);
    readSetting(settings, "ads.video_seconds", options.videoSeconds);
    options.videoSeconds = std::max(options.videoSeconds, 0.0);
    return options;
}

LocalAdService::LocalAdService(Options options, uint64_t seed) : options_(options), random_(seed) {}

LocalAdService::~LocalAdService() = default;

void LocalAdService::initialize(InitDone done)
{
    answerAfter(INIT_DELAY, [done = std::move(done)] {
        if (done)
            done({AdapterStatus{ADAPTER, 1}});
    });
}

void LocalAdService::runOnMainThread(std::function<void()> action) { mainThread_.push_back(std::move(action)); }

bool LocalAdService::drawFill()
{
    // Rates of 1 and 0 are settled without drawing a random number. In between the comparison is
    // strict: at 0.25, a draw of 0.2 fills and 0.25 does not.
    if (options_.fillRate >= 1.0)
        return true;
    return options_.fillRate > 0.0 && random_.value() < options_.fillRate;
}

void LocalAdService::loadRewardedAd(const std::string&, const AdRequest&, RewardedLoaded done)
{
    ++loadsWaiting_;
    answerAfter(options_.loadDelay, [this, done = std::move(done)] {
        // Counted down before `done` runs, so a videoState call from inside the callback no longer
        // sees this load as waiting.
        --loadsWaiting_;
        if (!drawFill()) {
            done(nullptr, AdError{NO_FILL});
            return;
        }
        auto ad = std::make_shared<LocalRewardedAd>(options_.videoSeconds);
        ad->setOnShown([this](LocalRewardedAd& shown) { onScreen_ = shown.shared_from_this(); });
        // Ads nobody holds any more are dropped at each new delivery, which keeps the list from
        // growing with every load.
        std::erase_if(delivered_, [](const std::weak_ptr<LocalRewardedAd>& w) { return w.expired(); });
        delivered_.push_back(ad);
        done(std::move(ad), std::nullopt);
    });
}

std::shared_ptr<IBannerView> LocalAdService::createBanner(const std::string&, AdPosition)
{
    banner_ = std::make_shared<LocalBannerView>([this](LocalBannerView& banner) { startBannerLoad(banner); });
    return banner_;
}

void LocalAdService::startBannerLoad(LocalBannerView& banner)
{
    // Only the newest view loads: an older one was replaced and is on its way out.
    if (banner_.get() != &banner)
        return;
    // The waiting answer holds the view weakly, so it does not keep a replaced banner alive; a
    // view gone by then gets no answer.
    std::weak_ptr<LocalBannerView> view = banner_;
    answerAfter(options_.loadDelay, [this, view] {
        std::shared_ptr<LocalBannerView> alive = view.lock();
        if (!alive)
            return;
        if (drawFill())
            alive->loaded();
        else
            alive->failedToLoad(AdError{NO_FILL});
    });
}

void LocalAdService::answerAfter(double delay, std::function<void()> action)
{
    if (delay < 0.0)
        return;
    answers_.push_back({now_ + delay, nextOrder_++, std::move(action)});
}

void LocalAdService::tick(double seconds)
{
    // The clock moves first, so an action run below that asks for a zero-delay answer gets it
    // within this same tick.
    now_ += seconds;
    // An idle network costs a few comparisons a frame: nothing is made unless something waits.
    if (!mainThread_.empty()) {
        // Swapped out before running: an action may queue another one, which then lands in the
        // emptied member queue and waits for the next tick.
        std::deque<std::function<void()>> handed;
        handed.swap(mainThread_);
        for (auto& action : handed)
            action();
    }
    if (!answers_.empty())
        runDueAnswers();
    if (onScreen_) {
        onScreen_->advance(seconds);
        if (!onScreen_->onScreen())
            onScreen_.reset();
    }
}

void LocalAdService::runDueAnswers()
{
    // Oldest due first; the loads they ask for wait for a later tick.
    std::vector<Answer> due;
    // Answers still waiting move to the front and the due ones to the back; one due exactly now
    // counts as due. The due ones leave `answers_` before any runs, because an action may add to
    // that vector and invalidate its iterators. Equal due times run in the order they were asked
    // for.
    auto split = std::stable_partition(answers_.begin(), answers_.end(),
                                       [this](const Answer& a) { return a.due > now_; });
    std::move(split, answers_.end(), std::back_inserter(due));
    answers_.erase(split, answers_.end());
    std::sort(due.begin(), due.end(),
              [](const Answer& a, const Answer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Answer& answer : due)
        answer.action();
}

LocalRewardedAd* LocalAdService::videoOnScreen() const
{
    // A video can close between ticks while `onScreen_` still holds it, so its own state is asked
    // as well.
    return onScreen_ && onScreen_->onScreen() ? onScreen_.get() : nullptr;
}

std::string LocalAdService::videoState() const
{
    // The first match wins: a video on screen hides a ready one, and a ready one hides loads still
    // waiting.
    if (LocalRewardedAd* shown = videoOnScreen())
        return shown->state() == LocalRewardedAd::Ad_State::State_Earned ? "earned" : "playing";
    for (const auto& weak : delivered_)
        if (auto ad = weak.lock(); ad && ad->canShowAd())
            return "ready";
    return loadsWaiting_ > 0 ? "loading" : "none";
}
