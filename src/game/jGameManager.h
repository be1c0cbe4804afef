#pragma once
// The central component: runs start-up, reacts to level-ups, the back key and resume, handles the HUD buttons.
#include "core/SingletonComponent.h"
#include "core/jEvent.h"

#include <string>
#include <vector>

class Animator;
class Image;
class Text;
class jBoostManager;
class jConveyorMachine;
class jDialogueManager;
class jFactoryConveyorMachine;
class jFundManager;
class jInfraManager;
class jLevelUpManager;
class jMissionManager;
class jProductStaff;
class ShineEffect;
class jIAPManager;
class jShopManager;
class jProductManager;
class jProductTable;
class jPropertyManager;
class jRecycleManager;
class jSettingManager;
class jStatisticsManager;
class jTablePurchaseManager;
class jTableUpgradeManager;
class jStoryManager;
class jSupplyFactoryManager;
class jSupplyManager;
class jUIManager;
class jWelcomeBackManager;

class jGameManager : public SingletonComponent<jGameManager> {
public:
    // Scene references, set by the scene builder.
    jUIManager* uiManager = nullptr;
    jLevelUpManager* levelupManager = nullptr;
    jTableUpgradeManager* tableUpgradeManager = nullptr;
    jTablePurchaseManager* tablePurchaseManager = nullptr;
    jSupplyManager* supplyManager = nullptr;
    jProductManager* productManager = nullptr;
    jDialogueManager* dialogueManager = nullptr;
    jStoryManager* storyManager = nullptr;
    jMissionManager* missionManager = nullptr;
    jBoostManager* boostManager = nullptr;
    jPropertyManager* propertyManager = nullptr;
    jFundManager* fundManager = nullptr;
    jRecycleManager* recycleManager = nullptr;
    jInfraManager* infraManager = nullptr;
    jShopManager* shopManager = nullptr;
    jIAPManager* IAPManager = nullptr;
    // The shine over the shop sign, played as the shop tab opens the shop.
    ShineEffect* shiny_Sign = nullptr;
    jSettingManager* settingManager = nullptr;
    jStatisticsManager* statisticsManager = nullptr;
    jSupplyFactoryManager* supplyFactoryManager = nullptr;
    jWelcomeBackManager* welcomeBackManager = nullptr;
    std::vector<GameObject*> object_TableGroupLock;
    // The work tables in table-number order: table n at position n - 1.
    std::vector<jProductTable*> productTables;
    std::vector<Animator*> animation_TabButtons;
    GameObject* object_NewProductPopup = nullptr;
    Image* image_NewProductIcon = nullptr;
    Text* text_NewProductTitle = nullptr;
    Text* text_NewProductDesc = nullptr;
    Text* text_NewProductUnitPrice = nullptr;
    jConveyorMachine* conveyorMachine_Supply = nullptr;
    jConveyorMachine* conveyorMachine_Sale = nullptr;
    // The two decorative factory strips beside the conveyors.
    jFactoryConveyorMachine* conveyorMachine_SupplyFactory = nullptr;
    jFactoryConveyorMachine* conveyorMachine_SaleFactory = nullptr;

    bool useReview = false;
    // Told to the player once start-up is through (e.g. that a damaged save was restored).
    std::string startNotice;
    // A backup holding the progress the save has lost, offered to the player once start-up is through.
    std::string offeredBackup;

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void action_LevelUp(int level);
    void hidePopupsAndTutorial(int tutorialIndex);
    void goBack();
    void showReviewPopup();
    bool moveAppMarket();
    bool quitApp();
    void hideNewPopup();
    // The first dough of table `tableIndex` was made: shows it and raises the dough to level 1.
    void showNewPopup(int tableIndex);
    // Supply material `groupIndex` was bought: its three tables show.
    void unlockTableGroup(int groupIndex);
    // Table `tableIndex` was bought: it starts working and the next table waits for purchase.
    void addNewProductTable(int tableIndex);
    void refreshProductStaffSpeed();
    // Both conveyors stand still (keeping their speeds) and move on again.
    void pauseConveyor();
    void resumeConveyor();
    // The opening story has been told: the first tutorial starts and the conveyors move on.
    void openingComplete();

