#pragma once
// One investment row of the investment popup: its offer, its running countdown and its finished state.
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <string>

class Button;
class FundData;
class GameObject;
class Image;
class Slider;
class Text;
class jPriceButton;

class jFundItem : public Component {
public:
    enum class FundItem_State { State_None, State_Wait, State_Progress, State_Finish };

    // Scene references, set by the popup's builder.
    Image* image_Icon = nullptr;
    Text* text_Title = nullptr;
    Text* text_Desc = nullptr;
    Text* text_MinPrice = nullptr;
    Text* text_Duration = nullptr;
    Text* text_Immediately = nullptr;
    Text* text_CurrentPrice = nullptr;
    Text* text_Timer = nullptr;
    Slider* slider_Timer = nullptr;
    GameObject* object_Info_Fund = nullptr;
    GameObject* object_Info_InFund = nullptr;
    GameObject* object_Fund = nullptr;
    GameObject* object_InFund = nullptr;
    GameObject* object_Complete = nullptr;
    Button* button_Fund = nullptr;
    Button* button_VideoAds = nullptr;
    jPriceButton* button_Immediately = nullptr;
    Button* button_Reward = nullptr;

    int32_t itemIndex = 0;
    // The fund's row of the loaded table; the hedgehog shortens its duration in place.
    FundData* fundData = nullptr;
    FundItem_State state = FundItem_State::State_None;
    // Seconds: the whole contract, and what is left of the running one.
    float fundDuration = 0.0f;
    float remainingTime = 0.0f;
    float deltaTime = 0.0f;
    bool useTimer = false;
    // Told when the countdown reaches its end, so the manager can light its alert.
    std::function<void()> onFinished;

    void initFundItem(int32_t index, FundData* data);
    void refreshFundDuration();
    void refreshFundItem(bool isFunding);
    void refreshTimer();
    void finishFunding();
    // The countdown's share of one frame of `frameSeconds`; at most one second is taken per frame.
    void tickTimer(float frameSeconds);
    bool isActive() const;

    // The texts the row and the contract show for a duration of whole minutes.
    static std::string durationText(int32_t minutes);
    static std::string contractDurationText(int32_t minutes);
    static std::string timerText(float seconds);

private:
    void showFinished();
};
