#include "MissionFixture.h"

#include "ui/jLevelUpManager.h"

#include <algorithm>
#include <array>

namespace {
using Report = std::array<int32_t, 4>;
using Reports = std::vector<Report>;

class MissionReportTest : public MissionFixture {
protected:
    // Every mission event from here on, sorted at each look so the tests do not depend on their order.
    void record()
    {
        subscription = jGameEvents::missionCounted.subscribe(
            [this](int32_t line, int32_t kind, int32_t amount, int32_t extra) {
                reports.push_back({line, kind, amount, extra});
            });
    }
    Reports takeReports()
    {
        Reports taken = std::move(reports);
        reports.clear();
        std::sort(taken.begin(), taken.end());
        return taken;
    }

    // Table 2's first worker on short timers, its dough already known, with the sale worker standing aside.
    jProductStaff& quickWorker()
    {
        jProductStaff& worker = staff(2, 1);
        worker.productTime = 0.5f;
        worker.autoCompleteTime = 30.0f;
        worker.recycleItemRatio = 0.0f;
        table(2).saleStaff->setEnabled(false);
        jDataManager::saleItemsLevel[1] = 1;
        return worker;
    }
    static bool showsBubble(const jProductStaff& worker)
    {
        return shown(worker.object_ProductBubble) || shown(worker.object_RecycleBubble);
    }

    // A new level on the way is closed as the player would.
    void closeLevelUp()
    {
        if (game().levelupManager->isActive())
            tapOn(find("Canvas/LevelUpLayer/object_LevelUpPopup/Panel/button_Close"));
    }

    Reports reports;
    jEvent<int32_t, int32_t, int32_t, int32_t>::Subscription subscription;
};
}

TEST_F(MissionReportTest, DoughCountsWhenItLandsRecycleItemsWhenTakenAndTapsOnlyWhenTheyCollect)
{
    startAt(3, 2);
    record();
    jProductStaff& worker = quickWorker();
    table(2).addSupplyMaterial(10);

    ASSERT_TRUE(stepUntil([&] { return showsBubble(worker); }, 3.0));
    ASSERT_TRUE(tapOn(worker.object_ProductBubble).clicked);
    EXPECT_EQ(takeReports(), (Reports{{1, 7, 1, 1}})) << "the dough is still flying";
    ASSERT_TRUE(stepUntil([&] { return saleCount(2) == 1; }, 3.0));
    EXPECT_EQ(takeReports(), (Reports{{1, 1, 1, 1}, {1, 2, 1, 2}}));

    // Collected by itself: no tap is counted.
    worker.autoCompleteTime = 0.5f;
    ASSERT_TRUE(stepUntil([&] { return saleCount(2) == 2; }, 5.0));
    EXPECT_EQ(takeReports(), (Reports{{1, 1, 1, 1}, {1, 2, 1, 2}}));

    // A full dough storage refuses the tap, which then counts for nothing.
    worker.autoCompleteTime = 30.0f;
    ASSERT_TRUE(stepUntil([&] { return showsBubble(worker); }, 3.0));
    jDataManager::saleItemsCount[1] = table(2).maxSaleBoxCount;
    tapOn(worker.object_ProductBubble);
    tapOn(worker.object_ProductBubble);
    EXPECT_TRUE(takeReports().empty());
    table(2).minusSaleProduct(1);
    ASSERT_TRUE(tapOn(worker.object_ProductBubble).clicked);
    step();
    EXPECT_EQ(takeReports(), (Reports{{1, 7, 1, 1}}));
    ASSERT_TRUE(stepUntil([&] { return !takeReports().empty(); }, 3.0));

    worker.recycleItemRatio = 100.0f;
    ASSERT_TRUE(stepUntil([&] { return shown(worker.object_RecycleBubble); }, 3.0));
    const int32_t kind = worker.recycleIndex;
    ASSERT_TRUE(tapOn(worker.object_RecycleBubble).clicked);
    EXPECT_EQ(takeReports(), (Reports{{1, 3, 1, 1}, {1, 4, 1, kind}, {1, 7, 1, 1}}));
}

TEST_F(MissionReportTest, APlayerTapsBubblesUntilTheTapMissionIsDoneAndCollectsIt)
{
    conveyors = Conveyors::Running;
    startAt(3, 1, {1, 7, 20, 0, 1000});
    openPopup(1);
    ASSERT_TRUE(tapOn(part("button_Accept")).clicked);

    // One worker at first, about nine seconds a dough.
    int collected = 0;
    for (int frame = 0; frame < 600 * 60 && savedMission(1).progress < 20; ++frame) {
        closeLevelUp();
        for (jProductStaff* worker : table(1).productStaffs) {
            for (GameObject* bubble : {worker->object_ProductBubble, worker->object_RecycleBubble}) {
                if (!shown(bubble))
                    continue;
                const bool collects = tapOn(bubble).clicked && !shown(bubble);
                collected += collects ? 1 : 0;
            }
        }
        step();
    }
    ASSERT_EQ(savedMission(1).progress, 20);
    EXPECT_EQ(collected, 20);
    EXPECT_TRUE(shown(badge(1, "Complete")));

    // No sale pays while the reward is counted.
    game().pauseConveyor();
    advance(2.0);
    closeLevelUp();
    const int64_t before = gold();
    openPopup(1);
    ASSERT_TRUE(tapOn(part("button_Reward")).clicked);
    EXPECT_EQ(gold(), before + 1000);
    advance(1.1);
    EXPECT_EQ(savedMission(1).state, 1);
    EXPECT_TRUE(shown(part("button_Accept")));
}