    void clickedButton_Level();
    void clickedButton_Gold();
    void clickedButton_Gem();
    void clickedButton_Tab_Supply();
    void clickedButton_Tab_Product();
    void clickedButton_Tab_Infra();
    void clickedButton_Tab_Shop();
    void clickedButton_CloseNewPopup();
    void clickedButton_Setting();
    void clickedButton_Mission_1();
    void clickedButton_Mission_2();
    void clickedButton_Boost();
    void clickedButton_Fund();
    void clickedButton_Recycle();
    void clickedButton_SupplyFactory();
    void clickedButton_ProductBubble(jProductStaff& staff);
    void clickedButton_RecycleBubble(jProductStaff& staff);
    void clickedButton_SecondmentSend(jProductTable& table);
    void clickedButton_SecondmentReturn(jProductTable& table);
    void clickedButton_TableUpgrade(jProductTable& table);
    void clickedButton_Purchase_Gem(jProductTable& table);
    void clickedButton_Purchase_Gold(jProductTable& table);

private:
    // The start-up sequence and its steps, in the order they run.
    Sequence initGame();
    bool initDataAndSavedState();
    void initRunFlags();
    void initSettings();
    bool closeSettingPopup();
    bool closeStatisticsPopup();
    // In the background the player is told when a fund is ready or a skill upgrade ends.
    void scheduleNotifications();
    void cancelNotifications();
    void initMissions();
    // The mission lines open at their levels: line 1 before its tutorial, line 2 after.
    void openMission_1();
    void openMission_2();
    bool closeMissionPopup();
    // A tapped bubble that was collected counts for the tap mission; a refused tap does not.
    static void countBubbleTap(bool collected);
    void initProductionLine();
    void initFactoryConveyors();
    Sequence initFeatures();
    Sequence closeIntro();
    void startPlaying();
    void initStories();
    // A player who has not seen the opening story gets it, with the factory standing still; true when it plays.
    bool playOpening();
    void startTutorial(int tutorialIndex);
    // The new dough's popup itself, shown once no lesson runs or waits.
    void openNewPopup(int tableIndex);

    void playTabAnimation(std::size_t tab);
    void initTableGroupLocks();
    // Closes the supply popup with its confirmation, so no other tab's popup ever opens beside it.
    void closeSupplyPopup();
    // Closes the facility popup with its confirmation, as another tab opens.
    void closeInfraPopup();
    // The first open popup in the back key's order is closed; false when none was open.
    bool closeTopPopup();
    void initProductTables();
    void wireProductBubbles(jProductTable& table);
    void wireTableButtons(jProductTable& table);
    jProductTable* productTable(int tableIndex) const;
    // The popup on top of the table purchase and upgrade ones, closed first by the back key.
    bool closeLevelUpPopup();
    // The booster starts right after the table upgrades, waited for, and opens again at its level.
    Sequence initBooster();
    void openBooster();
    bool closeBoostPopup();
    // Recycling opened (second table, or line 6 of table 1 raised).
    void initRecycle();
    // A milestone's story, told the first time it is reached.
    void showDialogue(int dialogueIndex);
    bool closeStoryPopup();
    Sequence initShop();
    void initIAP();
    void hideShopPopup();
    bool closeShopPopup();
    // The supply factories start last, waited for, and open again at their level; a resume reloads the server time.
    Sequence initSupplyFactory();
    void openSupplyFactory();
    // The time service's answer is asked for again; the handle tells when it has come.
    SequenceHandle reloadServerTime();
    // Start-up is through while the time service stayed silent: the player is told the factories may earn less.
    void warnServerTimeMissing();
    bool closeFactoryPopup();
    void refreshFactoryEarning();
    // The welcome-back summary: what ended while away is read before the features settle their timers, and shown
    // once the factories' reward (if the time service brings one) is collected.
    void initWelcomeBack();
    void openFromWelcomeBack(int row);
    void showWelcomeBack(SequenceHandle serverTimeLoad);
    void saveLastSeen();
    bool closeWelcomeBackPopup();

    jEvent<int32_t>::Subscription levelUpSubscription_;
    jEvent<int32_t>::Subscription newDoughSubscription_;
    jEvent<int32_t>::Subscription tableBoughtSubscription_;
    jEvent<>::Subscription recycleOpenedSubscription_;
    jEvent<int32_t>::Subscription supplyBoughtSubscription_;
    jEvent<int32_t>::Subscription storyAskedSubscription_;
};
