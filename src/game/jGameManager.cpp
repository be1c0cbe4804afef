/*
 * Drives the main scene from loading to quitting and hands each tap, event and level-up to the
 * manager of the feature concerned. Start-up is one sequence: load the data, set up belts and
 * tables, start the features one after another, lift the intro, then begin the opening story or
 * the first lesson. Events raised elsewhere come in through the subscriptions made in `awake` and
 * `initRunFlags`. Two flags guard the rest: `jDataManager::isLoaded()` stands before the writes of
 * gold and experience, and `jUserDefine::INIT_START` before the pause and resume work. Tables are
 * numbered from 1, while the vectors that hold them count from 0.
 */
#include "game/jGameManager.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jStatistics.h"
#include "data/jUserData.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/ShineEffect.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jBoostManager.h"
#include "production/jConveyorMachine.h"
#include "production/jFactoryConveyorMachine.h"
#include "production/jProductManager.h"
#include "production/jProductStaff.h"
#include "production/jProductTable.h"
#include "production/jSecondment.h"
#include "production/jSupplyManager.h"
#include "production/jTablePurchaseManager.h"
#include "production/jTableUpgradeManager.h"
#include "progression/jFundItem.h"
#include "progression/jFundManager.h"
#include "progression/jInfraManager.h"
#include "progression/jMissionManager.h"
#include "progression/jPropertyManager.h"
#include "progression/jRecycleManager.h"
#include "progression/jSupplyFactoryManager.h"
#include "progression/jWelcomeBackManager.h"
#include "shop/jIAPManager.h"
#include "shop/jShopManager.h"
#include "story/jDialogueManager.h"
#include "story/jStoryManager.h"
#include "ui/jLevelUpManager.h"
#include "ui/jLinkOpener.h"
#include "ui/jPopupManager.h"
#include "ui/jSettingManager.h"
#include "ui/jSoundManager.h"
#include "ui/jStatisticsManager.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"
#include "ui/jUIManager.h"

namespace {
constexpr float SIGN_SHINE_STRENGTH = 0.75f;
// The factories tell the player in the background once they have earned for an hour.
constexpr double FACTORY_NOTICE_SECONDS = 3600.0;
}

// Subscribes before `start` runs, so an event raised while the start sequence is still waiting
// already finds its handler. The level-up subscription is not made here: it waits in
// `initRunFlags` until the data is known to be usable.
void jGameManager::awake()
{
    // This handler does more than open a popup: `showNewPopup` also raises the dough's level to 1
    // and stores it.
    newDoughSubscription_ =
        jGameEvents::newDoughMade.subscribe([this](int32_t tableIndex) { showNewPopup(tableIndex); });
    tableBoughtSubscription_ =
        jGameEvents::tableBought.subscribe([this](int32_t tableIndex) { addNewProductTable(tableIndex); });
    recycleOpenedSubscription_ = jGameEvents::recycleOpened.subscribe([this] { initRecycle(); });
    supplyBoughtSubscription_ =
        jGameEvents::supplyItemBought.subscribe([this](int32_t groupIndex) { unlockTableGroup(groupIndex); });
    storyAskedSubscription_ =
        jGameEvents::storyAsked.subscribe([this](int32_t storyIndex) { showDialogue(storyIndex); });
}

// `initGame` is a coroutine that waits for loads and seconds, so it is handed to `startSequence`
// and goes on over many frames while `update` already runs.
void jGameManager::start() { startSequence(initGame()); }

// The order matters: everything after the data check reads loaded data, the features expect the
// tables to have their states, and `startPlaying` expects the features to be up. A failed check
// ends the sequence there, with the load error on screen and no feature started.
Sequence jGameManager::initGame()
{
    uiManager->fitSafeArea();
    co_await jDataManager::loadData();
    if (!initDataAndSavedState())
        co_return;
    initRunFlags();
    co_await waitEndOfFrame();
    initProductionLine();
    co_await initFeatures();
    co_await closeIntro();
    startPlaying();
    // The empty handle says that there is no separate server time load to wait for. A resume
    // passes the handle of its reload instead.
    showWelcomeBack({});
    co_await waitSeconds(1.0f);
    uiManager->showGuideMent();
}

// False makes `initGame` stop. `initRunFlags` is then not reached, so `INIT_START` is not set by
// this start and no level-up is listened for.
bool jGameManager::initDataAndSavedState()
{
    // With data the game cannot use, nothing of the save has been read, so nothing may be written.
    if (!jDataManager::isLoaded()) {
        uiManager->showLoadError(jDataManager::loadError());
        return false;
    }
    uiManager->initUI();
    return true;
}

// Runs before the belts, tables and features are set up. A pause or resume that comes during their
// start-up is therefore already handled by `onApplicationPause`.
void jGameManager::initRunFlags()
{
    // From here on sound may play and resume handling is active.
    jUserDefine::INIT_START = true;
    levelUpSubscription_ = jGameEvents::action_LevelUp.subscribe([this](int32_t level) { action_LevelUp(level); });
    initMissions();
    initSettings();
}

