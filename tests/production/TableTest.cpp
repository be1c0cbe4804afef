/*
 * Exercises the production tables of the running game scene through a shared fixture: which tables
 * are open, how stocks are clamped, and what happens when a table's staff are sent away and come
 * back. State that must exist at launch is saved first, then startTables() loads it, and from
 * there a test steps frames until a condition holds or a time limit passes. Values written
 * straight into jDataManager after the start bypass that loading, so such tests call the matching
 * refresh or start method themselves. Table numbers start at 1 in the fixture's accessors, while
 * the jDataManager lists and saved flags start at 0, so table 2 is entry 1.
 */
#include "TableGameFixture.h"

#include "data/jUserData.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "production/jConveyItem.h"
#include "production/jConveyorCell.h"
#include "production/jSaleConveyorBelt.h"

#include <cmath>
#include <map>
#include <vector>

namespace {
// Adds save helpers and a drop counter to the shared fixture. GoogleTest builds a new object for
// each test, so the counter's memory of the cells starts empty every time.
class TableTest : public TableGameFixture {
protected:
    // Saved levels at every line's maximum, so the table offers secondment once its factory is acquired.
    void saveFullyUpgraded(int tableIndex)
    {
        // The levels go in the order the upgrade lines are read, one entry per line. Call this
        // before startTables(), which is when saved levels are picked up.
        std::vector<int32_t> levels;
        for (const TableUpgradeData& line : XmlParser::read<TableUpgradeData>("Xml/TableUpgradeData"))
            levels.push_back(line.maxLevel);
        save("TABLE_LEVELS_" + std::to_string(tableIndex), levels);
    }

    // One flag per shipped table, all clear.
    static std::vector<bool> noneAway()
    {
        // Parentheses pick the count-and-value constructor; braces would be taken as a list of two
        // elements.
        return std::vector<bool>(static_cast<std::size_t>(TableSceneBuilder::shippedTableCount()), false);
    }

    // Reads the flags back from the store instead of the game's memory, so a test proves they were
    // really written. If nothing was saved the fallback is an empty list, which does not compare
    // equal to noneAway().
    std::vector<bool> savedSecondment() const
    {
        return store->loadOr<std::vector<bool>>("SUPPLY_FACTORY_SECONDMENT_STATS", {});
    }

    // Steps one frame and adds up the dough of `tableIndex` dropped into sale cells during it.
    int32_t stepCountingDrops(int tableIndex)
    {
        // The frame runs first, so the scan compares the cells after it with what the previous
        // call remembered. Frames stepped in any other way are not seen, and a drop that came and
        // went during them is missed.
        step();
        int32_t dropped = 0;
        for (jConveyorBelt* belt : game().conveyorMachine_Sale->conveyorBeltList)
            for (jConveyorCell* cell : static_cast<jSaleConveyorBelt*>(belt)->conveyorCells) {
                const bool filled = cell->itemIndex == tableIndex;
                // Only the change from not filled to filled counts. A cell holding 2 dough of this
                // table for ten frames adds 2 once, not 20. A cell not met before reads as false
                // from the map, so dough already lying there on the first call is counted too.
                if (filled && !filledCells_[cell])
                    dropped += cell->itemCount;
                // Stored for unfilled cells as well, so a cell that empties and is filled again
                // later counts as a new drop.
                filledCells_[cell] = filled;
            }
        return dropped;
    }

    // A started work whose dough is not handed over yet: the staff has taken its material.
    bool working(const jProductStaff& worker) const
    {
        // The state alone is not enough: a staff in its first delay is already in State_Working
        // but has taken nothing. The running timer tells the two apart.
        return worker.currentState == StaffState::State_Working && worker.useTimer;
    }

private:
    // What each cell held at the end of the last stepCountingDrops() call, for whichever table
    // that call asked about. Counting two tables in one test would mix their flags.
    std::map<const jConveyorCell*, bool> filledCells_;
};

// The group is a zero-based index, so 1 means the group of tables 4 to 6. The text must match the
// cover's label exactly, colour tags included.
std::string lockText(std::size_t group)
{
    return "공급재료 <color=#F4D737FF>" + jDataManager::supplyItemsData[group].title + "</color> 구매시 오픈가능";
}
}

