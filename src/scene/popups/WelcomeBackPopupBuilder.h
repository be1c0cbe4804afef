#pragma once
// Builds the welcome-back summary, one row per kind of thing that can end while away, and its manager.
#include <array>
#include <cstddef>
#include <vector>

class Button;
class GameObject;
class jGameManager;
class jWelcomeBackManager;
struct PopupFrame;

class WelcomeBackPopupBuilder {
public:
    // `canvas` holds the HUD, whose buttons lend the rows their pictures.
    static void build(GameObject* canvas, jGameManager& game);

private:
    static constexpr std::size_t ROWS = 5;
    struct Buttons {
        Button* button_Close;
        std::array<Button*, ROWS> button_Go;
    };
    // The list of rows under the title, one per kind, all hidden until the manager fills them.
    static GameObject* buildRows(GameObject* content, GameObject* hud, jWelcomeBackManager& welcome, Buttons& buttons);
    // The panel around the rows shown, stacked from the top.
    static void layOut(const PopupFrame& frame, GameObject* list, const std::vector<GameObject*>& shown);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jWelcomeBackManager& welcome);
};
