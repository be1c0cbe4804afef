#pragma once
// A rewarded video of the local ad network: shown once, it plays its overlay for the video's length and
// earns its reward when the countdown reaches zero; closed earlier it earns nothing.
#include "engine/IAdService.h"

#include <functional>
#include <memory>

class LocalAdOverlay;

class LocalRewardedAd : public IRewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    enum class Ad_State { State_Ready, State_Playing, State_Earned, State_Closed };

    explicit LocalRewardedAd(double videoSeconds) : videoSeconds_(videoSeconds) {}
    ~LocalRewardedAd() override;

    // The network holds the ad it shows and plays it on; told when the show begins.
    void setOnShown(std::function<void(LocalRewardedAd&)> onShown) { onShown_ = std::move(onShown); }

    bool canShowAd() const override { return state_ == Ad_State::State_Ready; }
    void show(std::function<void()> onRewardEarned) override;

    // Plays `seconds` more of the video; the service calls it once a frame while it plays.
    void advance(double seconds);
    // Runs the countdown to its end, as if the player had watched it through.
    void finish();
    // What the overlay's close button does: the video ends, earned or not.
    void close();

    Ad_State state() const { return state_; }
    bool onScreen() const { return state_ == Ad_State::State_Playing || state_ == Ad_State::State_Earned; }
    double secondsLeft() const;
    LocalAdOverlay* overlay() const { return overlay_; }

private:
    void refresh();
    void earn();
    void failToShow(const std::string& message);

    double videoSeconds_;
    double elapsed_ = 0.0;
    Ad_State state_ = Ad_State::State_Ready;
    std::function<void()> onRewardEarned_;
    std::function<void(LocalRewardedAd&)> onShown_;
    LocalAdOverlay* overlay_ = nullptr;
};
