#pragma once
// Where the production line stands on the factory floor, shared by the builders of its parts.
// Units are layout units inside the factory content of the scrolling game area: x from the
// centre, y from the top of the content (0) going negative downwards.
#include "engine/ScreenMetrics.h"

struct FactoryLayout {
    static constexpr float WIDTH = ScreenMetrics::LAYOUT_WIDTH;

    // The receiver and the counter sit above table 1, at the top end of the sale conveyor.
    static constexpr float RECEIVER_Y = -90.0f;
    static constexpr float RECEIVER_HEIGHT = 180.0f;

    // Table rows: table t stands at rowY(t); rows are as far apart as the conveyors grow per table.
    static constexpr float FIRST_ROW_Y = -RECEIVER_HEIGHT - 150.0f;
    static constexpr float ROW_HEIGHT = 280.0f;
    static constexpr float rowY(int tableNumber)
    {
        return FIRST_ROW_Y - ROW_HEIGHT * static_cast<float>(tableNumber - 1);
    }

    // The two conveyors run the whole height beside the tables: supply on the left moving down,
    // sale on the right moving up. Their frames start at the content top.
    static constexpr float CONVEYOR_WIDTH = 96.0f;
    static constexpr float SUPPLY_CONVEYOR_X = -308.0f;
    static constexpr float SALE_CONVEYOR_X = 308.0f;

    // A table row: the table in the middle, its supply staff next to the supply conveyor, its sale
    // staff next to the sale conveyor, four production staff along the table.
    static constexpr float TABLE_X = 0.0f;
    static constexpr float TABLE_WIDTH = 380.0f;
    static constexpr float TABLE_HEIGHT = 150.0f;
    static constexpr float SUPPLY_STAFF_X = -222.0f;
    static constexpr float SALE_STAFF_X = 222.0f;
    static constexpr float STAFF_SIZE = 76.0f;

    // Height of the content holding `tableCount` rows (the scroll range follows it).
    static constexpr float contentHeight(int tableCount) { return -rowY(tableCount) + ROW_HEIGHT * 0.5f + 40.0f; }
};
