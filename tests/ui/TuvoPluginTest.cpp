/*
 * Runs TuvoPlugin against a scripted ad service, so each test decides when initialisation, loads,
 * rewards and closes are answered. SetUp installs the service and its settings, then creates the
 * toast and the plugin. Most rewarded-video tests go on through finishInit, which leaves one load
 * waiting, and answerLoad, which takes a waiting request off ads.loads. Work the plugin defers to
 * the main thread runs in ads.pump(), so results are checked after it. Outcomes are read from the
 * toast, the reward counter, the request list and the log history.
 */
#include "support/SceneFixture.h"
#include "support/ScriptedAdService.h"

#include "core/jUserDefine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "ui/TuvoPlugin.h"
#include "ui/jToast.h"

#include <algorithm>

namespace {
class TuvoPluginTest : public SceneFixture {
protected:
    void SetUp() override
    {
        // The service and settings must be in place before the plugin is added and stepped,
        // because initialisation starts there.
        Services::setAds(&ads);
        Services::settings().set("ads.video_unit", "video-unit");
        Services::settings().set("ads.keyword", "dough");
        toast = scene.createRoot("Toast")->addComponent<jToast>();
        plugin = scene.createRoot("Ads")->addComponent<TuvoPlugin>();
        step();
        // Drops whatever start-up logged, so the exact counts in the tests begin at zero.
        Log::clearHistory();
    }
    // The service is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is destroyed.
    void TearDown() override { Services::setAds(nullptr); }

    // Initialisation finishes and the first load is asked for.
    void finishInit()
    {
        // State 1 is logged as initialized and 0 as not ready; 7 matches neither and gets no line.
        ads.initDone({{"local", 1}, {"sleepy", 0}, {"odd", 7}});
        ads.pump();
    }
    // Counts history lines that contain the text anywhere; a line holding it twice still counts
    // once.
    int count(const std::string& line) const
    {
        const auto& lines = Log::history();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(line) != std::string::npos; }));
    }

    ScriptedAdService ads;
    jToast* toast = nullptr;
    TuvoPlugin* plugin = nullptr;
    int rewards = 0;
    std::function<void()> reward = [this] { ++rewards; };
};
}

TEST_F(TuvoPluginTest, InitialisationLogsTheAdaptersAndLoadsTheFirstVideoFromTheMainThread)
{
    EXPECT_TRUE(ads.pauseOnBackground);
    ads.initDone({{"local", 1}, {"sleepy", 0}, {"odd", 7}});
    EXPECT_EQ(count("Initialization complete."), 1);
    EXPECT_EQ(count("Adapter: local is initialized."), 1);
    EXPECT_EQ(count("Adapter: sleepy not ready."), 1);
    EXPECT_EQ(count("Adapter: odd"), 0);
    EXPECT_TRUE(ads.loads.empty()) << "the first load waits for the main thread";
    ads.pump();
    // One copy was logged inside initDone and the second appears only after the pump, hence 1
    // above and 2 here.
    EXPECT_EQ(count("Initialization complete."), 2);
    ASSERT_EQ(ads.loads.size(), 1u);
    EXPECT_EQ(ads.lastUnit, "video-unit");
    EXPECT_EQ(ads.lastKeywords, std::vector<std::string>{"dough"});
    EXPECT_EQ(count("Requesting Rewarded ad."), 2) << "every status line is written twice";
}

TEST_F(TuvoPluginTest, ATapBeforeAnyVideoLoadedTellsThePlayerAndLoadsOneWithoutReward)
{
    finishInit();
    plugin->ShowVideoAds(reward);
    ads.pump();
    EXPECT_EQ(toast->toastMessage, jUserDefine::MESSAGE_NO_ADS);
    EXPECT_FLOAT_EQ(toast->toastDuration, 2.0f);
    EXPECT_EQ(count("Rewarded ad is not ready yet."), 2);
    // One request comes from finishInit and is still unanswered; the refused tap adds the second.
    EXPECT_EQ(ads.loads.size(), 2u) << "the refused show starts one more load";

    // Both loads answer; the later one is the video kept, and it still never pays the dropped tap.
    auto first = ads.answerLoad();
    auto second = ads.answerLoad();
    EXPECT_EQ(plugin->rewardedAd, second);
    EXPECT_EQ(rewards, 0);
}

