#pragma once
// Builds the game's scene: every object, its place and size, and the wiring of component fields.
#include "engine/ScreenMetrics.h"
#include "ui/HudLayout.h"

class GameObject;
class Scene;
class jGameManager;
class jSpriteManager;

class SceneBuilder {
public:
    static constexpr float LAYOUT_WIDTH = ScreenMetrics::LAYOUT_WIDTH;
    static constexpr float LAYOUT_HEIGHT = 1280.0f;
    // The bottom tab bar, which the tabs' own popups leave uncovered.
    static constexpr float TAB_BAR_HEIGHT = HudLayout::TAB_BAR_HEIGHT;

    explicit SceneBuilder(Scene& scene) : scene_(scene) {}
    void build();

private:
    static void paintSprites(jSpriteManager& sprites);
    static void showInterior(jGameManager& game);
    // The scrolling factory floor; returns the object the production line is built in.
    GameObject* buildGameArea(GameObject* canvas);
    static void fitFactoryToTables(GameObject* factory, int tableCount);
    void buildHud(GameObject* canvas, jGameManager& game);
    void buildTabs(GameObject* hud, jGameManager& game);
    void buildHelpBox(GameObject* hud);
    // Gives each tab's popup the mark that shows the tab open while the popup is.
    void markOpenTabs(jGameManager& game);
    void buildIntro(GameObject* canvas);
    void buildBlackBars(GameObject* canvas);

    Scene& scene_;
    GameObject* hudObject_ = nullptr;
};
