/*
 * Puts the three pets on the factory floor and hands their jPetAnimation components to the UI
 * manager. A table of looks supplies places, frame times and routes, from which looping sprite
 * clips and one-shot movement clips are made. Walking has two layers: an outer object that is
 * moved and flipped, and an inner figure that changes frames. The sprite manager needs the pet
 * frames ready beforehand, because the clips fetch their sprites while being built.
 */
#include "scene/PetSceneBuilder.h"

#include "effects/PetPainter.h"
#include "effects/jSpriteManager.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scene/FactoryLayout.h"
#include "scene/WidgetFactory.h"
#include "ui/jPetAnimation.h"
#include "ui/jUIManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
using W = WidgetFactory;
using Pet = PetPainter::Pet;
using Pose = PetPainter::Pose;
using Type = jPetAnimation::Pet_Type;
constexpr Vec2 PET_SIZE{84, 84};

// How a pet looks and where it walks: its place in an aisle and, per walk, the points it passes
// (offsets from that place, starting and ending there, so every activity starts where the last ended).
struct PetLook {
    Type type;
    Pet pet;
    const char* name;
    // Counted from 1: aisle n is the gap below table n.
    int aisle;
    float x;
    std::vector<Pose> idlePoses;
    float idleFrameSeconds;
    float walkFrameSeconds;
    std::vector<std::vector<Vec2>> walks;
};

std::vector<PetLook> looks()
{
    // The order matters: build() takes the results by index, 0 for the cat, 1 for the dog and 2
    // for the hedgehog.
    return {
        {Type::Type_Cat,
         Pet::Cat,
         "Pet_Cat",
         1,
         -90.0f,
         {Pose::Idle_1, Pose::Idle_2},
         0.7f,
         0.14f,
         {{{0, 0}, {110, 8}, {40, -6}, {0, 0}}, {{0, 0}, {-70, -8}, {100, 6}, {30, 10}, {0, 0}}}},
        {Type::Type_Dog,
         Pet::Dog,
         "Pet_Dog",
         2,
         0.0f,
         {Pose::Idle_1},
         0.35f,
         0.1f,
         {{{0, 0}, {160, 6}, {-150, -6}, {0, 0}}, {{0, 0}, {60, 4}, {0, 0}}}},
        {Type::Type_HedgeHog,
         Pet::HedgeHog,
         "Pet_HedgeHog",
         1,
         100.0f,
         {Pose::Idle_1},
         0.8f,
         0.16f,
         {{{0, 0}, {60, -6}, {0, 0}}, {{0, 0}, {-70, 6}, {-20, -8}, {60, 4}, {0, 0}}}},
    };
}

Image* figure(GameObject* parent, const std::string& name)
{
    Image* image = W::image(parent, name, {0, 0}, PET_SIZE, W::WHITE);
    image->setPreserveAspect(true);
    // The pets never take a tap from the factory under them.
    image->setRaycastTarget(false);
    return image;
}

// A looping clip that shows the pose's frames one after the other.
AnimationClip framesClip(const std::string& clipName, Pet pet, Pose pose, float frameSeconds, Image* image)
{
    const int count = PetPainter::frameCount(pose);
    AnimationClip clip(clipName, frameSeconds * static_cast<float>(count), true);
    const jSpriteManager* sprites = jSpriteManager::instance();
    for (int frame = 0; frame < count; ++frame) {
        // The sprite is fetched now and kept in the event; without a sprite manager the event
        // would set a null sprite. Two frames of 0.7 seconds give events at 0 and 0.7 in a clip of
        // 1.4, so the last frame also gets its full time before the loop.
        SpritePtr sprite = sprites ? sprites->named(PetPainter::frameName(pet, pose, frame)) : nullptr;
        clip.addEvent(frameSeconds * static_cast<float>(frame), [image, sprite] { image->setSprite(sprite); });
    }
    return clip;
}

