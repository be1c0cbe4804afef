/*
 * Runs the game headless and checks how rewarded videos and the banner behave in the scene. A test
 * sets adOptions before startGame, asks TuvoPlugin for an ad, then moves simulated time with
 * advance and step. The outcome is read from the rewards counter, the toast text, the state string
 * of localAds and the ad objects found in the scene.
 */
#include "support/GameFixture.h"

#include "engine/Button.h"
#include "engine/Log.h"
#include "platform/ads/LocalAdOverlay.h"
#include "platform/ads/LocalBannerView.h"
#include "platform/ads/LocalRewardedAd.h"
#include "production/jSupplyManager.h"
#include "ui/TuvoPlugin.h"
#include "ui/jToast.h"

#include <algorithm>

namespace {
// The real game headless with the local network; a reward is a counter, as a feature's action would be.
class LocalAdsInGameTest : public GameFixture {
protected:
    // The toast text is emptied first, so toldNoVideo answers for this request alone. The reward
    // callback holds the fixture's this and may run many steps later, when the video ends.
    void tapVideoButton()
    {
        jToast::instance()->toastMessage.clear();
        TuvoPlugin::instance()->ShowVideoAds([this] { ++rewards; });
        step();
    }
    bool toldNoVideo() const { return jToast::instance()->toastMessage == jUserDefine::MESSAGE_NO_ADS; }
    // Only whole lines count: the text must equal the logged line exactly.
    int logged(const std::string& line) const
    {
        const auto& lines = Log::history();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Down and Up are queued at the same point before a single step, so one frame receives the
    // complete tap.
    void tapAt(Vec2 point)
    {
        input.pushPointer(PointerEvent::Kind::Down, point);
        input.pushPointer(PointerEvent::Kind::Up, point);
        step();
    }
    // Needs an overlay on screen, since the result of find is dereferenced unchecked.
    void closeVideo() { tapAt(find("AdOverlay/button_Close")->worldPosition()); }
    std::vector<Button*> hudButtons() const
    {
        std::vector<Button*> buttons;
        find("Canvas/HUD")->getComponentsInChildren<Button>(buttons);
        return buttons;
    }

    int rewards = 0;
};
}

TEST_F(LocalAdsInGameTest, ATapBeforeTheFirstLoadIsToldToWaitThenAWatchedVideoPaysOnceAndTheNextLoads)
{
    adOptions.loadDelay = 10.0;
    startGame();
    tapVideoButton();
    EXPECT_TRUE(toldNoVideo());
    EXPECT_EQ(find("AdOverlay"), nullptr);
    advance(10.0);
    EXPECT_EQ(localAds->videoState(), "ready");

    tapVideoButton();
    EXPECT_FALSE(toldNoVideo());
    ASSERT_NE(find("AdOverlay"), nullptr);
    // The two advances bracket the end of the video: nothing is paid at 14.5 seconds, one reward
    // at 15.5.
    advance(14.5);
    EXPECT_EQ(rewards, 0) << "the reward waits for the end of the video";
    advance(1.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(localAds->videoState(), "earned");
    advance(5.0);
    closeVideo();
    step();
    EXPECT_EQ(find("AdOverlay"), nullptr);
    EXPECT_EQ(rewards, 1);
    // The next video started loading when the reward was earned, not when the overlay closed.
    EXPECT_EQ(localAds->videoState(), "loading");
    // A load takes 10 seconds here. The 5.0 before closing and these 5.1 together exceed that,
    // while a load begun at closing would still be running.
    advance(5.1);
    EXPECT_EQ(localAds->videoState(), "ready");
}

TEST_F(LocalAdsInGameTest, AVideoClosedEarlyPaysNothingAndStartsNoLoad)
{
    startGame();
    tapVideoButton();
    advance(8.0);
    closeVideo();
    // Long enough for the video to have run out had it gone on, so a late reward or an unasked
    // load would show.
    advance(20.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(localAds->videoState(), "none");
    tapVideoButton();
    EXPECT_TRUE(toldNoVideo()) << "the shown video cannot play again";
    // Nothing was loading before the refused tap, so it is that tap which started the load now
    // finished.
    advance(1.0);
    EXPECT_EQ(localAds->videoState(), "ready");
}

TEST_F(LocalAdsInGameTest, UnfilledAndNeverLoadingVideosOnlyEverTellThePlayerToWait)
{
    for (double delay : {0.5, -1.0}) {
        SCOPED_TRACE(delay);
        // With 0.5 the load ends in the "No fill." error and the state returns to "none"; with
        // -1.0 it stays "loading" for good.
        adOptions = {delay, delay < 0 ? 1.0 : 0.0, 15.0};
        // Without this, error lines from the first pass would be counted in the second.
        Log::clearHistory();
        startGame();
        for (int tap = 0; tap < 3; ++tap) {
            tapVideoButton();
            EXPECT_TRUE(toldNoVideo());
            EXPECT_EQ(find("AdOverlay"), nullptr);
            // Far longer than the 0.5 second load, so each attempt has failed before the next tap.
            advance(5.0);
        }
        EXPECT_EQ(rewards, 0);
        // Compares two truth values: the error must be logged in the 0.5 pass and must be absent
        // in the -1.0 pass.
        EXPECT_EQ(logged("Rewarded ad failed to load with error: No fill.") > 0, delay > 0);
        EXPECT_EQ(localAds->videoState(), delay < 0 ? "loading" : "none");
        closeGame();
    }
}

TEST_F(LocalAdsInGameTest, ThePlayingVideoTakesEveryTapWhileTheGameRunsUnderIt)
{
    // A long video, so the factory's first sales fall inside it.
    adOptions.videoSeconds = 120.0;
    startGame();
    tapVideoButton();
    const int64_t gold = jDataManager::getUserGold();
    for (Button* button : hudButtons()) {
        TapResult aim = scene->resolveTap(button->gameObject().worldPosition());
        ASSERT_NE(aim.hit, nullptr);
        // rfind with position 0 can match only at the start, so 0 means the path begins with
        // AdOverlay.
        EXPECT_EQ(aim.hit->path().rfind("AdOverlay", 0), 0u) << button->gameObject().path();
    }
    // The loop only resolved where taps would land; this one goes through the input queue and must
    // not open the supply screen.
    tapAt(find("Canvas/HUD/TabBar/button_Tab_Supply")->worldPosition());
    EXPECT_FALSE(game().supplyManager->isActive());
    // Stays under the 120 seconds of the video, so it is still playing when the gold is compared.
    advance(110.0);
    EXPECT_EQ(localAds->videoState(), "playing");
    EXPECT_GT(jDataManager::getUserGold(), gold) << "the factory sells on under the video";
}

TEST_F(LocalAdsInGameTest, TheBannerNeverCoversAHudButtonAndItsRoomIsGivenBack)
{
    startGame();
    // Resting positions are taken before any banner exists and are what restored compares with
    // later.
    std::vector<std::pair<std::string, Vec2>> rest;
    for (Button* button : hudButtons())
        rest.emplace_back(button->gameObject().path(), button->gameObject().worldPosition());
    // The layout is 1280 units high with its origin in the middle, so -640 is the bottom edge and
    // the strip reaches HEIGHT above it.
    const float stripTop = -640.0f + LocalBannerView::HEIGHT;
    // Despite the name, this gives the button's bottom edge: a centre at -600 with height 80 gives
    // -640.
    auto below = [&](Button* b) { return b->gameObject().worldRect().center.y - b->gameObject().worldRect().size.y * 0.5f; };
    // Without the room made for it, the strip would lie over the tabs.
    Button* tab = find("Canvas/HUD/TabBar/button_Tab_Supply")->getComponent<Button>();
    EXPECT_LT(below(tab), stripTop);

    TuvoPlugin& plugin = *TuvoPlugin::instance();
    plugin.RequestBannerAd();
    advance(1.0);
    ASSERT_NE(find("AdBanner"), nullptr);
    std::vector<Button*> shown = hudButtons();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(shown.empty());
    for (Button* button : shown)
        EXPECT_GE(below(button), stripTop - 0.01f) << button->gameObject().path();
    // The factory list has to make room too: its bottom edge may not drop under the middle of the
    // raised tab bar.
    GameObject* view = find("Canvas/rect_Ingame/ScrollView_Factory");
    EXPECT_GE(view->worldRect().center.y - view->worldRect().size.y * 0.5f,
              find("Canvas/HUD/TabBar")->worldRect().center.y);

    auto restored = [&] {
        for (const auto& [path, position] : rest) {
            GameObject* o = find(path);
            EXPECT_FLOAT_EQ(o->worldPosition().x, position.x) << path;
            EXPECT_FLOAT_EQ(o->worldPosition().y, position.y) << path;
        }
    };
    plugin.HideBannerAds();
    step();
    EXPECT_EQ(find("AdBanner"), nullptr);
    restored();
    plugin.ShowBannerAds();
    // Checked without a step in between, so the room must be made within ShowBannerAds itself.
    EXPECT_GE(below(tab), stripTop - 0.01f);
    plugin.DestroyBannerAd();
    step();
    EXPECT_EQ(find("AdBanner"), nullptr);
    restored();
}