TEST_F(TableTest, FirstLaunchShowsTableOneWorkingTableTwoForSaleAndTheRestLocked)
{
    startTables();
    ASSERT_TRUE(jUserDefine::INIT_START);
    const std::size_t tables = jDataManager::tableData.size();
    ASSERT_EQ(game().productTables.size(), tables);
    // The cover check at the end reaches up to table 6, so fewer tables must stop the test here.
    ASSERT_GE(tables, 6u);
    EXPECT_EQ(table(1).gameObject().name(), "ProductTable_1");

    EXPECT_EQ(table(1).currentTableState, State::State_Active);
    EXPECT_TRUE(shown(table(1).object_Active));
    EXPECT_FALSE(shown(table(1).object_Purchase));
    EXPECT_FALSE(shown(table(1).object_Lock));
    EXPECT_EQ(table(1).sprite_Table->color(), (Color{255, 255, 255, 255}));
    // One production line level: slot 1 works, the other three seats are empty.
    EXPECT_TRUE(shown(staff(1, 1).object_Character));
    // Empty seats are still present in the table as inactive staff, which is why they can be asked
    // for their state.
    for (int slot = 2; slot <= 4; ++slot) {
        EXPECT_EQ(staff(1, slot).currentState, StaffState::State_Inactive) << slot;
        EXPECT_TRUE(shown(staff(1, slot).object_Empty)) << slot;
    }

    EXPECT_EQ(table(2).currentTableState, State::State_PurchaseWait);
    EXPECT_TRUE(shown(table(2).object_Purchase));
    EXPECT_FALSE(shown(table(2).object_Active));
    EXPECT_EQ(table(2).text_Purchase_Gold->text(),
              Format::format("{0:N0}", jDataManager::tableData[1].purchaseCostGold));
    EXPECT_EQ(table(2).text_Purchase_Gem->text(), Format::format("{0:N0}", jDataManager::tableData[1].purchaseCostGem));
    EXPECT_EQ(table(2).button_Purchase_Gold->gameObject().name(), "button_Purchase_Gold");
    EXPECT_EQ(table(2).button_Purchase_Gem->gameObject().name(), "button_Purchase_Gem");
    // A table for sale is tinted grey, while a working one keeps plain white.
    EXPECT_EQ(table(2).sprite_Table->color(), (Color{204, 204, 204, 255}));

    for (int t = 3; t <= static_cast<int>(tables); ++t) {
        EXPECT_EQ(table(t).currentTableState, State::State_Lock) << t;
        EXPECT_TRUE(shown(table(t).object_Lock)) << t;
        EXPECT_FALSE(shown(table(t).object_Purchase)) << t;
    }

    // Material 1 is owned from the start: only group 1 is open; every other cover names its material.
    const std::vector<GameObject*>& covers = game().object_TableGroupLock;
    // Covers are matched to supply items by index below, so the two lists must have the same
    // length.
    ASSERT_EQ(covers.size(), jDataManager::supplyItemsData.size());
    EXPECT_FALSE(shown(covers[0]));
    for (std::size_t g = 1; g < covers.size(); ++g) {
        ASSERT_TRUE(shown(covers[g])) << g;
        EXPECT_EQ(covers[g]->getComponentInChildren<Text>()->text(), lockText(g)) << g;
    }
    // A cover lies over all three tables of its group.
    for (int t = 4; t <= 6; ++t)
        EXPECT_TRUE(covers[1]->worldRect().contains(table(t).object_Lock->worldRect().center)) << t;
}

