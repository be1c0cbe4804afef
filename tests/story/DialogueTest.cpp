/*
 * Drives the real game headless, frame by frame, and checks how story dialogues start, read on and
 * end. A story begins from the game's own opening, a raised storyAsked event, a direct
 * showDialogue call or play that reaches a milestone. Taps then move dialogueSeqIndex through the
 * lines until the popup closes. Results are read from the boxes, the sound record and the saved
 * story flags, where episode n sits at index n - 1.
 */
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "engine/Input.h"
#include "engine/ScrollView.h"
#include "scene/TableSceneBuilder.h"
#include "story/StoryFixture.h"
#include "ui/jPopupManager.h"

namespace {
class DialogueTest : public StoryFixture {
protected:
    // Leaves a fresh save without story flags, so startGame does not mark the opening as seen.
    // Passing false skips the fixed seven seconds of start-up; stepping stops at the first frame
    // with an active dialogue instead, so the waits that follow count from there.
    void startAsNewPlayer()
    {
        seenOpening = false;
        startGame(false);
        ASSERT_TRUE(stepUntil([this] { return dialogue().isActive(); }, 8.0));
    }
    // Starts a player who has seen the opening, with the factory still and the sound record cleared.
    void startPlaying()
    {
        startTables(Conveyors::Stopped);
        // Start-up sounds would otherwise be counted by played().
        audio.clearRequests();
    }
    void ask(int episode)
    {
        // Goes through the game's event rather than calling showDialogue, then runs a frame before
        // the test looks at the outcome.
        jGameEvents::storyAsked.raise(episode);
        step();
    }
};
}

TEST_F(DialogueTest, ANewPlayerHearsTheOpeningWithTheFactoryHeldUntilTheLastTap)
{
    startAsNewPlayer();
    EXPECT_FALSE(conveyorsMoving());
    EXPECT_EQ(savedStories().at(0), true);
    EXPECT_EQ(played("newstory"), 1);
    EXPECT_EQ(audio.currentMusic(), "bgm_story");
    // Either state will do: the capture may still be waiting for its frame or already be taken.
    EXPECT_TRUE(dialogue().capturedImage->capturePending() || dialogue().capturedImage->hasCapture());

    // Nothing takes a tap for the first 1.7 seconds; the first line shows after 1.2.
    advance(1.25);
    // An empty text would make the unchanged-line check below pass without proving anything.
    ASSERT_FALSE(shownMent(0).empty());
    const std::string first = shownMent(0);
    audio.clearRequests();
    tapNext();
    EXPECT_EQ(shownMent(0), first);
    EXPECT_EQ(played("button"), 0);
    // 1.25 + 0.5 = 1.75 seconds, just past the 1.7 at which taps begin to count.
    advance(0.5);
    ASSERT_TRUE(dialogue().isNext);

    const std::size_t lines = dialogue().dialogueData.size();
    ASSERT_GE(lines, 3u);
    // dialogueSeqIndex counts the lines begun, so it is 1 before the loop. With three lines, the
    // loop's two accepted taps take it to 2 and 3, and the tap after the loop closes the story.
    for (std::size_t shownLines = 1; shownLines < lines; ++shownLines) {
        ASSERT_TRUE(tapNext().clicked) << "line " << shownLines;
        EXPECT_EQ(dialogue().dialogueSeqIndex, static_cast<int32_t>(shownLines + 1));
        // A second tap while the line settles is ignored.
        tapNext();
        EXPECT_EQ(dialogue().dialogueSeqIndex, static_cast<int32_t>(shownLines + 1));
        advance(0.5);
        ASSERT_TRUE(dialogue().isActive());
        EXPECT_FALSE(conveyorsMoving());
    }
    tapNext();
    EXPECT_FALSE(dialogue().isActive());
    EXPECT_FALSE(dialogue().capturedImage->hasCapture());
    EXPECT_EQ(audio.currentMusic(), "bgm_main");
    step(2);
    EXPECT_TRUE(conveyorsMoving());
}

