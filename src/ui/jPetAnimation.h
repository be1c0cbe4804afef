#pragma once
// A pet on the factory floor: an endless random cycle of idle poses and walks, one of its pictures shown at a time.
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

class Animator;
class GameObject;

class jPetAnimation : public Component {
public:
    enum class Pet_Type { Type_Cat = 1, Type_Dog = 2, Type_HedgeHog = 3 };

    // One activity of the cycle, chosen while the draw (0 to 99) is below `upTo`.
    struct Activity {
        int32_t upTo = 0;
        // The idle pose shown (0-based); a walk has none.
        int32_t idlePose = NO_POSE;
        // A walk's movement clip and how long the figure walks, whatever the clip's length.
        std::string moveClip;
        float walkSeconds = 0.0f;
    };

    static constexpr int32_t NO_POSE = -1;
    static constexpr int32_t DRAW_RANGE = 100;
    // An idle pose lasts a whole number of seconds from 10 to 19.
    static constexpr int32_t IDLE_MIN_SECONDS = 10;
    static constexpr int32_t IDLE_MAX_SECONDS = 19;

    // The cycle of each pet: its activities in draw order, its walk clip.
    static std::vector<Activity> activitiesOf(Pet_Type pet);
    static std::string walkClipOf(Pet_Type pet);

    // Scene references: the idle poses (each plays its own looping clip while shown), the walking figure
    // with the movement clips, and the walk cycle's frames inside it.
    std::vector<GameObject*> object_IdlePoses;
    GameObject* object_Walk = nullptr;
    Animator* animation_Move = nullptr;
    Animator* animation_Walk = nullptr;

    void setPet(Pet_Type pet);
    Pet_Type pet() const { return pet_; }
    const std::vector<Activity>& activities() const { return activities_; }
    // The activity a draw picks.
    const Activity& activityFor(int32_t draw) const;

    // Picks and starts the next activity; the first call starts the cycle.
    void playRandAnimation();
    bool isStarted() const { return activitiesStarted_ > 0; }
    // How many activities have started since the cycle began.
    int32_t activitiesStarted() const { return activitiesStarted_; }

private:
    Sequence startPlayIdleAnimation(std::size_t pose);
    Sequence startPlayWalkAnimation(std::size_t activity);

    Pet_Type pet_ = Pet_Type::Type_Cat;
    std::vector<Activity> activities_;
    std::string walkClip_;
    int32_t activitiesStarted_ = 0;
};
