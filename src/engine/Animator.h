#pragma once
// Plays named clips on its object: play, cross-fade, queue, stop and a default clip, firing clip events.
#include "engine/AnimationClip.h"
#include "engine/Component.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    // Replaces a clip of the same name; a replaced clip that is playing finishes as it was.
    void addClip(AnimationClip clip);
    bool hasClip(std::string_view name) const;

    // Each of these returns false, with a log line, for a clip it does not hold.
    // Starts the clip from its beginning, dropping anything queued.
    bool play(std::string_view name);
    // Switches to the clip and moves the tweened channels from their current values to the clip's over
    // `fadeSeconds`. Blending into the clip that already plays lets it go on.
    bool blend(std::string_view name, float fadeSeconds);
    // Plays the clip when the current one ends (a looping one at the end of its turn); at once when
    // nothing plays.
    bool queue(std::string_view name);
    // Stops where it is: the object keeps its pose, nothing queued plays.
    void stop();

    void setDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    const std::string& defaultClip() const { return defaultClip_; }
    bool playDefault();
    // Plays the default clip when the animator wakes (or first starts, if the clip was set later). On by default.
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    bool playOnAwake() const { return playOnAwake_; }

    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const;
    // The name of the clip that plays, empty when none does.
    std::string currentClip() const;
    // Seconds into the current turn of the clip.
    double time() const { return time_; }

    void awake() override { playDefaultOnce(); }
    void start() override { playDefaultOnce(); }
    void update() override;

private:
    using ClipPtr = std::shared_ptr<const AnimationClip>;

    struct Fade {
        float duration = 0.0f;
        float elapsed = 0.0f;
        Vec2 position;
        Vec2 scale;
        float alpha = 1.0f;
    };

    ClipPtr findClip(std::string_view name) const;
    void playDefaultOnce();
    void begin(ClipPtr clip, float fadeSeconds);
    void advance(double seconds);
    // Fires the events up to `upTo` on `clip`; false when one of them changed what plays or removed us.
    bool fireEvents(const ClipPtr& clip, double upTo);
    // Fires the current clip's events due by now; false as fireEvents.
    bool fireDueEvents();
    void applyPose(const AnimationClip& clip);
    void setOffset(Vec2 offset);

    std::map<std::string, ClipPtr, std::less<>> clips_;
    ClipPtr current_;
    std::deque<ClipPtr> queued_;
    double time_ = 0.0;
    AnimationClip::Cursor cursor_;
    std::size_t nextEvent_ = 0;
    bool playing_ = false;
    Fade fade_;
    // Where the object stands without the tween, and the offset the tween has put on it.
    Vec2 restingPosition_;
    Vec2 appliedOffset_;
    std::string defaultClip_;
    bool playOnAwake_ = true;
    bool everPlayed_ = false;
    // Bumped whenever what plays changes, so an event can tell its clip was replaced or stopped.
    uint64_t generation_ = 0;
    // Cleared when the animator is gone, so a running event loop notices it was removed under it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
