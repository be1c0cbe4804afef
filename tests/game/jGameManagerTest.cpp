/*
 * Drives the game manager through pause, back key, level-up and start-up, and checks the results
 * in the popup, the toast, the store and the recorded sounds. Key and pause events are only queued
 * by the input, so a frame has to run before their effect can be seen. Several tests turn on
 * jUserDefine::INIT_START: startGame() returns with it set, while startGame(false) returns before
 * that, which lets a test look at the time before start-up is done.
 */
#include "game/jGameManager.h"
#include "core/jUserDefine.h"
#include "data/jUserData.h"
#include "engine/Text.h"
#include "support/GameFixture.h"
#include "ui/jPopupManager.h"
#include "ui/jSoundManager.h"
#include "ui/jUIManager.h"

#include <algorithm>

namespace {
class jGameManagerTest : public GameFixture {
protected:
    // Pause and return each get their own frame, so the game sees two separate changes.
    void resume()
    {
        input.pushPause(true);
        step();
        input.pushPause(false);
        step();
    }
    // Gives an empty string when no toast exists, so a comparison fails with a readable message
    // instead of crashing on null.
    std::string toastText()
    {
        GameObject* toast = find("Canvas/ToastLayer/transform_Parent_Toast/Toast/text_Toast");
        return toast ? toast->getComponent<Text>()->text() : std::string{};
    }
    std::string popupMessage()
    {
        return find("Canvas/PopupLayer/object_Popup/Panel/text_Message")->getComponent<Text>()->text();
    }
    bool popupOpen() { return jPopupManager::instance()->isActive(); }
    void pressBack()
    {
        input.pushKeyDown(Key::Back);
        step();
    }
};
}

TEST_F(jGameManagerTest, StoreVisitPaysTenGemsOnceAcrossTwoResumes)
{
    startGame();
    ASSERT_TRUE(jUserDefine::INIT_START);
    EXPECT_TRUE(game().moveAppMarket());
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], Services::settings().get("store.maker_page"));

    resume();
    // The reward is looked for a few frames after the return, by which time the toast must be up
    // as well.
    step(2);
    EXPECT_EQ(jUserData::instance()->getGem(), 10);
    EXPECT_EQ(toastText(), "리뷰 감사 보상으로 보석 10개를 받았습니다.");
    resume();
    EXPECT_EQ(jUserData::instance()->getGem(), 10);

    // A second visit to the store must not pay again; the saved USER_DATA_REVIEW flag records that
    // the reward has been given.
    game().moveAppMarket();
    resume();
    EXPECT_EQ(jUserData::instance()->getGem(), 10);
    EXPECT_TRUE(store->loadOr<bool>("USER_DATA_REVIEW", false));
}

TEST_F(jGameManagerTest, ResumeBeforeStartUpHasSetItsFlagDoesNothing)
{
    startGame(false);
    ASSERT_FALSE(jUserDefine::INIT_START);
    // Set by hand to stand for a store visit still waiting for its reward. It must still be true
    // after the early resume, so that the reward is not used up before the game is ready.
    game().useReview = true;
    input.pushPause(false);
    scene->runFrame(FRAME);
    EXPECT_TRUE(game().useReview);
    EXPECT_FALSE(store->loadOr<bool>("USER_DATA_REVIEW", false));
}

TEST_F(jGameManagerTest, BackKeyAsksToQuitAndSavesAccruedGold)
{
    startGame();
    ASSERT_FALSE(popupOpen());
    jDataManager::addUserGold(120, true);
    pressBack();
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(popupMessage(), "게임을 종료하시겠습니까?");
    // 620 is the 500 gold a new game starts with plus the 120 just added. The fallback of 0 makes
    // a missing save fail.
    EXPECT_EQ(store->loadOr<int64_t>("USER_DATA_GOLD", 0), 620);

    // A second back key while the question is open leaves it as it is.
    pressBack();
    EXPECT_TRUE(popupOpen());
    EXPECT_FALSE(shell.quitRequested);

    jPopupManager::instance()->clickedButton_OK();
    EXPECT_TRUE(shell.quitRequested);
}

TEST_F(jGameManagerTest, BackKeyDuringATutorialAsksAtOnceEvenOverAnOpenPopup)
{
    startGame();
    // Outside a tutorial an open popup holds the back key off. With IS_TUTORIAL set, the quit
    // question must replace this text.
    jPopupManager::instance()->showPopup("", "다른 질문");
    jUserDefine::IS_TUTORIAL = true;
    pressBack();
    EXPECT_EQ(popupMessage(), "게임을 종료하시겠습니까?");
}

TEST_F(jGameManagerTest, LevelUpsThatOpenAFeatureCloseTheNewProductPopup)
{
    startGame();
    GameObject* popup = game().object_NewProductPopup;
    struct Case {
        int level;
        bool closes;
    };
    const Case cases[] = {{2, true},  {3, true},   {4, false}, {5, false},  {6, true},  {7, false}, {9, false},
                          {10, true}, {11, false}, {12, true}, {13, false}, {15, true}, {16, false}};
    for (const Case& c : cases) {
        // Opened again for each level, since the case before may have closed it.
        popup->setActive(true);
        game().action_LevelUp(c.level);
        EXPECT_EQ(!popup->activeSelf(), c.closes) << "level " << c.level;
    }
}

TEST_F(jGameManagerTest, NoSoundBeforeStartUpOpensTheGate)
{
    startGame(false);
    jSoundManager::playSFX("button");
    jSoundManager::instance()->playBGM("bgm_main");
    EXPECT_TRUE(audio.soundsPlayed().empty());
    // Long enough for start-up to finish, after which the music must be playing without a further
    // request from the test.
    advance(6.0);
    EXPECT_TRUE(audio.isMusicPlaying("bgm_main"));
    jUserDefine::USE_SFX = false;
    // Forgets the sounds of start-up, so that the list shows only what is requested with USE_SFX
    // off.
    audio.clearRequests();
    jSoundManager::playSFX("button");
    EXPECT_TRUE(audio.soundsPlayed().empty());
}

TEST_F(jGameManagerTest, IntroClosesAndTheHelpLineStartsAfterStartUp)
{
    startGame(false);
    EXPECT_NE(find("Canvas/object_Intro"), nullptr);
    advance(8.0);
    EXPECT_EQ(find("Canvas/object_Intro"), nullptr);
    GameObject* help = find("Canvas/HUD/object_HelpBox");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->activeSelf());
    std::string line = find("Canvas/HUD/object_HelpBox/text_HelpMent")->getComponent<Text>()->text();
    const auto& lines = jUIManager::helpMents;
    // Any of the help lines will do, so the test does not depend on which one is picked.
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    advance(10.0);
    EXPECT_FALSE(help->activeSelf());
}
