// A frame is drawn again exactly when something it shows changed.
#include "engine/DrawList.h"
#include "engine/ClipMask.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "support/RecordingRenderer.h"
#include "support/SceneFixture.h"

#include <functional>

namespace {

constexpr Color CLEAR{30, 20, 14, 255};

SpritePtr square()
{
    // Two by two pixels of four bytes make the 16 bytes, and 255 throughout makes each pixel
    // opaque. Each call gives a new sprite.
    return std::make_shared<Sprite>(
        Sprite{.name = "square", .width = 2, .height = 2, .pixels = std::vector<uint8_t>(16, 255)});
}

SpritePtr withClearCorner()
{
    auto sprite = std::make_shared<Sprite>(*square());
    // The copy starts out with the id of the square it came from, so it takes its own before its
    // pixels change.
    sprite->id = Sprite::nextId();
    // Byte 3 is the alpha of the first pixel, so one pixel of the four turns fully transparent.
    sprite->pixels[3] = 0;
    return sprite;
}

class DrawListTest : public SceneFixture {
protected:
    DrawListTest()
    {
        panelObject = scene.createRoot("Panel");
        panelObject->setSize({200, 100});
        panel = panelObject->addComponent<Image>(square());
        GameObject* labelObject = scene.createRoot("Label");
        labelObject->setSize({200, 40});
        label = labelObject->addComponent<Text>();
        label->setText("12");
        step();
    }

    // Draws twice; the first frame must draw, and returns whether the second one drew.
    bool drawsAgainAfter(const std::function<void()>& change)
    {
        // Without this the first draw could be skipped, for instance in a loop whose last round
        // already drew this very state.
        list.invalidate();
        EXPECT_TRUE(list.drawScene(scene, CLEAR));
        change();
        step();
        return list.drawScene(scene, CLEAR);
    }

    // A picture over the panel and the label, drawn after them.
    Image* cover(Vec2 size, SpritePtr sprite, Color tint = Color{255, 255, 255, 255})
    {
        GameObject* coverObject = scene.createRoot("Cover");
        coverObject->setSize(size);
        Image* image = coverObject->addComponent<Image>(std::move(sprite));
        image->setColor(tint);
        step();
        return image;
    }

    RecordingRenderer target;
    // Draws into target, which must be declared first: members are built in the order of
    // declaration and destroyed in reverse.
    DrawList list{target};
    GameObject* panelObject = nullptr;
    Image* panel = nullptr;
    Text* label = nullptr;
};

TEST_F(DrawListTest, AnUnchangedFrameIsNotDrawnAgain)
{
    EXPECT_FALSE(drawsAgainAfter([] {}));
    EXPECT_FALSE(list.drawScene(scene, CLEAR));
    list.invalidate();
    EXPECT_TRUE(list.drawScene(scene, CLEAR));
    // Two frames have been drawn by now, yet one image and one text are recorded: the renderer
    // holds the last drawn frame only.
    EXPECT_EQ(target.images.size(), 1u);
    EXPECT_EQ(target.texts.size(), 1u);
}

TEST_F(DrawListTest, EveryVisibleChangeDrawsTheFrame)
{
    // The changes share one scene and run in this order, so "show" has something to change only
    // after "hide", and "enable" only after "disable". "sprite" puts in a new square with the same
    // pixels, which must still count.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"move",
         [&] {
             panelObject->setLocalPosition({1, 0});
         }},
        {"resize",
         [&] {
             panelObject->setSize({201, 100});
         }},
        {"scale",
         [&] {
             panelObject->setLocalScale({1.1f, 1});
         }},
        {"alpha", [&] { panelObject->setAlpha(0.5f); }},
        {"hide", [&] { panelObject->setActive(false); }},
        {"show", [&] { panelObject->setActive(true); }},
        {"disable", [&] { panel->setEnabled(false); }},
        {"enable", [&] { panel->setEnabled(true); }},
        {"tint",
         [&] {
             panel->setColor(Color{200, 10, 10, 255});
         }},
        {"fill",
         [&] {
             panel->setFill({FillMethod::Horizontal, 0.5f, false});
         }},
        {"sprite", [&] { panel->setSprite(square()); }},
        {"text", [&] { label->setText("13"); }},
        {"text colour",
         [&] {
             label->setColor(Color{1, 2, 3, 255});
         }},
    };
    for (const auto& [name, change] : changes)
        EXPECT_TRUE(drawsAgainAfter(change)) << name;
}

TEST_F(DrawListTest, WhatAnOpaqueFullScreenPictureHidesIsNeitherComparedNorDrawn)
{
    // 720 by 1280 is the whole screen, and both the sprite and the default tint are opaque, so
    // nothing beneath can show.
    cover({720, 1280}, square());
    EXPECT_FALSE(drawsAgainAfter([&] {
        panelObject->setLocalPosition({0.3f, 0});
        label->setText("13");
    }));
    list.invalidate();
    target.images.clear();
    target.texts.clear();
    EXPECT_TRUE(list.drawScene(scene, CLEAR));
    ASSERT_EQ(target.images.size(), 1u);
    EXPECT_EQ(target.images[0].rect.size, (Vec2{720, 1280}));
    EXPECT_TRUE(target.texts.empty());
}