TEST_F(TableTest, SavedStateOpensBoughtTablesGroupsAndSecondment)
{
    save("TABLE_COUNT", int32_t{4});
    // One flag per group of three tables. Opening the first two covers tables 1 to 6, so table 5
    // can be offered for sale.
    std::vector<bool> opened(static_cast<std::size_t>(TableSceneBuilder::shippedTableCount() / 3), false);
    opened[0] = opened[1] = true;
    save("SUPPLY_ITEM_STATE", opened);
    std::vector<bool> away = noneAway();
    away[1] = true;
    // A flag on a table never bought cannot send anyone away.
    away[7] = true;
    save("SUPPLY_FACTORY_SECONDMENT_STATS", away);
    startTables();

    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(table(t).currentTableState, State::State_Active) << t;
    // With four tables bought only the next one is for sale. Table 6 stays locked even though its
    // group is open.
    EXPECT_EQ(table(5).currentTableState, State::State_PurchaseWait);
    EXPECT_EQ(table(6).currentTableState, State::State_Lock);
    EXPECT_FALSE(shown(game().object_TableGroupLock[1]));
    EXPECT_TRUE(shown(game().object_TableGroupLock[2]));

    // Table 2 is away at once: its piles and production staff are hidden.
    EXPECT_TRUE(table(2).isSecondmenting);
    EXPECT_FALSE(shown(table(2).object_Active));
    EXPECT_FALSE(shown(table(2).object_ProductStaffParent));
    EXPECT_FALSE(table(8).isSecondmenting);
    EXPECT_FALSE(shown(table(8).object_Active));

    // The group number here starts at 1, while the cover list starts at 0: group 3 is cover 2.
    game().unlockTableGroup(3);
    EXPECT_FALSE(shown(game().object_TableGroupLock[2]));
}

TEST_F(TableTest, StocksClampAtTheirCapacitiesAndShowTheAlerts)
{
    startTables();
    jProductTable& t = table(1);
    // The numbers below are worked out for capacities of 10, so a change in the level 1 data
    // should stop the test here.
    ASSERT_EQ(t.maxSupplyBoxCount, 10);
    ASSERT_EQ(t.maxSaleBoxCount, 10);
    EXPECT_FALSE(shown(t.object_Supplies));
    EXPECT_EQ(t.text_SupplyCount->text(), "");

    t.addSupplyMaterial(10);
    EXPECT_EQ(supplyCount(1), 10);
    // The alert comes on when the pile is exactly full, not only beyond it.
    EXPECT_TRUE(shown(t.object_Alert_SupplyBox));
    EXPECT_EQ(t.text_SupplyCount->text(), "10");
    EXPECT_FALSE(t.checkSupplyEnable());
    // 10 + 7 is cut back to 10; the surplus is dropped.
    t.addSupplyMaterial(7);
    EXPECT_EQ(supplyCount(1), 10);

    // Taking returns the amount really removed: 3 of 10 leaves 7, and asking for 50 then yields
    // just those 7.
    EXPECT_EQ(t.minusSupplyMaterial(3), 3);
    EXPECT_FALSE(shown(t.object_Alert_SupplyBox));
    EXPECT_EQ(t.minusSupplyMaterial(50), 7);
    EXPECT_EQ(supplyCount(1), 0);
    EXPECT_FALSE(shown(t.object_Supplies));
    EXPECT_FALSE(t.checkProductEnable());

    struct Case {
        int64_t dough;
        int32_t add;
        bool fits;
    };
    // The limit is inclusive: 9 + 1 and 0 + 10 reach 10 and fit, while 9 + 2 and 10 + 1 would make
    // 11 and do not.
    for (const Case& c : {Case{9, 2, false}, Case{9, 1, true}, Case{10, 1, false}, Case{0, 10, true}}) {
        jDataManager::saleItemsCount[0] = c.dough;
        EXPECT_EQ(t.checkProductCompleteEnable(c.add), c.fits) << c.dough << " + " << c.add;
    }

    // Dough that lands is kept whole, even past the capacity (workers hold a flight's place when it
    // leaves, so only a flight started by hand gets here).
    t.saleStaff->setEnabled(false);
    // With the seller disabled nobody takes dough off the pile, so 9 + 2 can be seen landing as
    // 11.
    jDataManager::saleItemsCount[0] = 9;
    t.startSequence(t.playAddSaleProduct(1, 2));
    ASSERT_TRUE(stepUntil([&] { return saleCount(1) != 9; }, 4.0));
    EXPECT_EQ(saleCount(1), 11);
    EXPECT_TRUE(shown(t.object_Alert_SaleBox));
    EXPECT_EQ(t.text_SaleCount->text(), "11");
    // 11 - 5 leaves 6, which is below the capacity of 10, so the alert goes off again.
    EXPECT_EQ(t.minusSaleProduct(5), 5);
    EXPECT_FALSE(shown(t.object_Alert_SaleBox));
}

