/*
 * Plays the tutorials as a player would and checks that the overlay lets through just the control
 * each step asks for. `markDone` and `markAllDoneBut` write the save before `startGame`, so a
 * chosen tutorial is the one pending. A level-up, an upgrade, start-up or a direct call then
 * starts it, and `walk` follows the codes in `STEPS`, tapping the next button or the control
 * listed in `HOLE_CONTROLS`. Four panels cover the screen around a gap, the hole, and the tests
 * work out that gap from where the panels stand.
 */
#include "story/StoryFixture.h"

#include "core/jUserDefine.h"
#include "data/jWallet.h"
#include "engine/Blocker.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "production/jTableUpgradeBox.h"
#include "production/jTableUpgradeManager.h"
#include "ui/jTutorial.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {
const std::string OVERLAY = "Canvas/TutorialLayer/object_Tutorial";
const std::string FLOOR = "Canvas/rect_Ingame/ScrollView_Factory/Content/Factory";
const std::string UPGRADE_POPUP = "Canvas/TableUpgradeLayer/object_TableUpgrade";
const std::string QUESTION = "Canvas/PopupLayer/object_Popup";

// The control each waiting step's hole must hold; the step goes on when it is tapped.
const std::map<int, std::string> HOLE_CONTROLS = {
    {108, FLOOR + "/ProductTable_1/object_Active/button_Upgrade"},
    {110, UPGRADE_POPUP + "/Panel/Content/scroll_UpgradeBox/Content/UpgradeBox_1/object_Slot/button_Upgrade"},
    {201, "Canvas/HUD/TopBar/LevelBadge"},
    {301, "Canvas/HUD/button_Recycle"},
    {401, "Canvas/HUD/button_Fund"},
    {701, "Canvas/HUD/TabBar/button_Tab_Infra"},
    {801, "Canvas/HUD/button_SupplyFactory"},
};

// Every step of every tutorial, in the order a player meets them.
const std::map<int, std::vector<int>> STEPS = {
    {1, {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}},
    {2, {201, 202}},
    {3, {301, 302, 303, 304}},
    {4, {401, 402, 403}},
    {5, {501, 502}},
    {6, {601}},
    {7, {701, 702}},
    {8, {801, 802, 803}},
    {9, {901, 902, 903, 904}},
};

// A hole may be this much larger than its control on each side.
constexpr float HOLE_MARGIN = 12.0f;

class TutorialTest : public StoryFixture {
protected:
    void SetUp() override
    {
        StoryFixture::SetUp();
        // Cleared after the base set-up, so that nothing set there can put it back before a test
        // starts the game.
        tutorialsDone = false;
    }

    jTutorial& tutorial() const { return *jTutorial::instance(); }
    bool overlayShown() const { return shown(find(OVERLAY)); }
    bool complete(int index) const
    {
        // A tutorial with no saved entry counts as not complete.
        return store->loadOr<bool>("USER_DATA_TUTORIAL_" + std::to_string(index), false);
    }
    GameObject* nextButton() const { return find(OVERLAY + "/object_Ment/object_Next"); }
    GameObject* skipButton() const { return find(OVERLAY + "/button_Skip"); }
    std::string shownMent() const { return find(OVERLAY + "/object_Ment/text_Ment")->getComponent<Text>()->text(); }

    // The gap between the four panels, read from where they stand on screen.
    Rect hole() const
    {
        const auto& panels = tutorial().rect_Space;
        // Panel 3 ends at the hole's left and panel 2 at its bottom, while panel 0 gives both its
        // right side and its top. With panel 3 ending at x = -50, panel 2 at y = 100, and panel 0
        // reaching x = 50 and down to y = 140, the hole is 100 wide and 40 high.
        return Rect::fromEdges(panels[3]->worldRect().right(), panels[2]->worldRect().top(),
                               panels[0]->worldRect().right(), panels[0]->worldRect().bottom());
    }
    // Panels that meet leave a gap of no width or height, which counts as closed.
    bool holeOpen() const { return shown(tutorial().object_Space) && hole().size.x > 0 && hole().size.y > 0; }
    bool readyAt(int code) const
    {
        // The step's code may be set before the player can act on it, so it must also offer its
        // next button or an open hole.
        return jUserDefine::TUTORIAL_INDEX == code && (tutorial().availableNext || holeOpen());
    }

