/*
 * Drives the game from launch to exit. The start-up coroutine brings up the HUD, loads the data,
 * then sets INIT_START, the flag that lets the resume and quit handlers touch saved values. After
 * that the component is driven from outside: engine callbacks for each frame, pause and quit, the
 * level-up event, popup answers and HUD buttons. The review reward spans two of these, since
 * moveAppMarket only raises useReview and the gems are paid on the next resume.
 */
#include "core/jGameManager.h"

#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "ui/jLevelUpManager.h"
#include "ui/jPopupManager.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"
#include "ui/jUIManager.h"

void jGameManager::start()
{
    startSequence(initGame());
}

Sequence jGameManager::initGame()
{
    // 1. HUD first, then the data tables and the saved state.
    uiManager->initUI();
    co_await jDataManager::loadData();
    // A failed load shows its error and ends the coroutine with INIT_START still false, so
    // quitting then writes no gold or experience over the save.
    if (!jDataManager::loadError().empty()) {
        uiManager->showLoadError(jDataManager::loadError());
        co_return;
    }

    // 2. From here on sound may play and resume handling is active.
    jUserDefine::INIT_START = true;
    // Subscribed only after the load, so no level change during loading reaches the handler; the
    // id is kept because the handler captures this and onDestroy has to remove it.
    levelUpSubscription_ = jUserData::instance()->action_LevelUp.subscribe([this](int level) { action_LevelUp(level); });
    co_await waitEndOfFrame();

    // 11-13. Close the intro.
    co_await waitSeconds(1.0f);
    co_await uiManager->hideIntro();
    co_await waitSeconds(2.0f);

    // 14. Hand-over to the game proper.
    if (!startNotice.empty())
        jToast::instance()->showToast(startNotice, 4.0f);
    jSoundManager::instance()->playBGM("bgm_main");
    // A player who already starts at level 15 or above gets no event for reaching it, so the step
    // action_LevelUp runs for level 15 is made here.
    if (jUserData::instance()->getUserLevel() >= 15)
        hidePopupsAndTutorial(8);
    co_await waitSeconds(1.0f);

    // 15.
    uiManager->showGuideMent();
}

void jGameManager::onDestroy()
{
    // At teardown the saved-state component may already be gone; never create one here.
    if (auto* userData = scene().findComponent<jUserData>())
        userData->action_LevelUp.unsubscribe(levelUpSubscription_);
}

void jGameManager::onApplicationQuit()
{
    // Gold and experience accrue between batches; write them before the program ends.
    if (jUserDefine::INIT_START) {
        jDataManager::saveGold();
        jDataManager::saveExp();
    }
    SingletonComponent<jGameManager>::onApplicationQuit();
}

void jGameManager::update()
{
    // The back key is not polled on iPhone; without a shell the platform is unknown and polling
    // goes on.
    if (Services::shell() && Services::shell()->platform() == PlatformId::IPhone)
        return;
    if (scene().input().backPressed())
        goBack();
}

void jGameManager::goBack()
{
    if (!jUserDefine::IS_TUTORIAL && jPopupManager::instance()->isActive())
        return;
    // Saved when the question is asked, not when it is answered, so cancelling also leaves both
    // values written.
    jDataManager::saveGold();
    jDataManager::saveExp();
    jPopupManager::instance()->showButton(jPopupManager::Button_Count::Type_Dual, "확인", "취소");
    jPopupManager::instance()->showPopup("", "게임을 종료하시겠습니까?", [this] { return quitApp(); });
}

void jGameManager::onApplicationPause(bool paused)
{
    // Only a resume after a completed load goes further; the pause itself and a resume during
    // start-up are ignored.
    if (paused || !jUserDefine::INIT_START)
        return;
    jUserData* userData = jUserData::instance();
    // Both marks are set before paying: useReview drops so the next resume skips this block, and
    // the saved-state mark blocks a second reward after another visit. A player with 40 gems ends
    // with 50.
    if (useReview && !userData->getReviewRewared()) {
        useReview = false;
        userData->setReviewRewared();
        userData->setGem(userData->getGem() + 10, true, true);
        jToast::instance()->showToast("리뷰 감사 보상으로 보석 10개를 받았습니다.", 4.0f);
    }
}

void jGameManager::action_LevelUp(int level)
{
    switch (level) {
    case 2: hidePopupsAndTutorial(2); break;
    case 3: hidePopupsAndTutorial(5); break;
    case 6: hidePopupsAndTutorial(4); break;
    case 10: hidePopupsAndTutorial(6); break;
    case 12: hidePopupsAndTutorial(7); break;
    case 15: hidePopupsAndTutorial(8); break;
    default: break;
    }
}

void jGameManager::hidePopupsAndTutorial(int /*tutorialIndex*/)
{
    hideNewPopup();
}

void jGameManager::showReviewPopup()
{
    jPopupManager* popup = jPopupManager::instance();
    popup->showPopup("", "파루네 운영은 좀 어떠신가요?\n게임이 마음에 드신다면 응원을 부탁드려요~\n\n",
                     [this] { return moveAppMarket(); });
    popup->showButton(jPopupManager::Button_Count::Type_Dual, "평가하기", "다음에 하기");
}

bool jGameManager::moveAppMarket()
{
    useReview = true;
    IShell* shell = Services::shell();
    if (!shell)
        return true;
    Settings& settings = Services::settings();
    switch (shell->platform()) {
    case PlatformId::Android: shell->openUrl("market://details?id=" + settings.get("store.package")); break;
    case PlatformId::IPhone: shell->openUrl(settings.get("store.appstore_page")); break;
    case PlatformId::Other: shell->openUrl(settings.get("store.maker_page")); break;
    }
    return true;
}

bool jGameManager::quitApp()
{
    if (Services::shell())
        Services::shell()->quit();
    return true;
}

void jGameManager::hideNewPopup()
{
    if (object_NewProductPopup)
        object_NewProductPopup->setActive(false);
}

void jGameManager::playTabAnimation(std::size_t tab)
{
    // A tab with no button set is skipped: with two entries in the list, tab 2 plays nothing.
    if (tab < animation_TabButtons.size() && animation_TabButtons[tab])
        animation_TabButtons[tab]->playDefault();
}

void jGameManager::clickedButton_Tab_Supply()
{
    jSoundManager::playSFX("button");
    playTabAnimation(0);
}

void jGameManager::clickedButton_Tab_Product()
{
    jSoundManager::playSFX("button");
    playTabAnimation(1);
}

void jGameManager::clickedButton_Tab_Infra()
{
    jSoundManager::playSFX("button");
    playTabAnimation(2);
}

void jGameManager::clickedButton_Tab_Shop()
{
    jSoundManager::playSFX("button");
}

void jGameManager::clickedButton_Gold()
{
    jSoundManager::playSFX("button");
    clickedButton_Tab_Shop();
}

void jGameManager::clickedButton_Gem()
{
    jSoundManager::playSFX("button");
    clickedButton_Tab_Shop();
}

void jGameManager::clickedButton_CloseNewPopup()
{
    jSoundManager::playSFX("button");
    hideNewPopup();
}