TEST_F(TableTest, UpgradeButtonGivesWayToSecondmentOnlyWhenFullyUpgradedWithAFactory)
{
    startTables();
    jProductTable& t = table(1);
    EXPECT_TRUE(shown(t.button_Upgrade));
    EXPECT_FALSE(shown(t.Object_Secondment));

    for (std::size_t line = 0; line < jDataManager::tableUpgradeData.size(); ++line)
        jDataManager::tableLevels[0][line] = jDataManager::tableUpgradeData[line].maxLevel;
    // The levels were changed directly in the data, so the buttons follow only after this call.
    t.refreshTableUpgradeButton();
    // Fully upgraded but without a factory, the table shows neither control.
    EXPECT_FALSE(shown(t.button_Upgrade));
    EXPECT_FALSE(shown(t.Object_Secondment));

    jDataManager::factoryLevels[0] = 1;
    t.refreshTableUpgradeButton();
    EXPECT_TRUE(shown(t.Object_Secondment));
    EXPECT_TRUE(shown(t.button_SecondmentSend));
    EXPECT_FALSE(shown(t.button_SecondmentReturn));

    // One level missing on a single line is enough to bring the upgrade button back and hide
    // secondment, even with the factory owned.
    jDataManager::tableLevels[0][3] -= 1;
    t.refreshTableUpgradeButton();
    EXPECT_TRUE(shown(t.button_Upgrade));
    EXPECT_FALSE(shown(t.Object_Secondment));
}