    // A tap is blocked when a panel takes it.
    bool blocked(Vec2 point) const
    {
        const TapResult tap = scene->resolveTap(point);
        // The handler must be a direct child of the panels' parent and carry a Blocker. A tap that
        // reaches no handler is not blocked, so a leak in the cover shows up as well.
        return tap.handler && tap.handler->parent() == tutorial().object_Space &&
            tap.handler->getComponent<Blocker>();
    }

    // Every point of a coarse grid outside the hole is blocked, but for the overlay's own buttons.
    void expectOnlyHoleAndButtonsTakeTaps() const
    {
        const Rect gap = holeOpen() ? hole() : Rect{};
        // 29 columns by 51 rows, 25 units apart, so a gap narrower than that can fall between two
        // points.
        for (float x = -350.0f; x <= 350.0f; x += 25.0f)
            for (float y = -630.0f; y <= 630.0f; y += 25.0f) {
                const Vec2 point{x, y};
                if (gap.contains(point))
                    continue;
                // The overlay's own skip and next buttons are meant to work, so points on them are
                // left out.
                const GameObject* handler = scene->resolveTap(point).handler;
                if (handler == skipButton() || handler == nextButton())
                    continue;
                ASSERT_TRUE(blocked(point)) << "(" << x << ", " << y << ") reaches "
                                            << (handler ? handler->path() : "nothing");
            }
    }

    // The hole holds the control, not much more, and a tap in it reaches the control.
    void expectHoleHolds(const std::string& path) const
    {
        GameObject* control = find(path);
        ASSERT_TRUE(shown(control)) << path;
        const Rect target = control->worldRect();
        const Rect gap = hole();
        EXPECT_LE(gap.left(), target.left()) << path;
        EXPECT_GE(gap.right(), target.right()) << path;
        EXPECT_LE(gap.bottom(), target.bottom()) << path;
        EXPECT_GE(gap.top(), target.top()) << path;
        // The surplus is measured over both sides together: a control 100 wide may have a hole of
        // up to 124.
        EXPECT_LE(gap.size.x - target.size.x, 2 * HOLE_MARGIN) << path;
        EXPECT_LE(gap.size.y - target.size.y, 2 * HOLE_MARGIN) << path;
        // A hole of the right size is not enough; the control itself must be what a tap at its
        // centre reaches.
        EXPECT_EQ(scene->resolveTap(target.center).handler, control) << path;
    }

    // Plays one tutorial to its end as a player: next where offered, else the control in the hole.
    void walk(int index)
    {
        for (int code : STEPS.at(index)) {
            SCOPED_TRACE("step " + std::to_string(code));
            ASSERT_TRUE(stepUntil([&] { return readyAt(code); }, 6.0));
            EXPECT_FALSE(shownMent().empty());
            expectOnlyHoleAndButtonsTakeTaps();
            // Steps with a control must not offer the next button, which would let the player pass
            // without the tap being taught.
            if (auto control = HOLE_CONTROLS.find(code); control != HOLE_CONTROLS.end()) {
                EXPECT_FALSE(shown(nextButton()));
                expectHoleHolds(control->second);
                ASSERT_TRUE(tapOn(find(control->second)).clicked);
            } else {
                ASSERT_TRUE(shown(nextButton()));
                ASSERT_TRUE(tapOn(nextButton()).clicked);
            }
        }
        // One more frame lets the last tap take effect before the end state is checked.
        step();
        EXPECT_FALSE(jUserDefine::IS_TUTORIAL);
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(complete(index));
    }

    void markDone(std::initializer_list<int> tutorials)
    {
        for (int index : tutorials)
            save("USER_DATA_TUTORIAL_" + std::to_string(index), true);
    }
    void markAllDoneBut(int pending)
    {
        for (int index = 1; index <= jTutorial::TUTORIAL_COUNT; ++index)
            save("USER_DATA_TUTORIAL_" + std::to_string(index), index != pending);
    }
    void levelUp()
    {
        ASSERT_TRUE(jWallet::addExp(jWallet::maxExp() - jWallet::exp()));
        step();
    }
    void tapThroughOpening()
    {
        ASSERT_TRUE(stepUntil([this] { return dialogue().isActive(); }, 8.0));
        // Each line of dialogue gets up to 3 s to accept a tap. If it never does, the ASSERT
        // returns from here and the loop can't run forever.
        while (dialogue().isActive()) {
            ASSERT_TRUE(stepUntil([this] { return dialogue().isNext; }, 3.0));
            tapNext();
        }
    }
};
}

