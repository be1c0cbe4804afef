/*
 * Drives one investment row through waiting, running and finished. initFundItem fills in the offer
 * and its duration, and refreshFundItem then picks the state from the running flag it is given and
 * the saved end time. While useTimer is set, tickTimer counts remainingTime down and ends in
 * finishFunding, which calls onFinished. The saved end time is the reference; remainingTime is a
 * working copy of it in seconds, so code that moves the end has to refresh the row.
 */
#include "progression/jFundItem.h"

#include "core/SceneRefs.h"
#include "core/jUserDefine.h"
#include "data/FundData.h"
#include "data/TimeLeft.h"
#include "data/jUserData.h"
#include "effects/jSpriteManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "ui/jPriceButton.h"
#include "ui/jSoundManager.h"

#include <algorithm>

namespace {
using SceneRefs::setShown;
using SceneRefs::setForms;
using SceneRefs::setText;
constexpr float HEDGEHOG_FACTOR = 0.8f;

// The hours and minutes components of a span: a day or more shows only what lies past whole days.
int32_t hoursComponent(int64_t minutes) { return static_cast<int32_t>(minutes / 60 % 24); }
int32_t minutesComponent(int64_t minutes) { return static_cast<int32_t>(minutes % 60); }
}

void jFundItem::initFundItem(int32_t index, FundData* data)
{
    itemIndex = index;
    fundData = data;
    if (!data)
        return;
    if (const jSpriteManager* sprites = jSpriteManager::instance(); sprites && image_Icon) {
        // An index of 0 wraps to a huge position and fails the size test below, so no icon is read
        // out of range.
        const std::size_t position = static_cast<std::size_t>(index - 1);
        if (position < sprites->fundItemIcons.size())
            image_Icon->setSprite(sprites->fundItemIcons[position]);
        image_Icon->setNativeSize();
    }
    setText(text_Title,
            Format::format("{0} <size=18><color=#374B24FF>(수익률 {1}%~{2}%)</color></size>", data->title,
                           data->rewardMin, data->rewardMax));
    setText(text_Desc, data->desc);
    setForms(text_MinPrice, Format::priceForms("{0:N0}", data->minFund));
    if (button_Immediately)
        button_Immediately->setPrice(jPriceButton::Currency::Type_Gem, data->immediatelyCost);
    setText(text_Immediately, std::to_string(data->immediatelyCost));
    // Comes before the first refreshFundItem, which needs fundDuration to cap the time left and
    // scale the gauge.
    refreshFundDuration();
}

// Shortens the duration again on each call while the hedgehog is active: 60 minutes become 48,
// then 38. The caller must therefore see to it that the shortening happens once.
void jFundItem::refreshFundDuration()
{
    if (!fundData)
        return;
    int32_t minutes = fundData->duration;
    if (jUserDefine::PET_HEDGEHOG) {
        // Written back, so the contract panel and a new contract's end time use the shortened figure.
        minutes = static_cast<int32_t>(static_cast<float>(minutes) * HEDGEHOG_FACTOR);
        fundData->duration = minutes;
    }
    setText(text_Duration, durationText(minutes));
    fundDuration = static_cast<float>(minutes) * 60.0f;
    if (!useTimer)
        return;
    // A running contract shrinks by the same factor, so 1000 seconds left become 800. The new end
    // is saved too, or the next refreshFundItem would bring the old one back.
    remainingTime *= HEDGEHOG_FACTOR;
    jUserData::instance()->setFundTime(itemIndex, jUserData::now().addSeconds(remainingTime));
    refreshTimer();
}

