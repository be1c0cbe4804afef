/*
 * Checks bursts of particles by what ends up drawn. A test fills in settings, hangs a
 * ParticleEffect on an object, plays it, moves the scene's time on and reads the image calls a
 * RecordingRenderer kept. straightShot leaves the random draws no room, so positions, sizes and
 * alpha can be compared with numbers worked out by hand. Where the randomness itself matters, the
 * checks use ranges or compare whole scenes built from a seed.
 */
#include "engine/ParticleEffect.h"
#include "engine/ClipMask.h"
#include "support/RecordingRenderer.h"
#include "support/SceneFixture.h"

#include <cmath>
#include <memory>

namespace {
SpritePtr makeSprite(int width, int height)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->width = width;
    sprite->height = height;
    sprite->pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
    return sprite;
}

// One particle straight along `direction` at a fixed speed and life, with nothing pulling on it.
ParticleSettings straightShot(float direction, float speed)
{
    ParticleSettings s;
    s.count = 1;
    s.maxBursts = 1;
    // Equal ends give every particle exactly one second, so its age in seconds is also the share
    // of its life that has passed.
    s.lifetime = {1.0f, 1.0f};
    s.speed = {speed, speed};
    s.direction = direction;
    s.spread = 0.0f;
    s.gravity = 0.0f;
    s.size = {40.0f, 40.0f};
    s.fadeStart = 1.0f;
    return s;
}

class ParticleEffectTest : public SceneFixture {
protected:
    ParticleEffect* makeEffect(ParticleSettings settings, Vec2 at = {100.0f, -50.0f})
    {
        GameObject* object = scene.createRoot("particle_Gold");
        object->setLocalPosition(at);
        return object->addComponent<ParticleEffect>(std::move(settings));
    }
    // Renders once and returns a reference into the renderer, whose list holds the latest render
    // alone: two calls in a row give 5 and 5, not 10. Copy an entry out if it must outlast the
    // next render.
    const std::vector<RecordingRenderer::ImageCall>& drawn()
    {
        scene.render(renderer, Color{});
        return renderer.images;
    }

    RecordingRenderer renderer;
};
}

TEST_F(ParticleEffectTest, IdleEffectDrawsNothingAndABurstDiesAfterItsLifetime)
{
    ParticleSettings settings = straightShot(90.0f, 100.0f);
    settings.count = 5;
    ParticleEffect* effect = makeEffect(settings);
    step(10);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(drawn().empty());

    effect->play();
    EXPECT_EQ(effect->aliveCount(), 5u);
    ASSERT_EQ(drawn().size(), 5u);
    EXPECT_EQ(renderer.images[0].rect.center, (Vec2{100.0f, -50.0f})) << "a burst starts at the object's centre";

    // 0.9 s is still inside the one-second life; another 0.2 s makes 1.1 s and ends all five.
    advance(0.9);
    EXPECT_EQ(drawn().size(), 5u);
    advance(0.2);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ParticleEffectTest, ParticlesFlyAlongTheirDirectionAndFallWithGravity)
{
    // Images come in the order the two root objects were made: images[0] flies right, 120 units/s
    // for 0.5 s, and images[1] falls.
    ParticleEffect* right = makeEffect(straightShot(0.0f, 120.0f), {0.0f, 0.0f});
    ParticleSettings dropped = straightShot(90.0f, 0.0f);
    dropped.gravity = 600.0f;
    ParticleEffect* falling = makeEffect(dropped, {0.0f, 0.0f});
    right->play();
    falling->play();
    advance(0.5);
    const auto& images = drawn();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_NEAR(images[0].rect.center.x, 60.0f, 0.01f);
    EXPECT_NEAR(images[0].rect.center.y, 0.0f, 0.01f);
    // Half a second of 600 units/s² is about 75 units (a little more, stepped per frame).
    EXPECT_NEAR(images[1].rect.center.y, -75.0f, 3.0f);
    EXPECT_NEAR(images[1].rect.center.x, 0.0f, 0.01f);
}

TEST_F(ParticleEffectTest, AlphaFadesAndSizeScalesOverLife)
{
    ParticleSettings settings = straightShot(90.0f, 0.0f);
    settings.fadeStart = 0.5f;
    settings.scaleStart = 1.0f;
    settings.scaleEnd = 0.5f;
    settings.tint = Color{255, 210, 80, 255};
    settings.sprites = {makeSprite(20, 10)};
    ParticleEffect* effect = makeEffect(settings);
    effect->play();

    // A quarter through life the scale has gone from 1 to 0.875, so a width of 40 becomes 35, and
    // the 20 by 10 sprite makes the height half of that. Fading waits for half life, so the tint
    // is still whole.
    advance(0.25);
    auto early = drawn().at(0);
    EXPECT_EQ(early.tint, (Color{255, 210, 80, 255}));
    EXPECT_NEAR(early.rect.size.x, 35.0f, 0.5f);
    EXPECT_NEAR(early.rect.size.y, 17.5f, 0.5f) << "the height keeps the sprite's proportions";
    EXPECT_EQ(early.sprite, settings.sprites[0].get());

    // At 0.75 s the scale is 0.625, which gives 25. Alpha is halfway through its fade between 0.5
    // and 1, so about 128.
    advance(0.5);
    auto late = drawn().at(0);
    EXPECT_NEAR(late.tint.a, 128, 6);
    EXPECT_NEAR(late.rect.size.x, 25.0f, 0.5f);
}

