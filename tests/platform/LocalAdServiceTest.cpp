#include "support/SceneFixture.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "platform/ads/LocalAdOverlay.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/LocalBannerView.h"
#include "platform/ads/LocalRewardedAd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {
using Options = LocalAdService::Options;

// A driven network over a started scene; `tick` moves only the network, `frame` moves both.
class LocalAdServiceTest : public SceneFixture {
protected:
    void TearDown() override { Services::clear(); }

    struct LoadResult {
        int answers = 0;
        std::shared_ptr<IRewardedAd> ad;
        std::optional<AdError> error;
    };
    std::shared_ptr<LoadResult> load(LocalAdService& ads)
    {
        auto result = std::make_shared<LoadResult>();
        ads.loadRewardedAd("unit", AdRequest{}, [result](std::shared_ptr<IRewardedAd> ad, std::optional<AdError> e) {
            ++result->answers;
            result->ad = std::move(ad);
            result->error = std::move(e);
        });
        return result;
    }
    void tickFor(LocalAdService& ads, double seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / FRAME)); ++i)
            ads.tick(FRAME);
    }
    void frame(LocalAdService& ads, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            ads.tick(FRAME);
            step();
        }
    }
    std::string countdown() const
    {
        GameObject* text = scene.find("AdOverlay/text_Countdown");
        return text ? text->getComponent<Text>()->text() : std::string{};
    }
};
}

TEST_F(LocalAdServiceTest, SettingsReadAsNumbersNeverOrTheirDefaults)
{
    struct Case {
        const char* delay;
        const char* fill;
        const char* length;
        double wantDelay;
        double wantFill;
        double wantLength;
    };
    const Case cases[] = {
        {"", "", "", 2.0, 1.0, 15.0},
        {"0.5", "0.25", "3", 0.5, 0.25, 3.0},
        {"never", "1.7", "-4", -1.0, 1.0, 0.0},
        {"-1", "-0.2", "30", -1.0, 0.0, 30.0},
        {"soon", "half", "1e999", 2.0, 1.0, 15.0},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.set("ads.load_delay", c.delay);
        settings.set("ads.fill_rate", c.fill);
        settings.set("ads.video_seconds", c.length);
        Options options = LocalAdService::optionsFrom(settings);
        EXPECT_DOUBLE_EQ(options.loadDelay, c.wantDelay) << c.delay;
        EXPECT_DOUBLE_EQ(options.fillRate, c.wantFill) << c.fill;
        EXPECT_DOUBLE_EQ(options.videoSeconds, c.wantLength) << c.length;
    }
}

TEST_F(LocalAdServiceTest, InitialisationAndHandedActionsAnswerOnlyFromLaterTicks)
{
    LocalAdService ads(Options{}, 1);
    std::vector<AdapterStatus> adapters;
    ads.initialize([&](const std::vector<AdapterStatus>& status) { adapters = status; });
    int ran = 0;
    ads.runOnMainThread([&] {
        ++ran;
        // Handed over from the main thread itself: it waits for the tick after.
        ads.runOnMainThread([&] { ran += 10; });
    });
    EXPECT_EQ(ran, 0) << "nothing runs outside a tick";
    ads.tick(0.1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(adapters.empty()) << "initialisation takes a short while";
    ads.tick(0.1);
    EXPECT_EQ(ran, 11);
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].name, "LocalAds");
    EXPECT_EQ(adapters[0].state, 1);
}

TEST_F(LocalAdServiceTest, ALoadAnswersAfterItsDelayWithAnAdOrNoFill)
{
    LocalAdService full(Options{2.0, 1.0, 15.0}, 1);
    auto filled = load(full);
    EXPECT_EQ(full.videoState(), "loading");
    tickFor(full, 1.9);
    EXPECT_EQ(filled->answers, 0);
    tickFor(full, 0.2);
    ASSERT_EQ(filled->answers, 1);
    ASSERT_TRUE(filled->ad);
    EXPECT_FALSE(filled->error);
    EXPECT_TRUE(filled->ad->canShowAd());
    EXPECT_EQ(full.videoState(), "ready");

    LocalAdService empty(Options{0.0, 0.0, 15.0}, 1);
    auto refused = load(empty);
    empty.tick(FRAME);
    ASSERT_EQ(refused->answers, 1);
    EXPECT_FALSE(refused->ad);
    ASSERT_TRUE(refused->error);
    EXPECT_EQ(refused->error->message, "No fill.");
    EXPECT_EQ(empty.videoState(), "none");
}

