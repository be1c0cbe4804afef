// The two conveyors, the receiver and the decorative strips as the scene builds them, over the data they read.
#include "core/jUserDefine.h"
#include "data/DataFixture.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "effects/jSlerpItem.h"
#include "effects/jSpriteManager.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KinematicBody.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jConveyItem.h"
#include "production/jConveyorBelt.h"
#include "production/jConveyorCell.h"
#include "production/jConveyorMachine.h"
#include "production/jConveyorReceiver.h"
#include "production/jFactoryConveyorBelt.h"
#include "production/jFactoryConveyorMachine.h"
#include "production/jProductTable.h"
#include "production/jSaleConveyorBelt.h"
#include "production/jSupplyConveyorBelt.h"
#include "production/jSupplyStaff.h"
#include "scene/ConveyorSceneBuilder.h"
#include "scene/FactoryLayout.h"
#include "scene/TableSceneBuilder.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

using L = FactoryLayout;
// Distance between the origins of neighbouring segments in layout units. The 160 in the limit
// positions further down is half of it.
constexpr float SEGMENT = 320.0f;

// A single opaque white pixel. The tests compare sprites by pointer, so each call gives an icon
// that can be told from the others though they look alike.
SpritePtr testSprite(const std::string& name)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = 1;
    sprite->height = 1;
    sprite->pixels.assign(4, 255);
    return sprite;
}

// Builds both conveyors over hand-set data without running the game's start-up. The usual order in
// a test is to set the data, call startConveyors(), then step and look at the segments, boxes and
// gold.
class ConveyorTest : public DataFixture {
protected:
    ConveyorTest()
    {
        // These are static and shared by the whole program, so the constructor sets each value the
        // tests count on: one table, one material, both speeds at 15 and 500 gold.
        jDataManager::tableCount = 1;
        jDataManager::supplyItemCount = 1;
        jDataManager::supplyItemsState = {true, false, false};
        jDataManager::infraItemsEffect = {15, 15, 0, 0};
        jDataManager::saleItemsPrice = {1500, 3000};
        jDataManager::supplyItemsCount = {0, 0, 0};
        jWallet::setGold(500, false, false);

        GameObject* managers = scene.createRoot("GameManager");
        // Only the holder of the two conveyor fields here: its start-up must not run.
        managers->setActive(false);
        game = managers->addComponent<jGameManager>();
        sprites = scene.createRoot("SpriteManager")->addComponent<jSpriteManager>();
        // Icons are stored from 0 while items are numbered from 1, so material 1 has the icon at
        // index 0.
        for (int i = 1; i <= 3; ++i) {
            sprites->supplyItemIcons.push_back(testSprite("material_" + std::to_string(i)));
            sprites->saleProductIcons.push_back(testSprite("dough_" + std::to_string(i)));
        }
        content = scene.createRoot("Content");
        // The builder is handed the manager because supply() and sale() read the two machines from
        // its fields.
        ConveyorSceneBuilder(scene).build(content, *game);
    }

    // The manager that holds the machines is inactive, so the test sets them up itself. Data that
    // shapes a conveyor, such as the table count, has to be in place before this call.
    void startConveyors()
    {
        step();
        supply().initConveyorMachine();
        sale().initConveyorMachine();
        step(3);
    }

    // The count goes up first, so both machines are extended with the new table already in the
    // data.
    void buyTable()
    {
        ++jDataManager::tableCount;
        supply().addConveyorBelt();
        sale().addConveyorBelt();
        step(3);
    }

    // Writes the data only. Call it before startConveyors(), or follow it with
    // refreshConveySpeed(true) to reach segments that already run. A value of 15 is a velocity of
    // 0.15, which is 15 layout units a second.
    void setSpeeds(int supplySpeed, int saleSpeed)
    {
        jDataManager::infraItemsEffect[0] = supplySpeed;
        jDataManager::infraItemsEffect[1] = saleSpeed;
    }

    jConveyorMachine& supply() const { return *game->conveyorMachine_Supply; }
    jConveyorMachine& sale() const { return *game->conveyorMachine_Sale; }

