#pragma once
// Builds the tutorial overlay and its component (jTutorial): four blocking panels round one hole, the
// pointer and finger, the text box with its next button, and the skip button.
class Button;
class GameObject;
class jGameManager;
class jTutorial;

class TutorialOverlayBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Next;
        Button* button_Skip;
    };
    static void buildSpace(GameObject* overlay, jTutorial& tutorial);
    static void buildMarks(GameObject* overlay, jTutorial& tutorial);
    static void buildMent(GameObject* overlay, jTutorial& tutorial, Buttons& buttons);
    // The one place the overlay's buttons meet their handlers.
    static void wire(const Buttons& buttons, jTutorial& tutorial, jGameManager& game);
};