TEST_F(ParticleEffectTest, BurstsOverlapAndABurstPastThePoolReplacesTheOldestParticles)
{
    ParticleSettings settings = straightShot(0.0f, 60.0f);
    settings.count = 4;
    settings.maxBursts = 2;
    ParticleEffect* effect = makeEffect(settings, {0.0f, 0.0f});
    EXPECT_EQ(effect->capacity(), 8u);

    effect->play();
    advance(0.5);
    effect->play();
    EXPECT_EQ(effect->aliveCount(), 8u);
    advance(0.25);
    // The pool of 4 x 2 places is full here. The first burst is 0.75 s old with a quarter second
    // still to live, so it goes for lack of room and not of age.
    effect->play();
    EXPECT_EQ(effect->aliveCount(), 8u);
    EXPECT_EQ(effect->capacity(), 8u);
    // The first burst (45 units out) is gone; the second (15 out) and the new one (at the centre) remain.
    const auto& images = drawn();
    ASSERT_EQ(images.size(), 8u);
    // Survivors are drawn before newcomers; 60 units/s for 0.25 s puts the second burst at 15.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(images[static_cast<std::size_t>(i)].rect.center.x, 15.0f, 0.01f);
    for (int i = 4; i < 8; ++i)
        EXPECT_NEAR(images[static_cast<std::size_t>(i)].rect.center.x, 0.0f, 0.01f);
}

TEST_F(ParticleEffectTest, DirectionsStayInsideTheSpreadAndSizesInsideTheirRange)
{
    ParticleSettings settings;
    settings.count = 40;
    settings.direction = 90.0f;
    settings.spread = 60.0f;
    settings.gravity = 0.0f;
    settings.size = {20.0f, 30.0f};
    settings.lifetime = {2.0f, 2.0f};
    ParticleEffect* effect = makeEffect(settings, {0.0f, 0.0f});
    effect->play();
    // A particle still at the centre has no angle to measure, so one frame has to move them first.
    step();
    float leftmost = 90.0f;
    float rightmost = 90.0f;
    for (const auto& call : drawn()) {
        float angle = std::atan2(call.rect.center.y, call.rect.center.x) * 180.0f / 3.14159265f;
        EXPECT_GE(angle, 59.9f);
        EXPECT_LE(angle, 120.1f);
        EXPECT_GE(call.rect.size.x, 20.0f);
        EXPECT_LE(call.rect.size.x, 30.0f);
        leftmost = std::max(leftmost, angle);
        rightmost = std::min(rightmost, angle);
    }
    EXPECT_GT(leftmost - rightmost, 40.0f) << "forty draws should fan out over most of the cone";
}

namespace {
// Where the particles of one burst are after ten frames, in a fresh scene seeded with `seed`.
std::vector<std::pair<Vec2, Vec2>> burstShapes(uint64_t seed)
{
    Clock clock;
    Input input;
    Random random{seed};
    Scene scene{clock, input, random};
    GameObject* object = scene.createRoot("particle_Reward_Gem");
    ParticleSettings settings;
    // Different proportions make the sprite a particle drew show up in its size.
    settings.sprites = {makeSprite(8, 8), makeSprite(8, 16)};
    settings.startRadius = 20.0f;
    auto* effect = object->addComponent<ParticleEffect>(settings);
    scene.start();
    effect->play();
    for (int i = 0; i < 10; ++i)
        scene.runFrame(1.0 / 60.0);
    RecordingRenderer renderer;
    scene.render(renderer, Color{});
    std::vector<std::pair<Vec2, Vec2>> shapes;
    for (const auto& call : renderer.images)
        shapes.emplace_back(call.rect.center, call.rect.size);
    return shapes;
}
}

TEST(ParticleEffectSeed, TheSameSeedGivesTheSameBurst)
{
    // No count was set, so 16 is the default. Checking it also rules out two empty lists comparing
    // equal.
    EXPECT_EQ(burstShapes(11).size(), 16u);
    EXPECT_EQ(burstShapes(11), burstShapes(11));
    EXPECT_NE(burstShapes(11), burstShapes(12));
}

TEST_F(ParticleEffectTest, HidingClearsTheBurstAndAHiddenEffectDoesNotStartOne)
{
    ParticleSettings settings = straightShot(90.0f, 100.0f);
    ParticleEffect* effect = makeEffect(settings);
    effect->play();
    step();
    // Hiding drops the particles at once, without a frame in between, and play() is ignored while
    // hidden, so showing the object again brings nothing back.
    effect->gameObject().setActive(false);
    EXPECT_FALSE(effect->isPlaying());
    effect->play();
    EXPECT_FALSE(effect->isPlaying());
    effect->gameObject().setActive(true);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ParticleEffectTest, InheritedAlphaAndMasksReachEveryParticle)
{
    GameObject* panel = scene.createRoot("Panel");
    panel->setSize({200.0f, 200.0f});
    panel->setAlpha(0.5f);
    panel->addComponent<ClipMask>();
    GameObject* object = panel->createChild("particle_Reward_Gold");
    auto* effect = object->addComponent<ParticleEffect>(straightShot(90.0f, 100.0f));
    // The child sets no alpha or mask itself: half of 255 rounds to 128, and the clip is the
    // panel's box.
    effect->play();
    const auto& images = drawn();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].tint.a, 128);
    EXPECT_TRUE(images[0].clipped);
    EXPECT_EQ(images[0].clip.size, (Vec2{200.0f, 200.0f}));
}