TEST_F(TutorialTest, ANewPlayerIsTakenThroughTheFirstTutorialAfterTheOpening)
{
    // Brings the opening story back for this test, as the tutorial has to wait until it is over.
    seenOpening = false;
    startGame(false);
    tapThroughOpening();

    // The overlay blocks everything at once; the text follows 3 s later and its next button 2 s after that.
    ASSERT_TRUE(overlayShown());
    EXPECT_TRUE(blocked(find("Canvas/HUD/TopBar/button_Gem")->worldPosition()));
    EXPECT_FALSE(shown(find(OVERLAY + "/object_Ment")));
    // 2.9 s falls just short of the 3 s wait, and the 0.2 s more bring it to 3.1 s.
    advance(2.9);
    EXPECT_FALSE(shown(find(OVERLAY + "/object_Ment")));
    advance(0.2);
    EXPECT_TRUE(shown(find(OVERLAY + "/object_Ment")));
    EXPECT_EQ(jUserDefine::TUTORIAL_INDEX, 101);
    EXPECT_FALSE(shown(nextButton()));
    // A next tap during the wait is ignored.
    tutorial().clickedButton_Next();
    EXPECT_EQ(jUserDefine::TUTORIAL_INDEX, 101);
    advance(2.0);
    EXPECT_TRUE(shown(nextButton()));

    walk(1);
    EXPECT_FALSE(shown(find(UPGRADE_POPUP)));
    // The line the player raised is paid for and kept.
    EXPECT_EQ(jDataManager::tableLevels.at(0).at(0), 2);
}

TEST_F(TutorialTest, AFinishedOrSkippedTutorialNeverShowsAgain)
{
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "finished");
        // The round before left this tutorial marked as done, so it is set back to pending.
        save("USER_DATA_TUTORIAL_1", false);
        startGame();
        ASSERT_TRUE(overlayShown());
        if (skip) {
            // Skip works from the very first moment, before any text.
            ASSERT_TRUE(tapOn(skipButton()).clicked);
            EXPECT_FALSE(overlayShown());
            EXPECT_FALSE(jUserDefine::IS_TUTORIAL);
            EXPECT_TRUE(complete(1));
        } else {
            walk(1);
        }
        closeGame();
        startGame();
        // 6 s is longer than the 3 s before the text and the 2 s before its next button, so a late
        // start would be seen too.
        advance(6.0);
        EXPECT_FALSE(overlayShown());
        EXPECT_FALSE(jUserDefine::IS_TUTORIAL);
        closeGame();
    }
}

TEST_F(TutorialTest, EachLaterTutorialStartsAtItsLevelAndEveryStepCanBeFinished)
{
    // Tutorial, the level before the one that starts it.
    const std::vector<std::pair<int, int>> cases = {{2, 1}, {5, 2}, {4, 5}, {6, 9}, {7, 11}};
    for (const auto& [index, level] : cases) {
        SCOPED_TRACE("tutorial " + std::to_string(index));
        markAllDoneBut(index);
        save("USER_DATA_LEVEL", level);
        startGame();
        // With the tutorial pending but its level not reached, start-up must leave the screen
        // free. For {5, 2} the game starts at level 2, and the level-up to 3 brings up tutorial 5.
        EXPECT_FALSE(overlayShown());
        levelUp();
        ASSERT_TRUE(overlayShown());
        walk(index);
        closeGame();
    }
}

TEST_F(TutorialTest, TheRecyclingTutorialStartsWhenRecyclingOpensAndClosesTheUpgradePopup)
{
    markAllDoneBut(3);
    // Gives the player money before the game loads, so the upgrade below can be paid for.
    save("USER_DATA_GOLD", int64_t{1'000'000});
    startGame();
    jProductTable& table = *game().productTables.front();
    game().clickedButton_TableUpgrade(table);
    ASSERT_TRUE(shown(find(UPGRADE_POPUP)));
    jTableUpgradeManager& upgrade = *game().tableUpgradeManager;
    // The sixth box is the one whose upgrade opens recycling. The popup was open up to then, so
    // the tutorial has to close it to show its own control.
    upgrade.clickedButton_Upgrade(*upgrade.upgradeBoxes[5]);
    step();
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(shown(find(UPGRADE_POPUP)));
    walk(3);
}

TEST_F(TutorialTest, TheFactoryTutorialsStartAtTheirMoments)
{
    // Bought the first supply factory: the feature asks for tutorial 9.
    markAllDoneBut(9);
    startGame();
    // True means that the tutorial was really started and not turned down.
    EXPECT_TRUE(tutorial().startTutorial(9));
    walk(9);
    closeGame();

    // Reaching level 15 starts tutorial 8 and opens its hole over the right column.
    markAllDoneBut(8);
    save("USER_DATA_LEVEL", 14);
    startGame();
    levelUp();
    ASSERT_TRUE(stepUntil([this] { return readyAt(801); }, 4.0));
    walk(8);
}

