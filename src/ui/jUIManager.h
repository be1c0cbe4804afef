#pragma once
// The always-visible HUD (level, experience bar, gold, gems), the intro cover and the rotating help line.
#include "core/jEvent.h"
#include "core/jGameEvents.h"
#include "engine/Component.h"
#include "engine/ScreenMetrics.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class Image;
class Slider;
class Text;
class jPetAnimation;

class jUIManager : public Component {
public:
    void awake() override;
    ~jUIManager() override;
    // Sizes the game and HUD areas to the screen's safe area; runs before anything is shown.
    void fitSafeArea();
    // Reads the shown values once the saved state is loaded.
    void initUI();
    Sequence hideIntro();
    void showGuideMent();

    // Start-up cannot go on: the intro stays and tells the player why.
    void showLoadError(const std::string& reason);

    void refreshLevel();
    void refreshUserExp();
    void refreshGold();
    void refreshGold(int64_t gold);
    void refreshGem();
    // The floor and every table surface show the interior pieces in use.
    void refreshTile();
    void refreshTables();
    // Starts the pet's walks and idle poses on the floor (1 cat, 2 dog, 3 hedgehog), once per run.
    void showPet(int32_t index);

    // Scene references.
    Image* image_Tile = nullptr;
    jPetAnimation* petAnimation_Cat = nullptr;
    jPetAnimation* petAnimation_Dog = nullptr;
    jPetAnimation* petAnimation_HedgeHog = nullptr;
    std::vector<Image*> image_Tables;
    GameObject* object_Intro = nullptr;
    GameObject* rect_Ingame = nullptr;
    GameObject* rect_UI = nullptr;
    GameObject* rect_Black_Top = nullptr;
    GameObject* rect_Black_Bottom = nullptr;
    Slider* slider_Exp = nullptr;
    Text* text_Level = nullptr;
    Text* text_Gold = nullptr;
    Text* text_Gem = nullptr;
    GameObject* object_HelpBox = nullptr;
    Text* text_HelpMent = nullptr;
    Text* text_IntroStatus = nullptr;
    float newHeight = 1280.0f;
    // The screen and its safe area in pixels, read from the platform by fitSafeArea.
    float screenWidth = ScreenMetrics::LAYOUT_WIDTH;
    float screenHeight = 1280.0f;
    float safeHeight = 1280.0f;
    // Layout units at the bottom taken by a banner while it shows.
    float bannerHeight = 0.0f;

    static const std::array<std::string, 25> helpMents;

private:
    // Where a child of the game or HUD area sits when the area is the whole layout: its gaps to the
    // area's top and bottom edges. A piece taller than half the area (the factory view) keeps both,
    // a smaller one the gap to its nearer edge.
    struct Anchored {
        GameObject* object;
        float top;
        float bottom;
        bool stretch;
    };
    void rememberAnchors();
    void placeAnchored(float areaHeight) const;
    Sequence playShowHelpMent();
    void onGoldChanged(const jWalletChange& change);
    void onGemChanged(const jWalletChange& change);

    jEvent<const jWalletChange&>::Subscription goldSubscription_;
    jEvent<const jWalletChange&>::Subscription gemSubscription_;
    jEvent<>::Subscription expSubscription_;
    jEvent<int32_t>::Subscription levelSubscription_;
    jEvent<int32_t>::Subscription petSubscription_;
    std::vector<Anchored> anchored_;
};
