/*
 * Runs the skill popup and the single timed upgrade behind it. Confirming in the detail panel
 * saves the skill number and its end time and starts a per-frame countdown; after a restart,
 * initProperty picks up the same two saved values and goes on from them. The countdown running
 * out, a saved end already passed, a video reward or the gem button can lead to
 * completePropertyProgress, which raises and saves the level and applies the effect. useTimer
 * tells whether an upgrade is running, and remainTime and totalTime must be set before
 * startPropertyProgress.
 */
#include "progression/jPropertyManager.h"

#include "core/SceneRefs.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/Saturating.h"
#include "data/TimeLeft.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "production/jConveyorMachine.h"
#include "progression/jPropertyItem.h"
#include "ui/TuvoPlugin.h"
#include "ui/jPriceButton.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"

#include <algorithm>
#include <string>

namespace {
using SceneRefs::setShown;
using SceneRefs::setText;
// Skill numbers are 1-based, like itemIndex; applyCompletedEffect compares them with the finished
// skill.
constexpr int32_t SUPPLY_CONVEYOR_SKILL = 7;
constexpr int32_t SALE_CONVEYOR_SKILL = 8;
constexpr int32_t SALE_PRICE_SKILL = 1;
constexpr float COMPLETE_TOAST_SECONDS = 5.0f;

// "32분", or "01시간 02분" from an hour on.
std::string durationText(int32_t minutes)
{
    // 95 minutes give 1 hour and 35 left over: "01시간 35분".
    const int32_t hours = minutes / 60;
    if (hours == 0)
        return Format::format("{0:D2}분", minutes % 60);
    return Format::format("{0:D2}시간 {1:D2}분", hours, minutes % 60);
}

// The countdown in whole seconds: "05분 09초", or "01시간 05분 09초" from an hour on.
std::string remainText(float seconds)
{
    // The countdown can step below zero on its last frame, so it is held at 0; fractions are
    // dropped, and 309.8 reads as 5 minutes 9 seconds.
    const auto whole = static_cast<int64_t>(std::max(seconds, 0.0f));
    const int64_t hours = whole / 3600;
    if (hours == 0)
        return Format::format("{0:D2}분 {1:D2}초", whole / 60, whole % 60);
    // The minutes need their own remainder: 3909 seconds are 65 whole minutes, shown as 1 hour, 5
    // minutes and 9 seconds.
    return Format::format("{0:D2}시간 {1:D2}분 {2:D2}초", hours, whole / 60 % 60, whole % 60);
}

// The detail panel's sentences stay on one line.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
}

DateTime jPropertyManager::now() const { return scene().clock().now(); }

// Below the opening level it returns before filling the rows, subscribing to point changes or
// looking at a saved upgrade; those need another call once the level is reached.
void jPropertyManager::initProperty()
{
    jUserData* user = jUserData::instance();
    if (user->getUserLevel() < jUserDefine::LEVEL_OPENS_SKILLS) {
        if (button_Property)
            button_Property->setEnabled(false);
        setShown(object_PropertyPoint, false);
        return;
    }
    if (button_Property)
        button_Property->setEnabled(true);
    for (std::size_t position = 0; position < propertyItems.size(); ++position)
        propertyItems[position]->initPropertyItem(static_cast<int32_t>(position) + 1);
    refreshPropertyPoint();
    pointSubscription_ = jGameEvents::action_Property.subscribe([this](int32_t point) { action_Property(point); });

    jPropertyItem* item = upgradingItem();
    if (!item) {
        setShown(object_PropertyList, true);
        setShown(object_PropertyProgress, false);
        return;
    }
    // The end passed while the game was not running, so the upgrade is finished at once without a
    // countdown.
    if (user->getPropertyTime() <= now()) {
        completePropertyProgress();
        return;
    }
    // The level rises only on completion, so upgradeMinutes still gives the duration the upgrade
    // was started with. totalTime has to be set first, because secondsToSavedEnd caps against it.
    totalTime = static_cast<float>(item->upgradeMinutes()) * 60.0f;
    remainTime = secondsToSavedEnd();
    startPropertyProgress(*item->data());
}

