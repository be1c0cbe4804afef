#pragma once
// The full-screen "video" a local rewarded ad plays over the whole game: a moving picture, the time
// left until the reward and a close button; every tap outside that button is swallowed.
#include "engine/Component.h"

#include <functional>

class Button;
class GameObject;
class Image;
class Scene;
class Text;

class LocalAdOverlay : public Component {
public:
    static constexpr const char* ROOT_NAME = "AdOverlay";

    // Builds the overlay as the last root of `scene`, so it draws over everything; `onClose` runs when
    // its close button is pressed.
    static LocalAdOverlay* open(Scene& scene, std::function<void()> onClose);
    ~LocalAdOverlay() override;

    // Told once when the overlay goes, whoever ends it (its own close or the scene it lives in).
    void setOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }
    // Shows the time left and moves the picture on to `elapsed` seconds of `length`.
    void showPlaying(double elapsed, double length, int secondsLeft);
    void showEarned();
    // Taken off the screen at once and removed at the end of the frame; `onGone` is not called.
    void dismiss();

    Text* text_Countdown = nullptr;
    Button* button_Close = nullptr;
    Image* image_Video = nullptr;
    Image* image_Ball = nullptr;
    Image* image_Progress = nullptr;

private:
    std::function<void()> onGone_;
};
