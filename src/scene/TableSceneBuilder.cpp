/*
 * Builds the rows of the production line and wires each row's objects into the component fields
 * that drive them. build() makes one row per table in the data, hands the jProductTable pointers
 * to the game, then lays a locked cover over each group of rows. Inside a row, child order is draw
 * order, so staff, table, panels and lock are created from back to front. Panels, bubbles and
 * hints that depend on play are built hidden, and labels that show live values are built blank.
 * Pictures come through picture(), which keeps one sprite per name.
 */
#include "scene/TableSceneBuilder.h"

#include "core/jUserDefine.h"
#include "data/TableData.h"
#include "data/jDataManager.h"
#include "effects/BakeryPalette.h"
#include "effects/SpritePainter.h"
#include "effects/jSlerpItem.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jProductStaff.h"
#include "production/jProductTable.h"
#include "production/jSaleStaff.h"
#include "production/jSupplyStaff.h"
#include "scene/CurrencyIcon.h"
#include "scene/FactoryLayout.h"
#include "scene/WidgetFactory.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace {
using W = WidgetFactory;
using L = FactoryLayout;
using P = BakeryPalette;
constexpr int TABLES_PER_GROUP = jDataManager::TABLES_PER_GROUP;

// Row-local places (y up from the row's centre).
constexpr float TABLE_Y = -50.0f;
constexpr float TABLE_HEIGHT = 140.0f;
// Measured from the row's centre, like the table, whose top edge is at -50 + 70 = 20. The table
// therefore overlaps whatever part of a figure reaches below 20.
constexpr float PRODUCT_STAFF_Y = 40.0f;
constexpr float PRODUCT_STAFF_SPACING = 95.0f;
// From here the bubble and timer heights are measured from the staff member's own centre, not the
// row's, because both are children of the staff object.
constexpr float BUBBLE_Y = 72.0f;
constexpr float TIMER_Y = 48.0f;
constexpr float PILE_X = 120.0f;
constexpr float PILE_Y = -40.0f;
// The outer edge of a pile: its centre at 120 plus half its width of 90 gives 165, so an alert
// sits half over the pile's side.
constexpr float ALERT_X = 165.0f;
// Shared by the upgrade button and the secondment panel. Both are 50 high, so they span -120 to
// -70 and end level with the table's bottom edge, -50 - 70 = -120.
constexpr float BUTTON_ROW_Y = -95.0f;
// The side staff stand level with the row's centre, where the conveyors of the last bought table end.
constexpr float SIDE_STAFF_Y = 0.0f;
// The supply staff's trigger reaches over the supply belt, so passing boxes touch it.
constexpr Vec2 SUPPLY_TRIGGER_SIZE{150.0f, 60.0f};
// Shifts the trigger towards the belt: with a width of 150 it runs from -120 to 30 around the
// staff's centre.
constexpr Vec2 SUPPLY_TRIGGER_OFFSET{-45.0f, 0.0f};
constexpr float COVER_WIDTH = 540.0f;

constexpr Color LOCK_SHADE{60, 38, 24, 200};
constexpr float HINT_SIZE = 22.0f;
// The same brown as the group cover but more transparent, so the table and its panels still show
// through the lock.
constexpr Color TABLE_LOCK_SHADE{60, 38, 24, 120};

const char* const TITLE_PURCHASE = "작업소 구매";
const char* const CAPTION_UPGRADE = "업그레이드";
const char* const CAPTION_SEND = "파견 보내기";
const char* const CAPTION_RETURN = "파견 복귀";

