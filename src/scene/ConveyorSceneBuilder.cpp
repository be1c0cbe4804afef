/*
 * Assembles the conveyor part of the scene from widgets, colliders and templates, and hands the
 * finished machines to the game manager. Each of the two entry points first fills the shared
 * picture set, because everything after it reads those pictures, then builds one supply and one
 * sale machine. The floor conveyors get a template, which makes a new numbered segment at each
 * call, while the HUD strips get a fixed row of segments at once. The templates hold copies of the
 * pictures and lengths they need and nothing of the builder, so they still work when a short-lived
 * builder is gone.
 */
#include "scene/ConveyorSceneBuilder.h"

#include "data/jDataManager.h"
#include "effects/BakeryPalette.h"
#include "effects/SpritePainter.h"
#include "effects/jSlerpItem.h"
#include "effects/jSpriteManager.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/ClipMask.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KinematicBody.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jConveyItem.h"
#include "production/jConveyorCell.h"
#include "production/jConveyorMachine.h"
#include "production/jConveyorReceiver.h"
#include "production/jFactoryConveyorBelt.h"
#include "production/jFactoryConveyorMachine.h"
#include "production/jSaleConveyorBelt.h"
#include "production/jSupplyConveyorBelt.h"
#include "scene/FactoryLayout.h"
#include "scene/WidgetFactory.h"

#include <algorithm>
#include <memory>