    // The segments in child order, which the checks below take to be top to bottom. A segment that
    // re-enters at the other end must therefore change its place among the children too.
    static std::vector<GameObject*> belts(const jConveyorMachine& machine)
    {
        std::vector<GameObject*> out;
        for (const auto& child : machine.transform_Mask->children())
            out.push_back(child.get());
        return out;
    }

    // The difference is signed, so segments in the wrong child order fail as well as uneven ones.
    // Fewer than two segments pass unchecked.
    static void expectEvenlySpaced(const jConveyorMachine& machine, float tolerance = 1e-3f)
    {
        std::vector<GameObject*> list = belts(machine);
        for (std::size_t i = 1; i < list.size(); ++i)
            EXPECT_NEAR(list[i - 1]->localPosition().y - list[i]->localPosition().y, SEGMENT, tolerance)
                << machine.gameObject().name() << " between " << list[i - 1]->name() << " and " << list[i]->name();
    }

    // The segments reach past both ends of the frame: no gap shows on the conveyor.
    static bool coversFrame(const jConveyorMachine& machine)
    {
        // Only the two end segments are compared with the frame; a gap between segments is for
        // expectEvenlySpaced() to find.
        std::vector<GameObject*> list = belts(machine);
        Rect frame = machine.transform_Machine->worldRect();
        return list.front()->worldRect().top() >= frame.top() && list.back()->worldRect().bottom() <= frame.bottom();
    }

    // Asks before each step, so a condition that already holds costs no frame, and once more after
    // the last step. The time is a limit in game seconds, not a wait.
    bool stepUntil(const std::function<bool()>& done, double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            if (done())
                return true;
            step();
        }
        return done();
    }

    // Both indexes count from 0 and throw when out of range. A belt that is not a sale belt gives
    // null.
    jConveyorCell* cellOf(jConveyorMachine& machine, std::size_t belt, std::size_t cell) const
    {
        auto* saleBelt = dynamic_cast<jSaleConveyorBelt*>(machine.conveyorBeltList.at(belt));
        return saleBelt ? saleBelt->conveyorCells.at(cell) : nullptr;
    }

    // Parent of the flying sale box and the gold floats, looked up afresh on each call.
    GameObject* sunset() const { return scene.find("Content/object_Counter/sunsetObject"); }

    // The scene owns these objects; the fixture only points at them.
    jGameManager* game = nullptr;
    jSpriteManager* sprites = nullptr;
    GameObject* content = nullptr;
};

// The frame length and the number of segments expected for a number of bought tables.
struct LengthCase {
    int tables;
    int length;
    std::size_t segments;
};

// A length is 280 for each table plus 50: two tables give 610. The segments are those needed to
// fill the frame plus one spare: 2290 / 320 is just over 7, so 8 and one more make 9. Keep the
// rows in rising order of tables, because one test buys its way from row to row.
const LengthCase LENGTHS[] = {{1, 330, 3}, {2, 610, 3}, {3, 890, 4}, {5, 1450, 6}, {8, 2290, 9}};

// Checks the size, the segment pool, the frame's place and the recycling limit of one machine
// against a row of LENGTHS.
void expectConveyorFor(const jConveyorMachine& machine, const LengthCase& c)
{
    SCOPED_TRACE(machine.gameObject().name() + " with " + std::to_string(c.tables) + " tables");
    EXPECT_EQ(machine.currentConveyorSize, c.length);
    EXPECT_EQ(machine.conveyorBeltList.size(), c.segments);
    // Compared with the list above, so a segment that is listed but not under the mask, or the
    // reverse, is noticed.
    EXPECT_EQ(machine.transform_Mask->childCount(), c.segments);
    // The frame hangs from the content top and grows downward; the segments' origin stays at its top.
    Rect frame = machine.transform_Machine->worldRect();
    EXPECT_FLOAT_EQ(frame.size.y, static_cast<float>(c.length));
    EXPECT_FLOAT_EQ(frame.top(), 0.0f);
    EXPECT_FLOAT_EQ(machine.transform_Mask->worldPosition().y, 0.0f);
    // The belt's still picture lines the whole frame however long it grew.
    ASSERT_TRUE(machine.transform_Belt);
    Rect belt = machine.transform_Belt->worldRect();
    EXPECT_FLOAT_EQ(belt.top(), frame.top());
    EXPECT_FLOAT_EQ(belt.bottom(), frame.bottom());
    // Sale segments travel up and supply segments down, so each limit lies half a segment past the
    // end they leave by. With two tables that is 160 for sale and -(610 + 160) = -770 for supply.
    float limit = machine.conveyorType == Conveyor_Type::Type_Sale ? 160.0f : -static_cast<float>(c.length + 160);
    for (jConveyorBelt* belt : machine.conveyorBeltList)
        EXPECT_FLOAT_EQ(belt->limitPosition, limit);
}