TEST_F(LocalAdServiceTest, AFillRateFillsThatShareOfLoadsTheSameWayForTheSameSeed)
{
    auto fills = [this](uint64_t seed) {
        LocalAdService ads(Options{0.0, 0.3, 15.0}, seed);
        std::vector<std::shared_ptr<LoadResult>> results;
        for (int i = 0; i < 400; ++i)
            results.push_back(load(ads));
        ads.tick(FRAME);
        std::vector<bool> filled;
        for (const auto& r : results) {
            EXPECT_EQ(r->answers, 1);
            filled.push_back(r->ad != nullptr);
        }
        return filled;
    };
    std::vector<bool> first = fills(5);
    long count = std::count(first.begin(), first.end(), true);
    EXPECT_GT(count, 80);
    EXPECT_LT(count, 160);
    EXPECT_EQ(fills(5), first);
    EXPECT_NE(fills(6), first);
}

TEST_F(LocalAdServiceTest, ALoadThatNeverAnswersStaysLoading)
{
    LocalAdService ads(Options{-1.0, 1.0, 15.0}, 1);
    auto result = load(ads);
    for (int i = 0; i < 100; ++i)
        ads.tick(3600.0);
    EXPECT_EQ(result->answers, 0);
    EXPECT_EQ(ads.videoState(), "loading");
}

TEST_F(LocalAdServiceTest, AWatchedVideoCountsDownOverTheGameAndEarnsItsRewardOnce)
{
    LocalAdService ads(Options{0.0, 1.0, 15.0}, 1);
    GameObject* canvas = scene.createRoot("Canvas");
    canvas->setSize({720, 1280});
    int underneath = 0;
    GameObject* game = canvas->createChild("button_Game");
    game->setSize({720, 1280});
    game->addComponent<Button>()->addListener([&] { ++underneath; });
    step();

    auto result = load(ads);
    ads.tick(FRAME);
    ASSERT_TRUE(result->ad);
    IRewardedAd& ad = *result->ad;
    int opened = 0, impressions = 0, closed = 0, rewards = 0;
    ad.events.onOpened = [&] { ++opened; };
    ad.events.onImpression = [&] { ++impressions; };
    ad.events.onClosed = [&] { ++closed; };
    ad.show([&] { ++rewards; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(impressions, 1);
    EXPECT_FALSE(ad.canShowAd());
    EXPECT_EQ(ads.videoState(), "playing");
    ASSERT_EQ(scene.root().child(scene.root().childCount() - 1)->name(), "AdOverlay") << "drawn over everything";
    EXPECT_EQ(countdown(), "보상까지 15초");

    // Taps anywhere but the close button stay on the overlay.
    for (Vec2 point : {Vec2{0, 0}, Vec2{-300, -600}, Vec2{300, 500}})
        scene.tap(point);
    EXPECT_EQ(underneath, 0);

    frame(ads, 60 * 5);
    EXPECT_EQ(countdown(), "보상까지 10초");
    EXPECT_EQ(rewards, 0);
    frame(ads, 60 * 10);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.videoState(), "earned");
    EXPECT_EQ(countdown(), "보상을 받았어요! 닫기를 눌러 주세요.");
    frame(ads, 60 * 20);
    EXPECT_EQ(rewards, 1) << "one video, one reward";

    TapResult close = scene.tap(scene.find("AdOverlay/button_Close")->worldPosition());
    ASSERT_TRUE(close.clicked);
    EXPECT_EQ(closed, 1);
    frame(ads);
    EXPECT_EQ(scene.find("AdOverlay"), nullptr);
    EXPECT_EQ(ads.videoState(), "none");
    scene.tap({0, 0});
    EXPECT_EQ(underneath, 1) << "the game takes taps again";

    std::optional<AdError> failure;
    ad.onFailedToShow = [&](const AdError& e) { failure = e; };
    ad.show([&] { ++rewards; });
    ASSERT_TRUE(failure) << "a video plays once";
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(scene.find("AdOverlay"), nullptr);
}

TEST_F(LocalAdServiceTest, AVideoClosedBeforeItsEndEarnsNothing)
{
    LocalAdService ads(Options{0.0, 1.0, 15.0}, 1);
    step();
    auto result = load(ads);
    ads.tick(FRAME);
    int rewards = 0, closed = 0;
    result->ad->events.onClosed = [&] { ++closed; };
    result->ad->show([&] { ++rewards; });
    frame(ads, 60 * 14);
    auto* shown = ads.videoOnScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->secondsLeft(), 1.0, 0.02);
    shown->overlay()->button_Close->click();
    frame(ads, 60 * 5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads.videoOnScreen(), nullptr);
    EXPECT_EQ(scene.find("AdOverlay"), nullptr);
}