jPropertyItem* jPropertyManager::upgradingItem() const
{
    const int32_t index = jUserData::instance()->getPropertyUpgradeIndex();
    // A saved skill the popup has no row for is no upgrade at all.
    if (index < 1 || static_cast<std::size_t>(index) > propertyItems.size())
        return nullptr;
    jPropertyItem* item = propertyItems[static_cast<std::size_t>(index - 1)];
    // The data row is checked here so that initProperty can dereference item->data() without a
    // test of its own.
    return item && item->data() ? item : nullptr;
}

float jPropertyManager::secondsToSavedEnd()
{
    jUserData* user = jUserData::instance();
    const DateTime current = now();
    // For a 600-second upgrade whose saved end now lies 4200 seconds ahead, the result is 600 and
    // the saved end is rewritten to match.
    const TimeLeft left = TimeLeft::until(user->getPropertyTime(), current, totalTime);
    if (left.capped)
        user->setPropertyTime(current.addSeconds(totalTime));
    return static_cast<float>(left.seconds);
}

void jPropertyManager::showPropertyPopup()
{
    if (jUserDefine::IS_TUTORIAL && jUserDefine::TUTORIAL_INDEX == 201)
        jTutorial::instance()->playStep_2_2();
    // The popup is activated before refreshTimer, which writes the remaining time only while the
    // popup is active.
    setShown(object_PropertyPopup, true);
    refreshPropertyPoint();
    resumeWaitCount = REDRAW_FRAMES;
    if (useTimer)
        refreshTimer();
}

void jPropertyManager::hidePropertyPopup()
{
    if (isDetailActive())
        hidePropertyDetailPopup();
    else
        setShown(object_PropertyPopup, false);
}

void jPropertyManager::closePropertyPopup()
{
    hidePropertyDetailPopup();
    setShown(object_PropertyPopup, false);
}

bool jPropertyManager::isActive() const { return object_PropertyPopup && object_PropertyPopup->activeSelf(); }

bool jPropertyManager::isDetailActive() const { return object_PropertyDetail && object_PropertyDetail->activeSelf(); }

void jPropertyManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hidePropertyPopup();
}

void jPropertyManager::clickedButton_Upgrade(jPropertyItem& item)
{
    jSoundManager::playSFX("button");
    // Kept until the confirm click, which starts the upgrade of this same skill.
    currentPropertyItem = &item;
    showPropertyDetailPopup();
}

void jPropertyManager::showPropertyDetailPopup()
{
    jPropertyItem* item = currentPropertyItem;
    const PropertyData* data = item ? item->data() : nullptr;
    if (!data)
        return;
    const int32_t level = item->level();
    const int32_t next = Saturating::add(level, int32_t{1});
    // The colour tag wraps the number before it goes into the sentence, so the words around it
    // keep their normal colour.
    const auto marked = [](int32_t effect) { return Format::format("<color=#953f28ff>{0}</color>", effect); };
    setText(text_DetailTitle, Format::format("{0} 업그레이드", data->title));
    if (image_DetailIcon && item->image_Icon) {
        image_DetailIcon->setSprite(item->image_Icon->sprite());
        image_DetailIcon->setNativeSize();
    }
    setText(text_DetailInfo_Current,
            oneLine(Format::format("Lv.{0} {1}", level, item->infoText(marked(item->effectAt(level))))));
    setText(text_DetailInfo_Next,
            oneLine(Format::format("Lv.{0} {1}", next, item->infoText(marked(item->effectAt(next))))));
    // Duration and cost belong to the step from the current level, not to the next level shown
    // above.
    setText(text_DetailDuration, durationText(item->upgradeMinutes()));
    // text_DetailCost is the confirm button's price.
    if (price_UpgradeConfirm)
        price_UpgradeConfirm->setPrice(jWallet::Currency::Type_PropertyPoint, item->upgradeCost());
    setShown(object_PropertyDetail, true);
}

void jPropertyManager::hidePropertyDetailPopup() { setShown(object_PropertyDetail, false); }

void jPropertyManager::clickedButton_DetailClose()
{
    jSoundManager::playSFX("button");
    hidePropertyDetailPopup();
}

