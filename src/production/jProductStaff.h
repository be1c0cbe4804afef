#pragma once
// One production worker slot of a table: takes material, works on a timer and shows a dough or recycle
// bubble that the player taps or that collects itself.
#include "engine/Template.h"
#include "production/jStaff.h"

#include <cstdint>

class Animator;
class Button;
class Image;
class Slider;
class Text;

class jProductStaff : public jStaff {
public:
    enum class ProductStaff_State {
        State_None = 0,
        State_Wait = 1,
        State_Working = 2,
        State_Bubble_Product = 3,
        State_Bubble_Recycle = 4,
        State_Inactive = 5
    };
    enum class Product_Type { Type_None = 0, Type_Dough = 1, Type_Recycle = 2 };

    static constexpr float REFUSAL_RETRY_SECONDS = 2.0f;
    static constexpr int32_t STORY_3_AUTO_PRODUCTS = 30;

    ProductStaff_State currentState = ProductStaff_State::State_None;
    Product_Type currentType = Product_Type::Type_None;
    int32_t currentProductCount = 1;
    int32_t tableIndex = 0;
    float productTime = 0.0f;
    float autoCompleteTime = 0.0f;
    float recycleItemRatio = 0.0f;
    int32_t recycleIndex = 1;
    float deltaTime = 0.0f;
    bool useTimer = false;

    // Scene references, set by the scene builder.
    GameObject* object_Character = nullptr;
    GameObject* object_Empty = nullptr;
    Animator* anim_Character = nullptr;
    GameObject* object_ProductBubble = nullptr;
    Image* image_ProductItem = nullptr;
    Text* text_ProductCount = nullptr;
    Button* button_Product = nullptr;
    GameObject* object_RecycleBubble = nullptr;
    Image* image_RecycleItem = nullptr;
    Button* button_Recycle = nullptr;
    // The floating "+N EXP" text; its text widget is among its children.
    Template object_AddExpPrefab;
    Slider* slider_Timer = nullptr;

    void initProductStaff(int32_t index, jProductTable* table);
    void setActiveStaff();
    void setInactiveStaff();
    void startProduct();
    void setProductTime(float time) { productTime = time; }
    void setAutoCompleteTime(float time) { autoCompleteTime = time; }
    void setRecycleItemRatio(float ratio) { recycleItemRatio = ratio; }
    // `isAuto` is false for a tap on the bubble, true for the timer's own collection. False when nothing
    // was collected (no bubble, already on its way, or the dough storage is full).
    bool completeProduct(bool isAuto);
    // Dough collected from this worker's bubble that has not landed on the pile yet.
    [[nodiscard]] int32_t doughInFlight() const;
    void sendSecondment();
    void returnSecondment();

    void showTimer();
    void hideTimer();
    void refreshTimer();
    void showProductBubble();
    void hideProductBubble();
    void showRecycleBubble();
    void hideRecycleBubble();
    void endProduct();

    void lateUpdate() override;

private:
    Sequence playStartProduct();
    Sequence playCompleteProduct();
    void showAddExp(int32_t exp);
    void countAutoProduct(bool isAuto);
    bool inBubble() const;
    void play(const char* clip, const char* buffClip);
    // Material for work not yet handed over, given back when the staff go away.
    int32_t unfinishedMaterial() const;

    // The bubble was collected and its dough or recycle item is on its way.
    bool collecting_ = false;
    // The collected work has reached the table (or the recycle stock): nothing is left to give back.
    bool delivered_ = false;
};
