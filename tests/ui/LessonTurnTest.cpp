// Lessons asked while something else is on screen wait their turn and are never lost; what opens by itself
// waits for them; toasts keep clear of their text.
#include "ui/TutorialFixture.h"

#include "core/jGameEvents.h"
#include "data/SaveAccess.h"
#include "progression/jRecycleManager.h"
#include "progression/jSupplyFactoryManager.h"
#include "ui/jLevelUpManager.h"
#include "ui/jToast.h"

using namespace lessons;

namespace {
const std::string LEVEL_UP = "Canvas/LevelUpLayer/object_LevelUpPopup";
const std::string NEW_DOUGH = "Canvas/object_NewProductPopup";

class LessonTurnTest : public TutorialFixture {
protected:
    std::vector<int32_t> asked() const { return SaveAccess::loadOr("TUTORIAL_ASKED", std::vector<int32_t>{}); }
    std::string levelShown() const
    {
        return find(LEVEL_UP + "/Panel/image_LevelBadge/text_Level")->getComponent<Text>()->text();
    }
    // The popup's button is the one a tap on it reaches, and the tap closes the popup.
    void closeByTap(const std::string& popup, const std::string& button)
    {
        GameObject* control = find(popup + button);
        ASSERT_TRUE(shown(control)) << popup;
        EXPECT_EQ(scene->resolveTap(control->worldRect().center).handler, control) << popup;
        ASSERT_TRUE(tapOn(control).clicked);
        EXPECT_FALSE(shown(find(popup)));
    }