void jPropertyManager::clickedButton_UpgradeConfirm()
{
    // The points are paid by the confirm button; only a skill the detail shows, with no upgrade running, gets here.
    jPropertyItem* item = currentPropertyItem;
    if (!item || !item->data() || useTimer)
        return;
    jSoundManager::playSFX("button");
    // Read once, so the saved end and the frame countdown start from the same duration.
    const int32_t minutes = item->upgradeMinutes();
    jUserData* user = jUserData::instance();
    user->setPropertyUpgradeIndex(item->itemIndex);
    user->setPropertyTime(now().addSeconds(minutes * 60.0));
    jGameEvents::missionCounted.raise(2, 3, 1, 1);
    hidePropertyDetailPopup();
    totalTime = static_cast<float>(minutes) * 60.0f;
    remainTime = totalTime;
    startPropertyProgress(*item->data());
}

// Shared by a fresh upgrade and one resumed from the save. It does not touch the saved index or
// end time; the caller has dealt with those.
void jPropertyManager::startPropertyProgress(const PropertyData& data)
{
    // Must be true before the countdown starts, since playCountdown loops on it.
    useTimer = true;
    ++upgradeSerial_;
    setText(text_ProgressTitle, Format::format("{0} 업그레이드 중...", data.title));
    showProgressIcon(data.index);
    // Without an ad wrapper there is no video to watch: the button would do nothing.
    if (button_VideoAds)
        button_VideoAds->gameObject().setActive(TuvoPlugin::instance() != nullptr);
    resumeWaitCount = REDRAW_FRAMES;
    // Sets the bar before the panel is shown, so it does not open with the previous upgrade's
    // value.
    refreshTimer();
    setShown(object_PropertyList, false);
    setShown(object_PropertyProgress, true);
    // Two countdowns running together would each subtract the frame time and halve the wait.
    stopSequence(countdown_);
    countdown_ = startSequence(playCountdown());
}

void jPropertyManager::showProgressIcon(int32_t index)
{
    if (!image_ProgressIcon || index < 1 || static_cast<std::size_t>(index) > propertyItems.size())
        return;
    const jPropertyItem* row = propertyItems[static_cast<std::size_t>(index - 1)];
    if (row && row->image_Icon) {
        image_ProgressIcon->setSprite(row->image_Icon->sprite());
        image_ProgressIcon->setNativeSize();
    }
}

Sequence jPropertyManager::playCountdown()
{
    // Runs only while an upgrade does; the popup's texts are redrawn every few frames while it is open.
    while (useTimer) {
        co_await waitSeconds(0.0f);
        // Only frame time is subtracted here; the saved end is not consulted, so a change of the
        // device clock has no effect until refreshPropertyProgress or a video reward reads it
        // again.
        remainTime -= scene().clock().deltaTime();
        // The counter moves only while the popup is open. From 5 it reaches 0 on the fifth frame,
        // which redraws and starts it over.
        if (isActive() && --resumeWaitCount <= 0) {
            resumeWaitCount = REDRAW_FRAMES;
            refreshTimer();
        }
        if (remainTime < 0.0f)
            completePropertyProgress();
    }
}

// Clears the running state and the saved skill number before checking that number, so an invalid
// one is not left in the save. The level list, the rows and the data table may differ in length,
// so each is checked separately before it is indexed.
void jPropertyManager::completePropertyProgress()
{
    useTimer = false;
    stopSequence(countdown_);
    setShown(object_PropertyList, true);
    setShown(object_PropertyProgress, false);
    jUserData* user = jUserData::instance();
    const int32_t index = user->getPropertyUpgradeIndex();
    user->setPropertyUpgradeIndex(0);
    if (index < 1 || static_cast<std::size_t>(index) > jDataManager::propertyItemsLevel.size())
        return;
    int32_t& level = jDataManager::propertyItemsLevel[static_cast<std::size_t>(index - 1)];
    // Raised before the row is refreshed further down, because the row reads its level from this
    // same list.
    level = Saturating::add(level, int32_t{1});
    user->setPropertyLevels(jDataManager::propertyItemsLevel);
    applyCompletedEffect(index);
    if (static_cast<std::size_t>(index) <= propertyItems.size())
        propertyItems[static_cast<std::size_t>(index - 1)]->refreshPropertyItem();
    if (static_cast<std::size_t>(index) <= jDataManager::propertyData.size())
        jToast::instance()->showToast(
            Format::format("{0} 업그레이드를 완료하였습니다.",
                           jDataManager::propertyData[static_cast<std::size_t>(index - 1)].title),
            COMPLETE_TOAST_SECONDS);
    jSoundManager::playSFX("complete");
}

