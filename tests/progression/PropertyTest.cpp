/*
 * Plays the skill upgrades in the running game by taps, frames and device clock changes, then
 * checks the texts on screen, the running timer and the values written to the save. A test starts
 * from a prepared save, opens a skill from the level badge, confirms the upgrade and lets gems,
 * videos or time finish it. Starts go through one routine that makes a fresh scripted ad service
 * and records the mission reports. Skills are numbered from 1 in taps and in the saved index,
 * while the saved level list counts from 0.
 */
#include "production/TableGameFixture.h"
#include "support/ScriptedAdService.h"

#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jWallet.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "progression/jPropertyItem.h"
#include "progression/jPropertyManager.h"
#include "progression/jWelcomeBackManager.h"
#include "ui/jLevelUpManager.h"
#include "ui/jToast.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
// These paths are built from one another, so their order matters: each constant must stand below
// those it is made of, since they are initialised from top to bottom.
const std::string BADGE = "Canvas/HUD/TopBar/LevelBadge";
const std::string POPUP = "Canvas/PropertyLayer/object_PropertyPopup";
const std::string CONTENT = POPUP + "/Panel/Content";
const std::string LIST = CONTENT + "/object_PropertyList";
const std::string DETAIL = CONTENT + "/object_PropertyDetail";
const std::string CONFIRM = DETAIL + "/Panel/button_UpgradeConfirm";
const std::string PROGRESS = CONTENT + "/object_PropertyProgress";
const std::string VIDEO = PROGRESS + "/button_VideoAds";
const std::string GEMS = PROGRESS + "/button_ImmediatelyComplete";

// Rows are named by the skill number itself, so skill 1 gives
// ".../PropertyItem_1/object_Slot/button_Upgrade".
std::string rowButton(int skill)
{
    return LIST + "/Content/PropertyItem_" + std::to_string(skill) + "/object_Slot/button_Upgrade";
}

using Ints = std::vector<int32_t>;
using Mission = std::array<int32_t, 4>;

class PropertyTest : public TableGameFixture {
protected:
    // A first run writes the save's defaults; the test's values go over them.
    void startAt(int32_t level, int32_t points, int32_t gems = 0, Ints levels = Ints(9, 0))
    {
        begin();
        closeGame();
        // Written while the game is closed, so the running game cannot save its own values over
        // them and the next begin() reads them.
        save("USER_DATA_LEVEL", level);
        save("PROPERTY_POINT", points);
        save("USER_DATA_GEM", gems);
        save("PROPERTY_LEVELS", levels);
        begin();
    }

    // Keeps the save as the closed game left it. Some tests close the game first to move the
    // clock, so closeGame() is then called twice in a row. The recorded missions are kept as well.
    void restart()
    {
        closeGame();
        begin();
    }

    // Pause and resume, with the device clock moved while the game was away.
    void awayFor(double seconds)
    {
        // The frame after each pause event lets the game handle it, so the clock moves strictly
        // between going away and coming back.
        input.pushPause(true);
        step();
        clock.moveDevice(seconds);
        input.pushPause(false);
        step();
    }

    jPropertyManager& property() const { return *game().propertyManager; }
    // Turns the skill number into a list index: skill 9 is entry 8. A 0 would wrap to a huge
    // index, which at() refuses.
    jPropertyItem& item(int skill) const { return *property().propertyItems.at(static_cast<std::size_t>(skill - 1)); }
    // True means that something took the click, not that it had an effect: a refused confirmation
    // returns true as well.
    bool tap(const std::string& path) { return tapOn(find(path)).clicked; }
    Text* text(const std::string& path) const { return find(path)->getComponent<Text>(); }

    // A failed ASSERT leaves only this helper and the calling test runs on, so the first failure
    // in the log is the one to read.
    void openPopup() { ASSERT_TRUE(tap(BADGE)) << "the level badge opens the skills"; }