TEST_F(DrawListTest, APictureThatLetsAnythingThroughHidesNothing)
{
    struct Case {
        const char* name;
        Vec2 size;
        SpritePtr sprite;
        Color tint;
    };
    // Each case breaks one condition for hiding what lies beneath: an opaque tint, opaque pixels,
    // full height, full width. The smallest miss is enough, such as alpha 254 of 255. A null
    // sprite gives a plain rectangle.
    const std::vector<Case> cases{
        {"translucent", {720, 1280}, square(), Color{255, 255, 255, 254}},
        {"a clear pixel", {720, 1280}, withClearCorner(), Color{255, 255, 255, 255}},
        {"a row short", {720, 1279}, square(), Color{255, 255, 255, 255}},
        {"a plain rectangle a column short", {719, 1280}, nullptr, Color{0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        Image* image = cover(c.size, c.sprite, c.tint);
        // Moves 1 further from wherever the panel stands. With a fixed x it would stand still from
        // the second round on, and nothing would have changed.
        EXPECT_TRUE(drawsAgainAfter([&] { panelObject->setLocalPosition({panelObject->localPosition().x + 1, 0}); }))
            << c.name;
        scene.destroy(&image->gameObject());
        step();
    }
}

TEST_F(DrawListTest, WhatCanShowNoPixelIsNeitherComparedNorDrawn)
{
    // A mask on the screen's upper half; what it holds shows only there.
    GameObject* maskObject = scene.createRoot("Mask");
    // Positions are centres, measured from the middle of the screen with y upwards, so the mask
    // covers y from 320 - 320 = 0 to 640.
    maskObject->setLocalPosition({0, 320});
    maskObject->setSize({720, 640});
    maskObject->addComponent<ClipMask>();
    struct Case {
        const char* name;
        GameObject* parent;
        Vec2 position;
    };
    // The screen spans x -360 to 360 and y -640 to 640. The first box ends at y -650 and the
    // second begins at x 450, both outside. Under the mask, local y -400 is 320 - 400 = -80 on the
    // screen: that box spans -130 to -30, on the screen but below the mask's lower edge at 0.
    const std::vector<Case> cases{
        {"below the screen", nullptr, {0, -700}},
        {"beside the screen", nullptr, {500, 0}},
        {"cut away by its mask", maskObject, {0, -400}},
    };
    for (const Case& c : cases) {
        GameObject* object = c.parent ? c.parent->createChild("Away") : scene.createRoot("Away");
        object->setLocalPosition(c.position);
        object->setSize({100, 100});
        object->addComponent<Image>(square());
        GameObject* labelObject = object->createChild("Words");
        labelObject->setSize({100, 40});
        Text* words = labelObject->addComponent<Text>();
        words->setText("1");
        step();
        EXPECT_FALSE(drawsAgainAfter([&] {
            object->setLocalPosition(object->localPosition() + Vec2{0.5f, -3});
            words->setText("2");
        })) << c.name;
        list.invalidate();
        ASSERT_TRUE(list.drawScene(scene, CLEAR));
        // The panel and the first label are what remains; the picture and words made here add
        // nothing.
        EXPECT_EQ(target.images.size(), 1u) << c.name;
        EXPECT_EQ(target.texts.size(), 1u) << c.name;
        scene.destroy(object);
        step();
    }
}

TEST_F(DrawListTest, ADrawReachingIntoViewCounts)
{
    struct Case {
        const char* name;
        Vec2 position;
        // Words the box cannot hold run out of it on both sides.
        const char* words;
    };
    // The picture spans x 350 to 450, so 10 units of it lie inside the edge at 360. The second box
    // begins at 370, outside, and only words running out by more than 10 on the left come into
    // view.
    const std::vector<Case> cases{
        {"a picture over the screen's edge", {400, 0}, ""},
        {"words running out of a box beyond the edge", {420, -200}, "a line far wider than its box"},
    };
    for (const Case& c : cases) {
        GameObject* object = scene.createRoot("Edge");
        object->setLocalPosition(c.position);
        object->setSize({100, 40});
        Image* picture = object->addComponent<Image>(square());
        Text* words = nullptr;
        if (*c.words != 0) {
            // With the picture off, only the words can make the frame draw again.
            picture->setEnabled(false);
            words = object->addComponent<Text>();
            words->setText(c.words);
        }
        step();
        EXPECT_TRUE(drawsAgainAfter([&] {
            if (words)
                words->setColor(Color{1, 2, 3, 255});
            else
                picture->setColor(Color{1, 2, 3, 255});
        })) << c.name;
        scene.destroy(object);
        step();
    }
}

}
