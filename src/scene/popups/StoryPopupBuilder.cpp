/*
 * Builds the story list: a popup frame, a scrolling list in it and one row per episode, each a
 * button with its box and title nested inside. Every row goes both to the manager, which keeps it,
 * and to the local Buttons struct, from which wire attaches the click handlers once all rows
 * exist.
 */
#include "scene/popups/StoryPopupBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupScrollList.h"
#include "story/jStoryItem.h"
#include "story/jStoryManager.h"

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL{700, 1000};
constexpr float ROW_HEIGHT = 104.0f;
constexpr float RIM_DEPTH = 28.0f;
constexpr float TITLE_RISE = 8.0f;
constexpr float ROW_GAP = 12.0f;
// Rows are numbered from 1 to this count, and a row's place in storyItems is its number less one.
constexpr int EPISODES = 11;
// Alpha zero: the row's button catches taps over its whole area without being seen.
constexpr Color CLEAR{0, 0, 0, 0};
}

void StoryPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "StoryLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* story = layer->addComponent<jStoryManager>();
    game.storyManager = story;
    PopupFrame frame = PopupFrame::build(layer, "object_StoryPopup", PANEL, "스토리");
    story->object_StoryPopup = frame.object_Popup;
    GameObject* list = buildList(frame.content);
    Buttons buttons{frame.button_Close, {}};
    for (int index = 1; index <= EPISODES; ++index) {
        jStoryItem* row = buildRow(list, index);
        story->storyItems.push_back(row);
        buttons.rows.push_back(row);
    }
    wire(buttons, *story);
}

GameObject* StoryPopupBuilder::buildList(GameObject* content)
{
    return PopupScrollList::build(content, "scroll_Stories", {0, 0},
                                  {content->size().x - 20.0f, content->size().y - 24.0f}, jStoryItem::OPENED_BOX_WIDTH,
                                  ROW_GAP, {0, 0, 8, 8})
        .list;
}

jStoryItem* StoryPopupBuilder::buildRow(GameObject* list, int index)
{
    const Vec2 size{jStoryItem::OPENED_BOX_WIDTH, ROW_HEIGHT};
    GameObject* row = W::object(list, "StoryItem_" + std::to_string(index), {0, 0}, size);
    // The parts are nested button, box, title, so whatever moves or hides an outer one carries the
    // inner ones along.
    auto* item = row->addComponent<jStoryItem>();
    // The whole row takes the tap, so its press shows on the box and the title together.
    item->button_Story = W::button(row, "button_Story", {0, 0}, size, CLEAR, "", nullptr);
    item->image_ItemBox = W::image(&item->button_Story->gameObject(), "image_ItemBox", {0, 0}, size, W::WHITE);
    // The box covers the button, so it must let taps through to it.
    item->image_ItemBox->setRaycastTarget(false);
    // A long opening condition shrinks the row's number beside it rather than breaking onto a second line.
    // The title keeps inside the box's rim, which is deeper at the bottom where its shadow lies.
    item->text_Title = W::fittedText(&item->image_ItemBox->gameObject(), "text_Title", {0, TITLE_RISE},
                                     {jStoryItem::LOCKED_BOX_WIDTH - 36.0f, ROW_HEIGHT - RIM_DEPTH}, "", 26, W::COCOA,
                                     TextAlign::Left);
    return item;
}

void StoryPopupBuilder::wire(const Buttons& buttons, jStoryManager& story)
{
    buttons.button_Close->addListener([&story] { story.clickedButton_Close(); });
    // The handler receives the tapped row itself, so one manager method serves all episodes.
    for (jStoryItem* row : buttons.rows)
        row->button_Story->addListener([&story, row] { story.clickedButton_Story(*row); });
}
