#pragma once
// Builds the table purchase popup and its manager (jTablePurchaseManager) on their own layer.
#include <vector>

class Button;
class GameObject;
class jGameManager;
class jPriceButton;
class jTablePurchaseManager;

class TablePurchasePopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
        jPriceButton* button_Purchase;
    };
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jTablePurchaseManager& purchase);
};
