/*
 * Maps raw engine output onto bounded integers and floats; an empty or inverted range returns min
 * without drawing, so it does not shift the numbers later calls get.
 */
#include "engine/Random.h"

int Random::range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(engine_);
}

float Random::range(float min, float max)
{
    if (max <= min)
        return min;
    // Draw on a grid that includes both ends.
    constexpr uint64_t STEPS = 1u << 24;
    std::uniform_int_distribution<uint64_t> dist(0, STEPS);
    double t = static_cast<double>(dist(engine_)) / static_cast<double>(STEPS);
    return static_cast<float>(min + (max - min) * t);
}