namespace {
using W = WidgetFactory;
using L = FactoryLayout;

// The belt runs inside its frame's rails.
constexpr float BELT_WIDTH = L::CONVEYOR_WIDTH - 12.0f;
// A segment's seam runs across the rubber between the belt's rails, at the segment's top edge.
constexpr float SEAM_WIDTH = BELT_WIDTH * 72.0f / 96.0f;
constexpr float SEAM_HEIGHT = 3.0f;
constexpr Color SEAM = BakeryPalette::INK;
constexpr float SUPPLY_BOX_SIZE = 44.0f;
constexpr float CELL_SIZE = 72.0f;
constexpr float CELL_BOX_SIZE = 60.0f;
constexpr int CELLS_PER_BELT = 2;
constexpr const char* SUPPLY_BOX_TAG = "SUPPLY_ITEM";
// The clip is registered and chosen as the default under this one name, so both uses have to stay
// the same.
constexpr const char* PICK_UP_CLIP = "ConveyItem_PickUp";

// The counter stands left of the receiver, on the same line.
constexpr float RECEIVER_WIDTH = L::CONVEYOR_WIDTH + 16.0f;
constexpr Vec2 COUNTER_SIZE{256.0f, 160.0f};
// Where the painted hatch has its sign plate, from the hatch's middle.
constexpr Vec2 HATCH_SIGN_AT{0.0f, 22.0f};
constexpr Vec2 HATCH_SIGN_SIZE{80.0f, 34.0f};
// Worked through: 308 - 56 - 8 - 128 = 116. The counter then covers x from -12 to 244, which
// leaves 8 units before the hatch's left edge at 252.
constexpr float COUNTER_X = L::SALE_CONVEYOR_X - RECEIVER_WIDTH * 0.5f - 8.0f - COUNTER_SIZE.x * 0.5f;
// The floats rise over the counter but stay inside the factory floor, whose top edge clips them.
constexpr float GOLD_FLOAT_RISE = 75.0f;
constexpr Color GOLD_FLOAT_BACK = Color::rgb(0x6B4226, 210);

constexpr float STRIP_SPACING = jFactoryConveyorMachine::BELT_SPACING;
// Six spacings are visible while a strip has eight segments, so two wait outside the window at the
// start.
constexpr float STRIP_WINDOW = STRIP_SPACING * 6.0f;
constexpr float STRIP_X = 180.0f;

// A painted picture, or a tinted rounded panel when the painter has none of that name.
Image* art(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const SpritePtr& painted,
           Color fallback, int radius)
{
    Image* image = painted ? W::image(parent, name, position, size, W::WHITE, painted)
                           : W::image(parent, name, position, size, fallback, W::roundedPanel(radius));
    // Decoration must not take taps, or it would block what lies behind it.
    image->setRaycastTarget(false);
    return image;
}

Image* icon(GameObject* parent, Vec2 position, float size)
{
    Image* image = W::image(parent, "image_Icon", position, {size, size}, W::WHITE);
    image->setRaycastTarget(false);
    return image;
}

// Pops the box up and away; the clip hides it until its segment's next pass, then puts its pose back
// while it is out of sight.
AnimationClip pickUpClip(GameObject* box)
{
    AnimationClip clip(PICK_UP_CLIP, 0.5f);
    clip.addKey({0.0f, std::nullopt, Vec2{1.0f, 1.0f}, 1.0f});
    clip.addKey({0.15f, std::nullopt, Vec2{1.25f, 1.25f}, 1.0f});
    clip.addKey({0.4f, std::nullopt, Vec2{0.3f, 0.3f}, 0.0f});
    clip.addKey({0.5f, std::nullopt, Vec2{1.0f, 1.0f}, 1.0f});
    // The event falls on the key where the box has faded to nothing, so hiding it makes no visible
    // jump. The key at 0.5 then restores full size and opacity for the next showing. The raw
    // pointer holds because the clip belongs to an animator on this same box.
    clip.addEvent(0.4f, [box] { box->setActive(false); });
    return clip;
}

// Makes one material's box, complete but hidden: trigger, pick-up animation and icon. The item
// component is given its animator and icon here, and the caller only has to add it to the belt's
// list.
jConveyItem* buildSupplyBox(GameObject* belt, int number, float y, float size, const SpritePtr& crate)
{
    GameObject* box =
        &art(belt, "ConveyItem_" + std::to_string(number), {0.0f, y}, {size, size}, crate, W::CRUST, 8)->gameObject();
    box->setTag(SUPPLY_BOX_TAG);
    auto* collider = box->addComponent<BoxCollider>();
    collider->setTrigger(true);
    // The trigger reaches from the box across to the supply staff standing beside the conveyor.
    float reach = L::SUPPLY_STAFF_X - L::SUPPLY_CONVEYOR_X;
    float half = size * 0.5f;
    collider->setSize({reach + half, size});
    // With a 44 unit box the reach is 86 and the half 22, so the trigger is 108 wide and shifted
    // by 32. It runs from -22, the box's left edge, to 86, the middle of the staff's place.
    // Changing the width without the offset would move both ends.
    collider->setOffset({(reach - half) * 0.5f, 0.0f});
    auto* animator = box->addComponent<Animator>();
    animator->addClip(pickUpClip(box));
    animator->setDefaultClip(PICK_UP_CLIP);
    // The pop belongs to a pick-up, so it must not start just because the box is switched on.
    animator->setPlayOnAwake(false);
    auto* item = box->addComponent<jConveyItem>();
    item->anim_ConveyItem = animator;
    item->image_Icon = icon(box, {0.0f, 0.0f}, size * 0.7f);
    // Shown by the segment once the material is bought.
    box->setActive(false);
    return item;
}

// Builds a cell that stays visible and, inside it, a sale box that starts hidden. The two have
// their own triggers, and are told apart by the layer on the cell and the tag on the box.
jConveyorCell* buildCell(GameObject* belt, int number, float y, const ConveyorSceneBuilder::Pictures& pictures)
{
    GameObject* object = &art(belt, "ConveyorCell_" + std::to_string(number), {0.0f, y}, {CELL_SIZE, CELL_SIZE},
                              pictures.cell, W::CREAM, 10)
                              ->gameObject();
    object->setLayer(jConveyorCell::LAYER);
    auto* collider = object->addComponent<BoxCollider>();
    collider->setTrigger(true);
    auto* cell = object->addComponent<jConveyorCell>();
    cell->collider_Cell = collider;

    GameObject* item =
        &art(object, "object_Item", {0.0f, 0.0f}, {CELL_BOX_SIZE, CELL_BOX_SIZE}, pictures.saleBox, W::BERRY, 8)
             ->gameObject();
    item->setTag(jConveyorCell::ITEM_TAG);
    item->addComponent<BoxCollider>()->setTrigger(true);
    cell->object_Item = item;
    cell->image_Icon = icon(item, {0.0f, 4.0f}, CELL_BOX_SIZE * 0.65f);
    // The count sits along the box's bottom edge: its middle is at -30 + 10 = -20. It is made
    // after the icon, whose lower edge at -15.5 it slightly overlaps.
    cell->text_Count = W::fittedText(item, "text_Count", {0.0f, -CELL_BOX_SIZE * 0.5f + 10.0f},
                                     {CELL_BOX_SIZE - 8.0f, 22.0f}, "x1", 18, W::COCOA, TextAlign::Right);
    cell->text_Count->setBold(true);
    item->setActive(false);
    return cell;
}

// The numbered segment object with its seam and physics body; the belt's picture stands still under it.
std::unique_ptr<GameObject> beltObject(int number, float length)
{
    auto root = std::make_unique<GameObject>("ConveyorBelt_" + std::to_string(number));
    root->setSize({BELT_WIDTH, length});
    // The seam's middle is half its own height below the top edge, so it stays inside the segment
    // and does not stick out into the next one.
    W::image(root.get(), "image_Seam", {0.0f, (length - SEAM_HEIGHT) * 0.5f}, {SEAM_WIDTH, SEAM_HEIGHT}, SEAM)
        ->setRaycastTarget(false);
    root->addComponent<KinematicBody>();
    return root;
}
}

