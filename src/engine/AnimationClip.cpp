/*
 * Builds a clip's event list and key lists in time order, then turns a time into a pose by linear
 * interpolation. addKey splits a keyframe into separate channel lists, so a key that leaves a
 * channel unset does not affect that channel. sample reads each non-empty list through
 * sampleChannel, which walks from the caller's cursor. Sampling changes only that cursor, so
 * players sharing a clip each need their own.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace {
float mix(float a, float b, float t) { return a + (b - a) * t; }
Vec2 mix(Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); }
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop)
{
}

AnimationClip& AnimationClip::addEvent(float time, std::function<void()> callback)
{
    // Animator stops its time at the clip's length, so an event left beyond it would not fire.
    AnimationEvent event{std::clamp(time, 0.0f, length_), std::move(callback)};
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

template <class T>
void AnimationClip::insertKey(std::vector<ChannelKey<T>>& keys, float time, T value)
{
    // Key times are not clamped as event times are: a key past the clip's length still shapes the
    // tween leading towards it.
    auto at =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ChannelKey<T>& k) { return t < k.time; });
    keys.insert(at, ChannelKey<T>{time, value});
}

AnimationClip& AnimationClip::addKey(AnimationKey key)
{
    if (key.position)
        insertKey(positions_, key.time, *key.position);
    if (key.scale)
        insertKey(scales_, key.time, *key.scale);
    if (key.alpha)
        insertKey(alphas_, key.time, *key.alpha);
    return *this;
}

template <class T>
T AnimationClip::sampleChannel(const std::vector<ChannelKey<T>>& keys, float time, uint32_t& cursor)
{
    // `cursor` ends on the first key later than `time`: the one before it is the last at or before it.
    auto n = static_cast<uint32_t>(keys.size());
    // The cursor is only a starting hint, cut to the key count so that a stale one cannot index
    // past the end.
    uint32_t after = std::min(cursor, n);
    while (after < n && keys[after].time <= time)
        ++after;
    // This negates the very test used above, so a NaN time walks back to 0 and yields the first
    // key.
    while (after > 0 && !(keys[after - 1].time <= time))
        --after;
    cursor = after;
    if (after == n)
        return keys[n - 1].value;
    if (after == 0)
        return keys[0].value;
    // With keys at 0, 1 and 2 and time 1.5, `after` is 2, `before` is the key at 1 and t is 0.5.
    // When two keys share a time, the later added one holds from that time on.
    const ChannelKey<T>& before = keys[after - 1];
    float span = keys[after].time - before.time;
    float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    return mix(before.value, keys[after].value, t);
}

AnimationPose AnimationClip::sample(float time, Cursor& cursor) const
{
    // Most clips tween one channel: the others are skipped without a call.
    AnimationPose pose;
    if (!positions_.empty())
        pose.position = sampleChannel(positions_, time, cursor.position);
    if (!scales_.empty())
        pose.scale = sampleChannel(scales_, time, cursor.scale);
    if (!alphas_.empty())
        pose.alpha = sampleChannel(alphas_, time, cursor.alpha);
    return pose;
}

AnimationPose AnimationClip::sample(float time) const
{
    Cursor cursor;
    return sample(time, cursor);
}
