#pragma once
// Paints the frames of the pets' clips on the factory floor: idle poses and walk cycles, seen from the side.
#include "engine/Sprite.h"

#include <string>
#include <vector>

// Every frame faces right; a pet walking left is drawn mirrored.
class PetPainter {
public:
    static constexpr int SIZE = 128;

    enum class Pet { Cat, Dog, HedgeHog };
    enum class Pose { Idle_1, Idle_2, Walk };

    struct Frame {
        std::string name;
        Pet pet;
        Pose pose;
        int frame;
    };

    // Frames per clip: an idle pose loops two, a walk cycle four.
    static int frameCount(Pose pose) { return pose == Pose::Walk ? 4 : 2; }
    // "pet_<cat|dog|hedgehog>_<idle1|idle2|walk>_<frame>".
    static std::string frameName(Pet pet, Pose pose, int frame);
    // Every frame the pets use, in painting order (the cat alone has a second idle pose).
    static const std::vector<Frame>& frames();
    static SpritePtr paint(const Frame& frame);
};