// Has to run before any part or template is made, since they take whatever the picture set holds
// at that moment. Both entry points call it, as each may be used on a builder of its own.
void ConveyorSceneBuilder::findPictures()
{
    pictures_.supplyBelt = picture("conveyor_supply");
    pictures_.saleBelt = picture("conveyor_sale");
    pictures_.cell = picture("conveyor_cell");
    pictures_.supplyBox = picture("supply_crate");
    pictures_.receiver = picture("receiver");
    pictures_.saleHatch = picture("sale_hatch");
    pictures_.saleBox = picture("sale_box");
    pictures_.goldCoin = picture("gold_float");
}

SpritePtr ConveyorSceneBuilder::picture(const std::string& name) const
{
    // The store's copy when it has been painted already, so every user shares one texture.
    if (auto* store = scene_.findComponent<jSpriteManager>()) {
        // A name that is listed with an empty picture counts as not found and is painted below.
        auto found = store->namedSprites.find(name);
        if (found != store->namedSprites.end() && found->second)
            return found->second;
    }
    return SpritePainter::paint(name);
}

void ConveyorSceneBuilder::build(GameObject* factoryContent, jGameManager& game)
{
    findPictures();
    game.conveyorMachine_Supply = buildConveyor(factoryContent, Conveyor_Type::Type_Supply, L::SUPPLY_CONVEYOR_X);
    game.conveyorMachine_Sale = buildConveyor(factoryContent, Conveyor_Type::Type_Sale, L::SALE_CONVEYOR_X);
    // The receiver comes after the sale conveyor so that its hatch lies over the conveyor's top
    // end.
    buildReceiver(factoryContent);
}

