// Screen shake: jitter within its radius while it lasts, then back to the place it had when enabled.
#include "effects/jShake.h"
#include "support/SceneFixture.h"

#include <set>

namespace {

class Shaking : public SceneFixture {
protected:
    // The position is set before the component is added, because the shaker takes its home from
    // where the object stands when it is enabled.
    Shaking()
    {
        object = scene.createRoot("shaken");
        object->setLocalPosition({40, -20});
        shaker = object->addComponent<jShake>();
        step();
    }
    float distanceFromHome() const { return (object->localPosition() - Vec2{40, -20}).length(); }

    GameObject* object = nullptr;
    jShake* shaker = nullptr;
};

TEST_F(Shaking, HalfASecondOfJitterWithinTheRadiusThenBackHome)
{
    EXPECT_EQ(shaker->originalPos, (Vec2{40, -20}));
    shaker->shakeAmount = 10.0f;
    shaker->shake = 0.5f;
    std::set<std::pair<float, float>> places;
    // 29 frames are about 0.48 seconds, just under the half second set, so the shake is still
    // running after the loop.
    for (int frame = 0; frame < 29; ++frame) {
        step();
        EXPECT_LE(distanceFromHome(), 10.0f + 1e-4f);
        places.insert({object->localPosition().x, object->localPosition().y});
    }
    // Leaves room for a few points that happen to repeat among the 29.
    EXPECT_GT(places.size(), 25u) << "a new point every frame";
    EXPECT_GT(shaker->shake, 0.0f);
    // Passes the half second and leaves a frame for putting the object back.
    step(3);
    EXPECT_EQ(shaker->shake, 0.0f);
    EXPECT_EQ(object->localPosition(), (Vec2{40, -20}));
}

TEST_F(Shaking, DecreaseFactorShortensTheShake)
{
    shaker->shake = 0.5f;
    // Each frame now takes off 2/60 of a second instead of 1/60.
    shaker->decreaseFactor = 2.0f;
    // Fifteen frames run it down to about 0, the sixteenth takes it below, the seventeenth puts the object back.
    step(17);
    EXPECT_EQ(shaker->shake, 0.0f);
    EXPECT_EQ(object->localPosition(), (Vec2{40, -20}));
}

TEST_F(Shaking, NegativeShakeIsNoShakeAndIsReset)
{
    shaker->shake = -3.0f;
    step();
    EXPECT_EQ(shaker->shake, 0.0f);
    EXPECT_EQ(object->localPosition(), (Vec2{40, -20}));
}

TEST_F(Shaking, OtherMovesDoNotLastUntilTheNextEnable)
{
    // An idle shaker still writes its home position every frame, so a move made from outside is
    // gone after one step. Code that wants to move the object has to disable the shaker first.
    object->setLocalPosition({0, 0});
    step();
    EXPECT_EQ(object->localPosition(), (Vec2{40, -20}));

    shaker->setEnabled(false);
    object->setLocalPosition({5, 6});
    step();
    EXPECT_EQ(object->localPosition(), (Vec2{5, 6}));
    // Enabling takes the current place as the new home at once, before a frame has run.
    shaker->setEnabled(true);
    EXPECT_EQ(shaker->originalPos, (Vec2{5, 6}));
    shaker->shake = 0.2f;
    // 0.2 seconds are 12 frames; the rest is margin for the return.
    step(20);
    EXPECT_EQ(object->localPosition(), (Vec2{5, 6}));
}

}
