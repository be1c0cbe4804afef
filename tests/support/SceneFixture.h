/*
 * Steps a scene frame by frame with a fixed frame length, starting it on the first step, so a test
 * decides how much time passes.
 */
#pragma once
// A started scene on a driven clock, stepped at 60 frames per second.
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    SceneFixture() { clock.setDeviceFollowsGameTime(true); }

    void step(int frames = 1)
    {
        if (!scene.started())
            scene.start();
        for (int i = 0; i < frames; ++i)
            scene.runFrame(FRAME);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives 6.5, cut to 6 frames.
    void advance(double seconds) { step(static_cast<int>(seconds / FRAME + 0.5)); }

    Clock clock;
    Input input;
    Random random{7};
    Scene scene{clock, input, random};
};