void jGameManager::initMissions()
{
    if (missionManager)
        missionManager->initMission();
}

// Reached from `action_LevelUp`: sets up the first missions, then clears the screen and asks for
// lesson 5.
void jGameManager::openMission_1()
{
    if (missionManager)
        missionManager->initMission_1();
    hidePopupsAndTutorial(5);
}

void jGameManager::openMission_2()
{
    hidePopupsAndTutorial(6);
    if (missionManager)
        missionManager->initMission_2();
}

// True means that an open popup was hidden, false that there was nothing to hide. `closeTopPopup`
// relies on this answer to stop at the first popup it closes; the other `close...Popup` methods
// that return bool follow the same rule.
bool jGameManager::closeMissionPopup()
{
    if (!missionManager || !missionManager->isActive())
        return false;
    missionManager->hideMissionPopup();
    return true;
}

void jGameManager::clickedButton_Mission_1()
{
    jSoundManager::playSFX("button");
    if (missionManager)
        missionManager->showMissionPopup(1);
}

void jGameManager::clickedButton_Mission_2()
{
    jSoundManager::playSFX("button");
    if (missionManager)
        missionManager->showMissionPopup(2);
}

// `collected` is the answer of `completeProduct`. A tap that collected nothing raises no event, so
// it does not move a mission forward.
void jGameManager::countBubbleTap(bool collected)
{
    if (collected)
        jGameEvents::missionCounted.raise(1, 7, 1, 1);
}

// The callbacks are in place before `initSetting` runs. They look up their manager when called,
// not now, so a scene without a story or statistics manager simply gets a button that does
// nothing.
void jGameManager::initSettings()
{
    if (!settingManager)
        return;
    settingManager->openStoryList = [this] {
        if (storyManager)
            storyManager->showStoryPopup();
    };
    settingManager->openStatistics = [this] {
        if (statisticsManager)
            statisticsManager->showStatisticsPopup();
    };
    // The same route as the review popup's, so going to the store from the settings also sets
    // `useReview` and can earn the review gems on return.
    settingManager->moveAppMarket = [this] { return moveAppMarket(); };
    settingManager->restorePurchases = [this] {
        if (IAPManager)
            IAPManager->restorePurchases();
    };
    settingManager->initSetting();
}

bool jGameManager::closeStatisticsPopup()
{
    if (!statisticsManager || !statisticsManager->isActive())
        return false;
    statisticsManager->hideStatisticsPopup();
    return true;
}

bool jGameManager::closeSettingPopup()
{
    if (!settingManager || !settingManager->isActive())
        return false;
    settingManager->hideSettingPopup();
    return true;
}

void jGameManager::clickedButton_Setting()
{
    jSoundManager::playSFX("button");
    if (settingManager)
        settingManager->showSettingPopup();
}

// Called when the game goes to the background. Notices left from an earlier pause are cancelled
// first; without that, two pauses during one investment would announce its end twice.
void jGameManager::scheduleNotifications()
{
    if (!settingManager)
        return;
    settingManager->cancelNotices();
    jUserData* userData = jUserData::instance();
    // Each investment in progress gets its own notice at its own time; those in any other state
    // are passed over.
    if (fundManager)
        for (const jFundItem* item : fundManager->fundItems)
            if (item && item->state == jFundItem::FundItem_State::State_Progress)
                settingManager->scheduleNotice(userData->getFundTime(item->itemIndex), "반죽 공장",
                                               "투자 수익을 받을 수 있습니다.");
    // Index 0 stands for no skill upgrade under way, so a notice is set only above it.
    if (userData->getPropertyUpgradeIndex() > 0)
        settingManager->scheduleNotice(userData->getPropertyTime(), "반죽 공장", "스킬 업그레이드가 끝났습니다.");
    // Factories that earn nothing give no notice. Otherwise it falls an hour after the pause:
    // leaving at 14:00 sets it for 15:00.
    if (supplyFactoryManager && supplyFactoryManager->totalEarning > 0)
        settingManager->scheduleFactoryNotice(jUserData::now().addSeconds(FACTORY_NOTICE_SECONDS));
}

void jGameManager::cancelNotifications()
{
    if (settingManager)
        settingManager->cancelNotices();
}

// Reads the bought tables and the supply states, so the data must be loaded. Table upgrades start
// last, when each table has been numbered and given its state.
void jGameManager::initProductionLine()
{
    initFactoryConveyors();
    conveyorMachine_Supply->initConveyorMachine();
    conveyorMachine_Sale->initConveyorMachine();
    initTableGroupLocks();
    initProductTables();
    if (tableUpgradeManager)
        tableUpgradeManager->initTableUpgrade();
}

void jGameManager::initFactoryConveyors()
{
    for (jFactoryConveyorMachine* strip : {conveyorMachine_SupplyFactory, conveyorMachine_SaleFactory})
        if (strip)
            strip->initFactoryConveyorMachine();
}