TEST_F(DialogueTest, APlayerWhoHasSeenTheOpeningGoesStraightToTheFactory)
{
    startGame();
    EXPECT_FALSE(dialogue().isActive());
    EXPECT_TRUE(conveyorsMoving());
    EXPECT_EQ(audio.currentMusic(), "bgm_main");
    EXPECT_EQ(played("newstory"), 0);
}

TEST_F(DialogueTest, ALaterStartAfterTheOpeningDoesNotTellItAgain)
{
    // seenOpening stays false for the second start too, so startGame writes no flag then. Only the
    // flag saved by the first run, read back through a reopened store, can keep the opening away.
    startAsNewPlayer();
    closeGame();
    openStore();
    startGame();
    EXPECT_FALSE(dialogue().isActive());
    EXPECT_TRUE(conveyorsMoving());
}

TEST_F(DialogueTest, AMilestoneTellsItsStoryOnceAndASecondAskDoesNothing)
{
    startPlaying();
    ask(2);
    ASSERT_TRUE(dialogue().isActive());
    EXPECT_EQ(played("newstory"), 1);
    EXPECT_EQ(savedStories(), (std::vector<bool>{true, true, false, false, false, false, false, false, false, false,
                                                 false}));
    waitForFirstLine();
    // Moves off the first line, so a story wrongly restarted by the second ask would show as a
    // changed index.
    tapNext();
    advance(0.5);
    const int32_t at = dialogue().dialogueSeqIndex;

    audio.clearRequests();
    ask(2);
    EXPECT_EQ(dialogue().dialogueSeqIndex, at);
    EXPECT_TRUE(audio.soundsPlayed().empty());
    EXPECT_TRUE(audio.requests().empty());
}

TEST_F(DialogueTest, DuringATutorialAStoryIsOnlyMarkedOpenedEvenWhenForced)
{
    startPlaying();
    jUserDefine::IS_TUTORIAL = true;
    EXPECT_FALSE(dialogue().showDialogue(2, nullptr, false));
    EXPECT_FALSE(dialogue().showDialogue(5, nullptr, true));
    step();
    EXPECT_FALSE(dialogue().isActive());
    EXPECT_EQ(played("newstory"), 0);
    // Episodes 2 and 5 were asked for, hence indexes 1 and 4; index 0 is the opening, marked
    // before the start.
    EXPECT_EQ(savedStories(), (std::vector<bool>{true, true, false, false, true, false, false, false, false, false,
                                                 false}));
    EXPECT_TRUE(jDataManager::isStoryOpened[1]);
}

TEST_F(DialogueTest, ASecondBoxLineKeepsTheFirstAndTheNextPlainLineClearsBoth)
{
    startPlaying();
    // The second argument picks the box: 1 is box(0), 2 is box(1). The first picks the portrait: 1
    // shows Back, 2 shows Dough and 0 neither.
    useScripts({{2, line(1, 1, "첫 줄") + line(2, 2, "대답") + line(0, 1, "해설")}});
    ask(2);
    waitForFirstLine();
    EXPECT_TRUE(shown(box(0).object_Character_Back));
    EXPECT_FALSE(shown(&box(1).gameObject()));

    // With both boxes up, tapNext looks at the second box first, so the later tap lands on the
    // reply's button.
    tapNext();
    EXPECT_TRUE(shown(&box(0).gameObject()));
    EXPECT_EQ(shownMent(0), "첫 줄");
    EXPECT_TRUE(shown(&box(1).gameObject()));
    EXPECT_EQ(shownMent(1), "대답");
    EXPECT_TRUE(shown(box(1).object_Character_Dough));
    EXPECT_FALSE(shown(box(1).object_Character_Back));
    EXPECT_TRUE(shown(box(1).object_NextButton_Dough));
    EXPECT_FALSE(shown(box(1).object_NextButton_Back));

    advance(0.5);
    tapNext();
    EXPECT_FALSE(shown(&box(1).gameObject()));
    EXPECT_EQ(shownMent(0), "해설");
    EXPECT_FALSE(shown(box(0).object_Character_Back));
    EXPECT_FALSE(shown(box(0).object_Character_Dough));
    EXPECT_EQ(box(0).object_DialogueBox->localPosition(), (Vec2{0, 0}));
}

