#include "platform/ads/LocalRewardedAd.h"

#include "engine/Scene.h"
#include "platform/ads/LocalAdOverlay.h"

#include <algorithm>
#include <cmath>

namespace {
// Frame times summed in floating point fall a hair short of whole seconds; that hair is not waited for.
constexpr double SUM_SLACK = 1e-6;
}

LocalRewardedAd::~LocalRewardedAd()
{
    if (overlay_)
        overlay_->dismiss();
}

void LocalRewardedAd::show(std::function<void()> onRewardEarned)
{
    if (!canShowAd()) {
        failToShow("The ad has already been shown.");
        return;
    }
    Scene* scene = Scene::current();
    if (!scene) {
        failToShow("No scene to show the video in.");
        return;
    }
    state_ = Ad_State::State_Playing;
    onRewardEarned_ = std::move(onRewardEarned);
    overlay_ = LocalAdOverlay::open(*scene, [this] { close(); });
    // A scene that goes with the video still on screen takes the overlay with it: nothing is earned.
    overlay_->setOnGone([this] {
        overlay_ = nullptr;
        state_ = Ad_State::State_Closed;
    });
    refresh();
    if (onShown_)
        onShown_(*this);
    if (events.onOpened)
        events.onOpened();
    if (events.onImpression)
        events.onImpression();
    if (videoSeconds_ <= 0.0)
        earn();
}

void LocalRewardedAd::failToShow(const std::string& message)
{
    if (onFailedToShow)
        onFailedToShow(AdError{message});
}

void LocalRewardedAd::advance(double seconds)
{
    if (state_ != Ad_State::State_Playing)
        return;
    elapsed_ = std::min(elapsed_ + seconds, videoSeconds_);
    if (elapsed_ >= videoSeconds_ - SUM_SLACK)
        earn();
    else
        refresh();
}

void LocalRewardedAd::finish() { advance(videoSeconds_ - elapsed_); }

void LocalRewardedAd::earn()
{
    elapsed_ = videoSeconds_;
    state_ = Ad_State::State_Earned;
    if (overlay_)
        overlay_->showEarned();
    // Taken out first: the reward is paid once, whatever the callback does.
    std::function<void()> reward = std::move(onRewardEarned_);
    onRewardEarned_ = nullptr;
    if (reward)
        reward();
}

void LocalRewardedAd::close()
{
    if (!onScreen())
        return;
    state_ = Ad_State::State_Closed;
    onRewardEarned_ = nullptr;
    if (overlay_) {
        overlay_->dismiss();
        overlay_ = nullptr;
    }
    if (events.onClosed)
        events.onClosed();
}

double LocalRewardedAd::secondsLeft() const { return std::max(0.0, videoSeconds_ - elapsed_); }

void LocalRewardedAd::refresh()
{
    if (overlay_)
        overlay_->showPlaying(elapsed_, videoSeconds_, static_cast<int>(std::ceil(secondsLeft() - SUM_SLACK)));
}