// Each awaited start-up ends before the next begins, so a slow one delays those after it and the
// intro stays up meanwhile. The steps without `co_await` are done when their call returns.
Sequence jGameManager::initFeatures()
{
    // Each feature adds its start-up here, in this order: table upgrades and the booster; investments;
    // supply materials; dough upgrades; facilities; the shop; skills, dialogue, stories and purchases;
    // recycling; supply factories. The tables are in their states before any of them starts, and what ended while
    // the game was away is read before any of them settles its timers.
    initWelcomeBack();
    co_await initBooster();
    if (fundManager)
        co_await fundManager->initFund();
    co_await supplyManager->initSupply();
    co_await productManager->initProduct();
    co_await infraManager->initInfra();
    co_await initShop();
    propertyManager->initProperty();
    initStories();
    initIAP();
    if (recycleManager)
        co_await recycleManager->initRecycle();
    co_await initSupplyFactory();
}

Sequence jGameManager::initSupplyFactory()
{
    if (supplyFactoryManager)
        co_await supplyFactoryManager->initSupplyFactory();
}

// The same set-up that the start sequence awaits, here for a level gained during play.
// `action_LevelUp` is a plain call and cannot wait, so the sequence is started on the manager and
// runs on by itself. `openBooster` and `initRecycle` work the same way.
void jGameManager::openSupplyFactory()
{
    if (supplyFactoryManager)
        supplyFactoryManager->startSequence(supplyFactoryManager->initSupplyFactory());
}

// Returns the handle of the running load so that `showWelcomeBack` can pass it on to be waited
// for. Without a factory manager the handle is empty.
SequenceHandle jGameManager::reloadServerTime()
{
    if (!supplyFactoryManager)
        return {};
    return supplyFactoryManager->startSequence(supplyFactoryManager->loadServerTime());
}

// Speaks up only if the factories were set up and their server time still did not load. A player
// whose factories are not set up sees no warning. `startPlaying` asks after `initFeatures` has
// ended, when both flags have their start-up values.
void jGameManager::warnServerTimeMissing()
{
    if (supplyFactoryManager && supplyFactoryManager->isInitSupplyFactory && !supplyFactoryManager->isServerTimeLoaded)
        jToast::instance()->showWarning("통신 상태를 확인해주세요.\n공장인수 수익이 제한될 수 있습니다.", 3.0f);
}

// The callbacks are set before `noteTimeAway`. `isStoryPlaying` looks at the dialogue manager at
// the moment it is asked, so the summary can find out about a story that began after this call.
void jGameManager::initWelcomeBack()
{
    if (!welcomeBackManager)
        return;
    welcomeBackManager->openRow = [this](jWelcomeBackManager::Row row) { openFromWelcomeBack(static_cast<int>(row)); };
    welcomeBackManager->isStoryPlaying = [this] { return dialogueManager && dialogueManager->isActive(); };
    welcomeBackManager->noteTimeAway();
}

// Each row goes through the handler of the matching button, so opening a feature from the summary
// gives the same sound and popup as a tap on that button.
void jGameManager::openFromWelcomeBack(int row)
{
    using Row = jWelcomeBackManager::Row;
    switch (static_cast<Row>(row)) {
    case Row::Factory: clickedButton_SupplyFactory(); break;
    case Row::Fund: clickedButton_Fund(); break;
    case Row::Skill: clickedButton_Level(); break;
    case Row::Boost: clickedButton_Boost(); break;
    case Row::Buff: clickedButton_Recycle(); break;
    }
}

// The handle is moved on: the welcome-back manager holds it from here, and the caller's copy must
// not be used again.
void jGameManager::showWelcomeBack(SequenceHandle serverTimeLoad)
{
    if (welcomeBackManager)
        welcomeBackManager->showWhenReady(std::move(serverTimeLoad));
}

void jGameManager::saveLastSeen()
{
    if (welcomeBackManager)
        welcomeBackManager->saveLastSeen();
}

bool jGameManager::closeWelcomeBackPopup()
{
    if (!welcomeBackManager || !welcomeBackManager->isActive())
        return false;
    welcomeBackManager->hideWelcomeBackPopup();
    return true;
}

bool jGameManager::closeFactoryPopup()
{
    if (!supplyFactoryManager || !supplyFactoryManager->isActive())
        return false;
    supplyFactoryManager->hideTopPanel();
    return true;
}

void jGameManager::refreshFactoryEarning()
{
    if (supplyFactoryManager)
        supplyFactoryManager->refreshFactoryEarning();
}

void jGameManager::clickedButton_SupplyFactory()
{
    jSoundManager::playSFX("button");
    if (supplyFactoryManager)
        supplyFactoryManager->showFactoryPopup();
}

void jGameManager::initStories()
{
    if (dialogueManager)
        dialogueManager->initDialogue();
    if (storyManager)
        storyManager->initStory();
}

Sequence jGameManager::initShop()
{
    if (shopManager)
        co_await shopManager->initShop();
}