TEST_F(DialogueTest, AStageDirectionOnlyPlaysItsClipOnTheBoxAsItWas)
{
    startPlaying();
    // Image 4 marks the direction: its text must not replace the line already shown, while its
    // clip still plays.
    useScripts({{2, line(2, 1, "모코의 말") + line(4, 1, "보이지 않는 지시")}});
    ask(2);
    waitForFirstLine();
    tapNext();
    EXPECT_TRUE(shown(&box(0).gameObject()));
    EXPECT_EQ(shownMent(0), "모코의 말");
    EXPECT_TRUE(shown(box(0).object_Character_Dough));
    EXPECT_TRUE(shown(box(0).object_NextButton_Dough));
    EXPECT_EQ(box(0).animation_Dialogue->currentClip(), "DialogueAnimation_4");
}

TEST_F(DialogueTest, AScriptWithNoLinesOrNoFileEndsAtOnceAndRunsItsCallback)
{
    startPlaying();
    // Covers both cases: episode 2 gets a file with an empty list, and episode 3 has no file under
    // the new root.
    useScripts({{2, ""}});
    for (int episode : {2, 3}) {
        SCOPED_TRACE(episode);
        int closed = 0;
        ASSERT_TRUE(dialogue().showDialogue(episode, [&closed] { ++closed; }, true));
        step();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(dialogue().isActive());
        EXPECT_EQ(audio.currentMusic(), "bgm_main");
    }
}

TEST_F(DialogueTest, ANewStoryOverAnotherStartsFromItsFirstLineAndDropsTheEarlierCallback)
{
    startPlaying();
    useScripts({{2, line(1, 1, "이야기 2-1") + line(1, 1, "이야기 2-2")}, {3, line(2, 1, "이야기 3-1")}});
    int earlier = 0;
    ASSERT_TRUE(dialogue().showDialogue(2, [&earlier] { ++earlier; }, true));
    waitForFirstLine();
    tapNext();
    EXPECT_EQ(shownMent(0), "이야기 2-2");
    ask(3);
    waitForFirstLine();
    EXPECT_EQ(shownMent(0), "이야기 3-1");
    // The new story has one line, so this tap closes it; a callback kept from story 2 would run
    // here.
    tapNext();
    EXPECT_FALSE(dialogue().isActive());
    EXPECT_EQ(earlier, 0);
}

TEST_F(DialogueTest, BackKeyDuringAStoryAsksToQuitAboveIt)
{
    startPlaying();
    ask(2);
    waitForFirstLine();
    input.pushKeyDown(Key::Back);
    step();
    ASSERT_TRUE(jPopupManager::instance()->isActive());
    EXPECT_TRUE(dialogue().isActive());
    GameObject* cancel = find("Canvas/PopupLayer/object_Popup/Panel/object_CancelButton");
    // The cancel button being the handler shows that the popup, not the dialogue beneath, receives
    // the tap.
    EXPECT_EQ(tapOn(cancel).handler, cancel);
    EXPECT_FALSE(jPopupManager::instance()->isActive());
    EXPECT_TRUE(dialogue().isActive());
}

TEST_F(DialogueTest, ThirtyAutomaticCollectionsInARowTellStoryThree)
{
    startTables();
    audio.clearRequests();
    // Two short of the goal, so the test sees 29 tell nothing and 30 tell the story without
    // playing through thirty collections.
    jUserDefine::CONSECUTIVELY_AUTO_PRODUCT = 28;
    ASSERT_TRUE(stepUntil([] { return jUserDefine::CONSECUTIVELY_AUTO_PRODUCT == 29; }, 120.0));
    EXPECT_FALSE(dialogue().isActive());
    ASSERT_TRUE(stepUntil([] { return jUserDefine::CONSECUTIVELY_AUTO_PRODUCT == 30; }, 120.0));
    step();
    EXPECT_TRUE(dialogue().isActive());
    EXPECT_TRUE(savedStories().at(2));
    EXPECT_EQ(played("newstory"), 1);
}

