/*
 * Drives a scroll view with queued pointer and wheel events and with direct calls, one simulated
 * frame at a time, and checks where its content ends up. Y points up and the view is centred on
 * the origin, so its top edge is at 150 and the offset grows as the content rises. The fixture
 * builds the list and runs a frame so that the layout can size it. A test then drags, scrolls or
 * changes the list and reads the offset or the content's world rect.
 */
#include "engine/ScrollView.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/VerticalLayout.h"
#include "support/SceneFixture.h"

#include <string>

namespace {
// A 400 x 300 view at the centre with a list of ten rows 100 high: 700 units to scroll.
class ScrollViewTest : public SceneFixture {
protected:
    ScrollViewTest()
    {
        view = scene.createRoot("View");
        view->setSize({400.0f, 300.0f});
        scroll = view->addComponent<ScrollView>();
        content = view->createChild("Content");
        // The height starts at 0 and is left to the fitting layout: ten active rows of 100 make it
        // 1000.
        content->setSize({400.0f, 0.0f});
        auto* layout = content->addComponent<VerticalLayout>();
        layout->setFitContent(true);
        for (int i = 0; i < 10; ++i) {
            GameObject* row = content->createChild("Row" + std::to_string(i));
            row->setSize({400.0f, 100.0f});
            row->addComponent<Image>();
            // The index is captured by value, so each row still reports its own number after the
            // loop has ended.
            row->addComponent<Button>()->addListener([this, i] { clicked.push_back(i); });
        }
        scroll->setContent(content);
        step();
    }

    float offset() const { return scroll->contentOffset().y; }
    // With the view unscaled this equals 150 + offset(), so the two readings check each other: an
    // offset of 200 puts the top at 350.
    float contentTop() const { return content->worldRect().top(); }
    // Presses at `from`, moves by `step` on each of `moves` frames and lets go where it stopped.
    void drag(Vec2 from, Vec2 stepDelta, int moves)
    {
        input.pushPointer(PointerEvent::Kind::Down, from);
        step();
        Vec2 at = from;
        for (int i = 0; i < moves; ++i) {
            at += stepDelta;
            input.pushPointer(PointerEvent::Kind::Move, at);
            step();
        }
        // The release repeats the last position and so adds no distance: short of a bound, the
        // offset read after a drag has changed by exactly the sum of the moves.
        input.pushPointer(PointerEvent::Kind::Up, at);
        step();
    }

    GameObject* view = nullptr;
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    std::vector<int> clicked;
};
}

TEST_F(ScrollViewTest, StartsAtTheTopAndDragsWithinTheBounds)
{
    EXPECT_FLOAT_EQ(contentTop(), 150.0f);
    EXPECT_EQ(scroll->maxOffset(), (Vec2{0.0f, 700.0f}));

    drag({0.0f, 0.0f}, {0.0f, 100.0f}, 2);
    EXPECT_FLOAT_EQ(offset(), 200.0f) << "the content follows the finger up";
    EXPECT_FLOAT_EQ(contentTop(), 350.0f);

    // Asks for 2000 more units with only 500 left, so the offset stops at 700.
    drag({0.0f, -100.0f}, {0.0f, 1000.0f}, 2);
    EXPECT_FLOAT_EQ(offset(), 700.0f);
    EXPECT_FLOAT_EQ(content->worldRect().bottom(), -150.0f);

    drag({0.0f, 100.0f}, {0.0f, -1000.0f}, 3);
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_FLOAT_EQ(contentTop(), 150.0f);
}

TEST_F(ScrollViewTest, ReleasedListGlidesSlowerAndStops)
{
    drag({0.0f, -100.0f}, {0.0f, 20.0f}, 5);
    float released = offset();
    EXPECT_FLOAT_EQ(released, 100.0f);
    step(5);
    float glided = offset();
    EXPECT_GT(glided, released);
    // Two equal spans of five frames are compared; the second must cover less distance.
    step(5);
    EXPECT_LT(offset() - glided, glided - released) << "the glide slows down";
    advance(10.0);
    float settled = offset();
    step();
    EXPECT_EQ(offset(), settled);
    EXPECT_LT(settled, 700.0f);

    // A hard fling stops at the end instead of passing it.
    drag({0.0f, -140.0f}, {0.0f, 90.0f}, 3);
    advance(2.0);
    EXPECT_FLOAT_EQ(offset(), 700.0f);
    EXPECT_FLOAT_EQ(content->worldRect().bottom(), -150.0f);
}

