/*
 * Builds the statistics page from two tables fixed at compile time: one gives every row its name
 * and label, the other cuts the rows into captioned sections. build walks the sections, adds a
 * heading and then that section's rows to a scrolling list, and stores each row's value text in
 * the manager under the row's number. The labels never change after that; the value texts start
 * empty for the manager to fill.
 */
#include "scene/popups/StatisticsPopupBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupScrollList.h"
#include "ui/jPopupEntry.h"
#include "ui/jStatisticsManager.h"

#include <iterator>

namespace {
using W = WidgetFactory;
using Row = jStatisticsManager::Row;
constexpr Vec2 PANEL{660, 1040};
constexpr float LIST_WIDTH = 600.0f;
constexpr float ROW_HEIGHT = 58.0f;
constexpr float HEADING_HEIGHT = 56.0f;
constexpr float ROW_GAP = 8.0f;
constexpr float LABEL_WIDTH = 330.0f;
constexpr float VALUE_WIDTH = 230.0f;
constexpr int TEXT_SIZE = 24;

// Names and labels for one row. The row number is stored only so that rowsInOrder can compare it
// with the entry's place in the table.
struct RowText {
    Row row;
    const char* name;
    const char* label;
};
// A half-open range of rows, so one section's end is the next one's first. The gold section, for
// example, runs from Row_GoldTotal through Row_GoldShop and stops before Row_PriceFacility.
struct Section {
    const char* name;
    const char* caption;
    Row first;
    Row end;
};

// In the manager's row order; each section holds the rows from `first` up to `end`.
constexpr RowText ROWS[] = {
    {Row::Row_PlayTime, "PlayTime", "플레이 시간"},
    {Row::Row_Doughs, "Doughs", "만든 반죽"},
    {Row::Row_Taps, "Taps", "터치로 거둔 횟수"},
    {Row::Row_GoldTotal, "GoldTotal", "지금까지 번 골드"},
    {Row::Row_GoldDough, "GoldDough", "반죽 판매"},
    {Row::Row_GoldFactory, "GoldFactory", "공급 공장"},
    {Row::Row_GoldOffline, "GoldOffline", "오프라인 보상"},
    {Row::Row_GoldMission, "GoldMission", "미션 보상"},
    {Row::Row_GoldFund, "GoldFund", "투자"},
    {Row::Row_GoldRecycle, "GoldRecycle", "재활용 교환"},
    {Row::Row_GoldShop, "GoldShop", "상점"},
    {Row::Row_PriceFacility, "PriceFacility", "판매 가격 · 시설"},
    {Row::Row_PriceSkill, "PriceSkill", "판매 가격 · 스킬"},
    {Row::Row_PriceFloor, "PriceFloor", "판매 가격 · 바닥 꾸미기"},
    {Row::Row_Booster, "Booster", "부스터"},
    {Row::Row_DoughValue, "DoughValue", "반죽 값 (기본 가격 대비)"},
    {Row::Row_SpeedFacility, "SpeedFacility", "반죽 속도 · 시설"},
    {Row::Row_SpeedStyle, "SpeedStyle", "반죽 속도 · 테이블 꾸미기"},
    {Row::Row_BuffSupply, "BuffSupply", "공급 버프"},
    {Row::Row_BuffProduct, "BuffProduct", "생산 버프"},
    {Row::Row_BuffSale, "BuffSale", "판매 버프"},
    {Row::Row_TablesWorking, "TablesWorking", "일하는 테이블 (파견 제외)"},
};
// Runs at compile time. Every entry must stand at the index equal to its row number, and the table
// must be as long as Row_Count, so a missing, doubled or swapped row stops the build. build
// depends on this when it reads ROWS[row] directly.
constexpr bool rowsInOrder()
{
    for (std::size_t i = 0; i < std::size(ROWS); ++i)
        if (static_cast<std::size_t>(ROWS[i].row) != i)
            return false;
    return std::size(ROWS) == static_cast<std::size_t>(Row::Row_Count);
}
static_assert(rowsInOrder(), "one caption per row, in the manager's order");

// The sections have to join without gaps or overlaps from the first row to Row_Count; here they
// hold 3, 8 and 11 rows, 22 in all. The assertion above does not cover this table: a row in no
// section would get no line and keep a null value text.
constexpr Section SECTIONS[] = {
    {"Records", "플레이 기록", Row::Row_PlayTime, Row::Row_GoldTotal},
    {"Gold", "골드 획득", Row::Row_GoldTotal, Row::Row_PriceFacility},
    {"Income", "반죽 수입은 이렇게 정해져요", Row::Row_PriceFacility, Row::Row_Count},
};
}

void StatisticsPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "StatisticsLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* statistics = layer->addComponent<jStatisticsManager>();
    game.statisticsManager = statistics;
    PopupFrame frame = PopupFrame::build(layer, "object_StatisticsPopup", PANEL, "통계");
    statistics->object_StatisticsPopup = frame.object_Popup;
    frame.entry->close = [statistics] { statistics->hideStatisticsPopup(); };
    GameObject* list = buildList(frame.content);
    // Sized before the loop because the texts are stored by row number and not appended.
    statistics->text_Values.assign(Row::Row_Count, nullptr);
    for (const Section& section : SECTIONS) {
        // The heading is made before its rows since the list stacks its children in the order they
        // are added.
        buildHeading(list, section.name, section.caption);
        for (int row = section.first; row < section.end; ++row)
            statistics->text_Values[row] = buildRow(list, ROWS[row].name, ROWS[row].label);
    }
    wire(frame.button_Close, *statistics);
}

GameObject* StatisticsPopupBuilder::buildList(GameObject* content)
{
    // The scroll view is a little smaller than the content around it. Only its inner list is
    // returned, as that is the parent the headings and rows need.
    return PopupScrollList::build(content, "scroll_Statistics", {0, 0},
                                  {content->size().x - 20.0f, content->size().y - 24.0f}, LIST_WIDTH, ROW_GAP,
                                  {0, 0, 8, 8})
        .list;
}

void StatisticsPopupBuilder::buildHeading(GameObject* list, const std::string& name, const std::string& caption)
{
    W::text(list, "Heading_" + name, {0, 0}, {LIST_WIDTH, HEADING_HEIGHT}, caption, 28, W::COCOA, TextAlign::Left)
        ->setBold(true);
}

Text* StatisticsPopupBuilder::buildRow(GameObject* list, const std::string& name, const std::string& label)
{
    Image* row = W::image(list, "Row_" + name, {0, 0}, {LIST_WIDTH, ROW_HEIGHT}, W::CRUST, W::roundedPanel(20));
    row->setRaycastTarget(false);
    GameObject* box = &row->gameObject();
    // The width left over is shared by three equal margins: (600 - 330 - 230) / 3 is about 13.3.
    // That puts the label's middle near -121.7 and the value's near 171.7, with the same gap at
    // both edges and between them. The label and value widths must add up to less than LIST_WIDTH.
    const float margin = (LIST_WIDTH - LABEL_WIDTH - VALUE_WIDTH) / 3.0f;
    const float labelX = -LIST_WIDTH * 0.5f + margin + LABEL_WIDTH * 0.5f;
    const float valueX = LIST_WIDTH * 0.5f - margin - VALUE_WIDTH * 0.5f;
    // Fitted text, so a long label or a large number shrinks within its box and does not run into
    // its neighbour.
    W::fittedText(box, "text_Label", {labelX, 0}, {LABEL_WIDTH, ROW_HEIGHT - 10.0f}, label, TEXT_SIZE, W::WHITE,
                  TextAlign::Left);
    Text* value = W::fittedText(box, "text_Value", {valueX, 0}, {VALUE_WIDTH, ROW_HEIGHT - 10.0f}, "", TEXT_SIZE,
                                W::BUTTER, TextAlign::Right);
    value->setBold(true);
    return value;
}

void StatisticsPopupBuilder::wire(Button* button_Close, jStatisticsManager& statistics)
{
    button_Close->addListener([&statistics] { statistics.clickedButton_Close(); });
}
