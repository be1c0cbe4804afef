#pragma once
// The table purchase popup: buys the waiting table for gold or gems, lengthens both conveyors.
#include "engine/Component.h"

#include <cstdint>

class GameObject;
class Image;
class Text;
class jConveyorMachine;
class jPriceButton;
class jProductTable;

class jTablePurchaseManager : public Component {
public:
    enum class MoneyType { Type_None = 0, Type_Gem = 1, Type_Gold = 2 };

    // Scene references, set by the popup's builder. image_Money and text_Money belong to price_Purchase.
    GameObject* object_TablePurchase = nullptr;
    Image* image_Money = nullptr;
    Text* text_Money = nullptr;
    Text* text_Desc = nullptr;
    // The dough the table will make.
    Image* image_Product = nullptr;
    jPriceButton* price_Purchase = nullptr;
    jConveyorMachine* conveyorMachine_Supply = nullptr;
    jConveyorMachine* conveyorMachine_Sale = nullptr;

    jProductTable* currentTable = nullptr;
    MoneyType currentMoneyType = MoneyType::Type_None;

    void showTablePurchasePopup(jProductTable& table, MoneyType moneyType);
    void hideTablePurchasePopup();
    [[nodiscard]] bool isActive() const;
    void clickedButton_Close();
    // The price button has taken the price: the table is bought.
    void clickedButton_Purchase();
    void purchaseTable();

private:
    // Recycling opens with the second table; the recycle feature starts from here once it exists.
    void initRecycle();
};