TEST_F(TableTest, SendingATableReturnsTheOtherOfItsGroupWithOneToastAndSavesTheFlags)
{
    save("TABLE_COUNT", int32_t{2});
    // One level per factory; the first one, at level 1, serves the group of tables 1 to 3.
    save("SUPPLY_FACTORY_LEVEL", std::vector<int32_t>{1, 0, 0, 0, 0, 0});
    saveFullyUpgraded(1);
    saveFullyUpgraded(2);
    std::vector<bool> away = noneAway();
    away[0] = true;
    save("SUPPLY_FACTORY_SECONDMENT_STATS", away);
    // The belts stand still, so the material counts below follow from what the test adds.
    startTables(Conveyors::Stopped);
    ASSERT_TRUE(table(1).isSecondmenting);
    ASSERT_TRUE(shown(table(1).button_SecondmentReturn));
    ASSERT_TRUE(shown(table(2).button_SecondmentSend));

    // Table 2's staff are at work: the material of the started works comes back to the table.
    table(2).addSupplyMaterial(3);
    // Table 2 is fully upgraded, so several staff work at once and three of them take one material
    // each.
    ASSERT_TRUE(stepUntil([&] { return supplyCount(2) == 0; }, 2.0));

    // Toasts are compared as a difference, because some may have been shown before. A result of 1
    // also proves that table 1 comes back without a toast of its own.
    const int toastsBefore = toastsShown;
    audio.clearRequests();
    tapOn(&table(2).button_SecondmentSend->gameObject());
    step();

    const std::string factory = jDataManager::supplyFactoriesData[0].title;
    EXPECT_EQ(toastsShown - toastsBefore, 1);
    EXPECT_EQ(lastToast(), "2번 작업소 직원들이 " + factory + "으로 파견을 떠났습니다.");
    EXPECT_EQ(audio.soundsPlayed(), std::vector<std::string>{"button"});
    EXPECT_FALSE(table(1).isSecondmenting);
    EXPECT_TRUE(shown(table(1).object_Active));
    EXPECT_TRUE(shown(table(1).button_SecondmentSend));
    EXPECT_TRUE(table(2).isSecondmenting);
    EXPECT_FALSE(shown(table(2).object_ProductStaffParent));
    for (jProductStaff* worker : table(2).productStaffs)
        EXPECT_EQ(worker->currentState, StaffState::State_Wait);
    // The pile was at 0, so all 3 come from the interrupted works.
    EXPECT_EQ(supplyCount(2), 3);
    std::vector<bool> expected = noneAway();
    // The flag has moved from entry 0 to entry 1: at most one table of this group is away after a
    // send.
    expected[1] = true;
    EXPECT_EQ(savedSecondment(), expected);

    // While away a delivery raises the count but starts nobody.
    table(2).addSupplyMaterial(2);
    advance(1.5);
    EXPECT_EQ(staff(2, 1).currentState, StaffState::State_Wait);
    EXPECT_EQ(supplyCount(2), 5);

    tapOn(&table(2).button_SecondmentReturn->gameObject());
    step();
    EXPECT_EQ(lastToast(), "2번 작업소 직원들이 " + factory + "에서 파견복귀하였습니다.");
    EXPECT_EQ(savedSecondment(), noneAway());
    EXPECT_FALSE(table(2).isSecondmenting);
    EXPECT_TRUE(shown(table(2).object_ProductStaffParent));
    // All four staff start again and take one material each: 5 - 4 = 1.
    EXPECT_TRUE(stepUntil([&] { return supplyCount(2) == 1; }, 2.0));
}

TEST_F(TableTest, StaffSentAwayDuringTheirFirstDelayGiveNothingBackAndStartAgainOnReturn)
{
    save("TABLE_COUNT", int32_t{2});
    startTables(Conveyors::Stopped);
    jProductStaff& worker = staff(2, 1);
    table(2).addSupplyMaterial(4);
    ASSERT_EQ(worker.currentState, StaffState::State_Working);
    // Type_None marks the first delay, before a material is taken. Without this check the test
    // could pass on a different path.
    ASSERT_EQ(worker.currentType, jProductStaff::Product_Type::Type_None);

    // The handler is called directly, because this table has not been upgraded to the point where
    // the send button shows.
    game().clickedButton_SecondmentSend(table(2));
    EXPECT_EQ(worker.currentState, StaffState::State_Wait);
    // Still 4 and not 5: a refund based on State_Working alone would create a material out of
    // nothing.
    EXPECT_EQ(supplyCount(2), 4);
    // Hidden, the staff's first delay never ends: nothing is taken while away.
    advance(2.0);
    EXPECT_EQ(supplyCount(2), 4);

    game().clickedButton_SecondmentReturn(table(2));
    EXPECT_TRUE(stepUntil([&] { return working(worker); }, 2.0));
    // Exactly one material is taken for the restarted work: 4 - 1 = 3.
    EXPECT_EQ(supplyCount(2), 3);
}