TEST_F(TutorialTest, AStartAtLevel15RunsTheFactoryTutorialOnlyOnceTheFirstIsDone)
{
    const struct {
        bool firstDone;
        // With the first tutorial done, 8 runs. Otherwise both 1 and 8 are pending and 1 goes
        // first.
        int runs;
    } cases[] = {{true, 8}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstDone ? "first done" : "first pending");
        markAllDoneBut(8);
        // Must follow `markAllDoneBut`, which has just written true for tutorial 1.
        save("USER_DATA_TUTORIAL_1", c.firstDone);
        save("USER_DATA_LEVEL", 15);
        startGame();
        // At level 15 start-up waits for the time service's answer, which comes on the real clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!jUserDefine::IS_TUTORIAL && std::chrono::steady_clock::now() < deadline)
            step();
        ASSERT_TRUE(jUserDefine::IS_TUTORIAL);
        EXPECT_EQ(tutorial().tutorialIndex, c.runs);
        closeGame();
    }
}

TEST_F(TutorialTest, APetOwnerReachingLevel12HasThePetTutorialDoneWithoutSeeingIt)
{
    markAllDoneBut(7);
    // One pet already owned is enough. Tutorial 7 is pending and level 12 would start it, yet it
    // is marked as complete with no overlay shown.
    save("PET_STATS", std::vector<bool>{false, true, false});
    save("USER_DATA_LEVEL", 11);
    startGame();
    levelUp();
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(jUserDefine::IS_TUTORIAL);
    EXPECT_TRUE(complete(7));
}

TEST_F(TutorialTest, TheBackKeyDuringATutorialAsksTheQuitQuestionAndClosesNothing)
{
    markDone({2, 3, 4, 5, 6, 7, 8, 9});
    startGame();
    for (int code : {101, 102, 103, 104, 105, 106, 107}) {
        ASSERT_TRUE(stepUntil([&] { return readyAt(code); }, 6.0));
        tapOn(nextButton());
    }
    // There is no wait here: step 108 has to be ready as soon as the tap on 107 has been handled.
    ASSERT_TRUE(readyAt(108));
    tapOn(find(HOLE_CONTROLS.at(108)));
    ASSERT_TRUE(shown(find(UPGRADE_POPUP)));

    input.pushKeyDown(Key::Back);
    step();
    EXPECT_TRUE(shown(find(QUESTION)));
    // The popup would otherwise be the first thing to close, and the tutorial's next step needs it
    // open.
    EXPECT_TRUE(shown(find(UPGRADE_POPUP)));
    EXPECT_TRUE(jUserDefine::IS_TUTORIAL);
    // The question stands above the overlay and takes its own taps.
    const GameObject* handler = scene->resolveTap(find(QUESTION)->worldPosition()).handler;
    EXPECT_FALSE(blocked(find(QUESTION)->worldPosition())) << (handler ? handler->path() : "nothing");
}

TEST_F(TutorialTest, ASecondHookEventInTheSameStateStartsNothing)
{
    markDone({2, 3, 4, 5, 6, 7, 8, 9});
    startGame();
    for (int code : {101, 102, 103, 104, 105, 106, 107}) {
        ASSERT_TRUE(stepUntil([&] { return readyAt(code); }, 6.0));
        tapOn(nextButton());
    }
    // Hooks for steps that are not waiting do nothing.
    tutorial().playStep_1_11();
    tutorial().playStep_2_2();
    EXPECT_EQ(jUserDefine::TUTORIAL_INDEX, 108);
    game().clickedButton_TableUpgrade(*game().productTables.front());
    // Opening the popup is the event step 108 waits for, so this one moves the tutorial on.
    EXPECT_EQ(jUserDefine::TUTORIAL_INDEX, 109);
    game().tableUpgradeManager->hideTableUpgradePopup();
    // The same event again, followed by the hook itself: neither may move the step on or start it
    // over.
    game().clickedButton_TableUpgrade(*game().productTables.front());
    tutorial().playStep_1_9();
    EXPECT_EQ(jUserDefine::TUTORIAL_INDEX, 109);
    // The 2 s before the next button run once from the first event, so the repeats must not have
    // left the step stuck.
    advance(2.1);
    EXPECT_TRUE(tutorial().availableNext);
}