jConveyorMachine* ConveyorSceneBuilder::buildConveyor(GameObject* parent, Conveyor_Type type, float x)
{
    bool supply = type == Conveyor_Type::Type_Supply;
    GameObject* root = W::object(parent, supply ? "conveyorMachine_Supply" : "conveyorMachine_Sale", {x, 0.0f},
                                 {L::CONVEYOR_WIDTH, 0.0f});
    auto* machine = root->addComponent<jConveyorMachine>();
    machine->conveyorType = type;
    // The segment length is read from the machine itself, so the template, the picture's tiling
    // and the machine agree on one value.
    float beltLength = static_cast<float>(machine->conveyorBeltSize);
    machine->object_ConveyorBeltPrefab = supply ? supplyBeltTemplate(beltLength) : saleBeltTemplate(beltLength);

    // The frame hangs from the content top; the machine sets its length for the bought tables.
    float length = static_cast<float>(machine->conveyorSizeFor(1));
    // A widget is placed by its middle, so half the length downwards puts the frame's top edge at
    // the content top, y = 0.
    Image* frame = W::image(root, "transform_Machine", {0.0f, -length * 0.5f}, {L::CONVEYOR_WIDTH, length}, W::COCOA,
                            W::roundedPanel(10));
    frame->setRaycastTarget(false);
    frame->gameObject().addComponent<ClipMask>();
    machine->transform_Machine = &frame->gameObject();
    // The belt's picture repeats down the frame once per segment length.
    const SpritePtr& beltArt = supply ? pictures_.supplyBelt : pictures_.saleBelt;
    Image* belt = art(&frame->gameObject(), "image_Belt", {0.0f, 0.0f}, {BELT_WIDTH, length}, beltArt,
                      supply ? W::SKY : W::BUTTER, 6);
    if (beltArt)
        belt->setTileSize({BELT_WIDTH, beltLength});
    machine->transform_Belt = &belt->gameObject();
    // A holder without height at the frame's top edge: half the length up from the frame's middle.
    // Positions inside it therefore count down from the top. It is made after the belt picture,
    // which stays underneath.
    machine->transform_Mask =
        W::object(&frame->gameObject(), "transform_Mask", {0.0f, length * 0.5f}, {BELT_WIDTH, 0.0f});
    return machine;
}

Template ConveyorSceneBuilder::supplyBeltTemplate(float length) const
{
    // The counter is shared by pointer, so copies of the template go on with the same numbering
    // instead of each starting again at 1.
    auto made = std::make_shared<int>(0);
    SpritePtr crate = pictures_.supplyBox;
    return [made, crate, length] {
        auto root = beltObject(++*made, length);
        auto* belt = root->addComponent<jSupplyConveyorBelt>();
        // One slot per supply material, top to bottom in material order.
        std::size_t materials = jDataManager::supplyItemsState.size();
        // Taking at least one material avoids a division by zero; with none, the loop below adds
        // no boxes. The list is read when a segment is made, not when the template is.
        float slot = length / static_cast<float>(std::max<std::size_t>(materials, 1));
        // The box shrinks when slots get tight, keeping 8 units between neighbours. For a length
        // of 280, five materials give slots of 56 and full 44 unit boxes, while ten give slots of
        // 28 and boxes of 20.
        float size = std::min(SUPPLY_BOX_SIZE, slot - 8.0f);
        for (std::size_t i = 0; i < materials; ++i) {
            float y = length * 0.5f - slot * (static_cast<float>(i) + 0.5f);
            belt->conveyItems.push_back(buildSupplyBox(root.get(), static_cast<int>(i + 1), y, size, crate));
        }
        return root;
    };
}

Template ConveyorSceneBuilder::saleBeltTemplate(float length) const
{
    auto made = std::make_shared<int>(0);
    // A copy, not a reference to the member: the template may be called after the builder has been
    // destroyed.
    Pictures pictures = pictures_;
    return [made, pictures, length] {
        auto root = beltObject(++*made, length);
        auto* belt = root->addComponent<jSaleConveyorBelt>();
        float slot = length / static_cast<float>(CELLS_PER_BELT);
        for (int i = 0; i < CELLS_PER_BELT; ++i) {
            // Each cell sits in the middle of its slot. With two cells, they stand a quarter of
            // the length above and below the segment's middle.
            float y = length * 0.5f - slot * (static_cast<float>(i) + 0.5f);
            belt->conveyorCells.push_back(buildCell(root.get(), i + 1, y, pictures));
        }
        return root;
    };
}

