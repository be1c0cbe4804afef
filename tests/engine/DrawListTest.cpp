// A frame is drawn again exactly when something it shows changed.
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "support/RecordingRenderer.h"
#include "support/SceneFixture.h"

#include <functional>

namespace {

constexpr Color CLEAR{30, 20, 14, 255};

// Builds a new Sprite on each call, with the same 2 x 2 pixels of 4 bytes. The "sprite" case below
// relies on this: a different object must count as a change although its pixels are equal.
SpritePtr square()
{
    return std::make_shared<Sprite>(
        Sprite{.name = "square", .width = 2, .height = 2, .pixels = std::vector<uint8_t>(16, 255)});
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
        // Forces a draw, so the change is compared with a frame that shows the state just before
        // it, whatever the last case left behind.
        list.invalidate();
        EXPECT_TRUE(list.drawScene(scene, CLEAR));
        change();
        // A frame runs in between, so a false result also shows that passing time alone draws
        // nothing.
        step();
        return list.drawScene(scene, CLEAR);
    }

    // Must stay above the list, which is built from it: members are initialized in order of
    // declaration.
    RecordingRenderer target;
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
    // Two frames have been drawn by now, yet one image is held: the counts cover the last frame
    // only.
    EXPECT_EQ(target.images.size(), 1u);
    EXPECT_EQ(target.texts.size(), 1u);
}

TEST_F(DrawListTest, EveryVisibleChangeDrawsTheFrame)
{
    // The changes pile up on one scene, so their order matters: the panel is shown and enabled
    // again before the cases that tint, fill or swap its image, which would otherwise change
    // nothing visible.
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

}
