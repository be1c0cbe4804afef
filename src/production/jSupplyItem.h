#pragma once
// One row of the supply popup: a supply material shown as bought, buyable or locked.
#include "engine/Component.h"

#include <cstdint>
#include <string>

class Button;
class GameObject;
class Image;
class Text;

class jSupplyItem : public Component {
public:
    enum class Item_State { State_Purchased, State_Purchase, State_Lock };

    // Scene references.
    Image* image_Icon = nullptr;
    Image* image_ItemBox = nullptr;
    GameObject* object_Purchased = nullptr;
    Text* text_Title = nullptr;
    Text* text_Desc = nullptr;
    GameObject* object_Purchase = nullptr;
    Text* text_Info = nullptr;
    Text* text_Cost = nullptr;
    Button* button_Purchase = nullptr;
    GameObject* object_Lock = nullptr;
    Text* text_Lock = nullptr;
    // The locked row itself: a tap on it says what opens it.
    Button* button_Lock = nullptr;
    Button* button_Factory = nullptr;
    // The row background's width when bought and otherwise.
    float boughtBoxWidth = 0.0f;
    float otherBoxWidth = 0.0f;

    int32_t itemIndex = 0;

    void initSupplyItem(int32_t index);
    // Shows the row in `state`, from the material's data.
    void showState(Item_State state);
    void refreshSupplyItem();
    // Bought, buyable with this many tables bought, or locked behind the table to buy first.
    static Item_State stateFor(int32_t index, int32_t tableCount);
    // What opens material `index` while it is locked.
    static std::string lockText(int32_t index);

private:
    void showPurchased();
    void showNotPurchased(Item_State state);
    void setBox(std::size_t sprite, float width);
};
