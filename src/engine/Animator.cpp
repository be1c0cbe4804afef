#include "engine/Animator.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

namespace {
// Float frame times add up a hair short of a clip's length; this close counts as reached.
constexpr double TIME_EPSILON = 1e-5;
// Zero-length clips queued one after another could otherwise spin within one frame.
constexpr int MAX_TURNS_PER_FRAME = 64;
}

Animator::~Animator() { *alive_ = false; }

void Animator::addClip(AnimationClip clip)
{
    std::string name = clip.name();
    clips_[std::move(name)] = std::make_shared<const AnimationClip>(std::move(clip));
}

bool Animator::hasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

Animator::ClipPtr Animator::findClip(std::string_view name) const
{
    auto it = clips_.find(name);
    if (it != clips_.end())
        return it->second;
    Log::warning("Animator " + gameObject().path() + ": no clip \"" + std::string(name) + "\"");
    return nullptr;
}

bool Animator::play(std::string_view name)
{
    ClipPtr clip = findClip(name);
    if (!clip)
        return false;
    queued_.clear();
    begin(std::move(clip), 0.0f);
    return true;
}

bool Animator::blend(std::string_view name, float fadeSeconds)
{
    ClipPtr clip = findClip(name);
    if (!clip)
        return false;
    queued_.clear();
    if (playing_ && current_ == clip)
        return true;
    begin(std::move(clip), fadeSeconds);
    return true;
}

bool Animator::queue(std::string_view name)
{
    ClipPtr clip = findClip(name);
    if (!clip)
        return false;
    if (playing_)
        queued_.push_back(std::move(clip));
    else
        begin(std::move(clip), 0.0f);
    return true;
}

void Animator::stop()
{
    playing_ = false;
    current_.reset();
    queued_.clear();
    fade_ = Fade{};
    ++generation_;
}

bool Animator::playDefault()
{
    if (defaultClip_.empty())
        return false;
    return play(defaultClip_);
}

void Animator::playDefaultOnce()
{
    if (playOnAwake_ && !everPlayed_ && !defaultClip_.empty())
        playDefault();
}

bool Animator::isPlaying(std::string_view name) const { return playing_ && current_ && current_->name() == name; }

std::string Animator::currentClip() const { return playing_ && current_ ? current_->name() : std::string(); }

void Animator::begin(ClipPtr clip, float fadeSeconds)
{
    GameObject& object = gameObject();
    fade_ = Fade{std::max(0.0f, fadeSeconds), 0.0f, appliedOffset_, object.localScale(), object.alpha()};
    current_ = std::move(clip);
    time_ = 0.0;
    cursor_ = {};
    nextEvent_ = 0;
    playing_ = true;
    everPlayed_ = true;
    ++generation_;
    // Shown in its first pose at once, not one frame late.
    applyPose(*current_);
}

void Animator::update()
{
    if (playing_)
        advance(scene().clock().deltaTime());
}

void Animator::advance(double seconds)
{
    fade_.elapsed += static_cast<float>(seconds);
    double remaining = seconds;
    for (int turn = 0; playing_ && turn < MAX_TURNS_PER_FRAME; ++turn) {
        // Held by reference: only a due event can replace the clip, and that is checked before it is used again.
        const AnimationClip& clip = *current_;
        double length = clip.length();
        double target = time_ + remaining;
        bool reachesEnd = target + TIME_EPSILON >= length;
        time_ = reachesEnd ? length : target;
        remaining = reachesEnd ? std::max(0.0, target - length) : 0.0;
        applyPose(clip);
        if (!fireDueEvents() || !reachesEnd)
            return;
        if (!queued_.empty()) {
            ClipPtr next = std::move(queued_.front());
            queued_.pop_front();
            begin(std::move(next), 0.0f);
        } else if (clip.loop() && length > 0.0) {
            time_ = 0.0;
            cursor_ = {};
            nextEvent_ = 0;
        } else if (clip.loop()) {
            // A looping clip without length still fires its events, once a frame.
            nextEvent_ = 0;
            return;
        } else {
            playing_ = false;
            current_.reset();
        }
    }
}

bool Animator::fireDueEvents()
{
    // Most frames fire nothing: they skip holding the clip and the alive flag, whose shared counts
    // are atomic.
    const auto& events = current_->events();
    if (nextEvent_ >= events.size() || events[nextEvent_].time > time_ + TIME_EPSILON)
        return true;
    ClipPtr clip = current_;
    return fireEvents(clip, time_);
}

bool Animator::fireEvents(const ClipPtr& clip, double upTo)
{
    // `clip` is held here, so its events stay valid even if a callback replaces it in the clip list.
    std::shared_ptr<bool> alive = alive_;
    uint64_t generation = generation_;
    const auto& events = clip->events();
    while (nextEvent_ < events.size() && events[nextEvent_].time <= upTo + TIME_EPSILON) {
        const AnimationEvent& event = events[nextEvent_++];
        if (event.callback)
            event.callback();
        if (!*alive)
            return false;
        if (generation != generation_ || !isActiveAndEnabled())
            return false;
    }
    return true;
}

void Animator::applyPose(const AnimationClip& clip)
{
    if (!clip.hasTween())
        return;
    AnimationPose pose = clip.sample(static_cast<float>(time_), cursor_);
    float weight = fade_.duration > 0.0f ? std::min(1.0f, fade_.elapsed / fade_.duration) : 1.0f;
    GameObject& object = gameObject();
    if (pose.position)
        setOffset(Vec2::lerp(fade_.position, *pose.position, weight));
    if (pose.scale)
        object.setLocalScale(Vec2::lerp(fade_.scale, *pose.scale, weight));
    if (pose.alpha)
        object.setAlpha(fade_.alpha + (*pose.alpha - fade_.alpha) * weight);
}

void Animator::setOffset(Vec2 offset)
{
    GameObject& object = gameObject();
    // Someone else moved the object since our last pose: that is its new resting place.
    if (object.localPosition() != restingPosition_ + appliedOffset_)
        restingPosition_ = object.localPosition() - appliedOffset_;
    object.setLocalPosition(restingPosition_ + offset);
    appliedOffset_ = offset;
}
