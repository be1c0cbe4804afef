#pragma once
// Builds the investment popup with its contract and receipt panels, its manager (jFundManager) and the HUD button.
#include <vector>

class Button;
class GameObject;
class jFundItem;
class jFundManager;
class jGameManager;
class jPriceButton;

class FundPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Fund;
        Button* button_Close;
        std::vector<jFundItem*> rows;
        Button* button_ContractValueDown;
        Button* button_ContractValueUp;
        jPriceButton* button_Contract;
        Button* button_CloseContract;
        Button* button_CloseReceipt;
    };

    static Button* buildHudButton(GameObject* canvas, jFundManager& fund);
    static jFundItem* buildRow(GameObject* content, int index, float y);
    static void buildInfo(GameObject* row, float textX, float textWidth, jFundItem& item);
    static void buildSlot(GameObject* row, float slotX, jFundItem& item);
    static Buttons buildContract(GameObject* layer, jFundManager& fund);
    static Button* buildReceipt(GameObject* layer, jFundManager& fund);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jFundManager& fund, jGameManager& game);
};