TEST_F(TableTest, StaffSentAwayAfterTheirDoughLandedGiveNoMaterialBack)
{
    save("TABLE_COUNT", int32_t{2});
    startTables(Conveyors::Stopped);
    jProductStaff& worker = staff(2, 1);
    // A short work time keeps the test quick, and a recycle ratio of 0 makes the work end in a
    // dough bubble instead of a recycle one.
    worker.productTime = 0.5f;
    worker.recycleItemRatio = 0.0f;
    // The seller would otherwise carry off the dough whose landing is being checked.
    table(2).saleStaff->setEnabled(false);
    table(2).addSupplyMaterial(1);
    ASSERT_TRUE(stepUntil([&] { return shown(worker.object_ProductBubble); }, 3.0));
    worker.completeProduct(false);
    // The dough is on the pile; the staff still rests a moment before its next work.
    ASSERT_TRUE(stepUntil([&] { return saleCount(2) == 1; }, 3.0));
    // The state still reads as a product bubble although the dough has landed, so the state by
    // itself cannot decide whether a material is owed.
    ASSERT_EQ(worker.currentState, StaffState::State_Bubble_Product);

    game().clickedButton_SecondmentSend(table(2));
    // The one material has already become the one dough. Giving it back here would leave the table
    // with both.
    EXPECT_EQ(supplyCount(2), 0);
    EXPECT_EQ(saleCount(2), 1);
    EXPECT_EQ(worker.currentState, StaffState::State_Wait);
}

TEST_F(TableTest, StaffSentAwayGiveBackTheOneMaterialOfTheirUnfinishedWork)
{
    save("TABLE_COUNT", int32_t{2});
    startTables(Conveyors::Stopped);
    jProductStaff& worker = staff(2, 1);
    worker.productTime = 0.5f;
    // Far longer than the 3 second waits below, so a bubble stays open until the staff is sent
    // away.
    worker.autoCompleteTime = 30.0f;
    table(2).saleStaff->setEnabled(false);
    struct Case {
        float recycleRatio;
        StaffState sentIn;
    };
    // A ratio of 0 leads to the product bubble and 100 to the recycle bubble. Each is interrupted
    // once during work and once in its bubble.
    const Case cases[] = {
        {0.0f, StaffState::State_Working},
        {0.0f, StaffState::State_Bubble_Product},
        {100.0f, StaffState::State_Working},
        {100.0f, StaffState::State_Bubble_Recycle},
    };
    for (const Case& c : cases) {
        worker.recycleItemRatio = c.recycleRatio;
        table(2).addSupplyMaterial(1);
        // Waiting for the timer too skips the first delay, when no material has been taken and
        // none would come back.
        ASSERT_TRUE(stepUntil([&] { return worker.currentState == c.sentIn && worker.useTimer; }, 3.0))
            << c.recycleRatio;
        ASSERT_EQ(supplyCount(2), 0);

        game().clickedButton_SecondmentSend(table(2));
        EXPECT_EQ(supplyCount(2), 1) << c.recycleRatio << " " << static_cast<int>(c.sentIn);
        EXPECT_EQ(worker.currentState, StaffState::State_Wait);
        game().clickedButton_SecondmentReturn(table(2));
        // Back at work with nothing to work on, so the next case starts from an idle staff.
        table(2).minusSupplyMaterial(1);
        // A staff still in its first delay would carry that start over into the next case.
        ASSERT_TRUE(stepUntil([&] { return worker.currentState == StaffState::State_Wait; }, 2.0));
    }
}

TEST_F(TableTest, SaleStaffSentAwayGivesBackTheDoughItCarries)
{
    save("TABLE_COUNT", int32_t{2});
    startTables();
    jSaleStaff& seller = *table(2).saleStaff;
    jDataManager::saleItemsCount[1] = 3;
    // The dough was written straight into the data, so the seller has to be started by hand.
    seller.startPutIn();
    ASSERT_TRUE(stepUntil([&] { return seller.minusSaleCount > 0; }, 4.0));
    // Pile and load together stay at 3 however many the seller picked up, and that sum is what
    // must return to the pile.
    ASSERT_EQ(saleCount(2), 3 - seller.minusSaleCount);

    game().clickedButton_SecondmentSend(table(2));
    EXPECT_EQ(saleCount(2), 3);
    EXPECT_EQ(seller.minusSaleCount, 0);
    EXPECT_EQ(seller.currentState, jSaleStaff::SaleStaff_State::State_Wait);
}

