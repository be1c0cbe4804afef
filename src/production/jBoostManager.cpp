#include "production/jBoostManager.h"

#include "core/SceneRefs.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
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
#include "ui/TuvoPlugin.h"
#include "ui/jSoundManager.h"

#include <algorithm>
#include <cmath>

namespace {
using SceneRefs::setShown;
using SceneRefs::setText;
constexpr float SECONDS_PER_MINUTE = 60.0f;

float durationSeconds() { return static_cast<float>(jUserDefine::BOOSTER_DURATION) * SECONDS_PER_MINUTE; }
}

Sequence jBoostManager::initBoost()
{
    if (jUserData::instance()->getUserLevel() < jUserDefine::LEVEL_OPENS_BOOSTER) {
        setShown(object_BoostButton, false);
        co_return;
    }
    setShown(object_BoostButton, true);
    boostDuration = durationSeconds();
    const float left = savedTimeLeft(boostDuration);
    if (left > 0.0f) {
        remainingTime = left;
        co_await waitEndOfFrame();
        useBooster();
        co_return;
    }
    endBooster();
}

float jBoostManager::savedTimeLeft(float limit) const
{
    jUserData* userData = jUserData::instance();
    const TimeLeft left = TimeLeft::until(userData->getBoostTime(), jUserData::now(), limit);
    if (left.seconds <= 0.0)
        return 0.0f;
    if (left.capped)
        userData->setBoostTime(limit);
    return static_cast<float>(left.seconds);
}

void jBoostManager::showBoostPopup()
{
    setText(text_Desc,
            Format::format("{0}분 동안 50%의 추가 골드를 획득할 수 있어요.\n광고를 시청하시겠어요?",
                           jUserDefine::BOOSTER_DURATION));
    setShown(object_BoostPopup, true);
    // The popup's timer is drawn only while it is open; it must not show an old time for a moment.
    if (useTimer)
        refreshTimer();
}

void jBoostManager::hideBoostPopup() { setShown(object_BoostPopup, false); }

bool jBoostManager::isActive() const { return object_BoostPopup && object_BoostPopup->activeSelf(); }

void jBoostManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideBoostPopup();
}

void jBoostManager::clickedButton_Boost()
{
    TuvoPlugin::instance()->ShowVideoAds([this] { startBooster(); });
}

void jBoostManager::startBooster()
{
    // One video, one booster: a reward arriving while one runs changes nothing.
    if (useTimer)
        return;
    boostDuration = durationSeconds();
    jUserData::instance()->setBoostTime(boostDuration);
    jGameEvents::missionCounted.raise(2, 2, 1, 1);
    remainingTime = boostDuration;
    useBooster();
}

void jBoostManager::useBooster()
{
    setText(text_Title, "부스터 사용 중");
    setText(text_UsingDesc, "50%의 추가 골드 획득 중");
    showRunningLook(true);
    refreshTimer();
    useTimer = true;
    jUserDefine::BOOSTER_IS_USING = true;
    jDataManager::refreshSaleItemsPrice();
    if (!isRunning(timer_)) {
        resumeWaitCount = REDRAW_FRAMES;
        timer_ = startSequence(runTimer());
    }
}

void jBoostManager::endBooster()
{
    jUserDefine::BOOSTER_IS_USING = false;
    jDataManager::refreshSaleItemsPrice();
    useTimer = false;
    stopSequence(timer_);
    // Counted down by game time, it may end before a device clock that was set back reaches the saved
    // end; that end must not bring the booster back at the next start.
    jUserData* userData = jUserData::instance();
    if (userData->getBoostTime() > jUserData::now())
        userData->setBoostTime(0.0f);
    setText(text_Title, "부스터");
    showRunningLook(false);
}

void jBoostManager::showRunningLook(bool running)
{
    setShown(object_Timer, running);
    setShown(image_Timer, running);
    setShown(button_Boost, !running);
    // The offer asks to watch a video; while the booster runs there is nothing to ask.
    setShown(text_Desc, !running);
}

Sequence jBoostManager::runTimer()
{
    while (useTimer) {
        co_await waitEndOfFrame();
        tickTimer(scene().clock().deltaTime());
    }
}

void jBoostManager::tickTimer(float deltaSeconds)
{
    remainingTime -= deltaSeconds;
    if (--resumeWaitCount <= 0) {
        resumeWaitCount = REDRAW_FRAMES;
        refreshTimer();
    }
    if (remainingTime < 0.0f)
        endBooster();
}

void jBoostManager::refreshBooster()
{
    if (!useTimer)
        return;
    // Time away only ever shortens the booster: a clock set back while away gives nothing back.
    const float left = savedTimeLeft(remainingTime);
    if (left <= 0.0f) {
        endBooster();
        return;
    }
    remainingTime = left;
    refreshTimer();
}

void jBoostManager::refreshTimer()
{
    const float share = boostDuration > 0.0f ? remainingTime / boostDuration : 0.0f;
    if (isActive()) {
        setText(text_Timer, timerText(remainingTime));
        if (slider_Timer)
            slider_Timer->setValue(share);
    }
    if (image_Timer)
        image_Timer->setFillAmount(share);
}

std::string jBoostManager::timerText(float seconds)
{
    const auto whole = static_cast<int64_t>(std::max(0.0f, std::floor(seconds)));
    return Format::format("{0:D2}:{1:D2}", whole / 60, whole % 60);
}
