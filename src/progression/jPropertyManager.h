#pragma once
// The skill popup: nine skills bought with skill points, one upgrade at a time on a countdown that survives restarts.
#include "core/jEvent.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Sequence.h"

#include <cstdint>
#include <memory>
#include <vector>

class Button;
class GameObject;
class Image;
class PropertyData;
class Slider;
class Text;
class jConveyorMachine;
class jPriceButton;
class jPropertyItem;

// The saved end time is the authority across restarts and resumes; while the game runs, the frame
// countdown decides. An end further away than the upgrade's whole duration (the device clock was set
// back) is pulled in to now + the duration and saved, so no clock makes an upgrade longer than it is.
class jPropertyManager : public Component {
public:
    static constexpr int32_t REDRAW_FRAMES = 5;
    static constexpr double VIDEO_MINUTES = 30.0;

    // Scene references, set by the popup's builder.
    GameObject* object_PropertyPopup = nullptr;
    // The HUD level badge: a button only once skills are open.
    Button* button_Property = nullptr;
    GameObject* object_PropertyList = nullptr;
    Text* text_PropertyPopupPoint = nullptr;
    // The points badge on the HUD button, shown while the player holds points.
    GameObject* object_PropertyPoint = nullptr;
    Text* text_PropertyPoint = nullptr;
    std::vector<jPropertyItem*> propertyItems;
    GameObject* object_PropertyDetail = nullptr;
    Text* text_DetailTitle = nullptr;
    Image* image_DetailIcon = nullptr;
    Text* text_DetailInfo_Current = nullptr;
    Text* text_DetailInfo_Next = nullptr;
    Text* text_DetailDuration = nullptr;
    Text* text_DetailCost = nullptr;
    // Pays the upgrade's points, then starts it.
    jPriceButton* price_UpgradeConfirm = nullptr;
    GameObject* object_PropertyProgress = nullptr;
    Text* text_ProgressTitle = nullptr;
    Image* image_ProgressIcon = nullptr;
    Slider* slider_ProgressTime = nullptr;
    Text* text_ProgressTime = nullptr;
    Button* button_VideoAds = nullptr;
    // Pays the gems, then finishes the upgrade.
    jPriceButton* price_ImmediatelyComplete = nullptr;
    // The conveyors whose speed two of the skills raise.
    jConveyorMachine* conveyorMachine_Supply = nullptr;
    jConveyorMachine* conveyorMachine_Sale = nullptr;

    jPropertyItem* currentPropertyItem = nullptr;
    bool useTimer = false;
    int32_t resumeWaitCount = REDRAW_FRAMES;
    float remainTime = 0.0f;
    float totalTime = 0.0f;

    void initProperty();
    void showPropertyPopup();
    // Closes the detail panel when it is open, else the popup.
    void hidePropertyPopup();
    // Closes the popup together with its detail panel.
    void closePropertyPopup();
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] bool isDetailActive() const;
    void clickedButton_Close();
    void clickedButton_Upgrade(jPropertyItem& item);
    void showPropertyDetailPopup();
    void hidePropertyDetailPopup();
    void clickedButton_DetailClose();
    // The confirm button has taken the points: the upgrade starts.
    void clickedButton_UpgradeConfirm();
    void clickedButton_VideoAds();
    void minusPropertyTime();
    // The gem button has taken the gems: the upgrade ends now.
    void clickedButton_ImmediatelyComplete();
    void startPropertyProgress(const PropertyData& data);
    void completePropertyProgress();
    void refreshTimer();
    void refreshPropertyProgress();
    void refreshPropertyPoint();
    void action_Property(int32_t point);

private:
    Sequence playCountdown();
    // The running upgrade's row; null while none runs.
    [[nodiscard]] jPropertyItem* upgradingItem() const;
    // Seconds from now to the saved end, pulled in to the whole duration.
    [[nodiscard]] float secondsToSavedEnd();
    void applyCompletedEffect(int32_t index);
    void showProgressIcon(int32_t index);
    [[nodiscard]] DateTime now() const;

    SequenceHandle countdown_;
    // Counts started upgrades, so a reward earned for one never shortens a later one.
    int32_t upgradeSerial_ = 0;
    jEvent<int32_t>::Subscription pointSubscription_;
    // Expires with the component, so a reward answered after it went finds nothing to call.
    std::shared_ptr<jPropertyManager*> self_ = std::make_shared<jPropertyManager*>(this);
};
