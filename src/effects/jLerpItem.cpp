/*
 * setLerp records the trip and schedules the object's removal; from then on lateUpdate places the
 * item each frame. Both markers must exist when setLerp is called, because it measures between
 * them.
 */
#include "effects/jLerpItem.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"

#include <algorithm>

float jLerpItem::setLerp(GameObject* _start, GameObject* _end, float _speed)
{
    startMarker = _start;
    endMarker = _end;
    speed = _speed;
    startTime = static_cast<float>(scene().clock().time());
    // 300 layout units are 3 world units, which take 2 seconds at speed 1.5.
    journeyLength =
        (endMarker->worldPosition() - startMarker->worldPosition()).length() / Physics2D::LAYOUT_UNITS_PER_WORLD_UNIT;
    useTimer = true;
    float duration = 0.0f;
    if (speed > 0.0f)
        duration = journeyLength / speed;
    else
        Log::warning("jLerpItem: a speed of " + std::to_string(speed) +
                     " never arrives; the item ends its trip at once");
    scene().destroy(&gameObject(), duration);
    return duration;
}

void jLerpItem::lateUpdate()
{
    if (!useTimer || !startMarker || !endMarker)
        return;
    float now = static_cast<float>(scene().clock().time());
    float t = 1.0f;
    // The length stays as first measured, so markers drifting apart speed the item up rather than
    // delay it.
    if (journeyLength > 0.0f && speed > 0.0f)
        t = std::clamp((now - startTime) * speed / journeyLength, 0.0f, 1.0f);
    gameObject().setWorldPosition(Vec2::lerp(startMarker->worldPosition(), endMarker->worldPosition(), t));
}