    // Whatever step of a lesson shows, the player can reach it: the control in its hole or its next button.
    void expectLessonReachable()
    {
        if (!jUserDefine::IS_TUTORIAL)
            return;
        const int code = jUserDefine::TUTORIAL_INDEX;
        if (holeOpen()) {
            if (auto control = HOLE_CONTROLS.find(code); control != HOLE_CONTROLS.end())
                expectHoleHolds(control->second);
        }
        if (shown(nextButton())) {
            EXPECT_EQ(scene->resolveTap(nextButton()->worldRect().center).handler, nextButton()) << code;
        }
    }
};

TEST_F(LessonTurnTest, AnIdlePlayerNeverMeetsACoveredLessonAndGetsEveryAskedLessonAfterwards)
{
    for (bool firstDone : {true, false}) {
        SCOPED_TRACE(firstDone ? "first lesson done" : "first lesson left at its first step");
        // Read the opening (and perhaps done the first lesson), then left alone for half an hour.
        save("USER_DATA_TUTORIAL_1", firstDone);
        startGame();
        double storyAt = -1.0;
        double levelTwoAt = -1.0;
        for (int second = 0; second < 1800; ++second) {
            advance(1.0);
            if (storyAt < 0.0 && dialogue().isActive())
                storyAt = second;
            if (levelTwoAt < 0.0 && jWallet::level() >= 2)
                levelTwoAt = second;
            expectLessonReachable();
            expectToastsClearOfBox();
            if (HasFailure())
                return;
        }
        ASSERT_GT(levelTwoAt, 0.0);
        const std::vector<int32_t> waiting = asked();
        ASSERT_GE(waiting.size(), firstDone ? 1u : 2u);
        EXPECT_EQ(waiting[firstDone ? 0 : 1], 2);
        EXPECT_FALSE(shown(find(LEVEL_UP)));
        if (firstDone) {
            // The story came first and is still told; the skill lesson waits for it, saved, and the news waits too.
            ASSERT_GE(storyAt, 0.0);
            EXPECT_GT(levelTwoAt, storyAt);
            EXPECT_FALSE(jUserDefine::IS_TUTORIAL);
            while (dialogue().isActive()) {
                ASSERT_TRUE(stepUntil([this] { return dialogue().isNext; }, 3.0));
                tapNext();
            }
        } else {
            // The first lesson still waits for its next tap; a story asked meanwhile is only marked opened.
            EXPECT_EQ(waiting.front(), 1);
            EXPECT_TRUE(readyAt(101));
            EXPECT_FALSE(dialogue().isActive());
        }
        for (int lesson : waiting) {
            SCOPED_TRACE("lesson " + std::to_string(lesson));
            ASSERT_TRUE(
                stepUntil([&] { return jUserDefine::IS_TUTORIAL && tutorial().tutorialIndex == lesson; }, 2.0));
            walk(lesson, false);
        }
        EXPECT_TRUE(asked().empty());
        ASSERT_TRUE(stepUntil([this] { return shown(find(LEVEL_UP)); }, 1.0));
        EXPECT_EQ(levelShown(), "Lv." + std::to_string(jWallet::level()));
        closeByTap(LEVEL_UP, "/Panel/button_Close");
        // The next case starts from a new save again.
        closeGame();
        store.reset();
        for (const char* file : {"save.db", "save.db-wal", "save.db-shm"})
            std::filesystem::remove(dir / file);
        openStore();
    }
}

TEST_F(LessonTurnTest, ALevelUpInsideTheRecyclingLessonKeepsItsPopupAndTellsTheLevelAfterwards)
{
    markDone({1, 4, 5, 6, 7, 8, 9});
    save("TABLE_COUNT", 2);
    startGame();
    // The second table opened recycling, whose lesson runs; its hole opens the recycling popup.
    ASSERT_TRUE(stepUntil([this] { return jUserDefine::IS_TUTORIAL && tutorial().tutorialIndex == 3; }, 2.0));
    walkSteps({301}, false);
    GameObject* recycle = game().recycleManager->object_RecyclePopup;
    ASSERT_TRUE(shown(recycle));

    levelUp();
    advance(0.5);
    // The rows the lesson explains stay in view, and neither the news nor the skill lesson covers it.
    EXPECT_TRUE(shown(recycle));
    EXPECT_EQ(tutorial().tutorialIndex, 3);
    EXPECT_FALSE(shown(find(LEVEL_UP)));
    EXPECT_EQ(asked(), (std::vector<int32_t>{3, 2}));

    walkSteps({302, 303, 304}, false);
    step();
    EXPECT_TRUE(complete(3));
    // The skill lesson the level asked for follows, and the level is told once it is through.
    ASSERT_TRUE(stepUntil([this] { return jUserDefine::IS_TUTORIAL && tutorial().tutorialIndex == 2; }, 2.0));
    EXPECT_FALSE(shown(recycle));
    walk(2, false);
    ASSERT_TRUE(stepUntil([this] { return shown(find(LEVEL_UP)); }, 1.0));
    EXPECT_EQ(levelShown(), "Lv.2");
    closeByTap(LEVEL_UP, "/Panel/button_Close");
}

TEST_F(LessonTurnTest, TheLevelNewsAfterALessonStandsOverThePopupTheLessonLeftOpen)
{
    markAllDoneBut(8);
    save("USER_DATA_LEVEL", 14);
    startGame();
    levelUp();
    ASSERT_TRUE(stepUntil([this] { return readyAt(801); }, 4.0));
    walk(8, false);
    // The lesson opened the factory list through its hole and left it open; the news comes above it.
    ASSERT_TRUE(shown(game().supplyFactoryManager->object_FactoryPopup));
    ASSERT_TRUE(stepUntil([this] { return shown(find(LEVEL_UP)); }, 1.0));
    EXPECT_EQ(levelShown(), "Lv.15");
    closeByTap(LEVEL_UP, "/Panel/button_Close");
}

TEST_F(LessonTurnTest, TheTakeoverLessonComesBackAfterAQuitInTheMiddle)
{
    markAllDoneBut(9);
    startGame();
    // Bought the first supply factory: the feature asks for the lesson.
    ASSERT_TRUE(tutorial().startTutorial(9));
    walkSteps({901, 902}, false);
    closeGame();

    startGame();
    ASSERT_TRUE(stepUntil([this] { return jUserDefine::IS_TUTORIAL && tutorial().tutorialIndex == 9; }, 2.0));
    walk(9, false);
    closeGame();
    startGame();
    advance(4.0);
    EXPECT_FALSE(jUserDefine::IS_TUTORIAL);
}

TEST_F(LessonTurnTest, TheNewDoughPopupWaitsWhileALessonWaitsInItsHole)
{
    markAllDoneBut(2);
    startGame();
    levelUp();
    ASSERT_TRUE(stepUntil([this] { return readyAt(201); }, 6.0));
    jGameEvents::newDoughMade.raise(2);
    step();
    EXPECT_FALSE(shown(find(NEW_DOUGH)));
    // The dough is made all the same.
    EXPECT_EQ(jDataManager::saleItemsLevel.at(1), 1);

    walk(2, false);
    // Both wait for the lesson and then stand open, the news on top, the dough under the skills the lesson
    // opened; each is closed by its own button in turn.
    ASSERT_TRUE(stepUntil([this] { return shown(find(NEW_DOUGH)) && shown(find(LEVEL_UP)); }, 1.0));
    closeByTap(LEVEL_UP, "/Panel/button_Close");
    closeByTap("Canvas/PropertyLayer/object_PropertyPopup", "/Panel/button_Close");
    closeByTap(NEW_DOUGH, "/Panel/button_CloseNewPopup");
}

TEST_F(LessonTurnTest, ToastsKeepClearOfTheLessonsTextAtEveryPlaceItStands)
{
    markAllDoneBut(1);
    save("USER_DATA_GOLD", int64_t{1'000'000});
    startGame();
    for (int code : STEPS.at(1)) {
        SCOPED_TRACE("step " + std::to_string(code));
        ASSERT_TRUE(stepUntil([&] { return readyAt(code); }, 6.0));
        jToast::instance()->showToast("알림입니다.");
        step(2);
        ASSERT_EQ(find("Canvas/ToastLayer/transform_Parent_Toast")->childCount(), 1u);
        expectToastsClearOfBox();
        walkSteps({code}, false);
    }
}
}
