#pragma once
// Builds the generic question popup and its manager (jPopupManager): title, message, OK and cancel.
class Button;
class GameObject;
class jPopupManager;

class GenericPopupBuilder {
public:
    static void build(GameObject* canvas);

private:
    struct Buttons {
        Button* object_OKButton;
        Button* object_CancelButton;
    };
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jPopupManager& manager);
};