class ConveyorLengthTest : public ConveyorTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ConveyorLengthTest, StartsAsLongAsTheBoughtTablesNeedWithSegmentsOneSizeApart)
{
    // Set before the start, so the conveyors are made at this length at once; the next test
    // reaches the same lengths by growing.
    jDataManager::tableCount = GetParam().tables;
    startConveyors();
    for (const jConveyorMachine* machine : {&supply(), &sale()}) {
        expectConveyorFor(*machine, GetParam());
        expectEvenlySpaced(*machine);
        EXPECT_TRUE(coversFrame(*machine));
    }
}

INSTANTIATE_TEST_SUITE_P(TableCounts, ConveyorLengthTest, ::testing::ValuesIn(LENGTHS));

TEST_F(ConveyorTest, BuyingTablesOneByOneGrowsEachConveyorToTheSameLengthAndPool)
{
    startConveyors();
    int tables = 1;
    for (const LengthCase& c : LENGTHS) {
        while (tables < c.tables) {
            // Half a second of travel between purchases, so a new segment has to join others that
            // have left their starting places.
            step(30);
            buyTable();
            ++tables;
        }
        for (const jConveyorMachine* machine : {&supply(), &sale()}) {
            expectConveyorFor(*machine, c);
            expectEvenlySpaced(*machine);
            EXPECT_TRUE(coversFrame(*machine));
        }
    }
    // Segments carry their number in the order they were made.
    std::set<std::string> names;
    for (GameObject* belt : belts(supply()))
        names.insert(belt->name());
    // A set drops repeats, so nine names also mean that no two segments share a number.
    EXPECT_EQ(names.size(), 9u);
    EXPECT_TRUE(names.contains("ConveyorBelt_1") && names.contains("ConveyorBelt_9"));
}

TEST_F(ConveyorTest, SpacingStaysTheSegmentSizeAndTheFrameStaysCoveredOverManyRecycles)
{
    jDataManager::tableCount = 2;
    // Twenty times the fixture's speed, to fit many recycles into one minute.
    setSpeeds(300, 300);
    startConveyors();
    std::map<const jConveyorMachine*, int> recycles;
    std::map<const jConveyorMachine*, GameObject*> entering;
    auto watch = [&](const jConveyorMachine& machine) {
        // A supply segment comes back in at the top, a sale segment at the bottom.
        std::vector<GameObject*> list = belts(machine);
        GameObject* end = machine.conveyorType == Conveyor_Type::Type_Supply ? list.front() : list.back();
        // The first look only remembers the end segment. After that, a different segment at the
        // entering end counts as one recycle.
        if (entering[&machine] && entering[&machine] != end)
            ++recycles[&machine];
        entering[&machine] = end;
        return coversFrame(machine);
    };
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // Halfway through a table is bought at full speed, so the conveyors must also grow without
        // a gap while segments recycle.
        if (frame == 30 * 60)
            buyTable();
        step();
        ASSERT_TRUE(watch(supply())) << "supply frame shows a gap at frame " << frame;
        ASSERT_TRUE(watch(sale())) << "sale frame shows a gap at frame " << frame;
    }
    for (const jConveyorMachine* machine : {&supply(), &sale()}) {
        // 300 units a second for 60 seconds is 18000 units, about 56 segment lengths, so 40 leaves
        // room to spare.
        EXPECT_GT(recycles[machine], 40) << machine->gameObject().name();
        // Three tables need four segments; more would mean that recycling makes new ones instead
        // of reusing the old.
        EXPECT_EQ(machine->conveyorBeltList.size(), 4u);
        expectEvenlySpaced(*machine);
    }
}