    // Opens the skill's detail panel from its row, scrolling the list to the lower rows when needed.
    void openDetail(int skill)
    {
        // The skills stay open after an upgrade is finished with gems, so a second upgrade in the
        // same test skips the badge.
        if (!property().isActive())
            openPopup();
        // Skills 1 to 6 are tapped with the list at position 1, skills 7 to 9 at position 0. A new
        // row may need this split changed, as the tap needs its button in view.
        find(LIST)->getComponent<ScrollView>()->setNormalizedPosition(skill <= 6 ? 1.0f : 0.0f);
        step();
        ASSERT_TRUE(tap(rowButton(skill)));
        ASSERT_TRUE(property().isDetailActive());
    }

    // Needs enough points for the next level and no upgrade running, because the rows are hidden
    // during one. Afterwards the countdown is on and the progress panel stands in place of the
    // list.
    void startUpgrade(int skill)
    {
        openDetail(skill);
        ASSERT_TRUE(tap(CONFIRM));
        ASSERT_TRUE(property().useTimer);
    }

    // The ad network starts and has one video ready.
    std::shared_ptr<ScriptedAdService::Ad> readyVideo()
    {
        // The network's start is answered once for each service. Clearing the callback lets later
        // calls go straight to the next load, as the test with three videos needs.
        if (ads->initDone) {
            ads->initDone({});
            ads->initDone = nullptr;
            ads->pump();
        }
        return ads->answerLoad();
    }

    // Read from the store and not from the game's memory, so the tests see what a restart would
    // find. Index 0 means that no upgrade is running.
    int32_t savedIndex() const { return store->loadOr<int32_t>("PROPERTY_INDEX", 0); }
    DateTime savedEnd() const { return store->loadOr<DateTime>("PROPERTY_TIME", DateTime{}); }
    Ints savedLevels() const { return store->loadOr<Ints>("PROPERTY_LEVELS", {}); }
    // The fallback of -1 tells a missing entry from a balance of zero.
    int32_t savedPoints() const { return store->loadOr<int32_t>("PROPERTY_POINT", -1); }
    int32_t savedGems() const { return store->loadOr<int32_t>("USER_DATA_GEM", -1); }
    // Worked out from the saved end, independently of the game's own remainTime, so comparing the
    // two shows whether they agree. It is negative once the end has passed.
    double secondsLeft() const { return savedEnd().secondsSince(clock.now()); }
    std::string toast() const { return jToast::instance()->toastMessage; }
    // Counts from the last audio.clearRequests(), which begin() also calls, so the sounds of a
    // start are left out.
    int sounds(const std::string& name) const
    {
        int count = 0;
        for (const std::string& played : audio.soundsPlayed())
            count += played == name ? 1 : 0;
        return count;
    }

    std::unique_ptr<ScriptedAdService> ads;
    // Every report as {line, kind, amount, extra}, in the order raised. Nothing empties it during
    // a test.
    std::vector<Mission> missions;

private:
    void begin()
    {
        // Replaces the previous service, so a game still using that one has to be closed before
        // this runs again.
        ads = std::make_unique<ScriptedAdService>();
        // Set ahead of startTables(), so the service is in place when the game starts. The pointer
        // does not own it; the fixture does.
        testAds = ads.get();
        startTables(Conveyors::Stopped);
        missionSubscription_ =
            jGameEvents::missionCounted.subscribe([this](int32_t line, int32_t kind, int32_t amount, int32_t extra) {
                missions.push_back({line, kind, amount, extra});
            });
        audio.clearRequests();
    }

    // Declared after missions and therefore destroyed before it, so the callback is not left
    // writing into a list that is gone.
    jEvent<int32_t, int32_t, int32_t, int32_t>::Subscription missionSubscription_;
};
}