TEST_F(LocalAdServiceTest, ASceneThatGoesTakesThePlayingVideoWithIt)
{
    LocalAdService ads(Options{0.0, 1.0, 15.0}, 1);
    int rewards = 0;
    {
        Clock otherClock;
        Scene other(otherClock, input, random);
        other.start();
        auto result = load(ads);
        ads.tick(FRAME);
        result->ad->show([&] { ++rewards; });
        ASSERT_NE(other.find("AdOverlay"), nullptr);
    }
    ads.tick(30.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads.videoState(), "none");
}

TEST_F(LocalAdServiceTest, ABannerStripTakesTheBottomOfTheSafeAreaOnlyWhileItShows)
{
    Services::setScreen({1080, 1920, 1080, 1920});
    int changes = 0;
    Services::setScreenListener(this, [&] { ++changes; });
    LocalAdService ads(Options{1.0, 1.0, 15.0}, 1);
    step();
    auto view = ads.createBanner("banner", AdPosition::Bottom);
    int loaded = 0;
    view->onLoaded = [&] { ++loaded; };
    view->load(AdRequest{});
    tickFor(ads, 0.9);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(scene.find("AdBanner"), nullptr);
    tickFor(ads, 0.2);
    EXPECT_EQ(loaded, 1);
    GameObject* strip = scene.find("AdBanner");
    ASSERT_NE(strip, nullptr);
    Rect rect = strip->worldRect();
    EXPECT_FLOAT_EQ(rect.size.y, 112.0f);
    EXPECT_FLOAT_EQ(rect.center.y - rect.size.y * 0.5f, -640.0f);
    // 112 of 720 units on a screen 1080 pixels wide.
    EXPECT_FLOAT_EQ(Services::screen().bannerHeight, 168.0f);
    EXPECT_EQ(changes, 1);

    view->hide();
    step();
    EXPECT_EQ(scene.find("AdBanner"), nullptr);
    EXPECT_FLOAT_EQ(Services::screen().bannerHeight, 0.0f);
    view->show();
    EXPECT_FLOAT_EQ(Services::screen().bannerHeight, 168.0f);
    view->destroy();
    step();
    EXPECT_EQ(scene.find("AdBanner"), nullptr);
    EXPECT_FLOAT_EQ(Services::screen().bannerHeight, 0.0f);
    view->show();
    EXPECT_EQ(scene.find("AdBanner"), nullptr) << "a destroyed banner never shows again";
    EXPECT_EQ(changes, 4);
    Services::clearScreenListener(this);
}

TEST_F(LocalAdServiceTest, ABannerHiddenBeforeItLoadsStaysHiddenAndAnUnfilledOneFails)
{
    LocalAdService ads(Options{0.0, 1.0, 15.0}, 1);
    step();
    auto hidden = ads.createBanner("banner", AdPosition::Bottom);
    hidden->load(AdRequest{});
    hidden->hide();
    ads.tick(FRAME);
    EXPECT_EQ(scene.find("AdBanner"), nullptr);
    hidden->show();
    EXPECT_NE(scene.find("AdBanner"), nullptr);

    LocalAdService empty(Options{0.0, 0.0, 15.0}, 1);
    auto unfilled = empty.createBanner("banner", AdPosition::Bottom);
    std::string failure;
    unfilled->onFailedToLoad = [&](const AdError& e) { failure = e.message; };
    unfilled->load(AdRequest{});
    empty.tick(FRAME);
    EXPECT_EQ(failure, "No fill.");
}