// Facility and skill effects are whole numbers that add up: 20 and 5 give 0.25. The supply
// velocity is negative because that conveyor runs down.
struct SpeedCase {
    int supplyFacility;
    int saleFacility;
    int supplySkill;
    int saleSkill;
    float supplyVelocity;
    float saleVelocity;
};

class ConveyorSpeedTest : public ConveyorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ConveyorSpeedTest, FacilityAndSkillEffectsGiveTheSpeedInHundredthsOfAWorldUnit)
{
    const SpeedCase& c = GetParam();
    // Starts from zero, so the speeds checked at the end can only come from the refresh and not
    // from the start.
    jDataManager::infraItemsEffect = {0, 0, 0, 0};
    startConveyors();
    setSpeeds(c.supplyFacility, c.saleFacility);
    jUserDefine::ADD_CONVEYOR_SPEED_SUPPLY = c.supplySkill;
    jUserDefine::ADD_CONVEYOR_SPEED_SALE = c.saleSkill;
    // As after a facility upgrade: recomputed and applied to the running segments.
    supply().refreshConveySpeed(true);
    sale().refreshConveySpeed(true);
    for (jConveyorBelt* belt : supply().conveyorBeltList)
        EXPECT_EQ(belt->mRigidbody->velocity(), (Vec2{0.0f, c.supplyVelocity}));
    for (jConveyorBelt* belt : sale().conveyorBeltList)
        EXPECT_EQ(belt->mRigidbody->velocity(), (Vec2{0.0f, c.saleVelocity}));
}

INSTANTIATE_TEST_SUITE_P(Effects, ConveyorSpeedTest,
                         ::testing::Values(SpeedCase{20, 0, 5, 0, -0.25f, 0.0f}, SpeedCase{15, 10, 0, 3, -0.15f, 0.13f},
                                           SpeedCase{0, 40, 0, 0, 0.0f, 0.4f}));

TEST_F(ConveyorTest, PauseHoldsEverySegmentAndResumeRestoresItsSpeed)
{
    startConveyors();
    step(10);
    // Supply segments come first and sale segments after them; the last loop relies on this to
    // tell which way an entry should have moved.
    auto positions = [&] {
        std::vector<float> ys;
        for (const jConveyorMachine* machine : {&supply(), &sale()})
            for (GameObject* belt : belts(*machine))
                ys.push_back(belt->localPosition().y);
        return ys;
    };
    game->pauseConveyor();
    std::vector<float> held = positions();
    step(60);
    EXPECT_EQ(positions(), held);

    game->resumeConveyor();
    EXPECT_EQ(supply().conveyorBeltList[0]->mRigidbody->velocity(), (Vec2{0.0f, -0.15f}));
    EXPECT_EQ(sale().conveyorBeltList[0]->mRigidbody->velocity(), (Vec2{0.0f, 0.15f}));
    // One second at 0.15 is 15 units. No segment may recycle in this time, as its jump to the
    // other end would spoil the difference.
    step(60);
    std::vector<float> moved = positions();
    std::size_t supplyCount = supply().conveyorBeltList.size();
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_NEAR(moved[i] - held[i], i < supplyCount ? -15.0f : 15.0f, 0.5f);
}

