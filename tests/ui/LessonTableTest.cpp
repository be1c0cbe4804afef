// Every lesson, asked while each popup, a story, a question or another lesson is on screen, is finished by
// tapping what is shown: the popups that can be closed are closed for it, the others are finished first.
#include "ui/TutorialFixture.h"

#include "data/SaveAccess.h"
#include "progression/jFundManager.h"
#include "progression/jSupplyFactoryManager.h"
#include "ui/jLevelUpManager.h"
#include "ui/jPopupEntry.h"
#include "ui/jPopupManager.h"
#include "ui/jToast.h"

#include <functional>
#include <set>

using namespace lessons;

namespace {
const std::string LEVEL_UP_CLOSE = "Canvas/LevelUpLayer/object_LevelUpPopup/Panel/button_Close";

struct LessonSetUp {
    int index;
    // The level the lesson's feature needs open, and the tables bought (recycling opens with the second).
    int level;
    int tables;
};

const LessonSetUp LESSONS[] = {
    {1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 6, 1}, {5, 3, 1}, {6, 10, 1}, {7, 12, 1}, {8, 15, 1}, {9, 1, 1},
};

// One thing on screen as the lesson is asked: how it comes, and how the player finishes it when the lesson
// must wait for it (empty for what the lesson closes itself).
struct OnScreen {
    std::string name;
    std::function<void()> open;
    std::function<void()> finish;
};

class LessonTableTest : public TutorialFixture, public ::testing::WithParamInterface<LessonSetUp> {
protected:
    void SetUp() override
    {
        TutorialFixture::SetUp();
        tutorialsDone = true;
        save("USER_DATA_LEVEL", GetParam().level);
        save("TABLE_COUNT", GetParam().tables);
        save("USER_DATA_GOLD", int64_t{1'000'000});
    }

    // Start-up is through once the help line runs; from level 15 it first waits for the time service, whose
    // answer comes on the real clock.
    bool handedOver()
    {
        return stepUntilAnswered(
            [this] {
                GameObject* help = find("Canvas/HUD/object_HelpBox");
                return help && help->activeSelf();
            },
            10.0);
    }

    std::vector<jPopupEntry*> entries() const
    {
        std::vector<jPopupEntry*> found;
        scene->root().getComponentsInChildren<jPopupEntry>(found, true);
        return found;
    }

    // A closable popup opens with the other popups of its layer (a list with its confirmation).
    OnScreen closable(const std::string& path)
    {
        return {path,
                [this, path] {
                    const GameObject* layer = find(path)->parent();
                    for (jPopupEntry* other : entries())
                        if (other->kind == jPopupEntry::Kind::Closable && other->gameObject().parent() == layer)
                            other->gameObject().setActive(true);
                },
                {}};
    }

    // What the lesson must wait for, each finished as the player does.
    std::map<std::string, OnScreen> holding()
    {
        std::map<std::string, OnScreen> cases;
        cases[StoryFixture::POPUP] = {"story 3", [this] { dialogue().showDialogue(3, nullptr, true); },
                                      [this] {
                                          while (dialogue().isActive()) {
                                              ASSERT_TRUE(stepUntil([this] { return dialogue().isNext; }, 3.0));
                                              tapNext();
                                          }
                                      }};
        cases[QUESTION] = {"question",
                           [] {
                               jPopupManager* popup = jPopupManager::instance();
                               popup->showButton(jPopupManager::Button_Count::Type_Dual);
                               popup->showPopup("", "질문");
                           },
                           [this] { ASSERT_TRUE(tapOn(find(QUESTION + "/Panel/object_CancelButton")).clicked); }};
        cases["Canvas/LevelUpLayer/object_LevelUpPopup"] = {
            "level-up news", [this] { game().levelupManager->showLevel(GetParam().level); },
            [this] { ASSERT_TRUE(tapOn(find(LEVEL_UP_CLOSE)).clicked); }};
        // The two rewards are left by collecting, which needs a reward earned; their managers close them here.
        cases[game().supplyFactoryManager->object_OfflineRewardPopup->path()] = {
            "factory reward", [this] { game().supplyFactoryManager->object_OfflineRewardPopup->setActive(true); },
            [this] { game().supplyFactoryManager->hideOfflineRewarPopup(); }};
        cases[game().fundManager->object_Receipt->path()] = {
            "fund receipt",
            [this] {
                game().fundManager->object_FundPopup->setActive(true);
                game().fundManager->object_Receipt->setActive(true);
            },
            [this] { game().fundManager->object_Receipt->setActive(false); }};
        return cases;
    }