TEST_F(PropertyTest, TheLevelBadgeOpensTheSkillsOnlyFromLevelTwo)
{
    startAt(1, 0);
    EXPECT_FALSE(tap(BADGE)) << "below level 2 the badge is only the level";
    EXPECT_FALSE(property().isActive());
    EXPECT_FALSE(shown(find(BADGE + "/object_PropertyPoint")));

    // The level-up gives the first point and opens the feature at once.
    ASSERT_TRUE(jWallet::addExp(jWallet::maxExp()));
    // The level-up window shows a frame after the experience is added, and the back key below
    // closes it to free the badge.
    step();
    ASSERT_TRUE(game().levelupManager->isActive());
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_TRUE(shown(find(BADGE + "/object_PropertyPoint")));
    EXPECT_EQ(text(BADGE + "/object_PropertyPoint/text_PropertyPoint")->text(), "1");
    openPopup();
    EXPECT_TRUE(property().isActive());
    EXPECT_EQ(text(CONTENT + "/object_PointLine/text_PropertyPopupPoint")->text(), "1");
    EXPECT_EQ(item(1).text_Title->text(), "Lv.0 반죽 명장");
    // The price is the current level plus one, so level 0 costs 1 point.
    EXPECT_EQ(item(1).text_Cost->text(), "1");

    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(property().isActive()) << "the back key closes the skills";
}