TEST_F(TuvoPluginTest, AnEarnedVideoPaysOnceAndLoadsTheNextAtOnce)
{
    finishInit();
    auto ad = ads.answerLoad();
    ASSERT_TRUE(plugin->IsAvailableVideoAds());
    plugin->ShowVideoAds(reward);
    ads.pump();
    EXPECT_EQ(ad->shows, 1);
    // answerLoad used up the only request, and showing the video asks for no other.
    EXPECT_TRUE(ads.loads.empty());

    ad->earn();
    ads.pump();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.loads.size(), 1u) << "the next video loads before this one closes";
    ad->close();
    ads.pump();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.loads.size(), 1u) << "closing loads nothing";
    EXPECT_EQ(count("Rewarded ad closed."), 2);
}

TEST_F(TuvoPluginTest, AVideoClosedEarlyPaysNothingAndLoadsNothing)
{
    finishInit();
    auto ad = ads.answerLoad();
    plugin->ShowVideoAds(reward);
    ad->close();
    ads.pump();
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(ads.loads.empty());
}

TEST_F(TuvoPluginTest, ASecondTapWhileAVideoPlaysStartsNothing)
{
    finishInit();
    auto ad = ads.answerLoad();
    plugin->ShowVideoAds(reward);
    // Emptied before the second tap, so any message that tap caused would be visible below.
    toast->toastMessage.clear();
    plugin->ShowVideoAds(reward);
    ads.pump();
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(toast->toastMessage.empty());
    EXPECT_TRUE(ads.loads.empty());
    ad->earn();
    ads.pump();
    // Two taps handed over the reward callback, but only the one that started the video is paid.
    EXPECT_EQ(rewards, 1);
}

TEST_F(TuvoPluginTest, FailedLoadsAreOnlyLogged)
{
    finishInit();
    // The refused tap queues a second load, giving one request for each kind of failure below.
    plugin->ShowVideoAds(reward);
    ads.pump();
    ads.answerLoad(nullptr, AdError{"no fill"});
    // With neither an ad nor an error, the message ends at "load."; that full stop keeps the two
    // counts apart, since the other message continues "load with error".
    ads.answerLoad(nullptr, std::nullopt);
    EXPECT_EQ(count("Rewarded ad failed to load with error: no fill"), 2);
    EXPECT_EQ(count("Rewarded ad failed to load."), 2);
    EXPECT_FALSE(plugin->IsAvailableVideoAds());
    EXPECT_TRUE(ads.loads.empty()) << "a failed load is not retried by itself";
}

TEST_F(TuvoPluginTest, BannerShowsAndHidesOnlyWhatExists)
{
    plugin->ShowBannerAds();
    plugin->HideBannerAds();
    // Hiding without a banner must leave the flag alone, or it would report a hidden view that
    // never existed.
    EXPECT_FALSE(plugin->isHidedBannerAds);

    int loaded = 0;
    auto subscription = plugin->OnAdLoadedEvent.subscribe([&] { ++loaded; });
    plugin->RequestBannerAd();
    ASSERT_EQ(ads.banners.size(), 1u);
    EXPECT_EQ(ads.banners[0]->loads, 1);
    ads.banners[0]->onLoaded();
    ads.pump();
    EXPECT_EQ(loaded, 1);

    plugin->ShowBannerAds();
    EXPECT_FALSE(plugin->isHidedBannerAds);
    plugin->HideBannerAds();
    EXPECT_TRUE(plugin->isHidedBannerAds);
    EXPECT_FALSE(ads.banners[0]->shown);
    plugin->ShowBannerAds();
    EXPECT_TRUE(ads.banners[0]->shown);

    plugin->RequestBannerAd();
    // The service keeps its entry for the old banner, so its destroyed state can still be read by
    // index after the replacement.
    EXPECT_TRUE(ads.banners[0]->destroyed) << "a new request replaces the old view";
    EXPECT_EQ(plugin->bannerView, ads.banners[1]);
}

TEST_F(TuvoPluginTest, AnswersAfterThePluginIsGoneFindNothingToCall)
{
    finishInit();
    // The load from finishInit is still unanswered, so its answer arrives after the plugin is
    // destroyed; the plugin pointer must not be used from here on.
    scene.destroy(&plugin->gameObject());
    step();
    ads.answerLoad();
    EXPECT_EQ(count("Rewarded ad loaded."), 0);
}
