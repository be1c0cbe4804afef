#pragma once
// The local network's banner: once loaded it is a strip of the standard banner height at the bottom
// of the layout with a house ad, and while it shows the safe area loses that strip.
#include "engine/IAdService.h"

#include <functional>

class LocalBannerStrip;

class LocalBannerView : public IBannerView {
public:
    // The standard banner is 50 points high on a 320-point-wide screen: 112 units of the 720-unit layout.
    static constexpr float HEIGHT = 112.0f;

    // `startLoad` asks the service to answer this banner's load (it calls `loaded` or `failedToLoad`).
    explicit LocalBannerView(std::function<void(LocalBannerView&)> startLoad) : startLoad_(std::move(startLoad)) {}
    ~LocalBannerView() override;

    void load(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;

    // The service's answers to a load.
    void loaded();
    void failedToLoad(const AdError& error);

    bool isLoaded() const { return loaded_; }
    bool hasFailed() const { return failed_; }
    bool isShown() const { return strip_ != nullptr; }
    bool isDestroyed() const { return destroyed_; }

private:
    // Puts the strip on screen, or takes it off, and gives the safe area its strip or gives it back.
    void place(bool shown);

    std::function<void(LocalBannerView&)> startLoad_;
    bool loaded_ = false;
    bool failed_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    LocalBannerStrip* strip_ = nullptr;
};
