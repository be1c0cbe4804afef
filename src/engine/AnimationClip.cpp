#include "engine/AnimationClip.h"

#include <algorithm>

namespace {
float mix(float a, float b, float t) { return a + (b - a) * t; }
Vec2 mix(Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); }

template <class T>
std::optional<T> sampleChannel(const std::vector<AnimationKey>& keys, std::optional<T> AnimationKey::*channel, float time)
{
    const AnimationKey* before = nullptr;
    const AnimationKey* after = nullptr;
    for (const AnimationKey& key : keys) {
        if (!(key.*channel))
            continue;
        if (key.time <= time) {
            before = &key;
        } else {
            after = &key;
            break;
        }
    }
    if (!before && !after)
        return std::nullopt;
    if (!after)
        return *(before->*channel);
    if (!before)
        return *(after->*channel);
    float span = after->time - before->time;
    float t = span > 0.0f ? (time - before->time) / span : 1.0f;
    return mix(*(before->*channel), *(after->*channel), t);
}
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop)
{
}

AnimationClip& AnimationClip::addEvent(float time, std::function<void()> callback)
{
    AnimationEvent event{std::clamp(time, 0.0f, length_), std::move(callback)};
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

AnimationClip& AnimationClip::addKey(AnimationKey key)
{
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    keys_.insert(at, std::move(key));
    return *this;
}

AnimationPose AnimationClip::sample(float time) const
{
    return {sampleChannel(keys_, &AnimationKey::position, time), sampleChannel(keys_, &AnimationKey::scale, time),
            sampleChannel(keys_, &AnimationKey::alpha, time)};
}
