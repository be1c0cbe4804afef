/*
 * Drives the shop popup through the running game and checks what opens it, what closes it and that
 * the sign stops shining when it closes. The tests call startShop() first, since game() and the
 * scene paths need a running game. They then act by taps, Back presses or direct manager calls,
 * and read the active flags of the popups.
 */
#include "shop/ShopFixture.h"

#include "engine/Input.h"
#include "engine/ShineEffect.h"
#include "production/jProductManager.h"
#include "production/jSupplyManager.h"
#include "progression/jInfraManager.h"
#include "story/jStoryManager.h"

#include <string>

class ShopTabTest : public ShopFixture {
protected:
    ShineEffect& sign() const { return *game().shiny_Sign; }
    // Queues one Back press and plays one frame's length, so two calls are two separate presses
    // and the state between them can be checked.
    void pressBack()
    {
        input.pushKeyDown(Key::Back);
        play(FRAME);
    }
};

TEST_F(ShopTabTest, TheShopTabOpensTheShopWithTheSignShiningAndASecondTapCloses)
{
    startShop();
    ASSERT_TRUE(tap(TAB_SHOP));
    EXPECT_TRUE(shop().isActive());
    EXPECT_TRUE(sign().isPlaying());
    EXPECT_GT(sign().strength(), 0.0f);
    ASSERT_TRUE(tap(TAB_SHOP));
    EXPECT_FALSE(shop().isActive());
    EXPECT_FALSE(sign().isPlaying());
    EXPECT_EQ(sign().strength(), 0.0f);
}

TEST_F(ShopTabTest, TheTabsAreExclusiveEitherWay)
{
    startShop();
    const std::string tabs[] = {"Canvas/HUD/TabBar/button_Tab_Supply", "Canvas/HUD/TabBar/button_Tab_Product",
                                "Canvas/HUD/TabBar/button_Tab_Infra"};
    // Each turn goes other tab, shop, other tab, then the other tab once more, so that it toggles
    // shut and the next turn doesn't start with it open.
    for (const std::string& other : tabs) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(tap(other));
        ASSERT_TRUE(tap(TAB_SHOP));
        EXPECT_TRUE(shop().isActive());
        EXPECT_FALSE(game().supplyManager->isActive() || game().productManager->isActive() ||
                     game().infraManager->isActive());
        ASSERT_TRUE(tap(other));
        EXPECT_FALSE(shop().isActive());
        EXPECT_FALSE(sign().isPlaying());
        ASSERT_TRUE(tap(other));
    }
}

TEST_F(ShopTabTest, TheGoldAndGemCountersOpenTheShopAndTheCloseButtonPlaysItsSound)
{
    startShop();
    for (const char* counter : {"Canvas/HUD/TopBar/button_Gold", "Canvas/HUD/TopBar/button_Gem"}) {
        SCOPED_TRACE(counter);
        ASSERT_TRUE(tap(counter));
        EXPECT_TRUE(shop().isActive());
        // Drops the sound of the tap that opened the shop, so "button" below can only come from
        // the close button.
        audio.clearRequests();
        ASSERT_TRUE(tap(std::string(POPUP) + "/Panel/button_Close"));
        EXPECT_FALSE(shop().isActive());
        EXPECT_TRUE(played("button"));
        EXPECT_FALSE(sign().isPlaying());
    }
}

TEST_F(ShopTabTest, TheBackKeyClosesTheFacilitiesBeforeTheShopAndTheShopBeforeTheStoryList)
{
    startShop();
    ASSERT_TRUE(tap(TAB_SHOP));
    // Both popups are shown through their managers, because tapping the facilities tab would close
    // the shop and the stack of three could not be built.
    game().infraManager->showInfraUpgradePopup();
    game().storyManager->showStoryPopup();
    pressBack();
    EXPECT_FALSE(game().infraManager->isActive());
    EXPECT_TRUE(shop().isActive());
    pressBack();
    EXPECT_FALSE(shop().isActive());
    EXPECT_FALSE(sign().isPlaying());
    EXPECT_TRUE(game().storyManager->isActive());
}

TEST_F(ShopTabTest, ATutorialStepClosesTheShop)
{
    startShop();
    ASSERT_TRUE(tap(TAB_SHOP));
    game().hidePopupsAndTutorial(2);
    EXPECT_FALSE(shop().isActive());
}
