#pragma once
// The central component: runs start-up, reacts to level-ups, the back key and resume, handles the HUD buttons.
#include "core/SingletonComponent.h"

#include <string>
#include <vector>

class Animator;
class Image;
class Text;
class jLevelUpManager;
class jUIManager;

class jGameManager : public SingletonComponent<jGameManager> {
public:
    // Scene references, set by the scene builder.
    jUIManager* uiManager = nullptr;
    jLevelUpManager* levelupManager = nullptr;
    std::vector<GameObject*> object_TableGroupLock;
    std::vector<Animator*> animation_TabButtons;
    GameObject* object_NewProductPopup = nullptr;
    Image* image_NewProductIcon = nullptr;
    Text* text_NewProductTitle = nullptr;
    Text* text_NewProductDesc = nullptr;
    Text* text_NewProductUnitPrice = nullptr;

    bool useReview = false;
    // Told to the player once start-up is through (e.g. that a damaged save was restored).
    std::string startNotice;

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;
    void onApplicationQuit() override;

    void action_LevelUp(int level);
    void hidePopupsAndTutorial(int tutorialIndex);
    void goBack();
    void showReviewPopup();
    bool moveAppMarket();
    bool quitApp();
    void hideNewPopup();

    void clickedButton_Gold();
    void clickedButton_Gem();
    void clickedButton_Tab_Supply();
    void clickedButton_Tab_Product();
    void clickedButton_Tab_Infra();
    void clickedButton_Tab_Shop();
    void clickedButton_CloseNewPopup();

private:
    Sequence initGame();
    void playTabAnimation(std::size_t tab);

    int levelUpSubscription_ = 0;
};
