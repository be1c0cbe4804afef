#pragma once
// The always-visible HUD (level, experience bar, gold, gems), the intro cover and the rotating help line.
#include "engine/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class Image;
class Slider;
class Text;
class jFactoryConveyorMachine;

class jUIManager : public Component {
public:
    void initUI();
    Sequence hideIntro();
    void showGuideMent();
    // Starts the two decorative factory strips.
    void initConveyorMachine();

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

    // Scene references.
    Image* image_Tile = nullptr;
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
    jFactoryConveyorMachine* conveyorMachine_SupplyFactory = nullptr;
    jFactoryConveyorMachine* conveyorMachine_SaleFactory = nullptr;
    float newHeight = 1280.0f;
    // The screen and its safe area in pixels, given by the scene from the display.
    float screenWidth = 720.0f;
    float screenHeight = 1280.0f;
    float safeHeight = 1280.0f;

    static const std::array<std::string, 25> helpMents;

private:
    Sequence playShowHelpMent();
    void fitSafeArea();
};
