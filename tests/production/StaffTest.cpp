/*
 * Runs the game's tables in simulated time and checks how workers turn material into dough, how
 * dough is collected, and how supply and sale workers move goods on and off the belts. Each test
 * starts the tables, shortens a worker's timers or sets counters directly, then steps until a
 * visible state appears and compares counts, experience, texts and sounds. Counters live in the
 * static members of jDataManager and jUserDefine, so tests read them before an action and compare
 * the difference afterwards. Values given to save() have to be written before startTables(),
 * because the tables start from them.
 */
#include "TableGameFixture.h"

#include "data/jUserData.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Format.h"
#include "engine/KinematicBody.h"
#include "production/jConveyItem.h"
#include "production/jConveyorCell.h"
#include "production/jConveyorMachine.h"
#include "production/jSaleConveyorBelt.h"

#include <algorithm>
#include <set>

namespace {
class StaffTest : public TableGameFixture {
protected:
    // Table 1's first worker on short timers, making dough only, with the sale worker standing aside.
    jProductStaff& quickWorker(float autoCompleteTime = 30.0f)
    {
        // Call this after startTables(), since it changes a worker and a sale worker that must
        // already exist. The default of 30 s outlasts the waits in these tests, so a bubble stays
        // up until the test collects it. Disabling the sale worker keeps saleCount(1) from
        // dropping while doughs are counted.
        jProductStaff& worker = staff(1, 1);
        worker.productTime = 0.5f;
        worker.autoCompleteTime = autoCompleteTime;
        worker.recycleItemRatio = 0.0f;
        table(1).saleStaff->setEnabled(false);
        return worker;
    }

    bool showsDough(const jProductStaff& worker) const
    {
        // Both halves matter: the state alone would not prove that the player can see the bubble,
        // and a visible bubble alone would not prove what the worker is doing.
        return worker.currentState == StaffState::State_Bubble_Product && shown(worker.object_ProductBubble);
    }

    // The floating "+N EXP" texts under a worker, newest last.
    std::vector<std::string> expTexts(const jProductStaff& worker) const
    {
        // Children already marked destroyed are skipped, so a text whose time is up no longer
        // counts even if it is still listed under the worker.
        std::vector<std::string> texts;
        for (const auto& child : worker.gameObject().children())
            if (child->name() == "AddExp" && !child->isDestroyed())
                texts.push_back(child->getComponentInChildren<Text>()->text());
        return texts;
    }

    // A cell of the sale belt standing still in front of table 1's sale worker.
    jConveyorCell* cellInFrontOfTable1()
    {
        // The cell is centred on the seller's front point, which puts it in the way of the
        // seller's look-ahead. collider_Cell is set by hand because the cell is put together here
        // piece by piece.
        GameObject* object = floor->createChild("Cell");
        object->setWorldPosition(table(1).saleStaff->frontTransform->worldPosition());
        object->setSize({80, 80});
        object->setLayer(jConveyorCell::LAYER);
        auto* cell = object->addComponent<jConveyorCell>();
        cell->collider_Cell = object->addComponent<BoxCollider>();
        return cell;
    }

    // The cell of the sale belt that the seller's look-ahead met last.
    jConveyorCell* cellSeenBy(const jSaleStaff& seller) const
    {
        // The seller keeps what it met as a handle with a serial number, so the cell is found by
        // comparing that serial with each cell's collider. The cast is unchecked and relies on
        // this machine holding jSaleConveyorBelt objects only. The result is null when the seller
        // has met nothing or the collider belongs to no belt cell.
        for (jConveyorBelt* belt : game().conveyorMachine_Sale->conveyorBeltList)
            for (jConveyorCell* cell : static_cast<jSaleConveyorBelt*>(belt)->conveyorCells)
                if (seller.isObstacle && cell->collider_Cell->serial() == seller.isObstacle.serial)
                    return cell;
        return nullptr;
    }

    int32_t exp() const { return jUserDefine::USER_EXP_CURRENT; }
};
}