    // Every popup of the scene, each story or question, and another lesson: what can be on screen.
    std::vector<OnScreen> cases()
    {
        std::vector<OnScreen> all{{"nothing", [] {}, {}}};
        std::map<std::string, OnScreen> waits = holding();
        std::set<std::string> covered;
        for (jPopupEntry* entry : entries()) {
            const std::string path = entry->gameObject().path();
            if (entry->kind == jPopupEntry::Kind::Closable) {
                all.push_back(closable(path));
                continue;
            }
            auto found = waits.find(path);
            if (found == waits.end()) {
                ADD_FAILURE() << path << " makes lessons wait but has no case here";
                continue;
            }
            all.push_back(found->second);
            covered.insert(path);
        }
        EXPECT_EQ(covered.size(), waits.size());
        const int other = GetParam().index == 9 ? 5 : 9;
        all.push_back({"lesson " + std::to_string(other) + " running",
                       [this, other] {
                           SaveAccess::save("USER_DATA_TUTORIAL_" + std::to_string(other), false);
                           ASSERT_TRUE(tutorial().startTutorial(other));
                       },
                       [this, other] { walk(other, false); }});
        return all;
    }

    void expectNothingLeftOpen()
    {
        for (jPopupEntry* entry : entries()) {
            if (entry->kind == jPopupEntry::Kind::Closable) {
                EXPECT_FALSE(entry->isOpen()) << entry->gameObject().path() << " stays open under the lesson";
            }
        }
    }

    // One case in a game of its own: the thing comes on screen, the lesson is asked, the player finishes both.
    void play(const OnScreen& onScreen)
    {
        const int lesson = GetParam().index;
        // The first lesson raises line 1 of table 1 each time; it starts again from level 1.
        save("TABLE_LEVELS_1", std::vector<int32_t>(8, 1));
        // Done while the game starts (which asks for lessons 1, 3 and 8 itself), and asked only here.
        save("USER_DATA_TUTORIAL_" + std::to_string(lesson), true);
        startGame();
        ASSERT_TRUE(handedOver());
        ASSERT_FALSE(jUserDefine::IS_TUTORIAL);
        SaveAccess::save("USER_DATA_TUTORIAL_" + std::to_string(lesson), false);
        onScreen.open();
        step();
        const bool started = tutorial().startTutorial(lesson);
        if (onScreen.finish) {
            // The lesson waits its turn and is kept in the save meanwhile.
            EXPECT_FALSE(started);
            advance(3.0);
            EXPECT_FALSE(jUserDefine::IS_TUTORIAL && tutorial().tutorialIndex == lesson);
            const auto asked = SaveAccess::loadOr("TUTORIAL_ASKED", std::vector<int32_t>{});
            EXPECT_NE(std::find(asked.begin(), asked.end(), lesson), asked.end());
            onScreen.finish();
            ASSERT_TRUE(stepUntil([&] { return jUserDefine::IS_TUTORIAL && tutorial().tutorialIndex == lesson; }, 2.0));
        } else {
            EXPECT_TRUE(started);
        }
        expectNothingLeftOpen();
        walk(lesson, false);
        EXPECT_TRUE(SaveAccess::loadOr("TUTORIAL_ASKED", std::vector<int32_t>{}).empty());
    }
};

TEST_P(LessonTableTest, FinishesByTapsWhateverIsOnScreenWhenItIsAsked)
{
    startGame();
    ASSERT_TRUE(handedOver());
    const std::vector<OnScreen> all = cases();
    closeGame();
    for (const OnScreen& onScreen : all) {
        SCOPED_TRACE(onScreen.name);
        play(onScreen);
        closeGame();
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableTest, ::testing::ValuesIn(LESSONS),
                         [](const ::testing::TestParamInfo<LessonSetUp>& lesson) {
                             return "Tutorial" + std::to_string(lesson.param.index);
                         });
}
