#pragma once
// The desktop's ad network: answers initialisation, rewarded loads and banner loads after their delays,
// plays videos in an in-game overlay, and runs every answer from `tick`, once a frame on the main thread.
#include "engine/IAdService.h"
#include "engine/Random.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LocalBannerView;
class LocalRewardedAd;
class Settings;

class LocalAdService : public IAdService {
public:
    struct Options {
        // Seconds until a load answers; negative: it never answers.
        double loadDelay = 2.0;
        // The share of loads that bring an ad (0 … 1); the others answer "No fill."
        double fillRate = 1.0;
        double videoSeconds = 15.0;
    };
    static constexpr double INIT_DELAY = 0.2;
    static constexpr const char* ADAPTER = "LocalAds";
    static constexpr const char* NO_FILL = "No fill.";

    // Reads `ads.load_delay` ("never" never answers), `ads.fill_rate` and `ads.video_seconds`; a value
    // that does not read keeps its default and says so in the log.
    static Options optionsFrom(const Settings& settings);

    LocalAdService(Options options, uint64_t seed);
    ~LocalAdService() override;

    // A phone's option: on the desktop the game keeps running under a video (timers see real time).
    void setPauseOnBackground(bool) override {}
    void initialize(InitDone done) override;
    void runOnMainThread(std::function<void()> action) override;
    void loadRewardedAd(const std::string& unitId, const AdRequest& request, RewardedLoaded done) override;
    std::shared_ptr<IBannerView> createBanner(const std::string& unitId, AdPosition position) override;

    // Moves the network's time on, then runs the actions handed over before this tick, the answers
    // now due and the playing video.
    void tick(double seconds);

    // The video on screen (playing or earned), if any.
    LocalRewardedAd* videoOnScreen() const;
    // "none", "loading", "ready", "playing" or "earned".
    std::string videoState() const;
    LocalBannerView* banner() const { return banner_.get(); }

private:
    struct Answer {
        double due;
        uint64_t order;
        std::function<void()> action;
    };
    // Runs `action` after `delay` seconds of ticks; a negative delay never runs it.
    void answerAfter(double delay, std::function<void()> action);
    void runDueAnswers();
    bool drawFill();
    void startBannerLoad(LocalBannerView& banner);

    Options options_;
    Random random_;
    double now_ = 0.0;
    uint64_t nextOrder_ = 0;
    std::vector<Answer> answers_;
    std::deque<std::function<void()>> mainThread_;
    // Loads asked for and not answered yet (a load that never answers stays here).
    int loadsWaiting_ = 0;
    // Every ad handed out, to tell whether one is ready; the one on screen is held until it closes.
    std::vector<std::weak_ptr<LocalRewardedAd>> delivered_;
    std::shared_ptr<LocalRewardedAd> onScreen_;
    // Held so its strip is never left on screen by a view that went with the scene's components.
    std::shared_ptr<LocalBannerView> banner_;
};