void jGameManager::initIAP()
{
    if (IAPManager)
        IAPManager->initIAP();
}

Sequence jGameManager::initBooster()
{
    if (boostManager)
        co_await boostManager->initBoost();
}

void jGameManager::openBooster()
{
    if (boostManager)
        boostManager->startSequence(boostManager->initBoost());
}

bool jGameManager::closeBoostPopup()
{
    if (!boostManager || !boostManager->isActive())
        return false;
    boostManager->hideBoostPopup();
    return true;
}

void jGameManager::clickedButton_Boost()
{
    jSoundManager::playSFX("button");
    if (boostManager)
        boostManager->showBoostPopup();
}

// Play begins at least three seconds after the features are ready: one before the intro goes and
// two after, plus the time `hideIntro` itself takes.
Sequence jGameManager::closeIntro()
{
    co_await waitSeconds(1.0f);
    co_await uiManager->hideIntro();
    co_await waitSeconds(2.0f);
}

// Notices come first, then the lessons are opened, then the opening story gets its chance. If it
// plays, the rest is skipped and lesson 1 waits for `openingComplete`; otherwise lesson 1 and the
// music start at once.
void jGameManager::startPlaying()
{
    if (!startNotice.empty())
        jToast::instance()->showWarning(startNotice, 4.0f);
    if (!offeredBackup.empty() && settingManager)
        settingManager->offerBackup(offeredBackup);
    warnServerTimeMissing();
    jTutorial::instance()->openLessons();
    if (playOpening())
        return;
    startTutorial(1);
    jSoundManager::instance()->playBGM("bgm_main");
    // Lesson 8 is asked for here as well as at the level-up, so a player already at that level or
    // above is offered it at a later start.
    if (jUserData::instance()->getUserLevel() >= jUserDefine::LEVEL_OPENS_SUPPLY_FACTORY)
        hidePopupsAndTutorial(8);
}

// The belts stop only if dialogue 1 really opened. A false answer, or no dialogue manager, leaves
// them running and lets `startPlaying` go on. Each true answer needs `openingComplete` later,
// since that is what starts the belts again.
bool jGameManager::playOpening()
{
    if (!dialogueManager ||
        !dialogueManager->showDialogue(
            1, [this] { openingComplete(); }, false))
        return false;
    pauseConveyor();
    return true;
}

void jGameManager::openingComplete()
{
    startTutorial(1);
    resumeConveyor();
}

void jGameManager::startTutorial(int tutorialIndex) { jTutorial::instance()->startTutorial(tutorialIndex); }

// After a failed load nothing is saved, as the values in memory are not the player's. The base
// class gets the call in either case, after the saving.
void jGameManager::onApplicationQuit()
{
    // Gold and experience accrue between batches; write them before the program ends.
    if (jDataManager::isLoaded()) {
        jDataManager::saveGold();
        jDataManager::saveExp();
        saveLastSeen();
    }
    SingletonComponent<jGameManager>::onApplicationQuit();
}

void jGameManager::update()
{
    // Play time is game time in front, counted from the moment the saved state is read.
    if (jDataManager::isLoaded())
        jStatistics::addPlayTime(scene().clock().deltaTime());
    // Leaves before the back key is read, as an iPhone has none. Play time is counted above this
    // line so that it counts there too. With no shell the key is still read.
    if (Services::shell() && Services::shell()->platform() == PlatformId::IPhone)
        return;
    if (scene().input().backPressed())
        goBack();
}

// One press does one thing: an open message popup swallows it, then the level-up popup closes,
// then one of the feature popups, and only with none open comes the question whether to quit.
// During a lesson the first three steps are skipped, so the lesson's popups stay and the question
// comes at once.
void jGameManager::goBack()
{
    if (!jUserDefine::IS_TUTORIAL && jPopupManager::instance()->isActive())
        return;
    if (!jUserDefine::IS_TUTORIAL && closeLevelUpPopup())
        return;
    if (!jUserDefine::IS_TUTORIAL && closeTopPopup())
        return;
    // After a start that stopped at the data, the saved state was never read: nothing is written.
    if (jDataManager::isLoaded()) {
        // Saved before the question is shown, so the values are written whatever the player
        // answers.
        jDataManager::saveGold();
        jDataManager::saveExp();
    }
    jPopupManager::instance()->showButton(jPopupManager::Button_Count::Type_Dual, "확인", "취소");
    jPopupManager::instance()->showPopup("", "게임을 종료하시겠습니까?", [this] { return quitApp(); });
}

