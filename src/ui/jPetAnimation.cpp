/*
 * Runs a pet's endless cycle: a random draw picks an idle pose or a walk, a sequence shows it for
 * its time, hides it and draws again. setPet must fill the activity table first, because
 * playRandAnimation does nothing while it is empty.
 */
#include "ui/jPetAnimation.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"

// The `upTo` values are cumulative. For the cat, draws 0 to 39 give pose 0, 40 to 69 pose 1, 70 to
// 84 the 12-second walk and 85 to 99 the 24-second one: chances of 40, 30, 15 and 15 percent.
std::vector<jPetAnimation::Activity> jPetAnimation::activitiesOf(Pet_Type pet)
{
    switch (pet) {
    case Pet_Type::Type_Cat:
        return {{40, 0, "", 0.0f},
                {70, 1, "", 0.0f},
                {85, NO_POSE, "pet1_move_1", 12.0f},
                {DRAW_RANGE, NO_POSE, "pet1_move_2", 24.0f}};
    case Pet_Type::Type_Dog:
        return {{70, 0, "", 0.0f}, {85, NO_POSE, "pet3_move_1", 14.0f}, {DRAW_RANGE, NO_POSE, "pet3_move_2", 4.0f}};
    case Pet_Type::Type_HedgeHog:
        return {{70, 0, "", 0.0f}, {85, NO_POSE, "pet2_move_1", 8.0f}, {DRAW_RANGE, NO_POSE, "pet2_move_2", 20.0f}};
    }
    return {};
}

std::string jPetAnimation::walkClipOf(Pet_Type pet)
{
    // The dog's clips bear the number 3 and the hedgehog's the number 2.
    switch (pet) {
    case Pet_Type::Type_Cat: return "pet1_walk";
    case Pet_Type::Type_Dog: return "pet3_walk";
    case Pet_Type::Type_HedgeHog: return "pet2_walk";
    }
    return {};
}

void jPetAnimation::setPet(Pet_Type pet)
{
    pet_ = pet;
    activities_ = activitiesOf(pet);
    walkClip_ = walkClipOf(pet);
}

const jPetAnimation::Activity& jPetAnimation::activityFor(int32_t draw) const
{
    for (const Activity& activity : activities_)
        if (draw < activity.upTo)
            return activity;
    // Reached only by a draw of 100 or more, since each table ends at DRAW_RANGE. The list must
    // not be empty here.
    return activities_.back();
}

void jPetAnimation::playRandAnimation()
{
    if (activities_.empty())
        return;
    ++activitiesStarted_;
    const Activity& next = activityFor(scene().random().range(0, DRAW_RANGE));
    if (next.idlePose != NO_POSE)
        startSequence(startPlayIdleAnimation(static_cast<std::size_t>(next.idlePose)));
    else
        startSequence(startPlayWalkAnimation(static_cast<std::size_t>(&next - activities_.data())));
}

Sequence jPetAnimation::startPlayIdleAnimation(std::size_t pose)
{
    // A missing pose still waits its time, so the cycle goes on with nothing shown.
    GameObject* figure = pose < object_IdlePoses.size() ? object_IdlePoses[pose] : nullptr;
    if (figure)
        figure->setActive(true);
    co_await waitSeconds(static_cast<float>(scene().random().range(IDLE_MIN_SECONDS, IDLE_MAX_SECONDS + 1)));
    if (figure)
        figure->setActive(false);
    playRandAnimation();
}

Sequence jPetAnimation::startPlayWalkAnimation(std::size_t activity)
{
    // A copy, because setPet may replace the table during the wait.
    const Activity walk = activities_[activity];
    if (object_Walk)
        object_Walk->setActive(true);
    if (animation_Walk)
        animation_Walk->play(walkClip_);
    if (animation_Move)
        animation_Move->blend(walk.moveClip, 0.0f);
    co_await waitSeconds(walk.walkSeconds);
    if (animation_Walk)
        animation_Walk->stop();
    if (animation_Move)
        animation_Move->stop();
    if (object_Walk)
        object_Walk->setActive(false);
    playRandAnimation();
}
