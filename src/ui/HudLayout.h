#pragma once
// Where the HUD's controls stand, shared by the scene that builds them and the lessons that point at them.
// Layout units of the 1280-unit-high design, x from the centre, y up from the centre; below the bars, all of it
// sits on the bottom edge and moves with it on a taller screen.
#include "engine/Vec2.h"

struct HudLayout {
    static constexpr float HALF_HEIGHT = 640.0f;
    static constexpr float TOP_BAR_HEIGHT = 110.0f;
    static constexpr float TAB_BAR_HEIGHT = 150.0f;

    // The floating buttons share one row above the tab bar, so none of them lies over the floor and its belts.
    static constexpr float BUTTON_SIZE = 88.0f;
    static constexpr float BUTTON_ROW_HEIGHT = 108.0f;
    static constexpr float BUTTON_ROW_Y = -HALF_HEIGHT + TAB_BAR_HEIGHT + BUTTON_ROW_HEIGHT * 0.5f;
    static constexpr float BUTTON_ROW_TOP = BUTTON_ROW_Y + BUTTON_ROW_HEIGHT * 0.5f;
    static constexpr float SLOT_SPACING = 100.0f;
    // Each button keeps its own slot, shown or not, so the row never shifts under the player's thumb.
    static constexpr Vec2 MISSION_1{-3 * SLOT_SPACING, BUTTON_ROW_Y};
    static constexpr Vec2 MISSION_2{-2 * SLOT_SPACING, BUTTON_ROW_Y};
    static constexpr Vec2 BOOST{-SLOT_SPACING, BUTTON_ROW_Y};
    static constexpr Vec2 FUND{0, BUTTON_ROW_Y};
    static constexpr Vec2 RECYCLE{SLOT_SPACING, BUTTON_ROW_Y};
    static constexpr Vec2 SUPPLY_FACTORY{2 * SLOT_SPACING, BUTTON_ROW_Y};
    static constexpr Vec2 SETTING{3 * SLOT_SPACING, BUTTON_ROW_Y};

    // The help line floats over the floor just above the row, between the two belts; the floor scrolls far
    // enough that its last row clears it.
    static constexpr Vec2 HELP_BOX_SIZE{440, 100};
    static constexpr float HELP_BOX_GAP = 8.0f;
    static constexpr Vec2 HELP_BOX_AT{-40, BUTTON_ROW_TOP + HELP_BOX_GAP + HELP_BOX_SIZE.y * 0.5f};
    static constexpr float FLOOR_BOTTOM_CLEARANCE = HELP_BOX_SIZE.y + HELP_BOX_GAP * 2.0f;

    // The running buffs' chips stand in a column above the row, beside the help line and clear of the sale belt,
    // the first buff on top.
    static constexpr int BUFF_CHIPS = 3;
    static constexpr float BUFF_CHIP_SIZE = 76.0f;
    static constexpr float BUFF_CHIP_GAP = 92.0f;
    static constexpr float BUFF_CHIP_X = 222.0f;
    static constexpr Vec2 buffChip(int buff)
    {
        return {BUFF_CHIP_X,
                BUTTON_ROW_TOP + HELP_BOX_GAP + BUFF_CHIP_SIZE * 0.5f +
                    BUFF_CHIP_GAP * static_cast<float>(BUFF_CHIPS - buff)};
    }

    // The lessons' hole over a row button: the button and a margin on each side, as (left, top, width, height).
    static constexpr float HOLE_MARGIN = 8.0f;
};
