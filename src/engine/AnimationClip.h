#pragma once
// A named clip for the Animator: its length, looping, events at times and an optional tween of the object.
#include "engine/Vec2.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct AnimationEvent {
    float time = 0.0f;
    std::function<void()> callback;
};

// One keyframe. Each channel is optional: a channel is tweened between the keys that set it.
struct AnimationKey {
    float time = 0.0f;
    // Offset from where the object stands when nothing animates it.
    std::optional<Vec2> position;
    std::optional<Vec2> scale;
    std::optional<float> alpha;
};

// The tweened values at one moment; channels the clip does not tween are empty.
struct AnimationPose {
    std::optional<Vec2> position;
    std::optional<Vec2> scale;
    std::optional<float> alpha;
};

class AnimationClip {
public:
    // A negative length is taken as 0.
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

    // Times outside the clip are moved to its nearer end; events at the same time fire in the order added.
    AnimationClip& addEvent(float time, std::function<void()> callback);
    AnimationClip& addKey(AnimationKey key);
    const std::vector<AnimationEvent>& events() const { return events_; }
    bool hasTween() const { return !keys_.empty(); }

    // Linear between keys; before the first key and after the last a channel holds its nearest key.
    AnimationPose sample(float time) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
    std::vector<AnimationKey> keys_;
};