TEST_F(StaffTest, TappedBubbleEarnsTwoExperienceAndAnAutomaticOneEarnsOne)
{
    // With 1.5 s until automatic collection there is time to tap the first bubble, while the
    // second is left to run out within the 2 s wait further down.
    startTables();
    jProductStaff& worker = quickWorker(1.5f);
    EXPECT_GE(worker.object_ProductBubble->size().x, 90.0f);
    EXPECT_GE(worker.object_ProductBubble->size().y, 90.0f);
    table(1).addSupplyMaterial(5);
    ASSERT_TRUE(stepUntil([&] { return showsDough(worker); }, 3.0));
    EXPECT_EQ(worker.text_ProductCount->text(), "");

    // Starting from 5 makes the reset visible: a collection by hand sets the run of automatic ones
    // back to 0, and the automatic one that follows brings it to 1.
    jUserDefine::CONSECUTIVELY_AUTO_PRODUCT = 5;
    const int32_t before = exp();
    audio.clearRequests();
    EXPECT_TRUE(tapOn(worker.object_ProductBubble).clicked);
    EXPECT_EQ(exp(), before + jUserDefine::CLICK_EARNING_EXP);
    EXPECT_EQ(jUserDefine::CLICK_EARNING_EXP, 2);
    EXPECT_EQ(jUserDefine::CONSECUTIVELY_AUTO_PRODUCT, 0);
    EXPECT_EQ(audio.soundsPlayed(), std::vector<std::string>{"bubble"});
    EXPECT_EQ(expTexts(worker), std::vector<std::string>{"+2 EXP"});
    EXPECT_FALSE(shown(worker.object_ProductBubble));
    // The dough flies to the pile and lands there.
    EXPECT_EQ(saleCount(1), 0);
    EXPECT_TRUE(stepUntil([&] { return saleCount(1) == 1; }, 3.0));

    ASSERT_TRUE(stepUntil([&] { return showsDough(worker); }, 3.0));
    // Experience is read again once the second bubble is up, so only the automatic collection
    // falls between the two readings.
    const int32_t beforeAuto = exp();
    ASSERT_TRUE(stepUntil([&] { return !shown(worker.object_ProductBubble); }, 2.0));
    EXPECT_EQ(exp(), beforeAuto + 1);
    EXPECT_EQ(jUserDefine::CONSECUTIVELY_AUTO_PRODUCT, 1);
    EXPECT_EQ(expTexts(worker).back(), "+1 EXP");
    EXPECT_TRUE(stepUntil([&] { return saleCount(1) == 2; }, 3.0));
    // The floating texts live two seconds.
    advance(2.5);
    EXPECT_TRUE(expTexts(worker).empty());
}

TEST_F(StaffTest, FullDoughStorageRefusesTheBubbleAndRetriesTwoSecondsLater)
{
    startTables();
    jProductStaff& worker = quickWorker(1.0f);
    table(1).addSupplyMaterial(3);
    ASSERT_TRUE(stepUntil([&] { return showsDough(worker); }, 3.0));
    // The pile is filled only after the bubble is up, so the refusal comes from collecting and not
    // from making the dough.
    jDataManager::saleItemsCount[0] = table(1).maxSaleBoxCount;
    const int32_t before = exp();

    tapOn(worker.object_ProductBubble);
    step();
    EXPECT_EQ(lastToast(), "납품 상품 보관소가 가득 찼습니다.");
    EXPECT_TRUE(showsDough(worker));
    EXPECT_EQ(exp(), before);

    // The automatic collection at 1 s is refused too, and the bubble stays with its timer running.
    advance(1.2);
    EXPECT_TRUE(showsDough(worker));
    EXPECT_TRUE(worker.useTimer);
    // A refusal puts the timer below zero instead of back to zero, which is what stretches the
    // next wait beyond the usual 1 s.
    EXPECT_LT(worker.deltaTime, 0.0f);
    EXPECT_EQ(exp(), before);

    table(1).minusSaleProduct(1);
    // Room again, but the next try comes only 2 s after the refused one.
    advance(1.0);
    EXPECT_TRUE(showsDough(worker));
    EXPECT_TRUE(stepUntil([&] { return !shown(worker.object_ProductBubble); }, 1.0));
    EXPECT_EQ(exp(), before + 1);
}

