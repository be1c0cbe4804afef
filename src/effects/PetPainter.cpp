/*
 * Draws the pets' animation frames as layers of simple shapes on a square canvas. paint() makes a
 * fresh canvas, draw() picks the routine for the pet and pose, and that routine places its parts
 * from back to front, so the order of calls decides what overlaps what. The walk routines share
 * strideAt(), which turns a frame number into leg swing and body bob; the idle ones switch between
 * two fixed positions. frames() lists the valid combinations, and each entry can be handed
 * straight to paint().
 */
#include "effects/PetPainter.h"

#include "effects/BakeryPalette.h"
#include "effects/Canvas.h"
#include "effects/SpriteStyle.h"

#include <cmath>
#include <numbers>

namespace {

using P = BakeryPalette;
constexpr Color CAT_FUR = Color::rgb(0xF5C15A);
constexpr Color DOG_FUR = Color::rgb(0xB67D4C);
// The row that feet and shadows are placed from. Y grows downwards, so a negative offset raises a
// part.
constexpr float GROUND = 112.0f;

// Where a walk cycle stands: the legs swing opposite in pairs and the body bobs twice per cycle.
struct Stride {
    // From -1 to 1; each leg multiplies it by its own reach in pixels, with the sign choosing
    // which pair it belongs to.
    float swing;
    // From 0 to 1, largest when the legs are close to passing each other; callers multiply it by a
    // negative height to raise the body.
    float bob;
};

Stride strideAt(int frame)
{
    // A little past each quarter, so the two frames where the legs pass each other still differ.
    const float phase = (static_cast<float>(frame) + 0.25f) * std::numbers::pi_v<float> * 0.5f;
    // Frames 0 to 3 land on 22.5, 112.5, 202.5 and 292.5 degrees, giving swings of about 0.38,
    // 0.92, -0.38 and -0.92 and bobs of 0.92, 0.38, 0.92 and 0.38. Frame 4 would equal frame 0, so
    // the cycle closes.
    return {std::sin(phase), std::abs(std::cos(phase))};
}

void leg(Canvas& c, Vec2 hip, float swing, float width, Color fur)
{
    // The foot keeps its row whatever the hip does, so when the body bobs up the leg stretches
    // instead of leaving the ground.
    Vec2 foot{hip.x + swing, GROUND - 2.0f};
    SpriteStyle::body(c, Shape::capsule(hip, foot, width), fur, 2.0f);
}

void eye(Canvas& c, Vec2 at, bool closed)
{
    if (closed) {
        c.fill(Shape::capsule(at + Vec2{-4, 0}, at + Vec2{4, 1}, 1.4f), P::INK);
        return;
    }
    c.fill(Shape::ellipse(at, {3.6f, 4.6f}), P::INK);
    // The highlight goes on after the dark ellipse and sits up and to the right of its centre.
    c.fill(Shape::circle(at + Vec2{1.0f, -1.8f}, 1.4f), P::WHITE);
}

void whiskers(Canvas& c, Vec2 nose)
{
    // Each whisker starts just behind the given point and fans out to the right: 2.5 pixels off
    // the middle at its root, 5.5 at its tip.
    for (float dy : {-2.5f, 2.5f})
        c.fill(Shape::capsule(nose + Vec2{-2, dy}, nose + Vec2{12, dy * 2.2f}, 0.8f), P::alpha(P::INK, 0.6f));
}

void catHead(Canvas& c, Vec2 centre, bool sleeping)
{
    Shape ears = Shape::polygon({centre + Vec2{-16, -8}, centre + Vec2{-10, -28}, centre + Vec2{-1, -14}}).grown(2) |
        Shape::polygon({centre + Vec2{2, -15}, centre + Vec2{12, -28}, centre + Vec2{16, -6}}).grown(2);
    // The ears are drawn before the head so that the head covers their bases and only the tips
    // stand clear.
    SpriteStyle::body(c, ears, CAT_FUR, 2.5f);
    // Two corners of this inner ear lie inside the head ellipse, so it too must come before the
    // head.
    c.fill(Shape::polygon({centre + Vec2{-12, -11}, centre + Vec2{-9, -22}, centre + Vec2{-4, -14}}), P::STRAWBERRY);
    Shape head = Shape::ellipse(centre, {20, 18});
    SpriteStyle::body(c, head, CAT_FUR, 2.5f);
    // The stripes begin at the very top of the head and their round ends reach 19.8 pixels above
    // its centre, past the 18 of the ellipse, hence the fill within the head.
    for (float x : {-6.0f, 0.0f, 6.0f})
        c.fillWithin(head, Shape::capsule(centre + Vec2{x, -18}, centre + Vec2{x, -10}, 1.8f),
                     P::darker(CAT_FUR, 0.3f));
    c.fill(Shape::ellipse(centre + Vec2{12, 6}, {8, 6}), P::CREAM);
    eye(c, centre + Vec2{8, -2}, sleeping);
    c.fill(Shape::polygon({centre + Vec2{17, 2}, centre + Vec2{21, 2}, centre + Vec2{19, 5}}), P::BERRY);
    whiskers(c, centre + Vec2{16, 7});
}

void catTail(Canvas& c, Vec2 root, Vec2 tip)
{
    // The midpoint is pushed 6 pixels left and 4 down to give the tail a curve. A root at (34, 78)
    // and a tip at (14, 52) bend at (18, 69).
    Vec2 bend{(root.x + tip.x) * 0.5f - 6.0f, (root.y + tip.y) * 0.5f + 4.0f};
    Shape tail = Shape::capsule(root, bend, 4.5f) | Shape::capsule(bend, tip, 4.0f);
    SpriteStyle::body(c, tail, CAT_FUR, 2.0f);
    c.fill(Shape::circle(tip, 4.0f), P::darker(CAT_FUR, 0.25f));
}

void catWalk(Canvas& c, int frame)
{
    const Stride s = strideAt(frame);
    // Applied to the body, head, hips and tail root, but not to the feet, the shadow or the tail
    // tip, so the body moves over fixed ground.
    const float lift = -2.0f * s.bob;
    SpriteStyle::groundShadow(c, {62, GROUND + 2}, 82);
    catTail(c, {34, 78 + lift}, {14, 52 + 5.0f * s.swing});
    Color far = P::darker(CAT_FUR, 0.18f);
    // The far legs are darker and drawn before the body. A far hind leg swings with the near front
    // leg, and the other two swing the opposite way, so diagonal pairs move together; flipping one
    // sign breaks the gait.
    leg(c, {42, 88 + lift}, -7.0f * s.swing, 5.0f, far);
    leg(c, {82, 88 + lift}, 7.0f * s.swing, 5.0f, far);
    SpriteStyle::body(c, Shape::ellipse({60, 82 + lift}, {30, 16}), CAT_FUR, 2.5f);
    // The clip ellipse must match the body drawn just above, or the belly patch would spill over
    // its edge.
    c.fillWithin(Shape::ellipse({60, 82 + lift}, {30, 16}), Shape::ellipse({62, 92 + lift}, {22, 6}), P::CREAM);
    leg(c, {46, 90 + lift}, 7.0f * s.swing, 5.5f, CAT_FUR);
    leg(c, {78, 90 + lift}, -7.0f * s.swing, 5.5f, CAT_FUR);
    catHead(c, {94, 62 + lift}, false);
}

void catSitting(Canvas& c, int frame)
{
    SpriteStyle::groundShadow(c, {60, GROUND + 2}, 76);
    // The tail tip rises 16 pixels and shifts slightly between the two frames, while its root
    // stays put.
    catTail(c, {42, 106}, frame == 0 ? Vec2{14, 96} : Vec2{16, 80});
    Shape body = Shape::ellipse({58, 88}, {24, 22});
    SpriteStyle::body(c, body, CAT_FUR, 2.5f);
    c.fillWithin(body, Shape::ellipse({70, 90}, {10, 16}), P::CREAM);
    // The front legs go over the chest patch, so they have to follow it.
    for (float x : {68.0f, 76.0f})
        SpriteStyle::body(c, Shape::capsule({x, 92}, {x, GROUND - 2}, 4.5f), CAT_FUR, 2.0f);
    catHead(c, {72, 56 + (frame == 0 ? 0.0f : 1.0f)}, false);
}

void catSleeping(Canvas& c, int frame)
{
    const float breath = frame == 0 ? 0.0f : 2.0f;
    SpriteStyle::groundShadow(c, {64, GROUND + 2}, 92);
    // Half the breath raises the centre and half lengthens the radius, so the underside stays at
    // 96 + 16 = 112 and then 95 + 17 = 112, while the back rises from 80 to 78.
    Shape body = Shape::ellipse({62, 96 - breath * 0.5f}, {36, 16 + breath * 0.5f});
    SpriteStyle::body(c, body, CAT_FUR, 2.5f);
    // Drawn after the body so the tail lies across its front; the head then goes on last of the
    // three.
    Shape tail = Shape::capsule({30, 104}, {70, GROUND - 2}, 4.5f);
    SpriteStyle::body(c, tail, CAT_FUR, 2.0f);
    catHead(c, {92, 92}, true);
    // A little sleep bubble that swells and shrinks.
    c.fill(Shape::circle({108, 66 - breath}, 4.0f + breath).ring(1.6f), P::alpha(P::SKY, 0.9f));
}

void dogHead(Canvas& c, Vec2 centre, int frame)
{
    Shape head = Shape::ellipse(centre, {19, 17});
    SpriteStyle::body(c, head, DOG_FUR, 2.5f);
    Shape snout = Shape::ellipse(centre + Vec2{15, 6}, {11, 8});
    SpriteStyle::body(c, snout, P::CREAM, 2.0f);
    c.fill(Shape::ellipse(centre + Vec2{25, 3}, {4.2f, 3.4f}), P::INK);
    eye(c, centre + Vec2{6, -4}, false);
    // Odd frames turn the ear a further 0.18 radians. The pivot is near the top of the ear, so it
    // swings from its root rather than about its middle.
    const float flap = frame % 2 == 0 ? 0.0f : 0.18f;
    Shape ear = Shape::ellipse(centre + Vec2{-8, 2}, {7, 14}).rotated(0.25f + flap, centre + Vec2{-8, -10});
    SpriteStyle::body(c, ear, P::darker(DOG_FUR, 0.35f), 2.0f);
}

void dogTail(Canvas& c, Vec2 root, float wag)
{
    // The wag shifts only the tip sideways; the root is fixed. Sitting at x 38, the values -4 and
    // 10 put the tip at 22 and 36.
    SpriteStyle::body(c, Shape::capsule(root, root + Vec2{-12.0f + wag, -16}, 4.0f), DOG_FUR, 2.0f);
}

void dogWalk(Canvas& c, int frame)
{
    const Stride s = strideAt(frame);
    const float lift = -2.5f * s.bob;
    SpriteStyle::groundShadow(c, {62, GROUND + 2}, 86);
    dogTail(c, {28, 74 + lift}, 6.0f * s.swing);
    Color far = P::darker(DOG_FUR, 0.2f);
    leg(c, {38, 86 + lift}, -8.0f * s.swing, 6.0f, far);
    leg(c, {80, 86 + lift}, 8.0f * s.swing, 6.0f, far);
    Shape body = Shape::ellipse({58, 80 + lift}, {32, 17});
    SpriteStyle::body(c, body, DOG_FUR, 2.5f);
    c.fillWithin(body, Shape::ellipse({60, 92 + lift}, {24, 6}), P::CREAM);
    leg(c, {42, 88 + lift}, 8.0f * s.swing, 6.5f, DOG_FUR);
    leg(c, {76, 88 + lift}, -8.0f * s.swing, 6.5f, DOG_FUR);
    // The band comes before the head, which hides its upper end, and after the near legs, so it
    // stays visible over them.
    c.fill(Shape::capsule({84, 70 + lift}, {88, 84 + lift}, 3.2f), P::BERRY);
    dogHead(c, {96, 58 + lift}, frame);
}

void dogSitting(Canvas& c, int frame)
{
    SpriteStyle::groundShadow(c, {60, GROUND + 2}, 78);
    dogTail(c, {38, 106}, frame == 0 ? -4.0f : 10.0f);
    Shape body = Shape::ellipse({58, 88}, {24, 22});
    SpriteStyle::body(c, body, DOG_FUR, 2.5f);
    c.fillWithin(body, Shape::ellipse({70, 92}, {10, 16}), P::CREAM);
    for (float x : {68.0f, 77.0f})
        SpriteStyle::body(c, Shape::capsule({x, 92}, {x, GROUND - 2}, 5.0f), DOG_FUR, 2.0f);
    c.fill(Shape::capsule({66, 68}, {78, 72}, 3.2f), P::BERRY);
    dogHead(c, {74, 54}, frame);
    // Only the second frame has this ellipse. It follows the head so that it lies over the lower
    // edge of the snout.
    if (frame == 1)
        SpriteStyle::body(c, Shape::ellipse({93, 70}, {3.5f, 5}), P::STRAWBERRY, 1.2f);
}

void hedgehogBody(Canvas& c, float lift, float nose)
{
    // The star is cut flat 14 pixels below its centre, giving the body a level underside. The
    // box's lower edge moves with the lift, so the cut stays at the same place on the body as it
    // bobs.
    Shape spikes = Shape::star({58, 86 + lift}, 42, 32, 15).grown(1.5f) & Shape::box({0, 0}, {128, 100 + lift});
    SpriteStyle::body(c, spikes, P::CHOCOLATE, 2.5f);
    Shape face = Shape::ellipse({88, 90 + lift}, {20, 15}).rotated(-0.2f, {88, 90 + lift});
    SpriteStyle::body(c, face, P::lighter(P::DOUGH, 0.2f), 2.0f);
    eye(c, {92, 86 + lift}, false);
    // A positive value raises the nose alone; walking passes 0 and sniffing passes 3 on its second
    // frame.
    c.fill(Shape::circle({108, 92 + lift - nose}, 3.6f), P::INK);
    c.fill(Shape::ellipse({88, 96 + lift}, {4, 2.5f}), P::alpha(P::STRAWBERRY, 0.7f), 2.0f);
}

void hedgehogWalk(Canvas& c, int frame)
{
    const Stride s = strideAt(frame);
    const float lift = -1.5f * s.bob;
    SpriteStyle::groundShadow(c, {62, GROUND + 2}, 90);
    // These legs are drawn before the body and the pair after it swings with the opposite sign.
    // The top of each leg moves 4 pixels per unit of swing and the foot 6, so the legs tilt as
    // well as slide.
    for (float x : {40.0f, 72.0f})
        c.fill(Shape::capsule({x + 4.0f * s.swing, 100 + lift}, {x + 6.0f * s.swing, GROUND - 2}, 3.5f),
               P::darker(P::DOUGH, 0.35f));
    hedgehogBody(c, lift, 0.0f);
    for (float x : {48.0f, 80.0f})
        c.fill(Shape::capsule({x - 4.0f * s.swing, 100 + lift}, {x - 6.0f * s.swing, GROUND - 2}, 3.8f),
               P::darker(P::DOUGH, 0.2f));
}

void hedgehogSniffing(Canvas& c, int frame)
{
    SpriteStyle::groundShadow(c, {62, GROUND + 2}, 90);
    for (float x : {44.0f, 76.0f})
        c.fill(Shape::capsule({x, 100}, {x + 1.0f, GROUND - 2}, 3.8f), P::darker(P::DOUGH, 0.2f));
    hedgehogBody(c, 0.0f, frame == 0 ? 0.0f : 3.0f);
}

void draw(Canvas& c, const PetPainter::Frame& f)
{
    using Pet = PetPainter::Pet;
    using Pose = PetPainter::Pose;
    // For the dog and the hedgehog every pose other than Walk leads to their one idle routine, so
    // a second idle pose for them needs a branch here and an entry in frames().
    switch (f.pet) {
    case Pet::Cat:
        if (f.pose == Pose::Walk)
            catWalk(c, f.frame);
        else if (f.pose == Pose::Idle_1)
            catSitting(c, f.frame);
        else
            catSleeping(c, f.frame);
        break;
    case Pet::Dog:
        if (f.pose == Pose::Walk)
            dogWalk(c, f.frame);
        else
            dogSitting(c, f.frame);
        break;
    case Pet::HedgeHog:
        if (f.pose == Pose::Walk)
            hedgehogWalk(c, f.frame);
        else
            hedgehogSniffing(c, f.frame);
        break;
    }
}

const char* petName(PetPainter::Pet pet)
{
    switch (pet) {
    case PetPainter::Pet::Cat: return "cat";
    case PetPainter::Pet::Dog: return "dog";
    case PetPainter::Pet::HedgeHog: return "hedgehog";
    }
    return "";
}

const char* poseName(PetPainter::Pose pose)
{
    switch (pose) {
    case PetPainter::Pose::Idle_1: return "idle1";
    case PetPainter::Pose::Idle_2: return "idle2";
    case PetPainter::Pose::Walk: return "walk";
    }
    return "";
}

}

