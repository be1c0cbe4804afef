#pragma once
// Builds the new-dough popup (fields on jGameManager): the dough's picture, name, text and unit price.
class Button;
class GameObject;
class jGameManager;

class NewProductPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_CloseNewPopup;
    };
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jGameManager& game);
};