// Three workers collect at once with room for two more doughs: the dough of the first two flies,
// holding its place on the pile, so the third is refused before its experience is paid, and every
// dough that was paid for lands.
TEST_F(StaffTest, DoughInFlightHoldsItsPlaceSoNoCollectedDoughIsDropped)
{
    // Saved ahead of the start so that table 1 comes up with the workers in slots 1 to 3 that the
    // loop below sets up.
    save("TABLE_LEVELS_1", std::vector<int32_t>{1, 1, 3, 1, 1, 1, 1, 1});
    startTables(Conveyors::Stopped);
    jProductTable& t = table(1);
    t.saleStaff->setEnabled(false);
    std::vector<jProductStaff*> workers;
    for (int slot = 1; slot <= 3; ++slot) {
        jProductStaff& worker = staff(1, slot);
        worker.productTime = 0.5f;
        worker.autoCompleteTime = 30.0f;
        worker.recycleItemRatio = 0.0f;
        workers.push_back(&worker);
    }
    t.addSupplyMaterial(3);
    ASSERT_TRUE(stepUntil([&] { return std::all_of(workers.begin(), workers.end(), [&](auto* w) { return showsDough(*w); }); }, 6.0));
    // With a limit of N the pile holds N - 2. After two collections the doughs in flight bring the
    // total to N, so the third finds no room although the pile itself still shows N - 2.
    jDataManager::saleItemsCount[0] = t.maxSaleBoxCount - 2;
    const int32_t before = exp();

    // The argument false means collected by hand, hence two payments of CLICK_EARNING_EXP below.
    // The calls follow each other without a step, so no dough can land in between.
    EXPECT_TRUE(workers[0]->completeProduct(false));
    EXPECT_TRUE(workers[1]->completeProduct(false));
    EXPECT_EQ(t.doughInFlight(), 2);
    EXPECT_FALSE(workers[2]->completeProduct(false));
    step();
    EXPECT_EQ(lastToast(), "납품 상품 보관소가 가득 찼습니다.");
    EXPECT_TRUE(showsDough(*workers[2]));
    EXPECT_EQ(exp(), before + 2 * jUserDefine::CLICK_EARNING_EXP);

    // Landing turns a held place into a counted dough, so the pile ends exactly at its limit and
    // not above it.
    ASSERT_TRUE(stepUntil([&] { return t.doughInFlight() == 0; }, 5.0));
    EXPECT_EQ(saleCount(1), t.maxSaleBoxCount);
    EXPECT_TRUE(shown(t.object_Alert_SaleBox));
    // The refused one is collected once there is room again.
    t.minusSaleProduct(1);
    EXPECT_TRUE(workers[2]->completeProduct(false));
    ASSERT_TRUE(stepUntil([&] { return t.doughInFlight() == 0; }, 5.0));
    EXPECT_EQ(saleCount(1), t.maxSaleBoxCount);
}