TEST_F(PropertyTest, TheDetailShowsTheLevelsEffectsTimeAndPriceOnOneLine)
{
    // The level is the one the skill has now; the duration and cost belong to the step up to the
    // next.
    struct Case {
        int32_t level;
        const char* current;
        const char* next;
        const char* duration;
        const char* cost;
    };
    // The effect is 0 at level 0, 3 at level 1 and 2 more for each level after: level 10 gives 3 +
    // 9 * 2 = 21. The time is 10 minutes plus 30 per level, so level 10 takes 310 minutes, shown
    // as 5 hours 10.
    const Case cases[] = {
        {0, "Lv.0 모든 반죽의 판매 가격이 <color=#953f28ff>0</color>% 올라요.",
         "Lv.1 모든 반죽의 판매 가격이 <color=#953f28ff>3</color>% 올라요.", "10분", "1"},
        {1, "Lv.1 모든 반죽의 판매 가격이 <color=#953f28ff>3</color>% 올라요.",
         "Lv.2 모든 반죽의 판매 가격이 <color=#953f28ff>5</color>% 올라요.", "40분", "2"},
        {2, "Lv.2 모든 반죽의 판매 가격이 <color=#953f28ff>5</color>% 올라요.",
         "Lv.3 모든 반죽의 판매 가격이 <color=#953f28ff>7</color>% 올라요.", "01시간 10분", "3"},
        // Past the data's maxLevel (10 by the record's default) the line goes on by the same steps.
        {10, "Lv.10 모든 반죽의 판매 가격이 <color=#953f28ff>21</color>% 올라요.",
         "Lv.11 모든 반죽의 판매 가격이 <color=#953f28ff>23</color>% 올라요.", "05시간 10분", "11"},
        {11, "Lv.11 모든 반죽의 판매 가격이 <color=#953f28ff>23</color>% 올라요.",
         "Lv.12 모든 반죽의 판매 가격이 <color=#953f28ff>25</color>% 올라요.", "05시간 40분", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Nine points are too few for the last two cases, which cost 11 and 12: the panel opens
        // all the same, as points are checked on confirming.
        startAt(2, 9, 0, Ints{c.level, 0, 0, 0, 0, 0, 0, 0, 0});
        openDetail(1);
        EXPECT_EQ(property().text_DetailTitle->text(), "반죽 명장 업그레이드");
        EXPECT_EQ(property().text_DetailInfo_Current->text(), c.current);
        EXPECT_EQ(property().text_DetailInfo_Next->text(), c.next);
        EXPECT_EQ(property().text_DetailDuration->text(), c.duration);
        EXPECT_EQ(property().text_DetailCost->text(), c.cost);
        // The next case starts a new game, so this one has to be closed first.
        closeGame();
    }
    // The row keeps the sentence's own line break.
    startAt(2, 0, 0, Ints{1, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(item(1).text_Info->text(), "모든 반죽의 판매 가격이\n3% 올라요.");
}

TEST_F(PropertyTest, TheDetailDimsTheWholeSkillsPanelItsHeaderToo)
{
    startAt(2, 9);
    openDetail(1);
    const GameObject* detail = find(DETAIL);
    ASSERT_TRUE(shown(detail));
    // The header's title and close button lie under the detail's shade, which takes their taps.
    for (const char* part : {"/Panel/text_Title", "/Panel/button_Close"}) {
        SCOPED_TRACE(part);
        const Rect header = find(POPUP + part)->worldRect();
        const Rect shade = detail->worldRect();
        // Two opposite corners inside the shade mean that the whole rectangle is covered.
        EXPECT_TRUE(shade.contains({header.left(), header.top()}) && shade.contains({header.right(), header.bottom()}));
        // Being covered is not enough by itself: the tap must also resolve to the detail panel and
        // not to the button below.
        EXPECT_EQ(scene->resolveTap(header.center).hit, detail);
    }
    tap(POPUP + "/Panel/button_Close");
    EXPECT_TRUE(shown(detail)) << "the covered close button does nothing";
    EXPECT_TRUE(property().isActive());
    ASSERT_TRUE(tap(DETAIL + "/Panel/button_DetailClose"));
    EXPECT_FALSE(shown(detail));
    EXPECT_TRUE(property().isActive());
}

// Skill levels have no upper bound: a skill at its data row's maxLevel upgrades on, and the level it
// reaches is kept by the next start.
TEST_F(PropertyTest, ASkillUpgradesPastItsDataMaximumAndKeepsTheLevelItReached)
{
    // Level 10 costs 11 of the 20 points, and the 40 gems are more than enough to finish at once.
    startAt(2, 20, 40, Ints{10, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(jDataManager::propertyData[0].maxLevel, 10);
    openPopup();
    EXPECT_TRUE(shown(find(rowButton(1))));
    EXPECT_EQ(find(LIST + "/Content/PropertyItem_1/object_Slot/object_Max"), nullptr) << "no MAX in place of the button";
    startUpgrade(1);
    EXPECT_EQ(savedPoints(), 20 - 11);
    // Ten minutes plus ten times thirty is 310 minutes, the same rule as below the data's maximum.
    EXPECT_NEAR(secondsLeft(), 310 * 60.0, 1.0);
    ASSERT_TRUE(tap(GEMS));
    EXPECT_EQ(savedLevels()[0], 11);
    EXPECT_EQ(item(1).text_Title->text(), "Lv.11 반죽 명장");
    // Level 11 gives 3 + 10 * 2 = 23, so the effect also grows past the maximum.
    EXPECT_EQ(jDataManager::propertyItemsEffect[0], 23);

    restart();
    EXPECT_EQ(jDataManager::propertyItemsLevel[0], 11);
    EXPECT_EQ(item(1).text_Title->text(), "Lv.11 반죽 명장");
    EXPECT_EQ(item(1).text_Cost->text(), "12");
}

TEST_F(PropertyTest, ConfirmingPaysTheSavesTheEndAndHidesEveryOtherUpgrade)
{
    startAt(2, 3);
    openDetail(2);
    // Taken before the tap, so the small tolerance on the end below has to cover the time the tap
    // itself takes.
    const DateTime tapped = clock.now();
    ASSERT_TRUE(tap(CONFIRM));

    EXPECT_EQ(savedPoints(), 2);
    EXPECT_EQ(savedIndex(), 2);
    EXPECT_NEAR(savedEnd().secondsSince(tapped), 600.0, 0.05);
    // The mission counts when the upgrade is confirmed, not when it finishes.
    EXPECT_EQ(missions, (std::vector<Mission>{Mission{2, 3, 1, 1}}));
    EXPECT_EQ(sounds("button"), 3) << "the badge, the row and the confirmation";
    EXPECT_FALSE(property().isDetailActive());
    EXPECT_FALSE(shown(find(LIST)));
    EXPECT_TRUE(shown(find(PROGRESS)));
    EXPECT_EQ(property().text_ProgressTitle->text(), "단골 관리 업그레이드 중...");
    EXPECT_EQ(property().text_ProgressTime->text(), "10분 00초");
    EXPECT_EQ(savedLevels(), Ints(9, 0)) << "the level rises only when the time is over";

    // Where the rows stood nothing opens now: one upgrade at a time.
    scene->tap(item(1).button_Upgrade->gameObject().worldRect().center);
    step();
    EXPECT_FALSE(property().isDetailActive());
    EXPECT_EQ(savedIndex(), 2);
    EXPECT_EQ(savedPoints(), 2);
}

TEST_F(PropertyTest, RefusalsPlayTheSoundTellWhyAndChangeNothing)
{
    // Too few points for the confirmation.
    startAt(2, 0, 0);
    openDetail(1);
    ASSERT_TRUE(tap(CONFIRM));
    EXPECT_EQ(sounds("notenough"), 1);
    EXPECT_EQ(toast(), jUserDefine::MESSAGE_NOTENOUGH_PROPERTYPOINT);
    EXPECT_FLOAT_EQ(jToast::instance()->toastDuration, 2.0f);
    EXPECT_EQ(savedIndex(), 0);
    EXPECT_EQ(savedPoints(), 0);
    EXPECT_TRUE(property().isDetailActive());
    EXPECT_TRUE(missions.empty());
    closeGame();

    // Too few gems to finish at once.
    startAt(2, 1, jUserDefine::PROPERTY_IMMEDIATELY_COMPLETE_COST - 1);
    startUpgrade(1);
    audio.clearRequests();
    ASSERT_TRUE(tap(GEMS));
    EXPECT_EQ(sounds("notenough"), 1);
    EXPECT_EQ(toast(), jUserDefine::MESSAGE_NOTENOUGH_GEM);
    EXPECT_EQ(savedGems(), jUserDefine::PROPERTY_IMMEDIATELY_COMPLETE_COST - 1);
    EXPECT_EQ(savedIndex(), 1);
    EXPECT_TRUE(property().useTimer);
}

TEST_F(PropertyTest, ADoubleTapPaysOnceAndNeverSpillsOntoTheGemButton)
{
    // Finishing costs 20 gems, so 45 would pay twice: a double charge would leave 5 instead of 25
    // and could not hide behind an empty purse.
    startAt(2, 5, 45);
    openDetail(1);
    // The position is kept because the button is gone after the first tap, while the later taps
    // must land on the same spot.
    const Vec2 confirm = find(CONFIRM)->worldRect().center;
    scene->tap(confirm);
    // Both taps come before the next frame, so the second arrives before the game has run a frame
    // on the first.
    scene->tap(confirm);
    step();
    EXPECT_EQ(savedPoints(), 4);
    EXPECT_EQ(missions.size(), 1u);

    // The second tap of a slower double tap lands on the progress panel.
    scene->tap(confirm);
    step();
    EXPECT_EQ(savedGems(), 45);
    EXPECT_TRUE(property().useTimer);

    const Vec2 gems = find(GEMS)->worldRect().center;
    scene->tap(gems);
    scene->tap(gems);
    step();
    // A late third tap where the gem button stood must not pay again, now that the upgrade is
    // finished.
    scene->tap(gems);
    step();
    EXPECT_EQ(savedGems(), 25);
    EXPECT_EQ(savedLevels()[0], 1);
}

TEST_F(PropertyTest, GemsFinishTheUpgradeAtOnceWhateverTimeIsLeft)
{
    // 25 gems less the price of 20 leave 5, although nearly the whole ten minutes are still to
    // run.
    startAt(2, 1, 25);
    startUpgrade(1);
    audio.clearRequests();
    ASSERT_TRUE(tap(GEMS));

    EXPECT_EQ(savedGems(), 5);
    EXPECT_EQ(savedIndex(), 0);
    EXPECT_EQ(savedLevels(), (Ints{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(toast(), "반죽 명장 업그레이드를 완료하였습니다.");
    EXPECT_FLOAT_EQ(jToast::instance()->toastDuration, 5.0f);
    EXPECT_EQ(sounds("complete"), 1);
    EXPECT_TRUE(shown(find(LIST)));
    EXPECT_FALSE(shown(find(PROGRESS)));
    EXPECT_EQ(item(1).text_Title->text(), "Lv.1 반죽 명장");
    EXPECT_EQ(item(1).text_Cost->text(), "2");
}

TEST_F(PropertyTest, EachEarnedVideoTakesThirtyMinutesAndTheLastOneFinishes)
{
    // Level 2 takes 70 minutes: two videos leave 10, the third finishes.
    startAt(2, 3, 0, Ints{2, 0, 0, 0, 0, 0, 0, 0, 0});
    // 70 minutes are 4200 seconds. Two videos take off 3600 and leave 600, which is less than the
    // 1800 of the third.
    startUpgrade(1);
    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE(video);
        auto ad = readyVideo();
        const double before = secondsLeft();
        ASSERT_TRUE(tap(VIDEO));
        EXPECT_TRUE(tap(VIDEO)) << "a tap while the video plays starts no second one";
        EXPECT_EQ(ad->shows, 1);
        EXPECT_NEAR(secondsLeft(), before, 0.1) << "nothing before the reward is earned";
        ad->earn();
        // The service's answers reach the game when it is pumped, so the new end is read only
        // after this.
        ads->pump();
        EXPECT_NEAR(secondsLeft(), before - 1800.0, 0.1);
        EXPECT_NEAR(property().remainTime, before - 1800.0, 0.1);
        ad->close();
        ads->pump();
    }
    EXPECT_EQ(savedLevels()[0], 2);

    auto last = readyVideo();
    ASSERT_TRUE(tap(VIDEO));
    last->earn();
    // The reward alone finishes the upgrade; this video is not even closed.
    ads->pump();
    EXPECT_EQ(savedLevels()[0], 3);
    EXPECT_EQ(savedIndex(), 0);
    EXPECT_EQ(toast(), "반죽 명장 업그레이드를 완료하였습니다.");
}

TEST_F(PropertyTest, ARewardEarnedAfterTheUpgradeEndedShortensNothing)
{
    // Three points cover both upgrades at 1 each, and 20 gems pay for exactly one finish.
    startAt(2, 3, 20);
    startUpgrade(1);
    auto ad = readyVideo();
    ASSERT_TRUE(tap(VIDEO));
    ASSERT_TRUE(tap(GEMS));
    // A second upgrade now runs while the video from the first is still open, so its late reward
    // could wrongly hit either skill.
    startUpgrade(2);
    const double left = secondsLeft();

    ad->earn();
    ads->pump();
    EXPECT_EQ(savedLevels(), (Ints{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(savedIndex(), 2);
    EXPECT_NEAR(secondsLeft(), left, 0.1);
}

TEST_F(PropertyTest, TheCountdownRedrawsEveryFifthFrameAndFinishesOnItsOwn)
{
    startAt(2, 1);
    startUpgrade(1);
    const Text& time = *property().text_ProgressTime;
    const Slider& bar = *property().slider_ProgressTime;
    EXPECT_EQ(time.text(), "10분 00초");
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    // Stepped to the first redraw, then counted to the next: the texts change every fifth frame only.
    std::vector<int> redrawFrames;
    float lastBar = bar.value();
    // With a redraw every fifth frame, any twelve frames in a row hold at least two, wherever the
    // count stood at the start.
    for (int frame = 1; frame <= 12; ++frame) {
        step();
        // The bar is watched because it moves at each redraw, while the text changes only with a
        // whole second.
        if (bar.value() != lastBar)
            redrawFrames.push_back(frame);
        lastBar = bar.value();
    }
    ASSERT_GE(redrawFrames.size(), 2u);
    EXPECT_EQ(redrawFrames[1] - redrawFrames[0], 5);
    // The time is cut to whole seconds, so anything just under 600 already reads 9 minutes 59.
    EXPECT_EQ(time.text(), "09분 59초");
    // The bar shows the part already passed. The tolerance covers the few frames since the last
    // redraw.
    EXPECT_NEAR(bar.value(), 1.0f - property().remainTime / 600.0f, 0.001f);

    // Near the end the frames alone finish it, popup open or not.
    tap(POPUP + "/Panel/button_Close");
    // Only the running countdown is shortened; the saved end is still almost ten minutes away. A
    // finish within 0.6 seconds can therefore come only from the frames.
    property().remainTime = 0.5f;
    advance(0.6);
    EXPECT_FALSE(property().useTimer);
    EXPECT_EQ(savedLevels()[0], 1);
    EXPECT_EQ(toast(), "반죽 명장 업그레이드를 완료하였습니다.");
}

TEST_F(PropertyTest, TheSavedEndCarriesTheUpgradeAcrossRestartsAndTimeAway)
{
    startAt(2, 3);
    startUpgrade(1);
    const DateTime end = savedEnd();

    closeGame();
    clock.moveDevice(200.0);
    restart();
    EXPECT_TRUE(property().useTimer);
    EXPECT_EQ(savedEnd(), end) << "a restart keeps the end";
    EXPECT_NEAR(property().remainTime, secondsLeft(), 0.1);
    // The whole duration is restored, not just the rest, or the bar would start again from empty.
    EXPECT_NEAR(property().totalTime, 600.0f, 0.01f);
    openPopup();
    EXPECT_TRUE(shown(find(PROGRESS)));
    EXPECT_FALSE(shown(find(LIST)));

    awayFor(100.0);
    EXPECT_NEAR(property().remainTime, secondsLeft(), 0.1) << "a resume reads the end again";
    EXPECT_TRUE(property().useTimer);

    // About 300 of the 600 seconds are left by now, so this absence passes the end and the resume
    // itself finishes the upgrade.
    awayFor(600.0);
    EXPECT_FALSE(property().useTimer);
    EXPECT_EQ(savedLevels()[0], 1);
    EXPECT_EQ(toast(), "반죽 명장 업그레이드를 완료하였습니다.");
    // The welcome-back summary tells of it too, once the time service has answered; closed, the skills are free
    // to tap again.
    ASSERT_TRUE(stepUntilAnswered([this] { return game().welcomeBackManager->isActive(); }));
    game().welcomeBackManager->clickedButton_Close();

    // Finished while the game was closed: it completes during start-up, once.
    startUpgrade(1);
    closeGame();
    // The step from level 1 takes 40 minutes, 2400 seconds, so the end is long past at the next
    // start.
    clock.moveDevice(5000.0);
    restart();
    EXPECT_EQ(savedLevels()[0], 2);
    EXPECT_EQ(savedIndex(), 0);
    EXPECT_EQ(toast(), "반죽 명장 업그레이드를 완료하였습니다.");
    // The finish must have cleared the saved index, or this start would raise the level a second
    // time.
    restart();
    EXPECT_EQ(savedLevels()[0], 2);
}

TEST_F(PropertyTest, AClockSetBackNeverLengthensTheUpgradeAndOneSetForwardFinishesItOnce)
{
    struct Case {
        const char* name;
        bool resume;
    };
    for (const Case c : {Case{"restart", false}, Case{"resume", true}}) {
        SCOPED_TRACE(c.name);
        startAt(2, 1);
        startUpgrade(1);
        // A day back would leave the saved end 24 hours and 10 minutes away if it were taken as it
        // stands.
        const DateTime dayBack = clock.now().addSeconds(-86400.0);
        if (c.resume) {
            input.pushPause(true);
            step();
            clock.setDeviceNow(dayBack);
            input.pushPause(false);
            step();
        } else {
            closeGame();
            clock.setDeviceNow(dayBack);
            restart();
        }
        // Pulled in to the whole duration when read, then counted down by the frames since.
        EXPECT_LE(property().remainTime, 600.0f);
        EXPECT_GT(property().remainTime, 590.0f) << "never more than the whole duration";
        // The saved end has to move too: with only remainTime cut, the next start would read the
        // far end again.
        EXPECT_NEAR(secondsLeft(), property().remainTime, 0.1) << "the end follows the clock back and is saved";
        EXPECT_EQ(savedPoints(), 0);

        // From the pulled-in end the countdown goes on: a restart does not start it over.
        restart();
        // At least five seconds must have been used since the pull-in, so a start that reset the
        // countdown to its full length would show here.
        EXPECT_LT(property().remainTime, 595.0f);

        // One second more than the whole duration, enough to finish from any point of the
        // countdown.
        clock.moveDevice(601.0);
        restart();
        EXPECT_EQ(savedLevels()[0], 1);
        restart();
        EXPECT_EQ(savedLevels()[0], 1) << "finished once";
        closeGame();
    }
}

TEST_F(PropertyTest, EachSkillsEffectReachesItsTargetFromTheNextFrame)
{
    // Each case reads its value through a function, so the same reading can be taken before and
    // after the upgrade.
    struct Case {
        int skill;
        std::function<int64_t()> read;
        int64_t before;
        int64_t after;
        // The conveyor the skill speeds up, set going at the new speed (world units per second, up).
        jConveyorMachine* jPropertyManager::*conveyor = nullptr;
        float beltVelocity = 0.0f;
    };
    const auto speed = [this](jConveyorMachine* jPropertyManager::*conveyor) {
        // Looks the machine up at every call, because each start builds a new game and a kept
        // pointer would belong to a closed one.
        return [this, conveyor] { return static_cast<int64_t>((property().*conveyor)->conveyorSpeed); };
    };
    // All values are whole numbers: 3% on a price of 80 is 82.4 and reads as 82. A conveyor speed
    // of 65 moves its belts at 0.65, downwards on the supply side, hence the minus sign.
    const Case cases[] = {
        {1, [] { return jDataManager::saleItemsPrice[0]; }, 80, 82},
        {2, [] { return int64_t{jUserDefine::ADD_MISSION_REWARD}; }, 0, 5},
        {3, [] { return int64_t{jUserDefine::ADD_FUND_REWARD}; }, 0, 1},
        {4, [] { return int64_t{jUserDefine::ADD_RECYCLE_RATIO}; }, 0, 1},
        {5, [] { return int64_t{jUserDefine::BOOSTER_DURATION}; }, 5, 6},
        {6, [] { return int64_t{jUserDefine::CLICK_EARNING_EXP}; }, 2, 3},
        {7, speed(&jPropertyManager::conveyorMachine_Supply), 60, 65, &jPropertyManager::conveyorMachine_Supply,
         -0.65f},
        {8, speed(&jPropertyManager::conveyorMachine_Sale), 60, 65, &jPropertyManager::conveyorMachine_Sale, 0.65f},
        {9, [] { return int64_t{jUserDefine::ADD_SUPPLY_COUNT}; }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        // One point and 20 gems pay for exactly one upgrade and its finish.
        startAt(2, 1, 20);
        closeGame();
        // The price case needs the first product at level 1. startAt() has no argument for that,
        // so it is saved while the game is closed and read by the restart.
        save("SALE_ITEM_LEVEL", Ints{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        restart();
        EXPECT_EQ(c.read(), c.before);
        startUpgrade(c.skill);
        ASSERT_TRUE(tap(GEMS));
        EXPECT_EQ(c.read(), c.after);
        // Empty for the skills that drive no conveyor, which are done after the value check.
        if (c.conveyor) {
            // The belts carry their own velocity, so a new conveyorSpeed alone would not prove
            // that they move faster.
            for (const jConveyorBelt* belt : (property().*c.conveyor)->conveyorBeltList)
                EXPECT_FLOAT_EQ(belt->mRigidbody->velocity().y, c.beltVelocity);
        }
        closeGame();
    }
}
