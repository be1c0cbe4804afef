/*
 * Keeps at most one strip on screen, and the strip pointer itself records whether the banner is
 * shown. A successful load, show, hide and destruction all end in place(), which opens or
 * dismisses the strip and updates the shared screen metrics to match. With no current scene,
 * nothing is placed until a later call asks again.
 */
#include "platform/ads/LocalBannerView.h"

#include "engine/Scene.h"
#include "engine/Services.h"
#include "platform/ads/LocalBannerStrip.h"

LocalBannerView::~LocalBannerView() { place(false); }

void LocalBannerView::load(const AdRequest&)
{
    if (destroyed_ || !startLoad_)
        return;
    startLoad_(*this);
}

void LocalBannerView::loaded()
{
    if (destroyed_)
        return;
    loaded_ = true;
    // Runs before hidden_ is read, so a callback that calls hide() keeps the strip from appearing.
    if (onLoaded)
        onLoaded();
    // As a network's banner does, a loaded one shows itself unless it was hidden.
    place(!hidden_);
    if (isShown() && events.onImpression)
        events.onImpression();
}

void LocalBannerView::failedToLoad(const AdError& error)
{
    if (destroyed_)
        return;
    failed_ = true;
    if (onFailedToLoad)
        onFailedToLoad(error);
}

void LocalBannerView::show()
{
    hidden_ = false;
    place(loaded_ && !destroyed_);
}

void LocalBannerView::hide()
{
    hidden_ = true;
    place(false);
}

void LocalBannerView::destroy()
{
    destroyed_ = true;
    place(false);
}

void LocalBannerView::place(bool shown)
{
    // Past this check the dismiss branch is sure to have a strip.
    if (shown == isShown())
        return;
    ScreenMetrics screen = Services::screen();
    if (shown) {
        Scene* scene = Scene::current();
        if (!scene)
            return;
        strip_ = LocalBannerStrip::open(*scene, HEIGHT, [this] {
            if (events.onClicked)
                events.onClicked();
        });
        // A scene that goes takes the strip with it; the next scene has its whole safe area.
        strip_->setOnGone([this] {
            strip_ = nullptr;
            ScreenMetrics whole = Services::screen();
            whole.bannerHeight = 0.0f;
            Services::setScreen(whole);
        });
        // Layout units scaled to the safe width: with a 720-unit layout and a safe width of 1080,
        // 112 * 1080 / 720 = 168.
        screen.bannerHeight = HEIGHT * screen.safeWidth / ScreenMetrics::LAYOUT_WIDTH;
    } else {
        strip_->dismiss();
        strip_ = nullptr;
        screen.bannerHeight = 0.0f;
    }
    Services::setScreen(screen);
}