TEST_F(StaffTest, CatMakesTwoDoughsOnOddRollsAsFarAsTheMaterialGoes)
{
    startTables(Conveyors::Stopped);
    jProductStaff& worker = quickWorker();
    jProductTable& t = table(1);
    // Both limits are raised far above what the test uses, so neither a full pile nor a full
    // supply box interrupts the series. The sixteen works with the cat take 26 materials and the
    // six without it take 6, well within the 200 added.
    t.maxSupplyBoxCount = 1000;
    t.maxSaleBoxCount = 1000;
    t.addSupplyMaterial(200);

    // One work, collected by a tap: how many doughs it made, after checking the material it took.
    auto oneWork = [&](int64_t materialBefore) {
        // EXPECT is used here because the lambda returns a value, and a failing ASSERT would
        // return without one.
        EXPECT_TRUE(stepUntil([&] { return showsDough(worker); }, 6.0));
        const int32_t made = worker.currentProductCount;
        // The material is taken before the bubble shows, one for each dough, so a work that makes
        // two lowers the supply by 2.
        EXPECT_EQ(materialBefore - supplyCount(1), made);
        EXPECT_EQ(worker.text_ProductCount->text(), made == 1 ? std::string() : Format::format("x{0}", made));
        worker.completeProduct(false);
        return made;
    };

    jUserDefine::PET_CAT = true;
    std::vector<int32_t> withCat;
    // The expected list depends on the order of random draws. An additional draw from the same
    // generator before or between these works would shift it.
    for (int i = 0; i < 16; ++i)
        withCat.push_back(oneWork(supplyCount(1)));
    // The seeded rolls of these works are 30, 49, 8, 24, 49, 41, 7, 11, 98, 28, 74, 27, 73, 91, 49, 31:
    // two doughs on each odd one.
    EXPECT_EQ(withCat, (std::vector<int32_t>{1, 2, 1, 1, 2, 2, 2, 2, 1, 1, 1, 2, 2, 2, 2, 2}));

    jUserDefine::PET_CAT = false;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(oneWork(supplyCount(1)), 1);

    // A single material left makes a single dough, cat or not.
    jUserDefine::PET_CAT = true;
    // Taking away more than the table holds leaves it at zero, not below: oneWork(1) later expects
    // exactly the one added material to be used up.
    t.minusSupplyMaterial(1000);
    for (int i = 0; i < 6; ++i) {
        // The material is added only once the worker is idle, so each round begins with a single
        // material on the table.
        ASSERT_TRUE(stepUntil([&] { return worker.currentState == StaffState::State_Wait; }, 6.0));
        t.addSupplyMaterial(1);
        EXPECT_EQ(oneWork(1), 1);
    }
}

TEST_F(StaffTest, RecycleChanceOfZeroNeverAndOfOneHundredAlwaysMakesRecycleItems)
{
    startTables();
    // At 0.2 s each product is collected without a tap, and the loop only has to watch the timer
    // switch on and off.
    jProductStaff& worker = quickWorker(0.2f);
    table(1).maxSaleBoxCount = 1000;
    table(1).maxSupplyBoxCount = 1000;
    table(1).addSupplyMaterial(100);
    for (float ratio : {0.0f, 100.0f}) {
        worker.recycleItemRatio = ratio;
        // The three counters are summed because the test does not care which kind of recycle item
        // comes out, only how many.
        const int32_t before = jDataManager::recycleItemCounts[0] + jDataManager::recycleItemCounts[1] +
            jDataManager::recycleItemCounts[2];
        for (int i = 0; i < 6; ++i) {
            // One pass covers one work: the timer running with a type chosen means a product is
            // waiting, and the timer stopping means it was collected. Six passes therefore add 6
            // items at ratio 100 and none at 0.
            ASSERT_TRUE(stepUntil(
                [&] { return worker.useTimer && worker.currentType != jProductStaff::Product_Type::Type_None; }, 5.0));
            EXPECT_EQ(worker.currentType == jProductStaff::Product_Type::Type_Recycle, ratio > 0.0f) << ratio;
            ASSERT_TRUE(stepUntil([&] { return !worker.useTimer; }, 3.0));
        }
        const int32_t after = jDataManager::recycleItemCounts[0] + jDataManager::recycleItemCounts[1] +
            jDataManager::recycleItemCounts[2];
        EXPECT_EQ(after - before, ratio > 0.0f ? 6 : 0) << ratio;
    }
    // Every collected recycle item was saved.
    EXPECT_EQ(store->loadOr<std::vector<int32_t>>("RECYCLE_ITEM_COUNT", {}), jDataManager::recycleItemCounts);
}

TEST_F(StaffTest, AutomaticCollectionsAreNoLongerCountedOnceStoryThreeIsOpened)
{
    startTables();
    jProductStaff& worker = quickWorker(0.5f);
    table(1).addSupplyMaterial(5);
    // The list counts from zero, so index 2 is story three.
    jDataManager::isStoryOpened[2] = true;
    // Starting at 7 catches both possible changes: counting the automatic collection would give 8,
    // and the reset by a collection by hand would give 0.
    jUserDefine::CONSECUTIVELY_AUTO_PRODUCT = 7;
    ASSERT_TRUE(stepUntil([&] { return showsDough(worker); }, 3.0));
    ASSERT_TRUE(stepUntil([&] { return !shown(worker.object_ProductBubble); }, 2.0));
    EXPECT_EQ(jUserDefine::CONSECUTIVELY_AUTO_PRODUCT, 7);
    ASSERT_TRUE(stepUntil([&] { return showsDough(worker); }, 4.0));
    worker.completeProduct(false);
    EXPECT_EQ(jUserDefine::CONSECUTIVELY_AUTO_PRODUCT, 7);
}

