#pragma once
// The booster: a rewarded video pays half as much again for every dough for a few minutes.
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/SequenceRunner.h"

#include <cstdint>
#include <string>

class Button;
class GameObject;
class Image;
class Slider;
class Text;

class jBoostManager : public Component {
public:
    // The timer is redrawn every this many frames.
    static constexpr int32_t REDRAW_FRAMES = 5;

    // Scene references, set by the popup's builder.
    GameObject* object_BoostPopup = nullptr;
    // The HUD button; hidden until the booster opens.
    GameObject* object_BoostButton = nullptr;
    Text* text_Title = nullptr;
    GameObject* object_Timer = nullptr;
    Slider* slider_Timer = nullptr;
    Text* text_Timer = nullptr;
    Text* text_UsingDesc = nullptr;
    Button* button_Boost = nullptr;
    Text* text_Desc = nullptr;
    // The fill over the HUD button, shrinking with the time left; kept current while the popup is closed.
    Image* image_Timer = nullptr;

    float boostDuration = 300.0f;
    bool useTimer = false;
    int32_t resumeWaitCount = REDRAW_FRAMES;
    float remainingTime = 0.0f;

    // Shows the HUD button from the opening level on, and carries on a booster the save says still runs.
    Sequence initBoost();
    void showBoostPopup();
    void hideBoostPopup();
    [[nodiscard]] bool isActive() const;
    void clickedButton_Close();
    // Asks for a rewarded video; the booster starts only when its reward is earned.
    void clickedButton_Boost();
    // The reward of a watched video.
    void startBooster();
    void useBooster();
    void endBooster();
    // After time in the background: the saved end decides how much is left.
    void refreshBooster();
    void refreshTimer();

    // "MM:SS" of the whole seconds in `seconds` (fraction dropped, never below zero).
    static std::string timerText(float seconds);

private:
    // Ticks after each frame's updates while the booster runs; nothing runs while it is idle.
    Sequence runTimer();
    void tickTimer(float deltaSeconds);
    // Seconds until the saved end on the device clock, at most `limit` and at least 0. A device clock
    // set back would leave the end further away than that; it is then saved again at now + `limit`,
    // so no restart can give the time back.
    float savedTimeLeft(float limit) const;
    void showRunningLook(bool running);

    SequenceHandle timer_;
};