TEST_F(ScrollViewTest, PositionCanBeSetAndScrolledByTheWheel)
{
    // The position runs from 1 at the top to 0 at the bottom, so the offset is (1 - position) *
    // 700.
    scroll->setNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(offset(), 700.0f);
    scroll->setNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(offset(), 350.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.5f);

    scroll->scrollBy(100.0f);
    EXPECT_FLOAT_EQ(offset(), 450.0f);
    scroll->scrollBy(1000.0f);
    EXPECT_FLOAT_EQ(offset(), 700.0f);

    // Going to the top also ends a glide under way.
    drag({0.0f, -100.0f}, {0.0f, -20.0f}, 5);
    scroll->scrollToTop();
    step(10);
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_FLOAT_EQ(contentTop(), 150.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1.0f);
}

TEST_F(ScrollViewTest, ShrinkingContentPullsTheOffsetBack)
{
    scroll->setNormalizedPosition(0.0f);
    for (int i = 5; i < 10; ++i)
        content->child(static_cast<std::size_t>(i))->setActive(false);
    // Inactive rows take no room: five rows make 500, less the view's 300 leaves 200 to scroll,
    // and the offset of 700 is pulled back to that.
    step();
    EXPECT_FLOAT_EQ(offset(), 200.0f);

    for (int i = 2; i < 5; ++i)
        content->child(static_cast<std::size_t>(i))->setActive(false);
    // Two rows are 200 high, less than the view, so the limit is 0 and not -100.
    step();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_FLOAT_EQ(contentTop(), 150.0f);
    drag({0.0f, 0.0f}, {0.0f, 100.0f}, 2);
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "a list shorter than the view does not move";
}

TEST_F(ScrollViewTest, TapOnARowClicksItAndADragFromItOnlyScrolls)
{
    // Row 0 spans 50 to 150 in y, so this presses and releases at its middle within one frame.
    input.pushPointer(PointerEvent::Kind::Down, {0.0f, 100.0f});
    input.pushPointer(PointerEvent::Kind::Up, {0.0f, 100.0f});
    step();
    EXPECT_EQ(clicked, std::vector<int>{0});

    drag({0.0f, 100.0f}, {0.0f, 50.0f}, 2);
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_FLOAT_EQ(offset(), 100.0f);
}

TEST_F(ScrollViewTest, DragIsMeasuredInTheViewsOwnUnits)
{
    view->setLocalScale({2.0f, 2.0f});
    // The pointer travels 200 on screen, which is 100 units inside a view scaled by 2.
    drag({0.0f, 0.0f}, {0.0f, 100.0f}, 2);
    EXPECT_FLOAT_EQ(offset(), 100.0f);
}

TEST_F(ScrollViewTest, HorizontalViewScrollsSideways)
{
    scroll->setVertical(false);
    scroll->setHorizontal(true);
    // Fitting is switched off first so that the layout does not replace the height set next.
    content->getComponent<VerticalLayout>()->setFitContent(false);
    content->setSize({1000.0f, 300.0f});
    step();
    EXPECT_FLOAT_EQ(content->worldRect().left(), -200.0f);
    drag({0.0f, 0.0f}, {-150.0f, 0.0f}, 2);
    EXPECT_FLOAT_EQ(scroll->contentOffset().x, 300.0f);
    EXPECT_FLOAT_EQ(content->worldRect().left(), -500.0f);
    EXPECT_FLOAT_EQ(scroll->contentOffset().y, 0.0f);
}

TEST_F(ScrollViewTest, ViewOutlivesItsContent)
{
    scroll->setNormalizedPosition(0.0f);
    scene.destroy(content);
    // From here on the fixture's content pointer must not be used, so the rest reads only
    // offset().
    step();
    EXPECT_EQ(scroll->content(), nullptr);
    drag({0.0f, 0.0f}, {0.0f, 100.0f}, 2);
    scroll->scrollBy(50.0f);
    EXPECT_EQ(offset(), 0.0f);
}

TEST_F(ScrollViewTest, MouseWheelScrollsTheViewUnderThePointerWithinTheBounds)
{
    // One unit of wheel scrolls 80, and negative goes down the list: -2 gives 160, then +5 asks
    // for -240 and stops at 0.
    input.pushWheel({0.0f, 0.0f}, -2.0f);
    step();
    EXPECT_NEAR(offset(), 160.0f, 0.5f);
    input.pushWheel({0.0f, 0.0f}, 5.0f);
    step();
    EXPECT_NEAR(offset(), 0.0f, 0.5f);
    // Outside the view the wheel scrolls nothing.
    input.pushWheel({0.0f, 400.0f}, -2.0f);
    step();
    EXPECT_NEAR(offset(), 0.0f, 0.5f);
}