TEST_F(DialogueTest, BuyingTheLastTableTellsStoryTen)
{
    const int tables = TableSceneBuilder::shippedTableCount();
    store->save("SUPPLY_ITEM_STATE", std::vector<bool>(static_cast<std::size_t>(tables / 3), true));
    // One table is left to buy. These saves come before startPlaying so that the game starts from
    // them.
    store->save("TABLE_COUNT", int32_t{tables - 1});
    store->save("USER_DATA_GEM", int32_t{1000000});
    startPlaying();
    // Scrolls the list to its end, where the last table's purchase button can be tapped.
    find("Canvas/rect_Ingame/ScrollView_Factory")->getComponent<ScrollView>()->setNormalizedPosition(0.0f);
    step();
    const std::string table = "Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/ProductTable_" +
        std::to_string(tables);
    ASSERT_TRUE(tapOn(find(table + "/object_Purchase/button_Purchase_Gem")).clicked);
    ASSERT_TRUE(tapOn(find("Canvas/TablePurchaseLayer/object_TablePurchase/Panel/Content/button_Purchase")).clicked);
    EXPECT_TRUE(dialogue().isActive());
    EXPECT_TRUE(savedStories().at(9));
    EXPECT_EQ(played("newstory"), 1);
}

TEST_F(DialogueTest, ATapAnywhereOnTheBoxReadsOnAsItsNextButtonDoes)
{
    startPlaying();
    useScripts({{2, line(1, 1, "첫 줄") + line(2, 2, "대답") + line(0, 1, "해설")}});
    ask(2);
    // The box's body, away from its 다음 button and the portraits.
    const auto tapBody = [this](int item) {
        // Paths count boxes from 1 while box() and shownMent() count from 0, so tapBody(2) taps
        // box(1).
        const GameObject* body = find(boxPath(item) + "/object_DialogueBox");
        // The tap lands 0.3 of the height from the centre, inside the box since its edge is at
        // 0.5.
        const Rect rect = body->worldRect();
        TapResult result = scene->tap({rect.center.x, rect.center.y + rect.size.y * 0.3f});
        step();
        return result;
    };
    // Stops at the first frame with text, which comes before taps count, so isNext is still false.
    ASSERT_TRUE(stepUntil([this] { return !shownMent(0).empty(); }, 3.0));
    // While the first line settles the body takes the tap and does nothing, as 다음 does then.
    ASSERT_FALSE(dialogue().isNext);
    EXPECT_TRUE(tapBody(1).clicked);
    EXPECT_EQ(dialogue().dialogueSeqIndex, 1);
    EXPECT_EQ(played("button"), 0);

    waitForFirstLine();
    EXPECT_TRUE(tapBody(1).clicked);
    EXPECT_EQ(dialogue().dialogueSeqIndex, 2);
    EXPECT_EQ(shownMent(1), "대답");
    EXPECT_EQ(played("button"), 1);
    // A second tap while the reply settles is ignored.
    tapBody(2);
    EXPECT_EQ(dialogue().dialogueSeqIndex, 2);

    advance(0.5);
    // The reply's own box reads on too, and so does the first box standing above it.
    EXPECT_TRUE(tapBody(2).clicked);
    EXPECT_EQ(shownMent(0), "해설");
    advance(0.5);
    EXPECT_TRUE(tapBody(1).clicked);
    EXPECT_FALSE(dialogue().isActive());
    // Three of the five taps read on; the two made while a line settled add no sound.
    EXPECT_EQ(played("button"), 3);
}