TEST_F(ConveyorTest, AFilledCellIsPaidAtTheReceiverOnceAtTheDoughsPrice)
{
    setSpeeds(15, 60);
    startConveyors();
    // Held still, so the cell stays at the height y that the look-ahead line is cast at.
    sale().pauseConvey();
    jConveyorCell* cell = cellOf(sale(), 1, 0);
    float y = cell->gameObject().worldPosition().y;
    // What a sale staff's look-ahead sees: the empty cell, and nothing once it is filled.
    auto lookAhead = [&] {
        // A level line from the staff's column to the conveyor's, at the cell's own height. It can
        // meet the cell's collider only while that is enabled, which is how a filled cell drops
        // out of sight.
        return scene.physics().linecast(scene.root(), {L::SALE_STAFF_X, y}, {L::SALE_CONVEYOR_X, y}, "CONVEYORBELT");
    };
    EXPECT_EQ(lookAhead(), cell->collider_Cell);

    // Three pieces of dough 1, whose icon and price are both at index 0.
    cell->setItem(1, 3);
    EXPECT_FALSE(cell->isEmpty());
    EXPECT_EQ(lookAhead(), nullptr);
    EXPECT_TRUE(cell->object_Item->activeSelf());
    EXPECT_EQ(cell->image_Icon->sprite(), sprites->saleProductIcons[0]);
    EXPECT_EQ(cell->text_Count->text(), "x3");

    sale().resumeConvey();
    // The receiver hides the box in the cell, and a separate SaleBox with the same icon appears
    // under the counter to be paid out.
    ASSERT_TRUE(stepUntil([&] { return !cell->object_Item->activeSelf(); }, 5.0));
    GameObject* saleBox = sunset()->findChild("SaleBox");
    ASSERT_NE(saleBox, nullptr);
    EXPECT_EQ(saleBox->getComponent<jSlerpItem>()->image_item->sprite(), sprites->saleProductIcons[0]);

    // Keyed by object, so a float that lives for many frames is counted once. Three doughs must
    // give three floats, each with the price of a single one.
    std::map<GameObject*, std::string> floats;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        for (const auto& child : sunset()->children())
            if (child->name() == "GoldFloat")
                floats[child.get()] = child->getComponentInChildren<Text>()->text();
    }
    EXPECT_EQ(sunset()->findChild("SaleBox"), nullptr);
    EXPECT_EQ(floats.size(), 3u);
    for (const auto& [object, text] : floats)
        EXPECT_EQ(text, "+1,500");
    EXPECT_EQ(jDataManager::getUserGold(), 500 + 3 * 1500);
    // The save must hold the new gold too. A missing entry reads as -1 and fails.
    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD).value_or(-1), 500 + 3 * 1500);

    // The cell stays closed past the receiver and opens only when its segment is back at the bottom.
    EXPECT_FALSE(cell->isEmpty());
    EXPECT_FALSE(cell->collider_Cell->enabled());
    GameObject* belt = &sale().conveyorBeltList[1]->gameObject();
    // Above 100 the segment is past the frame's top but short of its limit at 160, so it has not
    // been recycled yet. Dropping below 0 afterwards can only be the jump back to the bottom.
    ASSERT_TRUE(stepUntil([&] { return belt->localPosition().y > 100.0f; }, 10.0));
    EXPECT_FALSE(cell->isEmpty());
    ASSERT_TRUE(stepUntil([&] { return belt->localPosition().y < 0.0f; }, 2.0));
    EXPECT_TRUE(cell->isEmpty());
    EXPECT_TRUE(cell->collider_Cell->enabled());
    EXPECT_FALSE(cell->object_Item->activeSelf());
    // Ten more seconds, 600 units of travel, must not pay for the same box again.
    step(600);
    EXPECT_EQ(jDataManager::getUserGold(), 500 + 3 * 1500);
}

TEST_F(ConveyorTest, EachDoughIsPaidAtThePriceOfTheMomentItIsPaid)
{
    setSpeeds(15, 60);
    startConveyors();
    // Dough 2 has the price at index 1, which is 3000.
    cellOf(sale(), 1, 0)->setItem(2, 3);
    // Stops on the frame of the first payment, so one dough is paid and two are still to come when
    // the price changes.
    ASSERT_TRUE(stepUntil([] { return jDataManager::getUserGold() > 500; }, 8.0));
    EXPECT_EQ(jDataManager::getUserGold(), 500 + 3000);
    // An upgrade while the box is being paid.
    jDataManager::saleItemsPrice[1] = 4000;
    step(120);
    // 500 + 3000 + 8000 = 11500. A price fixed when the box arrived would give 9500 instead.
    EXPECT_EQ(jDataManager::getUserGold(), 500 + 3000 + 2 * 4000);
}

