/*
 * Builds the recycling exchange: a HUD button with buff chips, a main popup with a strip of
 * recycled kinds over a scrolling list of offers, and a second popup that shows one exchange.
 * Widgets whose content changes are stored in jRecycleManager or in the item component of their
 * card, row or cost line. Kinds, buffs and offers are numbered from 1 in names and sprite lookups,
 * but stored from position 0. The buttons are joined to their handlers by wire at the end of
 * build, once both popups and the offer rows exist.
 */
#include "scene/popups/RecyclePopupBuilder.h"

#include "data/jDataManager.h"
#include "effects/jSpriteManager.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "progression/jExchangeItem.h"
#include "progression/jRecycleCostItem.h"
#include "progression/jRecycleItem.h"
#include "progression/jRecycleManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupScrollList.h"
#include "ui/HudLayout.h"
#include "ui/jPopupEntry.h"

#include <optional>
#include <string>

namespace {
using W = WidgetFactory;
// The panel sizes, the row width and the card sizes below depend on one another; the worked
// positions in the builders show how much room is left.
constexpr Vec2 PANEL{660, 1000};
constexpr float PANEL_Y = -20.0f;
constexpr float KINDS_HEIGHT = 170.0f;
// An offer's row: its title, two lines of what it does and the line of its costs.
constexpr float EXCHANGE_ROW_HEIGHT = 170.0f;
constexpr float INFO_HEIGHT = 50.0f;
constexpr float COSTS_HEIGHT = 36.0f;
constexpr Vec2 KIND_CARD{150, 150};
constexpr float CHARACTER_SIZE = 120.0f;
constexpr float ROW_WIDTH = 600.0f;
constexpr float ROW_GAP = 10.0f;
constexpr float COST_WIDTH = 84.0f;
constexpr float COST_ICON = 30.0f;
constexpr Vec2 CHANGE_PANEL{540, 560};
constexpr Vec2 HUD_BUTTON{HudLayout::BUTTON_SIZE, HudLayout::BUTTON_SIZE};
constexpr Vec2 HUD_BUTTON_AT = HudLayout::RECYCLE;
// The picture area of a buff chip. buildHud adds the 12 back for the chip itself, which so comes
// out at exactly BUFF_CHIP_SIZE.
constexpr float BUFF_ICON = HudLayout::BUFF_CHIP_SIZE - 12.0f;
// buildHud asks HudLayout for a place for every buff up to BUFF_COUNT, so a buff added on one side
// alone stops the build here.
static_assert(HudLayout::BUFF_CHIPS == jRecycleManager::BUFF_COUNT, "the HUD keeps a chip for every buff");

std::string numbered(const std::string& name, int number) { return name + "_" + std::to_string(number); }

SpritePtr named(const std::string& name)
{
    const jSpriteManager* sprites = jSpriteManager::instance();
    return sprites ? sprites->named(name) : nullptr;
}

// Picks a sprite by its number, counted from 1, from whichever list the member pointer names.
// Zero, a negative number or one past the end gives null; the test for less than 1 comes first, so
// a negative number is never cast to a huge unsigned one.
SpritePtr listed(const std::vector<SpritePtr> jSpriteManager::*list, int number)
{
    const jSpriteManager* sprites = jSpriteManager::instance();
    if (!sprites || number < 1 || static_cast<std::size_t>(number) > (sprites->*list).size())
        return nullptr;
    return (sprites->*list)[static_cast<std::size_t>(number - 1)];
}

Image* picture(GameObject* parent, const std::string& name, Vec2 position, float size, SpritePtr sprite)
{
    Image* image = W::image(parent, name, position, {size, size}, W::WHITE, std::move(sprite));
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
    return image;
}

// A quick pop of the row when its items are spent.
AnimationClip useClip()
{
    // The keys set only the scale and leave the other channels empty, so one clip serves cards
    // standing at different places. It ends at the scale it began with, leaving the card at its
    // normal size.
    AnimationClip clip(jRecycleItem::CLIP_USE, 0.3f);
    clip.addKey({0.0f, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    clip.addKey({0.1f, std::nullopt, Vec2{1.15f, 1.15f}, std::nullopt});
    clip.addKey({0.3f, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    return clip;
}

// The character's calm sway, and the hop it keeps up while a buff runs.
AnimationClip characterClip(const std::string& name, float length, float hop)
{
    // The first and last keys are the same pose, so the clip can repeat without a jump. For
    // character0_up, 0.45 long with a hop of 16, the top comes at 0.225, where the figure is a
    // little narrower and taller.
    AnimationClip clip(name, length, true);
    clip.addKey({0.0f, Vec2{0, 0}, Vec2{1.0f, 1.0f}, std::nullopt});
    clip.addKey({length * 0.5f, Vec2{0, hop}, Vec2{0.97f, 1.04f}, std::nullopt});
    clip.addKey({length, Vec2{0, 0}, Vec2{1.0f, 1.0f}, std::nullopt});
    return clip;
}
}

void RecyclePopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "RecycleLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* recycle = layer->addComponent<jRecycleManager>();
    game.recycleManager = recycle;
    // Takes over the list as it stands now, so the game's product tables have to be filled before
    // this call.
    recycle->productTables.assign(game.productTables.begin(), game.productTables.end());
    // The canvas must already have its HUD child, since the button and the buff chips are added
    // under it.
    Button* hudButton = buildHud(canvas->findChild("HUD"), *recycle);

    PopupFrame frame = PopupFrame::build(layer, "object_RecyclePopup", PANEL, "재활용 교환소");
    frame.panel->setLocalPosition({0, PANEL_Y});
    recycle->object_RecyclePopup = frame.object_Popup;
    // The pointer is captured by value because the entry keeps this function after build has
    // returned.
    frame.entry->close = [recycle] { recycle->hideRecyclePopup(); };
    buildKinds(frame.content, *recycle);
    buildExchanges(frame.content, *recycle);

    Buttons buttons = buildChangePopup(layer, *recycle);
    // buildChangePopup knows only its own two buttons, so the HUD button, the main close button
    // and the rows are added here. The rows are copied, which is why buildExchanges has to come
    // first.
    buttons.button_Recycle = hudButton;
    buttons.button_Close = frame.button_Close;
    buttons.rows = recycle->exchangeItems;
    wire(buttons, *recycle, game);
}

Button* RecyclePopupBuilder::buildHud(GameObject* hud, jRecycleManager& recycle)
{
    Button* button = W::button(hud, "button_Recycle", HUD_BUTTON_AT, HUD_BUTTON, W::MINT, "", nullptr);
    // A corner radius of half the width makes the square button round.
    button->gameObject().getComponent<Image>()->setSprite(W::roundedPanel(static_cast<int>(HUD_BUTTON.x * 0.5f)));
    picture(&button->gameObject(), "image_Icon", {0, 8}, 56, listed(&jSpriteManager::recycleItemIcons, 1));
    W::text(&button->gameObject(), "text_Recycle", {0, -28}, {HUD_BUTTON.x, 26}, "재활용", 18, W::WHITE)
        ->setBold(true);
    // Hidden until recycling opens.
    button->gameObject().setActive(false);
    recycle.object_RecycleButton = &button->gameObject();

    // Buff 1 goes to position 0 of both arrays, so a chip and its timer text share one position.
    for (int buff = 1; buff <= static_cast<int>(jRecycleManager::BUFF_COUNT); ++buff) {
        Image* back = W::image(hud, numbered("object_BuffIcon", buff), HudLayout::buffChip(buff),
                               {BUFF_ICON + 12.0f, BUFF_ICON + 12.0f}, W::CREAM, W::roundedPanel(20));
        back->setRaycastTarget(false);
        picture(&back->gameObject(), "image_Icon", {0, 6}, BUFF_ICON - 8.0f, listed(&jSpriteManager::exchangeItemIcons, buff));
        // The pill sits across the chip's lower edge: its centre is 6 above that edge and it is 26
        // high, so it hangs 7 below.
        Image* pill = W::image(&back->gameObject(), "image_Timer", {0, -BUFF_ICON * 0.5f}, {BUFF_ICON + 12.0f, 26},
                               W::COCOA, W::roundedPanel(12));
        pill->setRaycastTarget(false);
        auto position = static_cast<std::size_t>(buff - 1);
        recycle.text_BuffTimers[position] =
            W::fittedText(&pill->gameObject(), "text_BuffTimer", {0, 0}, {BUFF_ICON + 8.0f, 26}, "05:00", 18, W::WHITE);
        // The chip starts hidden, so the 05:00 written above is only a starting text until a buff
        // is shown.
        back->gameObject().setActive(false);
        recycle.object_BuffIcons[position] = &back->gameObject();
    }
    return button;
}

void RecyclePopupBuilder::buildKinds(GameObject* content, jRecycleManager& recycle)
{
    const float top = content->size().y * 0.5f;
    // The strip runs from 4 to 174 under the content's top. buildExchanges starts its list at 182,
    // which leaves 8 between them.
    GameObject* strip = W::object(content, "object_RecycleItems", {0, top - KINDS_HEIGHT * 0.5f - 4.0f},
                                  {ROW_WIDTH, KINDS_HEIGHT});
    Image* character = picture(strip, "anim_Character", {-ROW_WIDTH * 0.5f + CHARACTER_SIZE * 0.5f, -6},
                               CHARACTER_SIZE, named("worker_production"));
    auto* animator = character->gameObject().addComponent<Animator>();
    animator->addClip(characterClip("character0_idle", 1.6f, 3.0f));
    animator->addClip(characterClip("character0_up", 0.45f, 16.0f));
    // The calm sway is the default; the manager holds the animator, through which the hop can be
    // chosen.
    animator->setDefaultClip("character0_idle");
    recycle.anim_Character = animator;
    // The character takes x -300 to -180, and the first card starts 6 further on, centred at -99.
    // With a step of 158 the next centres are 59 and 217; the third card ends at 292, inside the
    // strip's edge at 300, and a fourth would not fit.
    const float firstX = -ROW_WIDTH * 0.5f + CHARACTER_SIZE + KIND_CARD.x * 0.5f + 6.0f;
    for (int kind = 1; kind <= jDataManager::RECYCLE_KINDS; ++kind)
        recycle.recycleItems.push_back(buildKind(strip, kind, firstX + (KIND_CARD.x + 8.0f) * static_cast<float>(kind - 1)));
}

// Makes the card for one kind with no picture and no title; the item component holds the pointers
// through which they are filled in. Icon, title and count are stacked from top to bottom.
jRecycleItem* RecyclePopupBuilder::buildKind(GameObject* strip, int kind, float x)
{
    Image* card = W::image(strip, numbered("RecycleItem", kind), {x, 0}, KIND_CARD, W::WHITE, W::roundedPanel(20));
    card->setRaycastTarget(false);
    auto* item = card->gameObject().addComponent<jRecycleItem>();
    item->image_Icon = picture(&card->gameObject(), "image_Icon", {0, 22}, 72, nullptr);
    item->text_Title = W::fittedText(&card->gameObject(), "text_Title", {0, -28}, {KIND_CARD.x - 12.0f, 28}, "", 20,
                                     W::CRUST);
    item->text_Count =
        W::fittedText(&card->gameObject(), "text_Count", {0, -55}, {KIND_CARD.x - 12.0f, 30}, "0개", 26, W::COCOA);
    item->text_Count->setBold(true);
    auto* animator = card->gameObject().addComponent<Animator>();
    // The only clip on this animator, and it is not set as the default, because the pop belongs to
    // the moment of spending.
    animator->addClip(useClip());
    item->anim_Use = animator;
    return item;
}

void RecyclePopupBuilder::buildExchanges(GameObject* content, jRecycleManager& recycle)
{
    const float top = content->size().y * 0.5f - KINDS_HEIGHT - 12.0f;
    // The list takes what the strip leaves, less 10 at the bottom. In a content 900 high it runs
    // from 268 down to -440, so it is 708 high and centred at -86.
    const float bottom = -content->size().y * 0.5f + 10.0f;
    GameObject* list = PopupScrollList::build(content, "scroll_Exchanges", {0, (top + bottom) * 0.5f},
                                              {ROW_WIDTH + 20.0f, top - bottom}, ROW_WIDTH, ROW_GAP, {0, 0, 4, 10})
                           .list;
    for (int index = 1; index <= jExchangeItem::EXCHANGE_COUNT; ++index)
        recycle.exchangeItems.push_back(buildExchange(list, index));
}

// Reshapes a general list row into an offer: the description's area is split into the offer's text
// above and its costs below, and the slot gets the purchase button. The sprite and texts of the
// offer itself are not set here.
jExchangeItem* RecyclePopupBuilder::buildExchange(GameObject* list, int index)
{
    PopupListRow row =
        PopupListRow::build(list, numbered("ExchangeItem", index), {0, 0}, ROW_WIDTH, EXCHANGE_ROW_HEIGHT);
    auto* item = row.row->addComponent<jExchangeItem>();
    item->image_Icon = row.image_Icon;
    item->text_Title = row.text_Title;
    // The description's place holds the offer's line, in two lines, over its cost lines.
    GameObject& info = row.text_Desc->gameObject();
    const Vec2 at = info.localPosition();
    const float width = info.size().x;
    // Both edges are worked out before the text is moved and shrunk below, since its size changes
    // then. An area centred at -20 and 90 high has its edges at 25 and -65; the text then takes 25
    // to -25 and the costs -29 to -65. The area needs at least 86 for the two not to overlap.
    const float top = at.y + info.size().y * 0.5f;
    const float bottom = at.y - info.size().y * 0.5f;
    info.setName("text_Info");
    info.setLocalPosition({at.x, top - INFO_HEIGHT * 0.5f});
    info.setSize({width, INFO_HEIGHT});
    row.text_Desc->setFontSize(PopupListRow::DESC_SMALL_FONT_SIZE);
    item->text_Info = row.text_Desc;
    GameObject* costs = W::object(row.row, "object_Costs", {at.x, bottom + COSTS_HEIGHT * 0.5f}, {width, COSTS_HEIGHT});
    // Free kinds are hidden; the lines left close up from the left.
    costs->addComponent<HorizontalLayout>()->setChildAlignment(ChildAlignment::MiddleLeft);
    for (int kind = 1; kind <= jDataManager::RECYCLE_KINDS; ++kind) {
        GameObject* line = W::object(costs, numbered("RecycleCostItem", kind), {0, 0}, {COST_WIDTH, COSTS_HEIGHT});
        auto* cost = line->addComponent<jRecycleCostItem>();
        // The icon fills the first 30 of the line's 84, from x -42 to -12, and the count takes the
        // other 54, from -12 to 42.
        picture(line, "image_Icon", {-COST_WIDTH * 0.5f + COST_ICON * 0.5f, 0}, COST_ICON,
                listed(&jSpriteManager::recycleItemIcons, kind));
        cost->text_Count = W::fittedText(line, "text_Count", {COST_ICON * 0.5f, 0},
                                         {COST_WIDTH - COST_ICON, COSTS_HEIGHT}, "", 22, W::COCOA, TextAlign::Left);
        // Hidden until the offer is known to cost something of this kind.
        line->setActive(false);
        // Kind 1 is stored at position 0, so costItems needs room for RECYCLE_KINDS entries.
        item->costItems[static_cast<std::size_t>(kind - 1)] = cost;
    }
    // Kept on the item because wire reaches the button through its row.
    item->button_Purchase = W::button(row.object_Slot, "button_Purchase", {0, 0}, PopupListRow::SLOT_SIZE, W::WHITE,
                                      "교환", nullptr, 30);
    item->button_Purchase->gameObject().getComponent<Image>()->setSprite(named("button_green"));
    return item;
}

RecyclePopupBuilder::Buttons RecyclePopupBuilder::buildChangePopup(GameObject* layer, jRecycleManager& recycle)
{
    PopupFrame frame = PopupFrame::build(layer, "object_ChangePopup", CHANGE_PANEL, "");
    recycle.object_ChangePopup = frame.object_Popup;
    // The frame is built with an empty title; this pointer lets the manager write one for the
    // exchange being shown.
    recycle.text_Title = frame.text_Title;
    GameObject* content = frame.content;
    GameObject* counts = W::object(content, "object_Counts", {0, 140}, {CHANGE_PANEL.x - 40.0f, 110});
    for (int kind = 1; kind <= jDataManager::RECYCLE_KINDS; ++kind) {
        // Centres the cards on kind 2, which suits three kinds: -160, 0 and 160. Cards 150 wide
        // leave gaps of 10 and end at 235, inside the strip's edge at 250. Another number of kinds
        // needs a different offset.
        const float x = (static_cast<float>(kind) - 2.0f) * 160.0f;
        Image* card = W::image(counts, numbered("object_Count", kind), {x, 0}, {150, 110}, W::WHITE, W::roundedPanel(20));
        card->setRaycastTarget(false);
        picture(&card->gameObject(), "image_Icon", {0, 16}, 60, listed(&jSpriteManager::recycleItemIcons, kind));
        recycle.text_Counts[static_cast<std::size_t>(kind - 1)] =
            W::fittedText(&card->gameObject(), "text_Count", {0, -36}, {140, 32}, "", 24, W::COCOA);
    }
    W::text(content, "text_Arrow", {0, 54}, {60, 40}, "▼", 30, W::CRUST)->gameObject();
    Image* reward = W::image(content, "object_Reward", {0, -30}, {CHANGE_PANEL.x - 120.0f, 100}, W::DOUGH,
                             W::roundedPanel(24));
    reward->setRaycastTarget(false);
    // Made without a sprite, since the reward depends on the exchange; the picture and the value
    // beside it are reached through the manager.
    recycle.image_Change = picture(&reward->gameObject(), "image_Change", {-120, 0}, 70, nullptr);
    recycle.text_Value =
        W::fittedText(&reward->gameObject(), "text_Value", {40, 0}, {260, 70}, "", 38, W::COCOA, TextAlign::Center);
    recycle.text_Value->setBold(true);
    Button* play = W::button(content, "button_PlayChange", {0, -150}, {260, 90}, W::WHITE, "교환하기", nullptr, 32);
    play->gameObject().getComponent<Image>()->setSprite(named("button_green"));
    // The two nulls and the empty rows are filled in by build. They must not reach wire as they
    // are, because it uses the button pointers without a check.
    return Buttons{nullptr, nullptr, frame.button_Close, play, {}};
}

void RecyclePopupBuilder::wire(const Buttons& buttons, jRecycleManager& recycle, jGameManager& game)
{
    // This press goes to the game and not to the recycle manager, unlike the others here. Both are
    // held by reference, so they have to outlive the buttons.
    buttons.button_Recycle->addListener([&game] { game.clickedButton_Recycle(); });
    buttons.button_Close->addListener([&recycle] { recycle.clickedButton_Close(); });
    buttons.button_CloseChange->addListener([&recycle] { recycle.clickedButton_CloseChange(); });
    buttons.button_PlayChange->addListener([&recycle] { recycle.clickedButton_PlayChange(); });
    // The row pointer is copied into its handler, so a press passes on the offer it belongs to
    // after the loop has ended.
    for (jExchangeItem* row : buttons.rows)
        row->button_Purchase->addListener([&recycle, row] { recycle.clickedButton_Purchase(*row); });
}
