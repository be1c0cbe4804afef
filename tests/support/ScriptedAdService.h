/*
 * Stands in for an ad network by storing the callbacks it is given and running them when the test
 * says so. A load request puts its callback in `loads`; `answerLoad` takes the oldest one out,
 * calls it with an ad or an error, then drains the `main` queue through `pump`. The `Ad` it hands
 * over lets the test play the viewer with `earn` and `close`, while banners just record what was
 * asked of them.
 */
#pragma once
// An ad network whose answers a test gives by hand: loads wait for `answerLoad`, main-thread actions for `pump`.
#include "engine/IAdService.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ScriptedAdService : public IAdService {
public:
    struct Ad : IRewardedAd {
        bool ready = true;
        std::function<void()> reward;
        int shows = 0;
        // An ad can be shown once: after the first `show` the count is 1 and this turns false,
        // even with `ready` still set.
        bool canShowAd() const override { return ready && shows == 0; }
        void show(std::function<void()> onRewardEarned) override
        {
            ++shows;
            reward = std::move(onRewardEarned);
            if (events.onOpened)
                events.onOpened();
        }
        // Needs an earlier `show`, since calling an empty std::function throws.
        void earn() { reward(); }
        void close()
        {
            if (events.onClosed)
                events.onClosed();
        }
    };
    struct Banner : IBannerView {
        int loads = 0;
        bool destroyed = false;
        bool shown = true;
        void load(const AdRequest&) override { ++loads; }
        void show() override { shown = true; }
        void hide() override { shown = false; }
        void destroy() override { destroyed = true; }
    };

    void setPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void initialize(InitDone done) override { initDone = std::move(done); }
    void runOnMainThread(std::function<void()> action) override { main.push_back(std::move(action)); }
    void loadRewardedAd(const std::string& unit, const AdRequest& request, RewardedLoaded done) override
    {
        lastUnit = unit;
        lastKeywords = request.keywords;
        loads.push_back(std::move(done));
    }
    std::shared_ptr<IBannerView> createBanner(const std::string&, AdPosition) override
    {
        banners.push_back(std::make_shared<Banner>());
        return banners.back();
    }

    void pump()
    {
        while (!main.empty()) {
            // The action leaves the queue before it runs, so it may queue more work, which this
            // same loop then runs, or call `pump` again without being repeated.
            std::function<void()> action = std::move(main.front());
            main.pop_front();
            action();
        }
    }
    // Answers the oldest load still waiting with a fresh ad.
    std::shared_ptr<Ad> answerLoad()
    {
        auto ad = std::make_shared<Ad>();
        answerLoad(ad, std::nullopt);
        return ad;
    }
    void answerLoad(std::shared_ptr<IRewardedAd> ad, std::optional<AdError> error)
    {
        // At least one load must be waiting. The callback is taken out first because it may ask
        // for another ad, which would grow `loads` while it runs.
        RewardedLoaded done = std::move(loads.front());
        loads.erase(loads.begin());
        done(std::move(ad), std::move(error));
        pump();
    }

    bool pauseOnBackground = false;
    InitDone initDone;
    std::deque<std::function<void()>> main;
    std::vector<RewardedLoaded> loads;
    std::vector<std::shared_ptr<Banner>> banners;
    std::string lastUnit;
    std::vector<std::string> lastKeywords;
};
