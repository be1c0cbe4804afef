#pragma once
// A named clip for the Animator: its length, looping, events at times and an optional tween of the object.
#include "engine/Vec2.h"

#include <cstdint>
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
    // Where the last sample stood in each channel's keys, so the next one nearby starts there.
    struct Cursor {
        uint32_t position = 0;
        uint32_t scale = 0;
        uint32_t alpha = 0;
    };

    // A negative length is taken as 0.
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

    // Times outside the clip are moved to its nearer end; events at the same time fire in the order added.
    AnimationClip& addEvent(float time, std::function<void()> callback);
    AnimationClip& addKey(AnimationKey key);
    const std::vector<AnimationEvent>& events() const { return events_; }
    bool hasTween() const { return !positions_.empty() || !scales_.empty() || !alphas_.empty(); }

    // Linear between keys; before the first key and after the last a channel holds its nearest key.
    AnimationPose sample(float time) const;
    // The same pose, searched from `cursor` and leaving it where this time stands: a player moving
    // forward a frame at a time steps over at most one key per channel.
    AnimationPose sample(float time, Cursor& cursor) const;

private:
    template <class T>
    struct ChannelKey {
        float time;
        T value;
    };
    template <class T>
    static void insertKey(std::vector<ChannelKey<T>>& keys, float time, T value);
    template <class T>
    // `keys` must not be empty.
    static T sampleChannel(const std::vector<ChannelKey<T>>& keys, float time, uint32_t& cursor);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
    // Each channel keeps only the keys that set it, in time order (keys at the same time in the order added).
    std::vector<ChannelKey<Vec2>> positions_;
    std::vector<ChannelKey<Vec2>> scales_;
    std::vector<ChannelKey<float>> alphas_;
};