TEST_F(TableTest, SaleStaffBackFromSecondmentDuringItsDropFinishesItAndSellsOn)
{
    save("TABLE_COUNT", int32_t{2});
    startTables();
    // Only the dough given here is sold: no material reaches the table.
    table(2).supplyStaff->setEnabled(false);
    // Clears any material already there, as production staff would turn it into extra dough and
    // spoil the total.
    jDataManager::supplyItemsCount[1] = 0;
    jSaleStaff& seller = *table(2).saleStaff;
    jDataManager::saleItemsCount[1] = 3;
    seller.startPutIn();
    int32_t dropped = 0;
    // Used in place of stepUntil() so that no frame passes uncounted. The condition is tested
    // before each frame and once more at the end, so success on the last frame still counts.
    auto stepUntilCounting = [&](auto done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME) && !done(); ++frame)
            dropped += stepCountingDrops(2);
        return done();
    };
    // True only while the drop clip plays and the load is still in hand, the moment before the
    // dough reaches a cell.
    auto dropping = [&] { return seller.anim_Character->isPlaying("character3_work_2") && seller.minusSaleCount > 0; };
    // Sent away during a drop, the seller gives its dough back; the drop ends empty-handed.
    ASSERT_TRUE(stepUntilCounting(dropping, 20.0));
    game().clickedButton_SecondmentSend(table(2));
    ASSERT_EQ(saleCount(2), 3);

    // It stands outside the table's panel, so it fetches the dough again while away and starts a drop.
    ASSERT_TRUE(stepUntilCounting(dropping, 20.0));
    game().clickedButton_SecondmentReturn(table(2));
    // Coming back must not cut the clip short, since the load would then be left in the seller's
    // hands.
    EXPECT_TRUE(seller.anim_Character->isPlaying("character3_work_2"));

    EXPECT_TRUE(stepUntilCounting(
        [&] { return saleCount(2) == 0 && seller.currentState == jSaleStaff::SaleStaff_State::State_Wait; }, 30.0));
    // The total spans both drops. The interrupted one added nothing, so 3 means that no dough was
    // lost or sold twice.
    EXPECT_EQ(dropped, 3);
    EXPECT_EQ(seller.minusSaleCount, 0);
}

TEST_F(TableTest, SupplyStaffBackFromSecondmentWhileCarryingStillDeliversTheBox)
{
    save("TABLE_COUNT", int32_t{2});
    startTables(Conveyors::Stopped);
    jSupplyStaff& carrier = *table(2).supplyStaff;
    // A box built by hand and given straight to the carrier, as the stopped belts bring none.
    auto* box = floor->createChild("Box")->addComponent<jConveyItem>();
    box->itemIndex = 1;
    // The buff doubles the one material of a box and plays the quicker clip.
    for (const bool buff : {false, true}) {
        jUserDefine::BUFF_IS_USING_SUPPLY = buff;
        // Read anew in each round, because production staff may have used up the material of the
        // round before.
        const int64_t before = supplyCount(2);
        game().clickedButton_SecondmentSend(table(2));
        // The carrier accepts a box while its table is away; the return then falls in the middle
        // of the carry.
        ASSERT_TRUE(carrier.startSupply(*box));
        step();
        game().clickedButton_SecondmentReturn(table(2));
        EXPECT_TRUE(stepUntil([&] { return supplyCount(2) == before + (buff ? 2 : 1); }, 1.5)) << buff;
        // The carrier must be idle again before the next round hands it another box.
        EXPECT_TRUE(stepUntil([&] { return carrier.anim_Character->isPlaying("character1_idle"); }, 0.5)) << buff;
    }
}