TEST_F(StaffTest, FirstDoughOfATableShowsTheNewDoughPopupAndRaisesItsLevel)
{
    save("TABLE_COUNT", int32_t{2});
    startTables();
    // Index 1 belongs to table 2. The popup depends on this being the first dough, so a level of 0
    // is checked before anything is made.
    ASSERT_EQ(jDataManager::saleItemsLevel[1], 0);
    jProductStaff& worker = staff(2, 1);
    worker.productTime = 0.5f;
    worker.recycleItemRatio = 0.0f;
    table(2).addSupplyMaterial(2);
    ASSERT_TRUE(stepUntil([&] { return shown(worker.object_ProductBubble); }, 3.0));
    audio.clearRequests();
    // The button's handler is called directly, so this test does not depend on where table 2 is on
    // the screen.
    game().clickedButton_ProductBubble(worker);

    EXPECT_TRUE(shown(game().object_NewProductPopup));
    EXPECT_EQ(game().text_NewProductTitle->text(), jDataManager::saleItemsData[1].title);
    EXPECT_EQ(game().text_NewProductUnitPrice->text(),
              Format::format("{0:N0}", jDataManager::saleItemsData[1].initPrice));
    EXPECT_EQ(audio.soundsPlayed(), (std::vector<std::string>{"bubble", "newdough"}));
    EXPECT_EQ(jDataManager::saleItemsLevel[1], 1);
    EXPECT_GT(jDataManager::saleItemsPrice[1], 0);
    // at() throws if the saved list is missing or too short, which fails the test instead of
    // reading past the end.
    EXPECT_EQ(store->loadOr<std::vector<int32_t>>("SALE_ITEM_LEVEL", {}).at(1), 1);
}

TEST_F(StaffTest, SupplyWorkerTakesOnlyItsMaterialWhileTheTableHasRoom)
{
    startTables();
    jSupplyStaff& carrier = *table(1).supplyStaff;
    auto* box = floor->createChild("Box")->addComponent<jConveyItem>();
    // Table 1 takes item 1, so a box with item 2 is refused even though the table has room.
    box->itemIndex = 2;
    EXPECT_FALSE(carrier.startSupply(*box));

    box->itemIndex = 1;
    table(1).addSupplyMaterial(table(1).maxSupplyBoxCount);
    EXPECT_FALSE(carrier.startSupply(*box));
    table(1).minusSupplyMaterial(1000);

    ASSERT_TRUE(carrier.startSupply(*box));
    EXPECT_EQ(carrier.addSupplyCount, 1);
    EXPECT_EQ(carrier.text_SupplyItemCount->text(), "x1");
    // The material reaches the table when the work clip ends.
    EXPECT_EQ(supplyCount(1), 0);
    EXPECT_TRUE(stepUntil([&] { return supplyCount(1) == 1; }, 1.5));
    EXPECT_TRUE(stepUntil([&] { return carrier.anim_Character->isPlaying("character1_idle"); }, 0.5));

    // Three a trip, two more from the skill, doubled by the buff: even amounts from 2 to 10.
    carrier.maxSupplyCount = 3;
    jUserDefine::ADD_SUPPLY_COUNT = 2;
    jUserDefine::BUFF_IS_USING_SUPPLY = true;
    table(1).maxSupplyBoxCount = 1000;
    std::set<int32_t> amounts;
    // The trip rolls 1 to 3 + 2 = 5 and the buff doubles it, giving 2 to 10. With 300 trips, each
    // amount is practically certain to turn up. No step runs in the loop, so nothing reaches the
    // table and its room does not run out.
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(carrier.startSupply(*box));
        amounts.insert(carrier.addSupplyCount);
    }
    EXPECT_EQ(amounts, (std::set<int32_t>{2, 4, 6, 8, 10}));
    EXPECT_TRUE(carrier.anim_Character->isPlaying("character1_work_buff"));
}

