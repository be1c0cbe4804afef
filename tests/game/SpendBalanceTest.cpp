#include "support/GameFixture.h"

#include "data/jWallet.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "production/jProductTable.h"
#include "shop/jShopManager.h"

#include <string>
#include <vector>

namespace {
class SpendBalanceTest : public GameFixture {
protected:
    int64_t cheapestUpgrade() const
    {
        const jProductTable& table = *game().productTables.front();
        int64_t cheapest = -1;
        for (int line = 1; line <= jDataManager::TABLE_UPGRADE_LINES; ++line) {
            const int64_t cost = jProductTable::upgradeCost(table.currentData, line, 1);
            if (cheapest < 0 || cost < cheapest)
                cheapest = cost;
        }
        return cheapest;
    }
};
}

// A player who never taps: the first upgrade within a minute, the second table within about ten.
TEST_F(SpendBalanceTest, AnIdlePlayerAffordsTheFirstUpgradeAndTheSecondTableInTime)
{
    startGame();
    double seconds = 7.0;
    while (jWallet::gold() < cheapestUpgrade() && seconds < 60.0) {
        advance(1.0);
        seconds += 1.0;
    }
    EXPECT_GE(jWallet::gold(), cheapestUpgrade()) << "after " << seconds << " s";
    const int64_t tablePrice = game().productTables.at(1)->currentData.purchaseCostGold;
    while (jWallet::gold() < tablePrice && seconds < 600.0) {
        advance(5.0);
        seconds += 5.0;
    }
    EXPECT_GE(jWallet::gold(), tablePrice) << "after " << seconds << " s";
    RecordProperty("secondTableSeconds", std::to_string(seconds));
}

// The gold and gem counters open the shop: they press and sound, and change no balance.
TEST_F(SpendBalanceTest, TheCountersPressSoundAndChangeNothing)
{
    startGame();
    for (const char* counter : {"button_Gold", "button_Gem"}) {
        SCOPED_TRACE(counter);
        GameObject* button = find(std::string("Canvas/HUD/TopBar/") + counter);
        const int64_t gold = jWallet::gold();
        const int32_t gems = jWallet::gem();
        audio.clearRequests();
        ASSERT_TRUE(scene->tap(button->worldRect().center).clicked);
        EXPECT_LT(button->drawScale(), 1.0f) << "pressed";
        step(20);
        EXPECT_FLOAT_EQ(button->drawScale(), 1.0f);
        for (const std::string& sound : audio.soundsPlayed())
            EXPECT_EQ(sound, "button");
        EXPECT_FALSE(audio.soundsPlayed().empty());
        EXPECT_EQ(jWallet::gem(), gems);
        EXPECT_GE(jWallet::gold(), gold);
        // The shop covers the counters; it goes before the next one is tapped.
        game().shopManager->hideShopPopup();
    }
}