void jFundItem::refreshFundItem(bool isFunding)
{
    if (!isFunding) {
        setShown(object_Info_Fund, true);
        setShown(object_Fund, true);
        setShown(object_Info_InFund, false);
        setShown(object_InFund, false);
        setShown(object_Complete, false);
        useTimer = false;
        state = FundItem_State::State_Wait;
        return;
    }
    jUserData* userData = jUserData::instance();
    setShown(object_Fund, false);
    setShown(object_Info_Fund, false);
    setShown(object_Info_InFund, true);
    setForms(text_CurrentPrice, Format::forms("{0:N0}", userData->getFundValue(itemIndex)));
    const DateTime now = jUserData::now();
    const DateTime end = userData->getFundTime(itemIndex);
    // An end equal to now counts as finished, which lets a caller complete a contract by setting
    // its end to the present.
    if (end <= now) {
        showFinished();
        return;
    }
    const TimeLeft left = TimeLeft::until(end, now, fundDuration);
    remainingTime = static_cast<float>(left.seconds);
    // The device clock went back: the contract never runs longer than its own duration.
    if (left.capped)
        userData->setFundTime(itemIndex, now.addSeconds(remainingTime));
    setShown(object_InFund, true);
    setShown(object_Complete, false);
    // Drops the part of a second gathered by an earlier countdown, since remainingTime has just
    // been read afresh.
    deltaTime = 0.0f;
    useTimer = true;
    state = FundItem_State::State_Progress;
    refreshTimer();
}

// Sets the finished look without sound or callback, so a contract found already over on refresh
// stays quiet. finishFunding adds both for one that ends while counting.
void jFundItem::showFinished()
{
    setShown(object_InFund, false);
    setShown(object_Complete, true);
    useTimer = false;
    state = FundItem_State::State_Finish;
    setText(text_Timer, "투자 완료");
    if (slider_Timer)
        slider_Timer->setValue(0.0f);
}

void jFundItem::tickTimer(float frameSeconds)
{
    if (!useTimer)
        return;
    deltaTime += frameSeconds;
    // After a frame of 3 seconds, 2 stay in deltaTime and are taken off in the following frames.
    if (deltaTime >= 1.0f) {
        deltaTime -= 1.0f;
        remainingTime -= 1.0f;
        refreshTimer();
    }
    // The test is below zero, not at zero: from 2 seconds left the row shows 1, then 0, and
    // finishes on the third step. finishFunding clears useTimer, so this is reached once per
    // contract.
    if (remainingTime < 0.0f)
        finishFunding();
}

void jFundItem::refreshTimer()
{
    // A hidden row skips the drawing alone; tickTimer goes on counting.
    if (!isActive())
        return;
    setText(text_Timer, timerText(remainingTime));
    if (slider_Timer)
        slider_Timer->setValue(fundDuration > 0.0f ? remainingTime / fundDuration : 0.0f);
}

void jFundItem::finishFunding()
{
    showFinished();
    jSoundManager::playSFX("complete");
    if (onFinished)
        onFinished();
}

bool jFundItem::isActive() const { return gameObject().activeInHierarchy(); }

// 45 gives "45분", 120 gives "2시간" and 90 gives "1시간 30분".
std::string jFundItem::durationText(int32_t minutes)
{
    const int32_t hours = hoursComponent(minutes);
    const int32_t rest = minutesComponent(minutes);
    if (hours == 0)
        return Format::format("{0}분", rest);
    if (rest == 0)
        return Format::format("{0}시간", hours);
    return Format::format("{0}시간 {1}분", hours, rest);
}

// Differs from durationText in padding the minutes to two digits: 65 gives "1시간 05분".
std::string jFundItem::contractDurationText(int32_t minutes)
{
    const int32_t hours = hoursComponent(minutes);
    const int32_t rest = minutesComponent(minutes);
    if (minutes < 60)
        return Format::format("{0}분", rest);
    if (rest == 0)
        return Format::format("{0}시간", hours);
    return Format::format("{0}시간 {1:D2}분", hours, rest);
}

std::string jFundItem::timerText(float seconds)
{
    // Negative time is held at zero and fractions are dropped: 3725.9 seconds read as "1시간 2분 5초".
    const int64_t whole = static_cast<int64_t>(std::max(seconds, 0.0f));
    const int32_t hours = hoursComponent(whole / 60);
    const int32_t minutes = minutesComponent(whole / 60);
    const int32_t rest = static_cast<int32_t>(whole % 60);
    if (hours > 0)
        return Format::format("{0}시간 {1}분 {2}초", hours, minutes, rest);
    if (minutes == 0)
        return Format::format("{0}초", rest);
    return Format::format("{0}분 {1}초", minutes, rest);
}