TEST_F(StaffTest, SupplyBoxRidingPastTheSupplyWorkerOffersItself)
{
    startTables();
    GameObject* object = floor->createChild("Box");
    object->setSize({70, 70});
    // The difference of the two layout constants is the sideways distance from worker to supply
    // belt, so the box starts on the belt's line, 200 above the worker, and moves down past it.
    // startSupply() is not called here: the passing box has to trigger it.
    const Vec2 worker = table(1).supplyStaff->gameObject().worldPosition();
    object->setWorldPosition(
        {worker.x + FactoryLayout::SUPPLY_CONVEYOR_X - FactoryLayout::SUPPLY_STAFF_X, worker.y + 200.0f});
    object->addComponent<BoxCollider>()->setTrigger(true);
    object->addComponent<jConveyItem>()->itemIndex = 1;
    object->addComponent<KinematicBody>()->setVelocity({0.0f, -2.0f});

    EXPECT_TRUE(stepUntil([&] { return supplyCount(1) > 0; }, 3.0));
}

TEST_F(StaffTest, SaleWorkerDropsWhatItCarriesIntoTheEmptyCellInFront)
{
    startTables();
    jSaleStaff& seller = *table(1).saleStaff;
    jConveyorCell* cell = cellInFrontOfTable1();
    seller.maxSaleCount = 5;
    // The stock is set before startPutIn() so the seller finds one dough when it begins.
    jDataManager::saleItemsCount[0] = 1;
    seller.startPutIn();

    ASSERT_TRUE(stepUntil([&] { return !cell->isEmpty(); }, 8.0));
    // It meant to take up to 5 but the table held 1.
    EXPECT_EQ(cell->itemIndex, 1);
    EXPECT_EQ(cell->itemCount, 1);
    EXPECT_EQ(seller.text_SaleItemCount->text(), "x1");
    // Filling a cell switches its collider off, so an enabled collider goes with an empty cell.
    EXPECT_FALSE(cell->collider_Cell->enabled());
    EXPECT_EQ(saleCount(1), 0);
    // The dough exists once only: it has left the table and the seller's hands, and is in the
    // cell.
    EXPECT_EQ(seller.minusSaleCount, 0);
    EXPECT_EQ(seller.currentState, jSaleStaff::SaleStaff_State::State_Wait);
}

TEST_F(StaffTest, SaleWorkerKeepsItsDoughWhenTheCellIsFilledDuringItsDrop)
{
    startTables();
    jSaleStaff& seller = *table(1).saleStaff;
    jDataManager::saleItemsCount[0] = 1;
    seller.startPutIn();
    // This clip is the drop itself. The seller has already chosen its cell but not yet put
    // anything in, which is the moment the test needs.
    ASSERT_TRUE(stepUntil([&] { return seller.anim_Character->isPlaying("character3_work_2"); }, 10.0));
    // The belt stops with the cell the seller saw still in front of it; cells ride too far apart for a
    // second one to be in front as well.
    game().pauseConveyor();
    jConveyorCell* cell = cellSeenBy(seller);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->isEmpty());

    // Another table's worker got there first.
    cell->setItem(5, 3);
    advance(1.0);
    EXPECT_EQ(cell->itemIndex, 5);
    EXPECT_EQ(cell->itemCount, 3);
    // The dough is still counted as carried, and the seller is looking for a cell again.
    EXPECT_EQ(seller.minusSaleCount, 1);
    EXPECT_TRUE(seller.useMonitoring);

    // The belt is still paused, so the emptied cell stays in front of the seller, and the dough it
    // kept goes into that same cell.
    cell->resetCell();
    ASSERT_TRUE(stepUntil([&] { return !cell->isEmpty(); }, 3.0));
    EXPECT_EQ(cell->itemIndex, 1);
    EXPECT_EQ(cell->itemCount, 1);
}
