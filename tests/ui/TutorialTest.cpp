/*
 * Plays the lessons of a running game as a player would and checks when each one starts, blocks
 * taps and ends. The tests seed level, gold and completion flags before starting the game, then
 * cause the event that should bring a lesson on and let the fixture tap through its steps. Which
 * step is waiting is read from the global jUserDefine::TUTORIAL_INDEX, and whether a lesson runs
 * from IS_TUTORIAL. The looping tests close the game at the end of a round, so the next one starts
 * from the flags it saves itself.
 */
#include "ui/TutorialFixture.h"

using namespace lessons;

namespace {
class TutorialTest : public TutorialFixture {};
}

TEST_F(TutorialTest, ANewPlayerIsTakenThroughTheFirstTutorialAfterTheOpening)
{
    seenOpening = false;
    startGame(false);
    tapThroughOpening();

    // The overlay blocks everything at once; the text follows 3 s later and its next button 2 s after that.
    ASSERT_TRUE(overlayShown());
    EXPECT_TRUE(blocked(find("Canvas/HUD/TopBar/button_Gem")->worldPosition()));
    EXPECT_FALSE(shown(find(OVERLAY + "/object_Ment")));
    // 2.9 s and then 0.2 s bracket the 3 s mark; the 2.0 s further down bring the total to 5.1 s,
    // just past the 5 s at which the next button is due.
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

    // Step 101 is still the waiting one, because the early next tap changed nothing, so the walk
    // can begin at the lesson's first step.
    walk(1);
    EXPECT_FALSE(shown(find(UPGRADE_POPUP)));
    // The line the player raised is paid for and kept.
    EXPECT_EQ(jDataManager::tableLevels.at(0).at(0), 2);
}

TEST_F(TutorialTest, AFinishedOrSkippedTutorialNeverShowsAgain)
{
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "finished");
        // The skipped round leaves tutorial 1 complete; without this reset the finished round
        // would have no lesson to play.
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
        // Six seconds outlast the 5 s a lesson needs to show its text and next button, so a late
        // start would be caught too.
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
        // Only the lesson under test is left pending, so no other one can take its place at the
        // level-up. This also overwrites the flags left by the round before.
        markAllDoneBut(index);
        save("USER_DATA_LEVEL", level);
        startGame();
        EXPECT_FALSE(overlayShown());
        // Adds exactly the experience still missing. For the case {6, 9} the game starts at level
        // 9 without an overlay, and reaching 10 must bring tutorial 6.
        levelUp();
        ASSERT_TRUE(overlayShown());
        walk(index);
        closeGame();
    }
}

TEST_F(TutorialTest, TheRecyclingTutorialStartsWhenRecyclingOpensAndClosesTheUpgradePopup)
{
    markAllDoneBut(3);
    save("USER_DATA_GOLD", int64_t{1'000'000});
    startGame();
    jProductTable& table = *game().productTables.front();
    game().clickedButton_TableUpgrade(table);
    ASSERT_TRUE(shown(find(UPGRADE_POPUP)));
    jTableUpgradeManager& upgrade = *game().tableUpgradeManager;
    // This purchase is the event that asks for the lesson. One step later the overlay must be up
    // and the popup closed, as step 301 needs a tap to reach the HUD's recycle button.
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
    EXPECT_TRUE(tutorial().startTutorial(9));
    walk(9);
    closeGame();

    // Reaching level 15 starts tutorial 8 and opens its hole over the right column.
    markAllDoneBut(8);
    save("USER_DATA_LEVEL", 14);
    startGame();
    levelUp();
    // Step 801 has a hole and no next button, so being ready here means the hole has opened.
    ASSERT_TRUE(stepUntil([this] { return readyAt(801); }, 4.0));
    walk(8);
}

TEST_F(TutorialTest, AStartAtLevel15RunsTheFactoryTutorialOnlyOnceTheFirstIsDone)
{
    const struct {
        bool firstDone;
        int runs;
    } cases[] = {{true, 8}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstDone ? "first done" : "first pending");
        markAllDoneBut(8);
        // Must come after markAllDoneBut(8), which has just marked tutorial 1 as done. In the
        // second case both 1 and 8 are pending, and 1 has to win.
        save("USER_DATA_TUTORIAL_1", c.firstDone);
        save("USER_DATA_LEVEL", 15);
        startGame();
        // At level 15 start-up waits for the time service's answer, which comes on the real clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline turns an answer that never comes into a failed assertion below instead of
        // an endless loop.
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
    // One owned pet is enough. Going from level 11 to 12 is the same step that starts tutorial 7
    // in the level test above, so the saved pets make the difference.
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
    // Tutorial 1 is left out of the list, so it is the one that runs when the game starts.
    markDone({2, 3, 4, 5, 6, 7, 8, 9});
    startGame();
    // Steps 101 to 107 go on by the next button; 108 is the first that waits for a tap in its
    // hole.
    for (int code : {101, 102, 103, 104, 105, 106, 107}) {
        ASSERT_TRUE(stepUntil([&] { return readyAt(code); }, 6.0));
        tapOn(nextButton());
    }
    ASSERT_TRUE(readyAt(108));
    // Opens the upgrade popup, giving the back key something it could wrongly close.
    tapOn(find(HOLE_CONTROLS.at(108)));
    ASSERT_TRUE(shown(find(UPGRADE_POPUP)));

    input.pushKeyDown(Key::Back);
    step();
    EXPECT_TRUE(shown(find(QUESTION)));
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
    // Opening the popup is what step 108 waits for, so the lesson moves on to 109. Opening it
    // again and calling the hook directly must then leave 109 in place.
    game().clickedButton_TableUpgrade(*game().productTables.front());
    EXPECT_EQ(jUserDefine::TUTORIAL_INDEX, 109);
    game().tableUpgradeManager->hideTableUpgradePopup();
    game().clickedButton_TableUpgrade(*game().productTables.front());
    tutorial().playStep_1_9();
    EXPECT_EQ(jUserDefine::TUTORIAL_INDEX, 109);
    // The repeated events must not have upset step 109's own wait: its next button still becomes
    // available.
    advance(2.1);
    EXPECT_TRUE(tutorial().availableNext);
}