jConveyorReceiver* ConveyorSceneBuilder::buildReceiver(GameObject* parent)
{
    // A hatch over the top of the sale conveyor: boxes vanish into it as they touch it.
    Image* hatch = art(parent, "ConveyorReceiver", {L::SALE_CONVEYOR_X, L::RECEIVER_Y},
                       {RECEIVER_WIDTH, L::RECEIVER_HEIGHT}, pictures_.saleHatch, W::COCOA, 14);
    GameObject* object = &hatch->gameObject();
    // The label sits on the hatch's painted sign plate, above its painted arrow.
    W::fittedText(object, "Label", HATCH_SIGN_AT, HATCH_SIGN_SIZE, "판매", 26, W::COCOA)->setBold(true);
    // A trigger notices the boxes that touch it without standing in their way.
    object->addComponent<BoxCollider>()->setTrigger(true);
    auto* receiver = object->addComponent<jConveyorReceiver>();
    // This marker lies 30 units above the hatch's bottom edge, at -90 + 30 = -60 from its middle;
    // its counterpart below lies in the middle of the counter.
    receiver->sunriseObject =
        W::object(object, "sunriseObject", {0.0f, -L::RECEIVER_HEIGHT * 0.5f + 30.0f}, {8.0f, 8.0f});

    GameObject* counter =
        &art(parent, "object_Counter", {COUNTER_X, L::RECEIVER_Y}, COUNTER_SIZE, pictures_.receiver, W::BERRY, 16)
             ->gameObject();
    receiver->sunsetObject = W::object(counter, "sunsetObject", {0.0f, 0.0f}, {8.0f, 8.0f});
    receiver->saleBoxPrefab = saleBoxTemplate();
    receiver->goldPrefab = goldFloatTemplate();
    return receiver;
}

// The root carries the box picture, or a plain panel if there is none, and the product's icon is a
// child left without a sprite here. The slerp component gets that icon so it can be filled in per
// box.
Template ConveyorSceneBuilder::saleBoxTemplate() const
{
    SpritePtr boxArt = pictures_.saleBox;
    return [boxArt] {
        auto root = std::make_unique<GameObject>("SaleBox");
        root->setSize({CELL_BOX_SIZE + 12.0f, CELL_BOX_SIZE + 12.0f});
        Image* image =
            boxArt ? root->addComponent<Image>(boxArt) : root->addComponent<Image>(W::roundedPanel(8), W::BERRY);
        image->setRaycastTarget(false);
        auto* slerp = root->addComponent<jSlerpItem>();
        slerp->image_item = W::image(root.get(), "image_item", {0.0f, 4.0f}, {44.0f, 44.0f}, W::WHITE);
        slerp->image_item->setRaycastTarget(false);
        return root;
    };
}

Template ConveyorSceneBuilder::goldFloatTemplate() const
{
    SpritePtr coin = pictures_.goldCoin;
    return [coin] {
        auto root = std::make_unique<GameObject>("GoldFloat");
        root->setSize({170.0f, 44.0f});
        // A dark pill keeps the amount readable over the counter; each float has moved up out of the
        // next one's way before that one appears, then fades out.
        Image* back = root->addComponent<Image>(W::roundedPanel(20), GOLD_FLOAT_BACK);
        back->setRaycastTarget(false);
        AnimationClip rise("GoldFloat_Rise", jConveyorReceiver::GOLD_FLOAT_LIFETIME);
        rise.addKey({0.0f, Vec2{0.0f, 0.0f}, std::nullopt, 1.0f});
        // Key times must keep rising: the interval, then 1.4, then the lifetime. The float is 37.5
        // units up after one interval and 63.75 at 1.4, and only then fades over the last 11.25.
        // Changes to the receiver's two constants have to respect that order.
        rise.addKey({jConveyorReceiver::GOLD_INTERVAL, Vec2{0.0f, GOLD_FLOAT_RISE * 0.5f}, std::nullopt, 1.0f});
        rise.addKey({1.4f, Vec2{0.0f, GOLD_FLOAT_RISE * 0.85f}, std::nullopt, 1.0f});
        rise.addKey({jConveyorReceiver::GOLD_FLOAT_LIFETIME, Vec2{0.0f, GOLD_FLOAT_RISE}, std::nullopt, 0.0f});
        auto* animator = root->addComponent<Animator>();
        animator->addClip(std::move(rise));
        animator->setDefaultClip("GoldFloat_Rise");
        // The coin covers x from -76 to -44 and the text starts at -42, so a long amount grows
        // away from the coin. Both stay inside the 170 unit pill.
        art(root.get(), "image_Gold", {-60.0f, 0.0f}, {32.0f, 32.0f}, coin, W::BUTTER, 16);
        Text* text =
            W::fittedText(root.get(), "text_Gold", {18.0f, 0.0f}, {120.0f, 44.0f}, "+0", 26, W::WHITE, TextAlign::Left);
        text->setBold(true);
        return root;
    };
}