// A pause sets the notices for the time away. A resume cancels them, brings the timers up to date,
// shows the summary and pays a review reward if one is due. Before `INIT_START` is set the
// managers are not set up, so both are ignored.
void jGameManager::onApplicationPause(bool paused)
{
    if (!jUserDefine::INIT_START)
        return;
    if (paused) {
        scheduleNotifications();
        return;
    }
    cancelNotifications();
    // Must come before the refreshes below, as at start-up: they settle what ran out in the
    // meantime, and the summary could no longer tell what ended while the player was away.
    if (welcomeBackManager)
        welcomeBackManager->noteTimeAway();
    if (boostManager)
        boostManager->refreshBooster();
    propertyManager->refreshPropertyProgress();
    if (fundManager)
        fundManager->refreshFundItems();
    if (recycleManager)
        recycleManager->refreshBuffTimers();
    // The reload is started first and its handle passed on, so the summary can wait for the server
    // time instead of using the one from before the pause.
    showWelcomeBack(reloadServerTime());
    jUserData* userData = jUserData::instance();
    // `moveAppMarket` sets `useReview`, so the first resume after a visit to the store pays 10
    // gems. The flag in the user data keeps this to one payment: on a second visit `useReview` is
    // true again, but the test fails.
    if (useReview && !userData->getReviewRewared()) {
        useReview = false;
        userData->setReviewRewared();
        userData->addGem(10, true, true);
        jToast::instance()->showToast("리뷰 감사 보상으로 보석 10개를 받았습니다.", 4.0f);
    }
}

// Levels are matched exactly, not as "at least". An event for a level without a case does nothing,
// and one event runs one case, so every level gained needs its own event.
void jGameManager::action_LevelUp(int level)
{
    // Skills and investments are set up before their lesson is asked for. For the supply factories
    // the lesson is asked for first and their set-up runs on after it.
    switch (level) {
    case jUserDefine::LEVEL_OPENS_SKILLS:
        propertyManager->initProperty();
        hidePopupsAndTutorial(2);
        break;
    case jUserDefine::LEVEL_OPENS_MISSION_1: openMission_1(); break;
    case jUserDefine::LEVEL_OPENS_BOOSTER: openBooster(); break;
    case jUserDefine::LEVEL_OPENS_FUND:
        if (fundManager)
            fundManager->startSequence(fundManager->initFund());
        hidePopupsAndTutorial(4);
        break;
    case jUserDefine::LEVEL_OPENS_MISSION_2: openMission_2(); break;
    case 12: hidePopupsAndTutorial(7); break;
    case jUserDefine::LEVEL_OPENS_SUPPLY_FACTORY:
        hidePopupsAndTutorial(8);
        openSupplyFactory();
        break;
    default: break;
    }
}

void jGameManager::hidePopupsAndTutorial(int tutorialIndex)
{
    // Never under a running lesson: what it shows stays open. A lesson that waits clears the screen as it starts.
    if (!jUserDefine::IS_TUTORIAL)
        jTutorial::instance()->closeAllPopups();
    startTutorial(tutorialIndex);
}

bool jGameManager::closeLevelUpPopup()
{
    if (!levelupManager || !levelupManager->isActive())
        return false;
    levelupManager->hideLevelUpPopup();
    return true;
}

void jGameManager::showReviewPopup()
{
    jPopupManager* popup = jPopupManager::instance();
    popup->showPopup("", "파루네 운영은 좀 어떠신가요?\n게임이 마음에 드신다면 응원을 부탁드려요~\n\n",
                     [this] { return moveAppMarket(); });
    popup->showButton(jPopupManager::Button_Count::Type_Dual, "평가하기", "다음에 하기");
}