std::string PetPainter::frameName(Pet pet, Pose pose, int frame)
{
    return std::string("pet_") + petName(pet) + "_" + poseName(pose) + "_" + std::to_string(frame);
}

const std::vector<PetPainter::Frame>& PetPainter::frames()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Pet, pose and index never repeat together, which keeps the 20 names distinct: 8 for the cat
    // and 6 for each of the others.
    static const std::vector<Frame> list = [] {
        struct Clip {
            Pet pet;
            Pose pose;
        };
        const Clip clips[] = {{Pet::Cat, Pose::Idle_1},   {Pet::Cat, Pose::Idle_2}, {Pet::Cat, Pose::Walk},
                              {Pet::Dog, Pose::Idle_1},   {Pet::Dog, Pose::Walk},   {Pet::HedgeHog, Pose::Idle_1},
                              {Pet::HedgeHog, Pose::Walk}};
        std::vector<Frame> all;
        for (const Clip& clip : clips)
            for (int i = 0; i < frameCount(clip.pose); ++i)
                all.push_back({frameName(clip.pet, clip.pose, i), clip.pet, clip.pose, i});
        return all;
    }();
    return list;
}

SpritePtr PetPainter::paint(const Frame& frame)
{
    Canvas c(SIZE, SIZE);
    draw(c, frame);
    return c.toSprite(frame.name);
}