TEST_F(ConveyorTest, TheReceiverHidesOnlyTaggedBoxesAndPaysOnlyForBoxesInACell)
{
    startConveyors();
    GameObject* receiver = scene.find("Content/ConveyorReceiver");
    // Puts a box right on the receiver, outside any cell. The two calls differ only in name and
    // tag, so the tag alone decides which one is hidden.
    auto place = [&](const std::string& name, const std::string& tag) {
        GameObject* object = content->createChild(name);
        object->setTag(tag);
        object->setSize({40.0f, 40.0f});
        object->setWorldPosition(receiver->worldPosition());
        object->addComponent<BoxCollider>()->setTrigger(true);
        return object;
    };
    GameObject* stray = place("StrayBox", jConveyorCell::ITEM_TAG);
    GameObject* other = place("Other", "Untagged");
    step(10);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    // As long as a real box of three is given to pay out in the test above, so a late payment
    // would show up here.
    step(180);
    EXPECT_EQ(jDataManager::getUserGold(), 500);
    EXPECT_EQ(sunset()->childCount(), 0u);
}

TEST_F(ConveyorTest, ABoxOfAnotherMaterialRidesOnToItsOwnTablesStaffAndComesBackNextPass)
{
    jDataManager::tableCount = 2;
    jDataManager::supplyItemsState = {true, true, false};
    setSpeeds(100, 15);
    // The product table sits on an inactive object, since only its group and table numbers are
    // wanted. The staff gets a trigger collider and its tag, and stands at its table's row beside
    // the supply conveyor.
    auto placeStaff = [&](const std::string& name, int group, int table) {
        GameObject* tableObject = scene.createRoot(name + "_Table");
        tableObject->setActive(false);
        auto* productTable = tableObject->addComponent<jProductTable>();
        productTable->groupIndex = group;
        productTable->tableIndex = table;
        GameObject* object = content->createChild(name);
        object->setLocalPosition({L::SUPPLY_STAFF_X, L::rowY(table)});
        object->setSize({L::STAFF_SIZE, L::STAFF_SIZE});
        object->setTag(jSupplyStaff::TAG);
        object->addComponent<BoxCollider>()->setTrigger(true);
        object->addComponent<jSupplyStaff>()->parentTable = productTable;
    };
    // Table 1's staff takes material 2 only, table 2's material 1 only.
    placeStaff("SupplyStaff_1", 2, 1);
    placeStaff("SupplyStaff_2", 1, 2);
    startConveyors();

    // One supply segment is followed for the rest of the test. It carries one box for each of the
    // three materials, bought or not.
    auto* belt = dynamic_cast<jSupplyConveyorBelt*>(supply().conveyorBeltList[0]);
    ASSERT_NE(belt, nullptr);
    ASSERT_EQ(belt->conveyItems.size(), 3u);
    GameObject* box1 = &belt->conveyItems[0]->gameObject();
    GameObject* box2 = &belt->conveyItems[1]->gameObject();
    GameObject* box3 = &belt->conveyItems[2]->gameObject();
    EXPECT_EQ(belt->conveyItems[1]->itemIndex, 2);
    EXPECT_EQ(belt->conveyItems[1]->image_Icon->sprite(), sprites->supplyItemIcons[1]);

    // 70 units below table 1's row the box has passed that table's staff, so what was refused and
    // what was taken is settled.
    ASSERT_TRUE(stepUntil([&] { return box1->worldPosition().y < L::rowY(1) - 70.0f; }, 10.0));
    EXPECT_TRUE(box1->activeSelf()) << "refused by table 1's staff, it rides on";
    EXPECT_FALSE(box2->activeSelf()) << "taken by table 1's staff";
    EXPECT_FALSE(box3->activeSelf()) << "material 3 is not bought";
    ASSERT_TRUE(stepUntil([&] { return !box1->activeSelf(); }, 3.0)) << "taken by table 2's staff";

    // Back at the top both bought boxes ride again, whole; the unbought one stays hidden.
    GameObject* segment = &belt->gameObject();
    // A supply segment has its origin above 0 only just after it re-enters at the top, so this
    // marks the start of its next pass.
    ASSERT_TRUE(stepUntil([&] { return segment->localPosition().y > 0.0f; }, 5.0));
    EXPECT_TRUE(box1->activeSelf());
    EXPECT_TRUE(box2->activeSelf());
    EXPECT_FALSE(box3->activeSelf());
    // Half a second into the new pass the box that was taken must be at full size and opacity
    // again, with nothing left over from being picked up.
    step(30);
    EXPECT_EQ(box2->localScale(), (Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(box2->alpha(), 1.0f);

    // A material bought meanwhile shows from the segment's next pass.
    jDataManager::supplyItemsState[2] = true;
    // Deep in the same pass the third box must still be hidden: the data is taken up at re-entry,
    // not in the middle of a ride.
    ASSERT_TRUE(stepUntil([&] { return segment->localPosition().y < -400.0f; }, 10.0));
    EXPECT_FALSE(box3->activeSelf());
    ASSERT_TRUE(stepUntil([&] { return segment->localPosition().y > 0.0f; }, 10.0));
    EXPECT_TRUE(box3->activeSelf());
}

TEST_F(ConveyorTest, FactoryStripsStayEvenlySpacedCoverTheirWindowAndShowOnlyOwnedIcons)
{
    // Two tables and two materials are owned, so the third icon of either kind must not appear on
    // a strip.
    jDataManager::tableCount = 2;
    jDataManager::supplyItemCount = 2;
    GameObject* hud = scene.createRoot("HUD");
    ConveyorSceneBuilder(scene).buildFactoryStrips(hud, *game);
    step();
    for (jFactoryConveyorMachine* strip : {game->conveyorMachine_SupplyFactory, game->conveyorMachine_SaleFactory})
        strip->initFactoryConveyorMachine();

    struct Seen {
        int shown = 0;
        int hidden = 0;
    };
    std::map<const jFactoryConveyorMachine*, Seen> seen;
    // Checks one moment of one strip: even spacing, a covered window and owned icons only. It also
    // adds to the strip's counts, which are judged at the end.
    auto check = [&](const jFactoryConveyorMachine& strip, const std::vector<SpritePtr>& owned) {
        std::vector<float> xs;
        Rect window = strip.gameObject().parent()->worldRect();
        // Starting from the opposite edges lets the first piece set both ends; a strip without
        // pieces would then fail the cover checks below.
        float left = window.right();
        float right = window.left();
        for (const jFactoryConveyorBelt* belt : strip.conveyorBelts) {
            xs.push_back(belt->gameObject().localPosition().x);
            Rect piece = belt->gameObject().worldRect();
            // Each piece may fall up to two units short of the window's edge and still count as
            // covering it.
            left = std::min(left, piece.left() - 2.0f);
            right = std::max(right, piece.right() + 2.0f);
            bool sale = strip.conveyorType == Conveyor_Type::Type_Sale;
            // The two strips hide different objects: a sale piece the holder around its icon, a
            // supply piece the icon's own object.
            GameObject* holder = sale ? belt->Object_Icon : &belt->Image_Icon->gameObject();
            if (holder->activeInHierarchy()) {
                ++seen[&strip].shown;
                EXPECT_NE(std::find(owned.begin(), owned.end(), belt->Image_Icon->sprite()), owned.end());
            } else {
                ++seen[&strip].hidden;
            }
        }
        // Recycling leaves the list out of order from left to right, so the positions are sorted
        // before neighbours are compared.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 1; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], jFactoryConveyorMachine::BELT_SPACING, 1e-3f);
        EXPECT_LE(left, window.left() + 0.01f);
        EXPECT_GE(right, window.right() - 0.01f);
    };
    // The first two icons of each kind, matching the two that are owned.
    std::vector<SpritePtr> doughs(sprites->saleProductIcons.begin(), sprites->saleProductIcons.begin() + 2);
    std::vector<SpritePtr> materials(sprites->supplyItemIcons.begin(), sprites->supplyItemIcons.begin() + 2);
    // One look a second for two minutes, so the pieces are seen at many places along their way.
    for (int second = 0; second < 120; ++second) {
        step(60);
        check(*game->conveyorMachine_SupplyFactory, materials);
        check(*game->conveyorMachine_SaleFactory, doughs);
    }
    // Both counts must rise, or a strip that showed no icons at all would pass the check on owned
    // icons unnoticed.
    for (const auto& [strip, counts] : seen) {
        EXPECT_GT(counts.shown, 0);
        EXPECT_GT(counts.hidden, 0);
    }
    // The supply strip runs to the left and the sale strip to the right.
    EXPECT_LT(game->conveyorMachine_SupplyFactory->conveyorBelts[0]->mRigidbody->velocity().x, 0.0f);
    EXPECT_GT(game->conveyorMachine_SaleFactory->conveyorBelts[0]->mRigidbody->velocity().x, 0.0f);
}

// The real game headless, with the table rows and both conveyors on its factory floor.
class ConveyorGameTest : public GameFixture {
protected:
    void startFactory()
    {
        // The run state and data are static, so they are reset before the scene is made and built
        // over them.
        markOpeningSeen();
        Services::install(store.get(), &http, &audio, &shell);
        jUserDefine::resetRunState();
        jDataManager::reset();
        scene = std::make_unique<Scene>(clock, input, random);
        SceneBuilder(*scene).build();
        // The parts are added by hand only where the scene builder has not made them, so nothing
        // is built twice. A new floor also gets its table rows, while one that is already there is
        // used as it stands.
        if (!game().conveyorMachine_Supply) {
            GameObject* content = find("Canvas/rect_Ingame/ScrollView_Factory/Content");
            GameObject* floor = content->findChild("FactoryFloor");
            if (!floor) {
                floor = content->createChild("FactoryFloor");
                floor->setSize({L::WIDTH, 0.0f});
                TableSceneBuilder(*scene).build(floor, game());
            }
            ConveyorSceneBuilder(*scene).build(floor, game());
        }
        // Started only when all the parts are in the scene, and then given seven seconds to get
        // through start-up.
        scene->start();
        advance(7.0);
        // A machine that start-up has already filled is left alone; setting it up again could
        // double its segments.
        for (jConveyorMachine* machine : {game().conveyorMachine_Supply, game().conveyorMachine_Sale})
            if (machine->conveyorBeltList.empty())
                machine->initConveyorMachine();
    }
};

TEST_F(ConveyorGameTest, MaterialRidesToTheFirstTableAndItsDoughIsPaidInGoldAtTheReceiver)
{
    startFactory();
    const int64_t startGold = jDataManager::getUserGold();
    const int64_t price = jDataManager::saleItemsPrice.at(0);
    // The price is the divisor at the end, so zero must stop the test here.
    ASSERT_GT(price, 0);
    bool supplied = false;
    // Ends at the first income or after two minutes. The supply is noted as it goes along, because
    // the count may be back at zero once the material has been used.
    for (int second = 0; second < 120 && jDataManager::getUserGold() == startGold; ++second) {
        advance(1.0);
        supplied = supplied || jDataManager::supplyItemsCount.at(0) > 0;
    }
    EXPECT_TRUE(supplied);
    int64_t earned = jDataManager::getUserGold() - startGold;
    EXPECT_GT(earned, 0);
    // A whole second passes between looks, so more than one dough may have been paid: the sum must
    // be a multiple of the price, not the price itself.
    EXPECT_EQ(earned % price, 0);
}

}