TEST_F(TableTest, SecondmentEarningGrowsWithTheTablesPlaceInItsGroup)
{
    save("TABLE_COUNT", int32_t{3});
    startTables();
    jDataManager::supplyFactoriesData[0].initValue = 100;
    jDataManager::factoryLevels[0] = 3;
    // The place in the group multiplies the first table's amount: 3,600 x 1, x 2 and x 3 = 10,800.
    const char* expected[] = {"3,600/시간 추가 획득 중", "7,200/시간 추가 획득 중", "10,800/시간 추가 획득 중"};
    for (int t = 1; t <= 3; ++t) {
        // Sending one table brings back the other of its group, so each text is read right after
        // its own send.
        game().clickedButton_SecondmentSend(table(t));
        EXPECT_EQ(table(t).text_SecondmentDesc->text(), expected[t - 1]) << t;
    }
}

TEST_F(TableTest, ProductionTimesFollowFacilityTableStylesAndTheBuff)
{
    startTables();
    EXPECT_FLOAT_EQ(jProductTable::scaledTime(10.0f), 10.0f);
    jDataManager::infraItemsEffect[2] = 20;
    jDataManager::interiorItemStats_Table = {true, true, true, false};
    jUserDefine::BUFF_IS_USING_PRODUCT = true;
    // The divisor is 100 + 20 from the facility + 10 from the two styles beyond the default = 130,
    // and the buff then halves the result: 10 x 100 / 130 / 2 is about 3.85.
    EXPECT_NEAR(jProductTable::scaledTime(10.0f), 10.0f * 100.0f / 130.0f / 2.0f, 1e-4f);

    // Staff keep their own copies of the times, so a changed bonus reaches them only through this
    // call.
    game().refreshProductStaffSpeed();
    const float line4 = jProductTable::lineValue(4, 1);
    const float line5 = jProductTable::lineValue(5, 1);
    // Seats 2 to 4 are empty at this point, yet they get the new times as well.
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_NEAR(staff(1, slot).productTime, line4 * 100.0f / 130.0f / 2.0f, 1e-4f) << slot;
        EXPECT_NEAR(staff(1, slot).autoCompleteTime, line5 * 100.0f / 130.0f / 2.0f, 1e-4f) << slot;
    }
    // Only the default style: nothing added to the divisor.
    jDataManager::interiorItemStats_Table = {true, false, false, false};
    jDataManager::infraItemsEffect[2] = 0;
    jUserDefine::BUFF_IS_USING_PRODUCT = false;
    EXPECT_FLOAT_EQ(jProductTable::scaledTime(10.0f), 10.0f);
}

TEST_F(TableTest, UpgradeLinesSetTheirQuantities)
{
    startTables();
    jProductTable& t = table(1);
    // The argument is the level reached, not an amount to add on top. For the carrying limits the
    // level and the quantity are the same number; the other lines look theirs up with lineValue().
    t.addSupplyCount(4);
    EXPECT_EQ(t.supplyStaff->maxSupplyCount, 4);
    t.addSupplyBoxCount(3);
    EXPECT_EQ(t.maxSupplyBoxCount, static_cast<int32_t>(jProductTable::lineValue(2, 3)));
    t.addSaleCount(5);
    EXPECT_EQ(t.saleStaff->maxSaleCount, 5);
    t.addSaleBoxCount(2);
    EXPECT_EQ(t.maxSaleBoxCount, static_cast<int32_t>(jProductTable::lineValue(8, 2)));
    t.addRecycleRatio(3);
    // Checked on an empty seat, so a staff hired later already has the right ratio.
    EXPECT_FLOAT_EQ(staff(1, 4).recycleItemRatio, jProductTable::lineValue(6, 3));
    t.minusProductTime(5);
    EXPECT_FLOAT_EQ(staff(1, 2).productTime, jProductTable::scaledTime(jProductTable::lineValue(4, 5)));

    // The argument names a seat, not a head count: seat 3 is filled while seat 2 stays empty.
    t.addProductStaff(3);
    EXPECT_TRUE(shown(staff(1, 3).object_Character));
    EXPECT_NE(staff(1, 3).currentState, StaffState::State_Inactive);
    EXPECT_EQ(staff(1, 2).currentState, StaffState::State_Inactive);
}
