/*
 * Checks the positions and sizes that vertical, horizontal and grid layouts give to a panel's
 * children. A test builds a panel with its children and layout, sets the options, runs the layout
 * through layoutNow() or a frame, then reads the children back. Positions are those of a child's
 * centre measured from the panel's centre, with y upwards, so an expected number is an edge of the
 * inner box moved in by half a child's size.
 */
#include "engine/GridLayout.h"
#include "engine/HorizontalLayout.h"
#include "engine/VerticalLayout.h"
#include "support/SceneFixture.h"

#include <vector>

namespace {
class LayoutTest : public SceneFixture {
protected:
    // A 400 x 300 panel with children of the given sizes.
    template <class Layout>
    Layout* makePanel(const std::vector<Vec2>& sizes)
    {
        // Points the member at a new panel each time; a second call in one test leaves the first
        // panel in the scene.
        panel = scene.createRoot("Panel");
        panel->setSize({400.0f, 300.0f});
        for (Vec2 size : sizes)
            panel->createChild("Item")->setSize(size);
        return panel->addComponent<Layout>();
    }
    std::vector<Vec2> positions() const
    {
        std::vector<Vec2> out;
        for (const auto& child : panel->children())
            out.push_back(child->localPosition());
        return out;
    }

    GameObject* panel = nullptr;
};
}

TEST_F(LayoutTest, VerticalLayoutStacksFromTheTopByAlignmentAndPadding)
{
    struct Case {
        ChildAlignment alignment;
        std::vector<Vec2> expected;
    };
    // Children 100 x 50 and 200 x 30, spacing 10, padding left 20 right 40 top 10 bottom 30.
    // Inner box: x from -180 to 160, y from 140 down to -120; content 90 high.
    const Case cases[] = {
        {ChildAlignment::UpperLeft, {{-130.0f, 115.0f}, {-80.0f, 65.0f}}},
        {ChildAlignment::MiddleCenter, {{-10.0f, 30.0f}, {-10.0f, -20.0f}}},
        {ChildAlignment::LowerRight, {{110.0f, -55.0f}, {60.0f, -105.0f}}},
    };
    // For UpperLeft the first child sits at x = -180 + 50 = -130 and y = 140 - 25 = 115, the
    // second at y = 140 - 50 - 10 - 15 = 65. MiddleCenter centres on the inner box, whose middle
    // is (-10, 10), not on the panel.
    auto* layout = makePanel<VerticalLayout>({{100.0f, 50.0f}, {200.0f, 30.0f}});
    layout->setSpacing(10.0f);
    layout->setPadding({20.0f, 40.0f, 10.0f, 30.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        layout->setChildAlignment(c.alignment);
        layout->layoutNow();
        EXPECT_EQ(positions(), c.expected);
    }
}

TEST_F(LayoutTest, HorizontalLayoutLinesUpActiveChildrenEachFrame)
{
    auto* layout = makePanel<HorizontalLayout>({{100.0f, 50.0f}, {60.0f, 60.0f}, {50.0f, 100.0f}});
    layout->setSpacing(10.0f);
    layout->setChildAlignment(ChildAlignment::MiddleCenter);
    // An inactive child gives up its gap as well as its width, leaving 100 + 10 + 50.
    panel->child(1)->setActive(false);
    step();
    // Content 160 wide, centred: the first spans -80..20, the third 30..80.
    EXPECT_EQ(panel->child(0)->localPosition(), (Vec2{-30.0f, 0.0f}));
    EXPECT_EQ(panel->child(2)->localPosition(), (Vec2{55.0f, 0.0f}));

    panel->child(1)->setActive(true);
    panel->child(1)->setLocalScale({2.0f, 2.0f});
    step();
    // A scaled child takes its scaled room: 100 + 120 + 50 + 20 = 290 wide.
    EXPECT_EQ(panel->child(0)->localPosition(), (Vec2{-95.0f, 0.0f}));
    EXPECT_EQ(panel->child(1)->localPosition(), (Vec2{25.0f, 0.0f}));
    EXPECT_EQ(panel->child(2)->localPosition(), (Vec2{120.0f, 0.0f}));
}

TEST_F(LayoutTest, FitContentResizesAlongTheLayout)
{
    auto* vertical = makePanel<VerticalLayout>({{100.0f, 50.0f}, {100.0f, 50.0f}, {100.0f, 50.0f}});
    vertical->setSpacing(5.0f);
    vertical->setPadding({0.0f, 0.0f, 10.0f, 20.0f});
    vertical->setFitContent(true);
    vertical->layoutNow();
    // Three 50s, two gaps of 5 and padding of 10 and 20 make 190. The first child is placed
    // against the new height: 95 - 10 - 25 = 60.
    EXPECT_EQ(panel->size(), (Vec2{400.0f, 190.0f}));
    EXPECT_FLOAT_EQ(panel->child(0)->localPosition().y, 60.0f);

    auto* horizontal = makePanel<HorizontalLayout>({{100.0f, 50.0f}, {60.0f, 50.0f}});
    horizontal->setFitContent(true);
    horizontal->layoutNow();
    EXPECT_EQ(panel->size(), (Vec2{160.0f, 300.0f}));
}

TEST_F(LayoutTest, GridFillsRowsOfEqualCells)
{
    auto* grid = makePanel<GridLayout>(std::vector<Vec2>(5, Vec2{10.0f, 10.0f}));
    grid->setCellSize({100.0f, 50.0f});
    grid->setSpacing({20.0f, 10.0f});
    grid->setPadding({10.0f, 0.0f, 10.0f, 0.0f});
    grid->setConstraint(GridLayout::Constraint::FixedColumnCount, 2);
    grid->layoutNow();
    // First cell: x = -200 + 10 + 50 = -140, y = 150 - 10 - 25 = 115; steps are 120 across and 60
    // down.
    std::vector<Vec2> expected{
        {-140.0f, 115.0f}, {-20.0f, 115.0f}, {-140.0f, 55.0f}, {-20.0f, 55.0f}, {-140.0f, -5.0f}};
    EXPECT_EQ(positions(), expected);
    EXPECT_EQ(panel->child(4)->size(), (Vec2{100.0f, 50.0f}));

    // The 390 units of inner width hold three columns of 100 with gaps of 20.
    grid->setConstraint(GridLayout::Constraint::Flexible);
    EXPECT_EQ(grid->columnsFor(5), 3);
    grid->setFitContent(true);
    grid->layoutNow();
    // Five cells in three columns make two rows: 10 + 50 + 10 + 50 = 120.
    EXPECT_FLOAT_EQ(panel->size().y, 120.0f);

    grid->setConstraint(GridLayout::Constraint::FixedRowCount, 2);
    // Five cells over two rows need three columns, rounding 2.5 up.
    EXPECT_EQ(grid->columnsFor(5), 3);
}