// A gentle breathing loop (or a quicker one while working), tweening the figure's scale.
AnimationClip bobClip(const std::string& name, float length)
{
    // Looping clip: the last key repeats the first, so the scale does not jump when it starts
    // again. At half the length, 0.6 s for a clip of 1.2 s, the figure is slightly wider and
    // lower.
    AnimationClip clip(name, length, true);
    clip.addKey({0.0f, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    clip.addKey({length * 0.5f, std::nullopt, Vec2{1.04f, 0.96f}, std::nullopt});
    clip.addKey({length, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    return clip;
}

// A one-off work motion whose end calls `onEnd` (the staff's hand-over).
AnimationClip workClip(const std::string& name, float length, std::function<void()> onEnd)
{
    // Not looped, so one play gives one hand-over. The figure stretches up, squashes down and
    // returns to its normal scale, ready for the idle loop.
    AnimationClip clip(name, length, false);
    clip.addKey({0.0f, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    clip.addKey({length * 0.3f, std::nullopt, Vec2{0.92f, 1.08f}, std::nullopt});
    clip.addKey({length * 0.7f, std::nullopt, Vec2{1.08f, 0.92f}, std::nullopt});
    clip.addKey({length, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    // The event sits on the last key, so the clip's length is also the time until the hand-over.
    // Shortening a clip speeds up the work itself, not just its look.
    clip.addEvent(length, std::move(onEnd));
    return clip;
}

Image* decoration(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                  SpritePtr sprite = nullptr)
{
    Image* image = W::image(parent, name, position, size, tint, std::move(sprite));
    // Keeps pictures from taking taps meant for the button or bubble they lie on. Anything that
    // must be tapped or must block taps is made with W::image or W::button instead.
    image->setRaycastTarget(false);
    return image;
}

// A small berry dot on a button's top right corner, shown while what it leads to can be paid for.
GameObject* hintDot(Button* button)
{
    GameObject* object = &button->gameObject();
    // Worked out from the button's current size, so the button must be sized first. A 170 by 50
    // button gives (85 - 6.6, 25 - 6.6) = (78.4, 18.4), and the 22 wide dot stands out 4.4 past
    // the top and right edges.
    const Vec2 corner = object->size() * 0.5f - Vec2{HINT_SIZE * 0.3f, HINT_SIZE * 0.3f};
    Image* ring = decoration(object, "object_Hint", corner, {HINT_SIZE, HINT_SIZE}, W::WHITE, W::roundedPanel(11));
    decoration(&ring->gameObject(), "image_Dot", {0, 0}, {HINT_SIZE - 6.0f, HINT_SIZE - 6.0f}, W::BERRY,
               W::roundedPanel(8));
    ring->gameObject().setActive(false);
    // Returns the outer ring, which is the parent of the coloured dot, so switching this one
    // object shows or hides both.
    return &ring->gameObject();
}

// A rounded panel in one colour, for pictures the painter does not draw yet; one sprite per radius and colour.
SpritePtr colouredPanel(int radius, Color colour)
{
    // The key leaves out alpha: colours that differ only in alpha share one sprite. Transparency
    // has to come from the image's tint.
    static std::map<std::tuple<int, uint8_t, uint8_t, uint8_t>, SpritePtr> cache;
    SpritePtr& slot = cache[{radius, colour.r, colour.g, colour.b}];
    if (slot)
        return slot;
    SpritePtr white = W::roundedPanel(radius);
    // A copy, because the white panel is shared by other images and must not be recoloured in
    // place.
    auto sprite = std::make_shared<Sprite>(*white);
    // The copy would otherwise carry the white panel's id, and two different pictures would be
    // known by the same one.
    sprite->id = Sprite::nextId();
    sprite->name =
        white->name + "_" + std::to_string(colour.r) + "_" + std::to_string(colour.g) + "_" + std::to_string(colour.b);
    // Pixels are four bytes each, and the fourth, alpha, is left as it was, which keeps the
    // rounded corners. The bound i + 3 stops the loop before an incomplete last pixel.
    for (std::size_t i = 0; i + 3 < sprite->pixels.size(); i += 4) {
        sprite->pixels[i] = colour.r;
        sprite->pixels[i + 1] = colour.g;
        sprite->pixels[i + 2] = colour.b;
    }
    slot = sprite;
    return slot;
}

std::unique_ptr<GameObject> addExpTemplate()
{
    // Each call makes a new object and passes its ownership to the caller. The animator sits on
    // the root and the label on a child, so the whole object moves and fades together.
    auto floating = std::make_unique<GameObject>("AddExp");
    floating->setSize({140, 40});
    TextStyle style;
    style.fontSize = 26;
    style.bold = true;
    style.color = W::BERRY;
    GameObject* label = floating->createChild("text_AddExp");
    label->setSize({140, 40});
    label->addComponent<Text>(style)->setBestFit(true);
    // Rises and fades over the two seconds the text lives.
    auto* animator = floating->addComponent<Animator>();
    AnimationClip rise("AddExp_Rise", 2.0f);
    rise.addKey({0.0f, Vec2{0.0f, 0.0f}, std::nullopt, 1.0f});
    rise.addKey({2.0f, Vec2{0.0f, 70.0f}, std::nullopt, 0.0f});
    animator->addClip(rise);
    animator->setDefaultClip("AddExp_Rise");
    return floating;
}
}

int TableSceneBuilder::shippedTableCount()
{
    // Loads the data on first need, so the count can be asked for before anything else has read
    // the tables.
    if (!jDataManager::isChecked())
        jDataManager::checkData();
    return static_cast<int>(jDataManager::tableData.size());
}

void TableSceneBuilder::build(GameObject* factoryContent, jGameManager& game)
{
    // Checked before anything is changed: on a null object or one from another scene, the game's
    // lists stay as they were.
    if (!factoryContent || factoryContent->scene() != &scene_) {
        Log::error("TableSceneBuilder: the factory content is not an object of this scene");
        return;
    }
    const int tableCount = shippedTableCount();
    // Emptied first so that the list matches this build alone. Table numbers start at 1 and the
    // list at 0, so table n is at index n - 1.
    game.productTables.clear();
    for (int tableNumber = 1; tableNumber <= tableCount; ++tableNumber)
        game.productTables.push_back(buildTable(factoryContent, tableNumber));
    // Covers come after every row so they lie over the tables they lock.
    game.object_TableGroupLock.clear();
    // Rounds up so that a part-filled last group gets a cover too. If a group held 5 tables, 12
    // tables would give (12 + 4) / 5 = 3 groups, and no tables would give none.
    const int groups = (tableCount + TABLES_PER_GROUP - 1) / TABLES_PER_GROUP;
    for (int group = 1; group <= groups; ++group)
        buildGroupCover(factoryContent, group, tableCount, game);
}

jProductTable* TableSceneBuilder::buildTable(GameObject* content, int tableNumber)
{
    GameObject* row = W::object(content, "ProductTable_" + std::to_string(tableNumber),
                                {L::TABLE_X, L::rowY(tableNumber)}, {L::WIDTH, L::ROW_HEIGHT});
    auto* table = row->addComponent<jProductTable>();

    // The production staff stand behind the table, so they are drawn first.
    GameObject* staffParent = W::object(row, "object_ProductStaffParent", {0, 0}, {L::TABLE_WIDTH, L::ROW_HEIGHT});
    // The staff get a parent of their own in the row, apart from the active panel, so hiding that
    // panel does not hide them.
    table->object_ProductStaffParent = staffParent;
    for (int slot = 1; slot <= jUserDefine::STAFF_SLOTS; ++slot)
        table->productStaffs[static_cast<std::size_t>(slot - 1)] = buildProductStaff(staffParent, slot);

    table->sprite_Table = decoration(row, "sprite_Table", {0, TABLE_Y}, {L::TABLE_WIDTH, TABLE_HEIGHT}, W::WHITE,
                                     picture("table", W::CRUST));
    // The three panels share the table's area, and which of them shows depends on the table's
    // state. They must come after the table sprite, or it would be drawn over them.
    buildActivePanel(row, *table);
    buildSecondmentPanel(row, *table);
    buildPurchasePanel(row, *table);

    // Made with W::image so that it takes taps, and created after the panels so that it lies over
    // their buttons. While it is active, the table below it cannot be used. It is left active
    // here, unlike the purchase and secondment panels.
    Image* lock = W::image(row, "object_Lock", {0, TABLE_Y}, {L::TABLE_WIDTH, TABLE_HEIGHT}, TABLE_LOCK_SHADE,
                           W::roundedPanel(24));
    decoration(&lock->gameObject(), "image_Lock", {0, 0}, {64, 64}, W::WHITE, picture("lock", W::COCOA));
    table->object_Lock = &lock->gameObject();

    table->supplyStaff = buildSupplyStaff(row);
    table->saleStaff = buildSaleStaff(row);

    // A function rather than a finished object: each call builds a separate item and gives it to
    // the caller. It captures nothing, so it does not depend on this builder still existing.
    table->saleProductPrefab = [] {
        auto item = std::make_unique<GameObject>("Item_SaleProduct");
        item->setSize({48, 48});
        GameObject* image = item->createChild("image_item");
        image->setSize({48, 48});
        auto* picture = image->addComponent<Image>(nullptr, W::DOUGH);
        picture->setRaycastTarget(false);
        picture->setPreserveAspect(true);
        // The component sits on the root and points at the child's image. Both belong to the same
        // item, so the pointer lasts as long as the item does.
        item->addComponent<jSlerpItem>()->image_item = picture;
        return item;
    };
    return table;
}

void TableSceneBuilder::buildPile(GameObject* parent, const std::string& name, Vec2 position, GameObject*& pile,
                                  Text*& count)
{
    // Both results go straight into the table's fields through the reference parameters, so
    // supplies and sales can share this code.
    pile = W::object(parent, name, position, {90, 64});
    for (int i = 0; i < 2; ++i) {
        Image* item =
            decoration(pile, "image_Item_" + std::to_string(i + 1), {-14.0f + 28.0f * static_cast<float>(i), 8},
                       {40, 40}, W::WHITE, colouredPanel(12, W::DOUGH));
        item->setPreserveAspect(true);
    }
    count = W::fittedText(pile, "text_Count", {0, -24}, {90, 26}, "", 22, W::COCOA);
    count->setBold(true);
}

void TableSceneBuilder::buildActivePanel(GameObject* row, jProductTable& table)
{
    // Parent of the piles, alerts and upgrade button, so switching this one object takes them all
    // off the table together.
    GameObject* active = W::object(row, "object_Active", {0, 0}, {L::WIDTH, L::ROW_HEIGHT});
    table.object_Active = active;
    buildPile(active, "object_Supplies", {-PILE_X, PILE_Y}, table.object_Supplies, table.text_SupplyCount);
    buildPile(active, "object_Sales", {PILE_X, PILE_Y}, table.object_Sales, table.text_SaleCount);
    table.object_SaleBox = W::object(active, "object_SaleBox", {PILE_X, PILE_Y}, {56, 56});
    table.object_Alert_SupplyBox =
        &decoration(active, "object_Alert_SupplyBox", {-ALERT_X, -5}, {40, 40}, W::WHITE, picture("alert", W::BERRY))
             ->gameObject();
    table.object_Alert_SaleBox =
        &decoration(active, "object_Alert_SaleBox", {ALERT_X, -5}, {40, 40}, W::WHITE, picture("alert", W::BERRY))
             ->gameObject();
    // Alerts start hidden; they are shown only when the table's state calls for them.
    table.object_Alert_SupplyBox->setActive(false);
    table.object_Alert_SaleBox->setActive(false);
    table.button_Upgrade =
        W::button(active, "button_Upgrade", {0, BUTTON_ROW_Y}, {170, 50}, W::MINT, CAPTION_UPGRADE, nullptr, 24);
    table.object_Hint_Upgrade = hintDot(table.button_Upgrade);
}

void TableSceneBuilder::buildSecondmentPanel(GameObject* row, jProductTable& table)
{
    // Outside the active panel: the return button stays while the staff are away.
    GameObject* panel = W::object(row, "Object_Secondment", {0, BUTTON_ROW_Y}, {L::TABLE_WIDTH, 50});
    table.Object_Secondment = panel;
    table.image_SecondmentIcon =
        decoration(panel, "image_SecondmentIcon", {-120, 0}, {48, 48}, W::WHITE, colouredPanel(12, W::SKY));
    table.image_SecondmentIcon->setPreserveAspect(true);
    table.button_SecondmentSend =
        W::button(panel, "button_SecondmentSend", {40, 0}, {200, 50}, W::SKY, CAPTION_SEND, nullptr, 24);
    // Stands in exactly the same place as the send button, so only one of the two may be active at
    // a time. The earnings text is its child: (40 - 40, -95 + 52) puts it at (0, -43) in the row,
    // near the middle of the table.
    table.button_SecondmentReturn =
        W::button(panel, "button_SecondmentReturn", {40, 0}, {200, 50}, W::BERRY, CAPTION_RETURN, nullptr, 24);
    // The earning shows on the empty table while away, and goes with the return button.
    table.text_SecondmentDesc = W::fittedText(&table.button_SecondmentReturn->gameObject(), "text_SecondmentDesc",
                                              {-40, 52}, {320, 32}, "", 22, W::COCOA);
    // Starts in the state where staff can be sent away, so that showing the panel brings up the
    // send button alone.
    table.button_SecondmentReturn->gameObject().setActive(false);
    panel->setActive(false);
}

void TableSceneBuilder::buildPurchasePanel(GameObject* row, jProductTable& table)
{
    // Has the table sprite's exact place and size. The two buttons are 170 wide at x = -95 and 95,
    // which leaves a gap of 20 between them.
    GameObject* panel = W::object(row, "object_Purchase", {0, TABLE_Y}, {L::TABLE_WIDTH, TABLE_HEIGHT});
    table.object_Purchase = panel;
    W::text(panel, "text_PurchaseTitle", {0, 42}, {360, 40}, TITLE_PURCHASE, 26, W::COCOA)->setBold(true);

    Button* gold = W::button(panel, "button_Purchase_Gold", {-95, -18}, {170, 64}, W::WHITE, "", nullptr);
    // Replaces the button's plain panel. The button's tint is white so that the picture keeps its
    // own colours.
    gold->gameObject().getComponent<Image>()->setSprite(picture("button_yellow", W::BUTTER));
    CurrencyIcon::build(&gold->gameObject(), "icon_Gold", {-58, 0}, 40, jWallet::Currency::Type_Gold);
    table.text_Purchase_Gold =
        W::fittedText(&gold->gameObject(), "text_Purchase_Gold", {16, 0}, {116, 60}, "", 24, W::COCOA);
    table.button_Purchase_Gold = gold;
    table.object_Hint_Purchase_Gold = hintDot(gold);

    Button* gem = W::button(panel, "button_Purchase_Gem", {95, -18}, {170, 64}, W::WHITE, "", nullptr);
    gem->gameObject().getComponent<Image>()->setSprite(picture("button_blue", W::SKY));
    CurrencyIcon::build(&gem->gameObject(), "icon_Gem", {-58, 0}, 40, jWallet::Currency::Type_Gem);
    table.text_Purchase_Gem =
        W::fittedText(&gem->gameObject(), "text_Purchase_Gem", {16, 0}, {116, 60}, "", 24, W::COCOA);
    table.button_Purchase_Gem = gem;
    table.object_Hint_Purchase_Gem = hintDot(gem);
    // Hidden as a whole, while the buttons inside stay active, so showing the panel is enough to
    // bring both back.
    panel->setActive(false);
}

jProductStaff* TableSceneBuilder::buildProductStaff(GameObject* parent, int slot)
{
    // Slots count from 1, and 2.5 is the middle of slots 1 to 4, giving x = -142.5, -47.5, 47.5
    // and 142.5. With another number of slots the row would be off centre unless 2.5 changed too.
    const float x = PRODUCT_STAFF_SPACING * (static_cast<float>(slot) - 2.5f);
    GameObject* object =
        W::object(parent, "ProductStaff_" + std::to_string(slot), {x, PRODUCT_STAFF_Y}, {L::STAFF_SIZE, L::STAFF_SIZE});
    auto* staff = object->addComponent<jProductStaff>();

    staff->object_Empty =
        &decoration(object, "object_Empty", {0, -20}, {56, 28}, W::WHITE, colouredPanel(14, W::CRUST))->gameObject();
    Image* figure = decoration(object, "object_Character", {0, 0}, {L::STAFF_SIZE, L::STAFF_SIZE}, W::WHITE,
                               picture("worker_production", W::MINT));
    figure->setPreserveAspect(true);
    staff->object_Character = &figure->gameObject();
    auto* animator = figure->gameObject().addComponent<Animator>();
    // The four clips are the same motion at different speeds, and the buffed ones are shorter.
    // None carries an event, so production does not depend on how far the animation has run.
    animator->addClip(bobClip("character2_idle", 1.2f));
    animator->addClip(bobClip("character2_idle_buff", 0.8f));
    animator->addClip(bobClip("character2_work", 0.5f));
    animator->addClip(bobClip("character2_work_buff", 0.3f));
    animator->setDefaultClip("character2_idle");
    staff->anim_Character = animator;

    Image* track = decoration(object, "slider_Timer", {0, TIMER_Y}, {L::STAFF_SIZE, 14}, W::WHITE,
                              picture("timer_bar_back", W::COCOA));
    // The slider sits on the track and drives the fill, which is the track's child. Hiding the
    // track therefore hides the whole timer.
    auto* slider = track->gameObject().addComponent<Slider>();
    Image* fill = decoration(&track->gameObject(), "Fill", {0, 0}, {L::STAFF_SIZE, 14}, W::WHITE,
                             picture("timer_bar_fill", W::MINT));
    // The fill is as wide as the track and is shown in part from side to side, so it needs no
    // resizing as time runs.
    fill->setFillMethod(FillMethod::Horizontal);
    slider->setFillImage(fill);
    staff->slider_Timer = slider;

    const SpritePtr bubble = picture("bubble", W::WHITE);
    // A tappable image, because the button added to it below needs the taps. The item picture on
    // it is a decoration, so a tap on the item still reaches the bubble.
    Image* product =
        W::image(object, "object_ProductBubble", {0, BUBBLE_Y}, {BUBBLE_SIZE, BUBBLE_SIZE}, W::WHITE, bubble);
    staff->object_ProductBubble = &product->gameObject();
    staff->button_Product = product->gameObject().addComponent<Button>();
    staff->image_ProductItem = decoration(&product->gameObject(), "image_ProductItem", {0, 6}, {58, 58}, W::WHITE,
                                          colouredPanel(16, W::DOUGH));
    staff->image_ProductItem->setPreserveAspect(true);
    staff->text_ProductCount =
        W::fittedText(&product->gameObject(), "text_ProductCount", {26, -26}, {50, 30}, "", 24, W::BERRY);
    staff->text_ProductCount->setBold(true);

    // Shares the product bubble's place and size and is drawn over it, so only one of the two
    // should be active at a time.
    Image* recycle =
        W::image(object, "object_RecycleBubble", {0, BUBBLE_Y}, {BUBBLE_SIZE, BUBBLE_SIZE}, W::WHITE, bubble);
    staff->object_RecycleBubble = &recycle->gameObject();
    staff->button_Recycle = recycle->gameObject().addComponent<Button>();
    // The fallback radius of 29 is half of 58, which makes this picture round and sets it apart
    // from the squarer product item.
    staff->image_RecycleItem = decoration(&recycle->gameObject(), "image_RecycleItem", {0, 6}, {58, 58}, W::WHITE,
                                          colouredPanel(29, P::STEEL));
    staff->image_RecycleItem->setPreserveAspect(true);

    // Stores the function itself without calling it, so every floating text is a fresh object.
    staff->object_AddExpPrefab = addExpTemplate;
    // With the timer, bubbles and character hidden, a new slot shows just its empty mark.
    track->gameObject().setActive(false);
    product->gameObject().setActive(false);
    recycle->gameObject().setActive(false);
    staff->object_Character->setActive(false);
    return staff;
}

jSupplyStaff* TableSceneBuilder::buildSupplyStaff(GameObject* row)
{
    GameObject* object =
        W::object(row, "SupplyStaff", {L::SUPPLY_STAFF_X, SIDE_STAFF_Y}, {L::STAFF_SIZE, L::STAFF_SIZE});
    // The tag is what lets the supply staff be told apart from other objects that have colliders,
    // so it belongs together with the trigger set up below.
    object->setTag(jSupplyStaff::TAG);
    auto* trigger = object->addComponent<BoxCollider>();
    trigger->setTrigger(true);
    trigger->setSize(SUPPLY_TRIGGER_SIZE);
    trigger->setOffset(SUPPLY_TRIGGER_OFFSET);
    auto* staff = object->addComponent<jSupplyStaff>();

    Image* figure = decoration(object, "image_Character", {0, 0}, {L::STAFF_SIZE, L::STAFF_SIZE}, W::WHITE,
                               picture("worker_supply", W::SKY));
    figure->setPreserveAspect(true);
    auto* animator = figure->gameObject().addComponent<Animator>();
    animator->addClip(bobClip("character1_idle", 1.2f));
    // The hand-over happens when this clip reaches its end, so the work clip has to play out for a
    // supply to finish. The captured pointer stays valid because the animator is on a child of the
    // staff's own object.
    animator->addClip(workClip("character1_work", 0.8f, [staff] { staff->endSupply(); }));
    animator->addClip(workClip("character1_work_buff", 0.45f, [staff] { staff->endSupply(); }));
    animator->setDefaultClip("character1_idle");
    staff->anim_Character = animator;

    staff->image_SupplyItem_1 =
        decoration(object, "image_SupplyItem_1", {-14, -24}, {34, 34}, W::WHITE, colouredPanel(10, P::CARAMEL));
    staff->image_SupplyItem_2 =
        decoration(object, "image_SupplyItem_2", {14, -24}, {34, 34}, W::WHITE, colouredPanel(10, P::CARAMEL));
    staff->text_SupplyItemCount = W::fittedText(object, "text_SupplyItemCount", {0, 50}, {90, 28}, "", 22, W::COCOA);
    return staff;
}

jSaleStaff* TableSceneBuilder::buildSaleStaff(GameObject* row)
{
    GameObject* object = W::object(row, "SaleStaff", {L::SALE_STAFF_X, SIDE_STAFF_Y}, {L::STAFF_SIZE, L::STAFF_SIZE});
    auto* staff = object->addComponent<jSaleStaff>();

    Image* figure = decoration(object, "image_Character", {0, 0}, {L::STAFF_SIZE, L::STAFF_SIZE}, W::WHITE,
                               picture("worker_sale", W::BERRY));
    figure->setPreserveAspect(true);
    auto* animator = figure->gameObject().addComponent<Animator>();
    animator->addClip(bobClip("character3_idle", 1.2f));
    // The first work motion loops and has no event, so it runs until another clip is played. Just
    // the second motion, below, ends by itself and calls endPutOut().
    animator->addClip(bobClip("character3_work_1", 0.6f));
    animator->addClip(bobClip("character3_work_1_buff", 0.35f));
    animator->addClip(workClip("character3_work_2", 0.6f, [staff] { staff->endPutOut(); }));
    animator->addClip(workClip("character3_work_2_buff", 0.35f, [staff] { staff->endPutOut(); }));
    animator->setDefaultClip("character3_idle");
    staff->anim_Character = animator;

    staff->image_SaleItem =
        decoration(object, "image_SaleItem", {0, -24}, {36, 36}, W::WHITE, colouredPanel(10, W::DOUGH));
    staff->image_SaleItem->setPreserveAspect(true);
    staff->text_SaleItemCount = W::fittedText(object, "text_SaleItemCount", {0, 50}, {90, 28}, "", 22, W::COCOA);
    // The look-ahead runs from the staff to the middle of the sale belt.
    staff->frontTransform = W::object(object, "frontTransform", {L::SALE_CONVEYOR_X - L::SALE_STAFF_X, 0}, {1, 1});
    return staff;
}

void TableSceneBuilder::buildGroupCover(GameObject* content, int group, int tableCount, jGameManager& game)
{
    // Groups and tables both count from 1. If a group held 5 tables, group 2 would start at 5 * 1
    // + 1 = 6 and end at 10, or at 8 if there were just 8 tables.
    const int first = TABLES_PER_GROUP * (group - 1) + 1;
    const int last = std::min(first + TABLES_PER_GROUP - 1, tableCount);
    const float centre = (L::rowY(first) + L::rowY(last)) * 0.5f;
    // Counts the rows the group really has, so a short last group gets a shorter cover. The 8
    // taken off leaves 4 free at the top and at the bottom, which keeps neighbouring covers
    // visibly apart.
    const float height = L::ROW_HEIGHT * static_cast<float>(last - first + 1) - 8.0f;
    // A tap target of its own, so the locked tables below cannot be tapped.
    Image* cover = W::image(content, "object_TableGroupLock_" + std::to_string(group), {0, centre},
                            {COVER_WIDTH, height}, LOCK_SHADE, W::roundedPanel(32));
    decoration(&cover->gameObject(), "image_Lock", {0, 50}, {88, 88}, W::WHITE, picture("lock", W::BUTTER));
    W::text(&cover->gameObject(), "text_Lock", {0, -40}, {COVER_WIDTH - 40, 80}, "", 28, W::WHITE);
    // build() goes through the groups in rising order, so the cover of group n is at index n - 1.
    game.object_TableGroupLock.push_back(&cover->gameObject());
}

SpritePtr TableSceneBuilder::picture(const std::string& name, Color fallback)
{
    auto found = pictures_.find(name);
    if (found != pictures_.end())
        return found->second;
    // The launch painted every named picture already: painting it again would cost the start its time.
    SpritePtr sprite = SpritePainter::picture(name);
    if (!sprite)
        sprite = colouredPanel(18, fallback);
    // The fallback is kept as well, so the first colour asked for under a name stays with it.
    // Without a painted "lock", the group covers would get the brown one made for the tables,
    // since the rows are built first.
    pictures_[name] = sprite;
    return sprite;
}