void jPropertyManager::applyCompletedEffect(int32_t index)
{
    // The mirrors (mission and fund bonus, recycle chance, booster time, experience per tap, supply
    // count) are read where they are used; the price and the belts' speed are worked out again here.
    jDataManager::refreshPropertyEffect();
    if (index == SALE_PRICE_SKILL)
        jDataManager::refreshSaleItemsPrice();
    // Either belt skill refreshes both conveyors.
    if (index == SUPPLY_CONVEYOR_SKILL || index == SALE_CONVEYOR_SKILL)
        for (jConveyorMachine* machine : {conveyorMachine_Supply, conveyorMachine_Sale})
            if (machine)
                machine->refreshConveySpeed(true);
}

void jPropertyManager::refreshTimer()
{
    if (isActive())
        setText(text_ProgressTime, remainText(remainTime));
    // With 600 seconds in total and 150 left the bar stands at 0.75. A total of 0 shows a full bar
    // instead of dividing by zero.
    if (slider_ProgressTime)
        slider_ProgressTime->setValue(totalTime > 0.0f ? 1.0f - remainTime / totalTime : 1.0f);
}

// Brings the frame countdown back in line with the saved end after time in which no frames ran:
// with 300 seconds left and 200 gone by, it continues from 100.
void jPropertyManager::refreshPropertyProgress()
{
    if (!useTimer)
        return;
    if (jUserData::instance()->getPropertyTime() <= now()) {
        completePropertyProgress();
        return;
    }
    remainTime = secondsToSavedEnd();
    refreshTimer();
}

void jPropertyManager::clickedButton_VideoAds()
{
    TuvoPlugin* plugin = TuvoPlugin::instance();
    if (!plugin)
        return;
    // The answer can come long after the click. useTimer alone would also be true for a later
    // upgrade, so the serial taken now tells the two apart.
    std::weak_ptr<jPropertyManager*> self = self_;
    const int32_t serial = upgradeSerial_;
    plugin->ShowVideoAds([self, serial] {
        std::shared_ptr<jPropertyManager*> alive = self.lock();
        // Earned for an upgrade that has ended since: it shortens nothing.
        if (alive && (*alive)->useTimer && (*alive)->upgradeSerial_ == serial)
            (*alive)->minusPropertyTime();
    });
}

void jPropertyManager::minusPropertyTime()
{
    if (!useTimer)
        return;
    jUserData* user = jUserData::instance();
    // The saved end is moved and the remaining time derived from it, so the cut survives a
    // restart. With 45 minutes left 15 remain; with 20 left the upgrade completes. totalTime stays
    // as it was, so for a 60-minute upgrade the first case moves the bar from 0.25 to 0.75.
    const DateTime shortened = user->getPropertyTime().addSeconds(-VIDEO_MINUTES * 60.0);
    if (shortened <= now()) {
        completePropertyProgress();
        return;
    }
    user->setPropertyTime(shortened);
    remainTime = secondsToSavedEnd();
    refreshTimer();
}

void jPropertyManager::clickedButton_ImmediatelyComplete()
{
    if (!useTimer)
        return;
    jSoundManager::playSFX("button");
    // The saved end time may still lie ahead, which does no harm: completion sets the saved skill
    // number to 0, and upgradingItem then finds no upgrade to resume.
    completePropertyProgress();
}

void jPropertyManager::refreshPropertyPoint()
{
    const int32_t point = jUserData::instance()->getPropertyPoint();
    setText(text_PropertyPopupPoint, std::to_string(point));
    // At 0 points the badge is hidden and its text left alone, while the popup's own counter does
    // show 0.
    setShown(object_PropertyPoint, point > 0);
    if (point > 0)
        setText(text_PropertyPoint, std::to_string(point));
}

// The event's value is ignored and the total read from the user data, so the display does not
// depend on what the event carries.
void jPropertyManager::action_Property(int32_t /*point*/) { refreshPropertyPoint(); }
