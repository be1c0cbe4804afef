#pragma once
// The nine scripted lessons: a blocking overlay with one tappable hole, a pointer, a text box, next and skip.
#include "core/SingletonComponent.h"
#include "data/TutorialData.h"
#include "engine/Vec2.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Dimmer;
class Text;
class jPopupEntry;
class jUIManager;

class jTutorial : public SingletonComponent<jTutorial> {
public:
    static constexpr int32_t TUTORIAL_COUNT = 9;
    static constexpr const char* SCRIPT_PATH = "Xml/Tutorial/TutorialData_{0}";

    // Scene references, set by the overlay builder.
    GameObject* object_Tutorial = nullptr;
    GameObject* object_Point = nullptr;
    GameObject* object_Finger = nullptr;
    GameObject* object_Space = nullptr;
    // The blocking panels, anchored at the top-left, top-right, bottom-right and bottom-left corners.
    std::array<GameObject*, 4> rect_Space{};
    // The shade over everything but the hole, under object_Space.
    Dimmer* image_Shade = nullptr;
    GameObject* object_Ment = nullptr;
    GameObject* object_Next = nullptr;
    Text* text_Ment = nullptr;
    jUIManager* uiManager = nullptr;
    // Closes the table upgrade popup, which belongs to a layer above this one; set by the scene.
    std::function<void()> closeTableUpgradePopup;

    float heightOffset = 0.0f;
    std::vector<TutorialData> tutorialData;
    int32_t tutorialIndex = 0;
    bool availableNext = false;

    void update() override;

    // Asks for tutorial `index` (1 to 9). Unless it is complete it is saved as asked and starts as soon as no
    // other lesson runs and no story, question or level-up news is on screen; true when it started at once.
    bool startTutorial(int32_t index);
    // From the hand-over of start-up on, asked lessons start; the ones a quit interrupted are asked again.
    void openLessons();
    // A lesson runs, or one has been asked and waits for its turn.
    bool isLessonPending() const;
    // Runs `show` (a popup that opens by itself) now, or once no lesson runs or waits.
    void whenLessonsDone(std::function<void()> show);
    // Closes every popup and panel that can be closed, so the lesson's controls are the ones on top.
    void closeAllPopups();
    void completeTutorial(int32_t index);
    void clickedButton_Next();
    void clickedButton_Skip();
    // Asks the scene to close the table upgrade popup (a lesson that starts over it needs the floor).
    void hideTableUpgradePopup();

    // The steps other features start when the player does what a step waits for.
    void playStep_1_9() { playHookStep(109); }
    void playStep_1_11() { playHookStep(111); }
    void playStep_2_2() { playHookStep(202); }
    void playStep_3_2() { playHookStep(302); }
    void playStep_4_2() { playHookStep(402); }
    void playStep_7_2() { playHookStep(702); }
    void playStep_8_2() { playHookStep(802); }

    // The overlay's pieces.
    void showTutorialMent(const std::string& ment, float boxPosition);
    void hideTutorialMent();
    void showNextButton();
    void hideNextButton();
    void showTutorialPoint(Vec2 newPosition);
    void hideTutorialPoint();
    void showTutorialFinger(Vec2 newPosition);
    void hideTutorialFinger();
    // Blocks every tap but those in the hole from x to x + width and from y - height up to y.
    void showTutorialTouchSpace(int x, int y, int width, int height);
    void hideTutorialTouchSpace();

private:
    // Starts the first asked lesson if the screen is free for it; the tutorial started, or 0.
    int32_t startAskedLesson();
    void beginTutorial(int32_t index);
    bool popupHoldsLessons();
    const std::vector<jPopupEntry*>& popups();
    std::vector<int32_t>& askedLessons();
    void forgetAsked(int32_t index);
    void showWaitingPopups();
    // A step's code is 100 x tutorial + step; its row says what it shows and how it goes on.
    Sequence playStep(int32_t code);
    void playHookStep(int32_t code);
    void startStep(int32_t code);
    const std::string& ment(int entry) const;
    void closeHole() { showTutorialTouchSpace(0, 0, 0, 0); }
    // A layout height coordinate measured from the screen's top (1), bottom (-1) or centre (0).
    float edgeY(float y, int edge) const { return y + static_cast<float>(edge) * heightOffset; }

    bool lessonsOpen_ = false;
    bool askedLoaded_ = false;
    std::vector<int32_t> askedLessons_;
    std::vector<std::function<void()>> waitingPopups_;
    bool popupsGathered_ = false;
    std::vector<jPopupEntry*> popups_;
};
