/*
 * Follows a mission line through its life: offered (state 1), accepted (state 2), counted up to
 * its request, collected and replaced by the next offer. Tests place a mission with startAt() or
 * setMission(), raise count events through report(), and then read the save, the run-time copies,
 * the badges, the popup and the wallet. The save holds the mission itself, while isMissionProgress
 * says whether a line is counting and has to be worked out again at each start. Collecting and
 * drawing the next mission are about a second apart, so tests that go on after a reward must
 * advance the clock first.
 */
#include "MissionFixture.h"

#include "effects/jSpriteManager.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "production/jProductManager.h"
#include "ui/jLevelUpManager.h"

#include <algorithm>
#include <array>

namespace {
class MissionLineTest : public MissionFixture {
protected:
    // Neither order nor repeats are checked, so a test that ties a sound to one step must first
    // see it absent.
    bool played(const std::string& sound) const
    {
        const auto& sounds = audio.soundsPlayed();
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
    // The reward box sits at 28 for an offer or a finished mission and at -24 while the progress
    // slider is shown.
    float boxY() const { return part("transform_Box")->localPosition().y; }
    // Adds exactly the experience still missing, so one call is one level. The level-up popup is
    // then hidden so that it does not cover the buttons a test taps next. A failed ASSERT_TRUE
    // leaves only this helper, and the calling test runs on.
    void levelUp()
    {
        ASSERT_TRUE(jWallet::addExp(jWallet::maxExp() - jWallet::exp()));
        step();
        game().levelupManager->hideLevelUpPopup();
    }
};
}

TEST_F(MissionLineTest, CountsOnlyItsKindAndForNamedKindsOnlyTheNamedOne)
{
    // Level 10 opens both lines, and three tables make the table 3 dough a real target.
    startAt(10, 3);
    struct Case {
        int line;
        int kind;
        int extra;
        // Line, kind, amount and extra, in the order report() takes them.
        std::array<int32_t, 4> event;
        int32_t counted;
    };
    const Case cases[] = {
        {1, 1, 0, {1, 1, 2, 5}, 2},  // doughs anywhere: the table is not asked
        {1, 2, 3, {1, 2, 4, 3}, 4},  // doughs at table 3
        {1, 2, 3, {1, 2, 4, 1}, 0},  // ... not at table 1
        {1, 4, 2, {1, 4, 1, 2}, 1},  // cans
        {1, 4, 2, {1, 4, 1, 3}, 0},  // ... not bottle caps
        {1, 5, 0, {1, 5, 3, 1}, 3},  // the all-three buff counts three
        {1, 6, 1, {1, 6, 1, 1}, 1},  // the supply buff
        {1, 6, 1, {1, 6, 1, 2}, 0},  // ... not the production buff
        {1, 7, 0, {1, 1, 1, 1}, 0},  // another kind
        {1, 7, 0, {2, 7, 1, 1}, 0},  // another line
        {2, 2, 0, {2, 2, 1, 9}, 1},  // line 2 never asks which
        {2, 1, 0, {1, 1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        // Each case starts again from zero progress, and a request of 100 is out of reach, so no
        // case stops the line by completing it.
        setMission(c.line, {2, c.kind, 100, 0, 1000, 2, c.extra});
        report(c.event[0], c.event[1], c.event[2], c.event[3]);
        EXPECT_EQ(savedMission(c.line).progress, c.counted) << "line " << c.line << " kind " << c.kind;
        // The run-time copy must move together with the save.
        EXPECT_EQ(jUserDefine::MISSION_PROGRESS[static_cast<std::size_t>(c.line - 1)], c.counted);
    }
}

TEST_F(MissionLineTest, ProgressMayPassTheRequestAndThenTheLineStopsCounting)
{
    startAt(3);
    // Accepted, kind 1, request 3, nothing counted yet.
    setMission(1, {2, 1, 3, 0, 1000});
    report(1, 1, 2, 1);
    EXPECT_FALSE(shown(badge(1, "Complete")));
    EXPECT_FALSE(played("complete"));
    report(1, 1, 5, 1);
    // 2 + 5 is stored as 7 and not cut down to the request of 3.
    EXPECT_EQ(savedMission(1).progress, 7);
    EXPECT_TRUE(shown(badge(1, "Complete")));
    EXPECT_TRUE(played("complete"));
    // With the flag off the next report is dropped, which is why progress stays at 7 below.
    EXPECT_FALSE(mission().isMissionProgress[0]);
    report(1, 1, 5, 1);
    EXPECT_EQ(savedMission(1).progress, 7);
}

TEST_F(MissionLineTest, AnOfferIsAcceptedInThePopupAndOnlyThenCounts)
{
    startAt(3);
    setMission(1, {1, 7, 20, 0, 1000});
    report(1, 7, 1, 1);
    EXPECT_EQ(savedMission(1).progress, 0);

    openPopup(1);
    // startAt() clears the sound requests last, so the first sound here belongs to the tap on the
    // mission button.
    EXPECT_EQ(audio.soundsPlayed().front(), "button");
    EXPECT_EQ(find(POPUP + "/Panel/text_Title")->getComponent<Text>()->text(), "미션 1");
    EXPECT_EQ(textOf("text_Ment"),
              "손길이 닿을수록 반죽이 맛있어져요.\n말풍선을 <color=#953f28ff>20번</color> 터치해 주세요.");
    EXPECT_EQ(textOf("transform_Box/text_Reward"), "1,000");
    EXPECT_FLOAT_EQ(boxY(), 28.0f);
    EXPECT_TRUE(shown(part("button_Accept")));
    EXPECT_FALSE(shown(part("button_Reward")));
    EXPECT_FALSE(shown(part("slider_Progress")));

    // Accepting closes the popup and moves the saved state from 1 to 2; the same report that was
    // ignored above now counts.
    ASSERT_TRUE(tapOn(part("button_Accept")).clicked);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(savedMission(1).state, 2);
    EXPECT_FALSE(shown(badge(1, "New")));
    report(1, 7, 1, 1);
    EXPECT_EQ(savedMission(1).progress, 1);

    openPopup(1);
    EXPECT_FALSE(shown(part("button_Accept")));
    EXPECT_FALSE(shown(part("button_Reward")));
    EXPECT_TRUE(shown(part("slider_Progress")));
    EXPECT_FLOAT_EQ(boxY(), -24.0f);
    EXPECT_EQ(textOf("slider_Progress/text_ProgressCount"), "1/20");
    // 1 of 20 gives a slider value of 0.05.
    EXPECT_FLOAT_EQ(part("slider_Progress")->getComponent<Slider>()->value(), 0.05f);
    EXPECT_EQ(textOf("text_Ment"),
              "말풍선을 <color=#953f28ff>20번</color> 터치하는 중이에요.\n톡톡, 잘하고 있어요!");
    // The open popup follows the count, and turns to the reward when it is reached.
    report(1, 7, 9, 1);
    // 1 + 9 = 10, and the popup is not reopened: the event itself has to refresh the text.
    EXPECT_EQ(textOf("slider_Progress/text_ProgressCount"), "10/20");
    // 10 + 10 meets the request exactly, which is already enough to complete it.
    report(1, 7, 10, 1);
    EXPECT_TRUE(shown(part("button_Reward")));
    EXPECT_FALSE(shown(part("slider_Progress")));
    EXPECT_EQ(textOf("text_Ment"), "정성 가득한 반죽이 완성됐어요!\n보상을 받아 가세요.");
}

TEST_F(MissionLineTest, TheTextNamesTheDoughTheRecycleKindOrTheBuff)
{
    startAt(10, 3);
    struct Case {
        int line;
        int kind;
        int extra;
        int32_t request;
        const char* ment;
    };
    const Case cases[] = {
        {1, 2, 3, 18, "단골손님의 특별 주문이에요!\n<color=#953f28ff>크루아상 반죽</color> 18개를 만들어 주세요."},
        {1, 4, 2, 8, "재활용 센터의 부탁이에요!\n<color=#953f28ff>캔 뚜껑</color> 8개를 모아 주세요."},
        {1, 6, 1, 2, "특별한 응원이 필요해요!\n<color=#953f28ff>공급 버프</color>를 2번 사용해 주세요."},
        {1, 3, 0, 16, "오늘은 분리수거의 날!\n재활용품을 <color=#953f28ff>16개</color> 모아 주세요."},
        // The second line's texts read as written.
        {2, 2, 0, 2, "손님이 몰려드는 시간이에요!\n<color=#953f28ff>부스터를 2번</color> 사용해 보세요."},
    };
    for (const Case& c : cases) {
        // State 1 selects the offer text, and reward type 1 with an amount of 3 makes it three
        // gems.
        setMission(c.line, {1, c.kind, c.request, 0, 3, 1, c.extra});
        // Called directly because the popup is still open from the case before; it has to refill
        // its texts without being closed first.
        mission().showMissionPopup(c.line);
        EXPECT_EQ(textOf("text_Ment"), c.ment) << "line " << c.line << " kind " << c.kind;
        EXPECT_EQ(find(POPUP + "/Panel/text_Title")->getComponent<Text>()->text(), "미션 " + std::to_string(c.line));
        // Gems: the gem icon and the plain count.
        EXPECT_EQ(part("transform_Box/image_Reward")->getComponent<Image>()->sprite(),
                  jSpriteManager::instance()->moneyIcons[0]);
        EXPECT_EQ(textOf("transform_Box/text_Reward"), "3");
    }
}

TEST_F(MissionLineTest, ADoubleTapPaysOnceAndTheNextMissionIsOfferedASecondLater)
{
    startAt(3);
    // Request and progress are both 30, so the popup opens straight on the reward.
    setMission(1, {2, 1, 30, 30, 12000});
    EXPECT_TRUE(shown(badge(1, "Complete")));
    const int64_t before = gold();
    openPopup(1);
    EXPECT_EQ(textOf("transform_Box/text_Reward"), "12,000");
    EXPECT_EQ(part("transform_Box/image_Reward")->getComponent<Image>()->sprite(),
              jSpriteManager::instance()->moneyIcons[1]);
    EXPECT_FLOAT_EQ(boxY(), 28.0f);
    EXPECT_EQ(textOf("text_Ment"), "주문받은 반죽을 모두 만들었어요!\n보상을 받아 가세요.");

    // Taken before the first tap, because the button is hidden once the reward is collected and
    // the second tap must still land on the same spot.
    const Vec2 centre = part("button_Reward")->worldRect().center;
    scene->tap(centre);
    // No step runs between the two taps, so the first must already block the second within the
    // same frame.
    scene->tap(centre);
    step();
    EXPECT_EQ(gold(), before + 12000);
    EXPECT_TRUE(played("reward"));
    EXPECT_FALSE(shown(badge(1, "Complete")));
    EXPECT_FALSE(shown(part("button_Reward")));
    EXPECT_TRUE(mission().particle_Reward_Gold->isPlaying());

    // Closed and opened again before the next mission: nothing to collect.
    ASSERT_TRUE(tapOn(find(POPUP + "/Panel/button_Close")).clicked);
    openPopup(1);
    EXPECT_FALSE(shown(part("button_Reward")));
    // Calls the handler past the hidden button: the guard must lie in the mission's own state, not
    // just in what is shown.
    mission().clickedButton_Reward();
    EXPECT_EQ(gold(), before + 12000);

    // Just over the one-second wait. The popup is still open and turns to the new offer by itself.
    advance(1.1);
    EXPECT_EQ(savedMission(1).state, 1);
    EXPECT_TRUE(shown(badge(1, "New")));
    EXPECT_TRUE(shown(part("button_Accept")));
    EXPECT_EQ(gold(), before + 12000);
}

TEST_F(MissionLineTest, AQuitRightAfterCollectingNeverPaysTwice)
{
    startAt(3, 1, {2, 7, 20, 20, 1500});
    const int64_t before = gold();
    openPopup(1);
    ASSERT_TRUE(tapOn(part("button_Reward")).clicked);
    EXPECT_EQ(gold(), before + 1500);
    // Quits inside that second, before the next mission is drawn. The save must already hold both
    // the gold and the fact that this mission is spent.
    restart();
    EXPECT_EQ(gold(), before + 1500);
    EXPECT_EQ(savedMission(1).state, 1) << "the line draws its next mission at start-up";
    EXPECT_TRUE(shown(badge(1, "New")));
    EXPECT_FALSE(shown(badge(1, "Complete")));
}

TEST_F(MissionLineTest, TheSkillBonusShowsInColourOnCompletionAndIsPaidWithGold)
{
    startAt(3);
    // A percentage: 12,000 × 10 / 100 adds 1,200, so 13,200 is paid.
    jUserDefine::ADD_MISSION_REWARD = 10;
    // One short of the request, so the popup can be seen both without and with the bonus.
    setMission(1, {2, 1, 30, 29, 12000});
    openPopup(1);
    EXPECT_EQ(textOf("transform_Box/text_Reward"), "12,000") << "the bonus shows once the mission is done";
    report(1, 1, 1, 1);
    EXPECT_EQ(textOf("transform_Box/text_Reward"), "12,000<color=#953f28ff>(+1,200)</color>");
    const int64_t goldBefore = gold();
    ASSERT_TRUE(tapOn(part("button_Reward")).clicked);
    EXPECT_EQ(gold(), goldBefore + 13200);

    // Gems take no bonus.
    advance(2.5);
    setMission(1, {2, 1, 30, 30, 3, 1});
    mission().showMissionPopup(1);
    EXPECT_EQ(textOf("transform_Box/text_Reward"), "3");
    const int32_t gemsBefore = gems();
    const int64_t goldAfter = gold();
    ASSERT_TRUE(tapOn(part("button_Reward")).clicked);
    EXPECT_EQ(gems(), gemsBefore + 3);
    EXPECT_EQ(gold(), goldAfter);
    EXPECT_TRUE(mission().particle_Reward_Gem->isPlaying());
}

TEST_F(MissionLineTest, ARestartKeepsBothLinesAndRebuildsWhichOnesCount)
{
    startAt(10, 2, {2, 2, 12, 4, 6720, 2, 2}, {1, 3, 1, 0, 48000});
    EXPECT_EQ(jUserDefine::MISSION_EXTRA[0], 2);
    EXPECT_TRUE(mission().isMissionProgress[0]);
    EXPECT_FALSE(mission().isMissionProgress[1]);
    EXPECT_FALSE(shown(badge(1, "New")));
    EXPECT_TRUE(shown(badge(2, "New")));
    report(1, 2, 1, 2);
    EXPECT_EQ(savedMission(1).progress, 5);

    restart();
    // The run-time copies are filled from the save again, including the dough counted just before
    // the quit.
    EXPECT_EQ(jUserDefine::MISSION_PROGRESS[0], 5);
    EXPECT_EQ(jUserDefine::MISSION_REQEUST[0], 12);
    // 5 + 7 = 12 completes the request, so the restarted line was counting again.
    report(1, 2, 7, 2);
    EXPECT_TRUE(shown(badge(1, "Complete")));
    report(2, 3, 1, 1);
    EXPECT_EQ(savedMission(2).progress, 0) << "line 2 is only offered";

    restart();
    EXPECT_TRUE(shown(badge(1, "Complete")));
    // A finished mission stays accepted in the save, yet must not start counting again: the flag
    // depends on progress as well as state.
    EXPECT_FALSE(mission().isMissionProgress[0]);
    EXPECT_EQ(savedMission(2).state, 1);
    EXPECT_EQ(savedMission(2).reward, 48000);
}

TEST_F(MissionLineTest, LevelThreeOpensTheFirstLineAndLevelTenTheSecondKeepingTheFirst)
{
    startAt(2);
    EXPECT_FALSE(shown(missionButton(1)));
    EXPECT_FALSE(shown(missionButton(2)));
    levelUp();
    EXPECT_TRUE(shown(missionButton(1)));
    EXPECT_TRUE(shown(badge(1, "New")));
    EXPECT_FALSE(shown(missionButton(2)));
    EXPECT_EQ(savedMission(1).state, 1);

    openPopup(1);
    ASSERT_TRUE(tapOn(part("button_Accept")).clicked);
    // Copied after accepting, so the state compared at the end is 2.
    const SavedMission first = savedMission(1);
    // The drawn kind may name a table, recycle kind or buff, so its own extra index is sent back
    // to be sure the report counts.
    report(1, first.kind, 1, jUserDefine::MISSION_EXTRA[0]);
    for (int level = 4; level <= 10; ++level)
        levelUp();
    ASSERT_EQ(jWallet::level(), 10);
    EXPECT_TRUE(shown(missionButton(2)));
    EXPECT_TRUE(shown(badge(2, "New")));
    EXPECT_EQ(savedMission(2).state, 1);
    const SavedMission kept = savedMission(1);
    // Progress is left out here because the copy was taken before the report; it is checked on its
    // own below.
    EXPECT_EQ(std::tie(kept.state, kept.kind, kept.request, kept.reward),
              std::tie(first.state, first.kind, first.request, first.reward));
    EXPECT_EQ(kept.progress, 1);
    EXPECT_TRUE(mission().isMissionProgress[0]);
}

TEST_F(MissionLineTest, TheBackKeyClosesItAfterTheTabPopupsAndALevelTutorialClosesIt)
{
    startAt(3);
    // Opened before the mission popup, yet the first Back must close this one, so the order does
    // not follow which opened last.
    game().productManager->showProductUpgradePopup();
    mission().showMissionPopup(1);
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(game().productManager->isActive());
    EXPECT_TRUE(popupOpen());
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(find("Canvas/PopupLayer/object_Popup")->activeSelf()) << "no quit question while one was open";

    mission().showMissionPopup(1);
    // This path closes the popup directly, without a key press or a step.
    game().hidePopupsAndTutorial(5);
    EXPECT_FALSE(popupOpen());
}