void ConveyorSceneBuilder::buildFactoryStrips(GameObject* hudParent, jGameManager& game)
{
    findPictures();
    game.conveyorMachine_SupplyFactory = buildStrip(hudParent, Conveyor_Type::Type_Supply, -STRIP_X);
    game.conveyorMachine_SaleFactory = buildStrip(hudParent, Conveyor_Type::Type_Sale, STRIP_X);
}

jFactoryConveyorMachine* ConveyorSceneBuilder::buildStrip(GameObject* parent, Conveyor_Type type, float x)
{
    bool sale = type == Conveyor_Type::Type_Sale;
    Image* frame = W::image(parent, sale ? "FactoryStrip_Sale" : "FactoryStrip_Supply", {x, 0.0f},
                            {STRIP_WINDOW, STRIP_HEIGHT}, W::COCOA, W::roundedPanel(10));
    frame->setRaycastTarget(false);
    frame->gameObject().addComponent<ClipMask>();

    // The window shows the stretch the segments always cover: from the limit, where one leaves, onwards.
    float half = STRIP_SPACING * 0.5f;
    // For supply the window runs from half a spacing to six and a half spacings past the limit.
    // The first six segments fill it exactly, and a segment that reaches the limit has just slid
    // out of sight. Sale is the mirror image.
    float windowCentre = sale ? jFactoryConveyorMachine::SALE_LIMIT - half - STRIP_WINDOW * 0.5f
                              : jFactoryConveyorMachine::SUPPLY_LIMIT + half + STRIP_WINDOW * 0.5f;
    // Moving the root back by the window's centre brings that stretch into the frame, while
    // segments keep positions measured in the machine's own coordinates, where the limits apply.
    GameObject* root =
        W::object(&frame->gameObject(), sale ? "conveyorMachine_SaleFactory" : "conveyorMachine_SupplyFactory",
                  {-windowCentre, 0.0f}, {STRIP_WINDOW, STRIP_HEIGHT});
    auto* machine = root->addComponent<jFactoryConveyorMachine>();
    machine->conveyorType = type;

    for (int i = 1; i <= STRIP_BELT_COUNT; ++i) {
        // Left to right, the first one spacing away from the limit.
        float beltX = sale
            ? jFactoryConveyorMachine::SALE_LIMIT - STRIP_SPACING * static_cast<float>(STRIP_BELT_COUNT + 1 - i)
            : jFactoryConveyorMachine::SUPPLY_LIMIT + STRIP_SPACING * static_cast<float>(i);
        Image* piece =
            W::image(root, "FactoryConveyorBelt_" + std::to_string(i), {beltX, 0.0f},
                     {STRIP_SPACING - 4.0f, STRIP_HEIGHT - 8.0f}, sale ? W::BUTTER : W::SKY, W::roundedPanel(6));
        piece->setRaycastTarget(false);
        GameObject* object = &piece->gameObject();
        auto* belt = object->addComponent<jFactoryConveyorBelt>();
        belt->mRigidbody = object->addComponent<KinematicBody>();
        // A sale segment shows its product on a box, a supply segment shows the bare material, so
        // there the holder has no picture of its own.
        belt->Object_Icon = sale
            ? &art(object, "Object_Icon", {}, {40.0f, 40.0f}, pictures_.saleBox, W::BERRY, 8)->gameObject()
            : W::object(object, "Object_Icon", {}, {40.0f, 40.0f});
        belt->Image_Icon = W::image(belt->Object_Icon, "Image_Icon", {}, {30.0f, 30.0f}, W::WHITE);
        belt->Image_Icon->setRaycastTarget(false);
        // The list runs left to right for both types, so the segment nearest the limit is the
        // first for supply and the last for sale.
        machine->conveyorBelts.push_back(belt);
    }
    return machine;
}
