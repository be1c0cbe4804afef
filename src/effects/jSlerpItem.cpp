/*
 * Moves an item along an arc by turning around a centre below the two ends. setSlerp starts the
 * clock and schedules the removal; lateUpdate feeds the elapsed share to arcPoint.
 */
#include "effects/jSlerpItem.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns `from` toward `to` at a constant angular rate while its length moves linearly between theirs.
Vec2 slerp(Vec2 from, Vec2 to, float t)
{
    float fromLength = from.length();
    float toLength = to.length();
    float length = fromLength + (toLength - fromLength) * t;
    // An end lying on the centre has no direction to turn, and dividing by its length would fail.
    if (fromLength < 1e-6f || toLength < 1e-6f)
        return Vec2::lerp(from, to, t);
    // atan2 of cross and dot product gives the signed angle, so the turn takes the shorter way
    // round.
    float angle = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * t;
    Vec2 direction = from * (1.0f / fromLength);
    float c = std::cos(angle);
    float s = std::sin(angle);
    return Vec2{direction.x * c - direction.y * s, direction.x * s + direction.y * c} * length;
}

}

void jSlerpItem::setSlerp(GameObject* _rise, GameObject* _set, float _duration, float _factor)
{
    sunrise = _rise;
    sunset = _set;
    journeyTime = _duration;
    centerFactor = _factor;
    scene().destroy(&gameObject(), journeyTime);
    startTime = static_cast<float>(scene().clock().time());
    useTimer = true;
}

Vec2 jSlerpItem::arcPoint(Vec2 rise, Vec2 set, float factor, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Ends at (0, 0) and (200, 0) with factor 0.8 put the centre at (100, −80); halfway, the item
    // is at about (100, 48).
    Vec2 centre = (rise + set) * 0.5f - Vec2{0.0f, factor * Physics2D::LAYOUT_UNITS_PER_WORLD_UNIT};
    return centre + slerp(rise - centre, set - centre, t);
}

void jSlerpItem::lateUpdate()
{
    if (!useTimer || !sunrise || !sunset)
        return;
    float now = static_cast<float>(scene().clock().time());
    float t = journeyTime > 0.0f ? (now - startTime) / journeyTime : 1.0f;
    gameObject().setWorldPosition(arcPoint(sunrise->worldPosition(), sunset->worldPosition(), centerFactor, t));
}