// The movement along `points` over `seconds`, at an even pace, the figure facing the way it goes.
AnimationClip moveClip(const std::string& clipName, const std::vector<Vec2>& points, float seconds)
{
    AnimationClip clip(clipName, seconds);
    // The whole route is measured first so that each leg gets its share of `seconds`. The route
    // (0, 0), (60, 4), (0, 0) in 4 seconds has two equal legs and turns at 2. `points` must hold
    // at least one point, as the last key reads back().
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += (points[i] - points[i - 1]).length();
    float time = 0.0f;
    // On that route a key at 1.99 holds the x scale at 1 and the key at 2 sets it to -1. Without
    // the first one the scale would slide from 1 to -1 over the whole outward leg. The first leg
    // needs no such key, since nothing precedes it.
    float facing = 1.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 from = points[i - 1];
        const Vec2 to = points[i];
        const float turn = to.x < from.x ? -1.0f : 1.0f;
        // A turn is a flip on the spot, not a squash through nothing.
        if (i > 1 && turn != facing)
            clip.addKey({time - 0.01f, std::nullopt, Vec2{facing, 1.0f}, std::nullopt});
        clip.addKey({time, from, Vec2{turn, 1.0f}, std::nullopt});
        facing = turn;
        time += length > 0.0f ? seconds * (to - from).length() / length : 0.0f;
    }
    // Set at exactly `seconds` instead of the summed time, so rounding cannot leave the pet short
    // of its place.
    clip.addKey({seconds, points.back(), Vec2{facing, 1.0f}, std::nullopt});
    return clip;
}

std::string clipNumber(Type type)
{
    // The clips bear the pets' old numbers: the hedgehog 2, the dog 3.
    switch (type) {
    case Type::Type_Cat: return "1";
    case Type::Type_HedgeHog: return "2";
    case Type::Type_Dog: return "3";
    }
    return "";
}

jPetAnimation* buildPet(GameObject* factory, const PetLook& look, int tableCount)
{
    // The dog's aisle 2 needs three tables; with one or two it becomes aisle 1, shared with the
    // others. Aisle 1 gives y = -330 - 140 = -470, midway between the rows at -330 and -610.
    const int aisle = std::clamp(look.aisle, 1, std::max(tableCount - 1, 1));
    const float y = FactoryLayout::rowY(aisle) - FactoryLayout::ROW_HEIGHT * 0.5f;
    GameObject* root = W::object(factory, look.name, {look.x, y}, PET_SIZE);
    auto* pet = root->addComponent<jPetAnimation>();
    pet->setPet(look.type);
    const std::string number = clipNumber(look.type);
    for (std::size_t i = 0; i < look.idlePoses.size(); ++i) {
        Image* pose = figure(root, "animation_" + std::to_string(i + 1));
        const std::string clipName = "pet" + number + "_idle_" + std::to_string(i + 1);
        auto* animator = pose->gameObject().addComponent<Animator>();
        animator->addClip(framesClip(clipName, look.pet, look.idlePoses[i], look.idleFrameSeconds, pose));
        animator->setDefaultClip(clipName);
        pose->gameObject().setActive(false);
        pet->object_IdlePoses.push_back(&pose->gameObject());
    }
    GameObject* walk = W::object(root, "animation_" + std::to_string(look.idlePoses.size() + 1), {0, 0}, PET_SIZE);
    pet->animation_Move = walk->addComponent<Animator>();
    pet->animation_Move->setPlayOnAwake(false);
    for (std::size_t i = 0; i < look.walks.size(); ++i) {
        const std::string clipName = "pet" + number + "_move_" + std::to_string(i + 1);
        // The routes belong to the last activities in the pet's list: with 4 activities and 2
        // routes, route 0 takes activity 2 and route 1 activity 3. There must be at least as many
        // activities as routes, or the unsigned index wraps round.
        const auto& activity = pet->activities()[pet->activities().size() - look.walks.size() + i];
        pet->animation_Move->addClip(moveClip(clipName, look.walks[i], activity.walkSeconds));
    }
    Image* frames = figure(walk, "Figure");
    pet->animation_Walk = frames->gameObject().addComponent<Animator>();
    pet->animation_Walk->setPlayOnAwake(false);
    pet->animation_Walk->addClip(
        framesClip(jPetAnimation::walkClipOf(look.type), look.pet, Pose::Walk, look.walkFrameSeconds, frames));
    walk->setActive(false);
    pet->object_Walk = walk;
    return pet;
}
}

void PetSceneBuilder::build(GameObject* factory, jUIManager& ui, int tableCount)
{
    std::vector<jPetAnimation*> pets;
    for (const PetLook& look : looks())
        pets.push_back(buildPet(factory, look, tableCount));
    ui.petAnimation_Cat = pets[0];
    ui.petAnimation_Dog = pets[1];
    ui.petAnimation_HedgeHog = pets[2];
}