// Serves both the review popup and the settings. `useReview` is set before the shell is looked at,
// so the visit is noted even where no store can be opened. It returns true on both ways out.
bool jGameManager::moveAppMarket()
{
    useReview = true;
    IShell* shell = Services::shell();
    if (!shell)
        return true;
    Settings& settings = Services::settings();
    std::string url;
    // On Android the link is built from the package name in the settings; on the other platforms
    // the whole link is read from there.
    switch (shell->platform()) {
    case PlatformId::Android: url = "market://details?id=" + settings.get("store.package"); break;
    case PlatformId::IPhone: url = settings.get("store.appstore_page"); break;
    case PlatformId::Other: url = settings.get("store.maker_page"); break;
    }
    jLinkOpener::instance()->open(url);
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

// Stops the supply and sale belts for the opening story. The two factory strips are not touched.
// `resumeConveyor` goes over the same two belts, so the pair must be kept alike.
void jGameManager::pauseConveyor()
{
    for (jConveyorMachine* machine : {conveyorMachine_Supply, conveyorMachine_Sale})
        if (machine)
            machine->pauseConvey();
}

void jGameManager::resumeConveyor()
{
    for (jConveyorMachine* machine : {conveyorMachine_Supply, conveyorMachine_Sale})
        if (machine)
            machine->resumeConvey();
}

void jGameManager::showNewPopup(int tableIndex)
{
    // A popup that opened by itself under a lesson would cover its hole; it shows once the lessons are through.
    jTutorial::instance()->whenLessonsDone([this, tableIndex] { openNewPopup(tableIndex); });
    // The popup may wait for the lessons, but the level is raised now, so the saved state does not
    // depend on when the player gets to see the news.
    int32_t* level = Numbered::find(jDataManager::saleItemsLevel, tableIndex);
    if (!level)
        return;
    // A dough at level 0 has never been made; its first dough makes it level 1.
    *level = 1;
    // The whole list of levels is handed over, not just this entry. The price is refreshed
    // afterwards, when the new level is in place.
    jUserData::instance()->setSaleItemsLevel(jDataManager::saleItemsLevel);
    jDataManager::refreshSaleItemPrice(tableIndex);
}

// May run long after the dough was made, so it looks everything up by number. The popup is
// switched on last, with its icon and texts already filled in.
void jGameManager::openNewPopup(int tableIndex)
{
    jSoundManager::playSFX("newdough");
    ProductionSprites::show(image_NewProductIcon, ProductionSprites::saleProduct(tableIndex));
    if (const SaleItemData* product = Numbered::find(jDataManager::saleItemsData, tableIndex)) {
        if (text_NewProductTitle)
            text_NewProductTitle->setText(product->title);
        if (text_NewProductDesc)
            text_NewProductDesc->setText(product->desc);
        if (text_NewProductUnitPrice)
            text_NewProductUnitPrice->setForms(Format::forms("{0:N0}", product->initPrice));
    }
    if (object_NewProductPopup)
        object_NewProductPopup->setActive(true);
}

// `Numbered::find` gives a pointer to the entry, or null for a number without one. The entry is
// itself a pointer that may be empty, hence the two tests.
void jGameManager::unlockTableGroup(int groupIndex)
{
    if (GameObject* const* cover = Numbered::find(object_TableGroupLock, groupIndex); cover && *cover)
        (*cover)->setActive(false);
}

// Covers and supply materials share their positions: the cover at position 2 belongs to the
// material at position 2. A position beyond the saved states counts as not bought. With states
// {true, false} and three covers, the first is hidden and the other two stay.
void jGameManager::initTableGroupLocks()
{
    for (std::size_t position = 0; position < object_TableGroupLock.size(); ++position) {
        GameObject* cover = object_TableGroupLock[position];
        if (!cover)
            continue;
        const bool opened =
            position < jDataManager::supplyItemsState.size() && jDataManager::supplyItemsState[position];
        cover->setActive(!opened);
        if (opened)
            continue;
        Text* text = cover->getComponentInChildren<Text>(true);
        if (text && position < jDataManager::supplyItemsData.size())
            text->setText(Format::format("공급재료 <color=#F4D737FF>{0}</color> 구매시 오픈가능",
                                         jDataManager::supplyItemsData[position].title));
    }
}

// Sets the state of each table from the number bought. With `tableCount` 3, tables 1 to 3 work,
// table 4 can be bought and table 5 and those after it are locked. With 0, table 1 is the one for
// sale. An empty slot is skipped but keeps its number, as the number comes from the position.
void jGameManager::initProductTables()
{
    const int bought = jDataManager::tableCount;
    for (std::size_t position = 0; position < productTables.size(); ++position) {
        jProductTable* table = productTables[position];
        if (!table)
            continue;
        const int tableIndex = static_cast<int>(position) + 1;
        table->initProductTable(tableIndex);
        if (tableIndex <= bought) {
            // Bubbles are wired only for bought tables; the others get theirs in
            // `addNewProductTable`. Wiring a table in both places would add the listeners twice
            // and handle each tap twice.
            wireProductBubbles(*table);
            table->setProductTableState(jProductTable::Table_State::State_Active);
        } else if (tableIndex == bought + 1) {
            table->setProductTableState(jProductTable::Table_State::State_PurchaseWait);
        } else {
            table->setProductTableState(jProductTable::Table_State::State_Lock);
        }
        // Wired for tables in every state, since the purchase buttons are needed before a table is
        // bought.
        wireTableButtons(*table);
        // Only a working table can be away; a flag saved for any other is left alone.
        if (tableIndex <= bought && jSecondment::isAway(tableIndex))
            table->sendSecondment();
    }
}

// The listeners keep a plain pointer to the staff member, who must therefore live as long as the
// buttons can be tapped.
void jGameManager::wireProductBubbles(jProductTable& table)
{
    for (jProductStaff* staff : table.productStaffs) {
        if (!staff)
            continue;
        if (staff->button_Product)
            staff->button_Product->addListener([this, staff] { clickedButton_ProductBubble(*staff); });
        if (staff->button_Recycle)
            staff->button_Recycle->addListener([this, staff] { clickedButton_RecycleBubble(*staff); });
    }
}

void jGameManager::wireTableButtons(jProductTable& table)
{
    jProductTable* target = &table;
    if (table.button_SecondmentSend)
        table.button_SecondmentSend->addListener([this, target] { clickedButton_SecondmentSend(*target); });
    if (table.button_SecondmentReturn)
        table.button_SecondmentReturn->addListener([this, target] { clickedButton_SecondmentReturn(*target); });
    if (table.button_Upgrade)
        table.button_Upgrade->addListener([this, target] { clickedButton_TableUpgrade(*target); });
    if (table.button_Purchase_Gem)
        table.button_Purchase_Gem->addListener([this, target] { clickedButton_Purchase_Gem(*target); });
    if (table.button_Purchase_Gold)
        table.button_Purchase_Gold->addListener([this, target] { clickedButton_Purchase_Gold(*target); });
}

// Null can mean two things, a number without a slot or a slot left empty; callers treat both as no
// table.
jProductTable* jGameManager::productTable(int tableIndex) const
{
    jProductTable* const* table = Numbered::find(productTables, tableIndex);
    return table ? *table : nullptr;
}

// Answers the purchase of a table: it starts work and the next one goes on sale. After buying
// table 4, table 5 waits for its buyer; if there is no table 5, dialogue 10 plays instead. Only
// the bubbles are wired, as the other buttons were wired at start-up.
void jGameManager::addNewProductTable(int tableIndex)
{
    jProductTable* table = productTable(tableIndex);
    if (!table)
        return;
    table->setProductTableState(jProductTable::Table_State::State_Active);
    wireProductBubbles(*table);
    if (jProductTable* next = productTable(tableIndex + 1))
        next->setProductTableState(jProductTable::Table_State::State_PurchaseWait);
    else
        showDialogue(10);
}

void jGameManager::initRecycle()
{
    if (recycleManager)
        recycleManager->startSequence(recycleManager->initRecycle());
}

// For stories during play: no callback at the end, the belts keep running, and a dialogue that
// does not open is let go. The opening needs all three, so `playOpening` calls the dialogue
// manager itself.
void jGameManager::showDialogue(int dialogueIndex)
{
    if (dialogueManager)
        dialogueManager->showDialogue(dialogueIndex, nullptr, false);
}

void jGameManager::refreshProductStaffSpeed()
{
    for (jProductTable* table : productTables)
        if (table)
            table->refreshProductStaffTime();
}

// The sound answers the tap even if there was nothing to collect; only the mission count depends
// on the result. The recycle bubble completes the product in the same way and differs in its
// sound.
void jGameManager::clickedButton_ProductBubble(jProductStaff& staff)
{
    jSoundManager::playSFX("bubble");
    countBubbleTap(staff.completeProduct(false));
}

void jGameManager::clickedButton_RecycleBubble(jProductStaff& staff)
{
    jSoundManager::playSFX("recycle");
    countBubbleTap(staff.completeProduct(false));
}

// The factory earning is refreshed after the send, when the table already counts as away. The
// return below keeps the same order.
void jGameManager::clickedButton_SecondmentSend(jProductTable& table)
{
    jSoundManager::playSFX("button");
    jSecondment::send(productTables, table);
    refreshFactoryEarning();
}

void jGameManager::clickedButton_SecondmentReturn(jProductTable& table)
{
    jSoundManager::playSFX("button");
    jSecondment::bringHome(table);
    refreshFactoryEarning();
}

void jGameManager::clickedButton_TableUpgrade(jProductTable& table)
{
    jSoundManager::playSFX("button");
    if (tableUpgradeManager)
        tableUpgradeManager->showTableUpgradePopup(table);
}

// Opens the purchase popup for this table and money. The table itself changes only when
// `tableBought` reaches `addNewProductTable`.
void jGameManager::clickedButton_Purchase_Gem(jProductTable& table)
{
    jSoundManager::playSFX("button");
    if (tablePurchaseManager)
        tablePurchaseManager->showTablePurchasePopup(table, jTablePurchaseManager::MoneyType::Type_Gem);
}

void jGameManager::clickedButton_Purchase_Gold(jProductTable& table)
{
    jSoundManager::playSFX("button");
    if (tablePurchaseManager)
        tablePurchaseManager->showTablePurchasePopup(table, jTablePurchaseManager::MoneyType::Type_Gold);
}

// Positions are 0 for supply, 1 for dough and 2 for facilities. A position without an animator is
// passed over.
void jGameManager::playTabAnimation(std::size_t tab)
{
    if (tab < animation_TabButtons.size() && animation_TabButtons[tab])
        animation_TabButtons[tab]->playDefault();
}

// Works as a switch: a tap on the tab of an open popup closes it and ends there. Otherwise the
// other tabs' popups are closed first, so that two of them are not open together. The other three
// tab handlers follow this pattern, so a new tab has to be added to all of them.
void jGameManager::clickedButton_Tab_Supply()
{
    jSoundManager::playSFX("button");
    if (supplyManager->isActive()) {
        supplyManager->hideSupplyPurchasePopup();
        return;
    }
    if (productManager->isActive())
        productManager->hideProductUpgradePopup();
    closeInfraPopup();
    hideShopPopup();
    supplyManager->showSupplyPurchasePopup();
    playTabAnimation(0);
}

void jGameManager::clickedButton_Tab_Product()
{
    jSoundManager::playSFX("button");
    if (productManager->isActive()) {
        productManager->hideProductUpgradePopup();
        return;
    }
    if (supplyManager->isActive())
        closeSupplyPopup();
    closeInfraPopup();
    hideShopPopup();
    productManager->showProductUpgradePopup();
    playTabAnimation(1);
}

// Used when another tab opens. Both supply popups have to go, or the purchase popup could be left
// over the newly opened one.
void jGameManager::closeSupplyPopup()
{
    supplyManager->hidePurchasePopup();
    supplyManager->hideSupplyPurchasePopup();
}

// Closes at most one popup for each call and returns at once. With shop and settings open, the
// first press closes the shop and the second the settings; the third finds nothing, returns false,
// and `goBack` asks about quitting.
bool jGameManager::closeTopPopup()
{
    // The back key's order: the welcome-back summary, table upgrade, table purchase, supply purchase, dough upgrade, facilities, shop, missions,
    // settings, statistics, skills, booster, recycling, supply factories, investments, the story list.
    if (closeWelcomeBackPopup())
        return true;
    if (tableUpgradeManager && tableUpgradeManager->isActive()) {
        tableUpgradeManager->hideTableUpgradePopup();
        return true;
    }
    if (tablePurchaseManager && tablePurchaseManager->isActive()) {
        tablePurchaseManager->hideTablePurchasePopup();
        return true;
    }
    if (supplyManager->isActive()) {
        supplyManager->hideSupplyPurchasePopup();
        return true;
    }
    if (productManager->isActive()) {
        productManager->hideProductUpgradePopup();
        return true;
    }
    if (infraManager->isActive()) {
        infraManager->hideInfraUpgradePopup();
        return true;
    }
    if (closeShopPopup())
        return true;
    if (closeMissionPopup())
        return true;
    if (closeSettingPopup())
        return true;
    if (closeStatisticsPopup())
        return true;
    if (propertyManager->isActive()) {
        propertyManager->hidePropertyPopup();
        return true;
    }
    if (closeBoostPopup())
        return true;
    if (recycleManager && recycleManager->isActive()) {
        recycleManager->hideTopPanel();
        return true;
    }
    if (closeFactoryPopup())
        return true;
    if (fundManager && fundManager->isActive()) {
        fundManager->hideFundPopup();
        return true;
    }
    return closeStoryPopup();
}

bool jGameManager::closeStoryPopup()
{
    if (!storyManager || !storyManager->isActive())
        return false;
    storyManager->hideStoryPopup();
    return true;
}

void jGameManager::clickedButton_Tab_Infra()
{
    jSoundManager::playSFX("button");
    if (infraManager->isActive()) {
        infraManager->hideInfraUpgradePopup();
        return;
    }
    if (supplyManager->isActive())
        closeSupplyPopup();
    if (productManager->isActive())
        productManager->hideProductUpgradePopup();
    hideShopPopup();
    infraManager->showInfraUpgradePopup();
    playTabAnimation(2);
}

void jGameManager::closeInfraPopup()
{
    // Another tab's popup opens: the facility popup goes with its confirmation.
    if (!infraManager->isActive())
        return;
    infraManager->hideUpgradePopup();
    infraManager->hideInfraUpgradePopup();
}

void jGameManager::clickedButton_Tab_Shop()
{
    jSoundManager::playSFX("button");
    if (!shopManager)
        return;
    if (shopManager->isActive()) {
        shopManager->hideShopPopup();
        return;
    }
    if (supplyManager->isActive())
        closeSupplyPopup();
    if (productManager->isActive())
        productManager->hideProductUpgradePopup();
    closeInfraPopup();
    shopManager->showShopPopup();
    // The shop's tab has no clip of its own: the sign over it shines instead.
    if (shiny_Sign) {
        shiny_Sign->setStrength(SIGN_SHINE_STRENGTH);
        shiny_Sign->play();
    }
}

// For the other tabs, which need the shop gone but not an answer. `closeShopPopup` does the same
// and reports whether the back key's press was used.
void jGameManager::hideShopPopup()
{
    if (shopManager && shopManager->isActive())
        shopManager->hideShopPopup();
}

bool jGameManager::closeShopPopup()
{
    if (!shopManager || !shopManager->isActive())
        return false;
    shopManager->hideShopPopup();
    return true;
}

void jGameManager::clickedButton_Level()
{
    jSoundManager::playSFX("button");
    propertyManager->showPropertyPopup();
}

// Goes through the shop's tab handler and so shares its switching: with the shop already open,
// this tap closes it. The gem button does the same.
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

void jGameManager::clickedButton_Fund()
{
    jSoundManager::playSFX("button");
    fundManager->showFundPopup();
}

void jGameManager::clickedButton_CloseNewPopup()
{
    jSoundManager::playSFX("button");
    hideNewPopup();
}

// Also reached from the buff row of the welcome-back summary.
void jGameManager::clickedButton_Recycle()
{
    jSoundManager::playSFX("button");
    if (recycleManager)
        recycleManager->showRecyclePopup();
}
