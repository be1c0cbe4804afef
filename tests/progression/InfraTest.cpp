/*
 * Tests the facilities, interior pieces and pets of the infra popup by tapping their rows and
 * confirmations as a player would. `startWith` runs the game twice, first to get a complete save
 * and then with the test's own values in it, and records events only from the second start. The
 * helpers lead from tab to row to confirmation, and the checks compare the running line, the
 * wallet, the screen and the store. The pets' draws are also tested on their own, by trying each
 * possible draw instead of waiting for chance.
 */
#include "production/TableGameFixture.h"

#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "effects/jSpriteManager.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "progression/jInfraItem.h"
#include "progression/jInfraManager.h"
#include "ui/jPetAnimation.h"
#include "ui/jPopupManager.h"
#include "ui/jUIManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
const std::string LAYER = "Canvas/InfraLayer/";
const std::string CONTENT = LAYER + "object_InfraPopup/Panel/Content/";
const std::string CONFIRM = LAYER + "object_UpgradePopup/Panel/Content/button_UpgradeConfirm";
// The general question popup. Interior pieces and pets are confirmed here, while a facility
// upgrade has its own panel with the button above.
const std::string QUESTION_OK = "Canvas/PopupLayer/object_Popup/Panel/object_OKButton";
const std::string TAB_INFRA = "Canvas/HUD/TabBar/button_Tab_Infra";

std::string facilityButton(int facility, const std::string& currency)
{
    // `currency` is "Gem" or "Gold" and completes the object's name; the spelling of the middle
    // part is the scene's own and must match it.
    return CONTENT + "object_Tab_1/InfraItem_" + std::to_string(facility) + "/button_Ugrade_" + currency;
}

std::string interiorRow(const std::string& kind, int index)
{
    // `kind` is "Tile" or "Table". Both kinds are rows of the same scrolling list, which is why
    // `scrollTo` has to come before a tap on one.
    return CONTENT + "object_Tab_2/scroll_Interior/Content/InteriorItem_" + kind + "_" + std::to_string(index);
}

std::string petButton(int pet) { return CONTENT + "object_Tab_3/PetItem_" + std::to_string(pet) + "/button_Purchase"; }

class InfraTest : public TableGameFixture {
protected:
    using Saves = std::function<void()>;

    void TearDown() override
    {
        // The recorders write into this fixture's vectors, so they are detached before the base
        // takes the game down and nothing raised on the way out reaches them.
        storySubscription.reset();
        petSubscription.reset();
        TableGameFixture::TearDown();
    }

    // A first run writes the save's defaults; the test's values go over them before the real start.
    void startWith(int32_t gems, int64_t gold, const Saves& saves = {})
    {
        startTables(Conveyors::Stopped);
        // The values below are written between the two runs. Written while the first game was
        // running, they could be overwritten by its own saves.
        closeGame();
        save("USER_DATA_GEM", gems);
        save("USER_DATA_GOLD", gold);
        // Every story seen: a milestone's dialogue would cover the popup; the asks are counted by the event.
        save("STORY_OPEN_STATS", std::vector<bool>(11, true));
        // An empty function would throw if called, hence the check. It runs after the default
        // values, so a test can also replace one of those.
        if (saves)
            saves();
        startTables(Conveyors::Stopped);
        audio.clearRequests();
        // Attached after the second start, so what the game raises while loading is not recorded.
        // The two lists are not emptied here and keep growing if a test starts again.
        storySubscription = jGameEvents::storyAsked.subscribe([this](int32_t story) { stories.push_back(story); });
        petSubscription = jGameEvents::petAdopted.subscribe([this](int32_t pet) { adopted.push_back(pet); });
    }

    void tap(const std::string& path)
    {
        // A failed ASSERT ends this helper but not the test that called it; the path in the
        // message shows which tap was the first to fail.
        GameObject* object = find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(shown(object)) << path;
        ASSERT_TRUE(tapOn(object).clicked) << path;
    }

    void openTab(int tab)
    {
        // The tab bar is tapped only while the popup is closed. The tap on the inner tab that
        // follows does no harm if that tab is already shown.
        if (!infra().isActive())
            tap(TAB_INFRA);
        tap(CONTENT + "object_Tabs/button_Tab_" + std::to_string(tab));
    }

    // Upgrades a facility through its row and the confirmation.
    void upgrade(int facility, const std::string& currency)
    {
        // Needs a wallet that covers the price. When the upgrade is refused the confirmation stays
        // open, so tests of refusals make these taps themselves.
        openTab(1);
        tap(facilityButton(facility, currency));
        tap(CONFIRM);
    }

    // Shows an interior row inside the list's window.
    void scrollTo(const std::string& kind, int index)
    {
        // A tap goes to the row's place on the screen, so a row scrolled out of the window cannot
        // be hit. Position 1 is the top of the list and 0 the bottom, which also holds the fourth
        // tile.
        auto* scroll = find(CONTENT + "object_Tab_2/scroll_Interior")->getComponent<ScrollView>();
        // The tiles come first; the table styles lie at the bottom of the list.
        scroll->setNormalizedPosition(kind == "Tile" && index < 4 ? 1.0f : 0.0f);
        // The content moves to its new place with the next frame; the row's rectangle is read
        // after that.
        step();
    }

    void buyInterior(const std::string& kind, int index)
    {
        openTab(2);
        scrollTo(kind, index);
        // The question opens only if the gems suffice, so this helper is for purchases that are
        // meant to succeed.
        tap(interiorRow(kind, index) + "/button_Purchase");
        tap(QUESTION_OK);
    }

    jInfraManager& infra() const { return *game().infraManager; }
    jUIManager& ui() const { return *game().uiManager; }
    // -1 is no amount the wallet can hold, so an absent key cannot pass for an empty wallet.
    int32_t savedGems() const { return store->loadOr<int32_t>("USER_DATA_GEM", -1); }
    int64_t savedGold() const { return store->loadOr<int64_t>("USER_DATA_GOLD", -1); }
    std::vector<int32_t> savedLevels() const { return store->loadOr<std::vector<int32_t>>("INFRA_ITEM_LEVEL", {}); }
    // The first sale item stands for all prices in these tests: its base of 80 gives whole numbers
    // for each 5 percent step, 84, 88 and 92.
    int64_t doughPrice() const { return jDataManager::saleItemsPrice.at(0); }
    // Read from one member of staff of the running game, so a bonus that only reached the save
    // does not count.
    float productTime() const { return staff(1, 1).productTime; }
    std::string text(const std::string& path) const { return find(path)->getComponent<Text>()->text(); }
    int played(const std::string& sound) const
    {
        auto sounds = audio.soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    static int shownFigures(const jPetAnimation& pet)
    {
        // Counts the walking figure and each idle pose that is switched on. An owned pet should
        // give 1 and one not owned 0; a 2 means that two figures are drawn together.
        int count = pet.object_Walk->activeSelf() ? 1 : 0;
        for (const GameObject* pose : pet.object_IdlePoses)
            count += pose->activeSelf() ? 1 : 0;
        return count;
    }

    std::vector<int32_t> stories;
    std::vector<int32_t> adopted;
    jEvent<int32_t>::Subscription storySubscription;
    jEvent<int32_t>::Subscription petSubscription;
};

// A switch of tab plays "button" once; a tap on the tab already shown plays nothing.
TEST_F(InfraTest, ATabSwitchPlaysOneSoundAndTheShownTabNone)
{
    startWith(0, 0);
    tap(TAB_INFRA);
    // Each pair is a tab and the number of sounds its tap plays. Tabs 2 and 1 are tapped twice in
    // a row, and the second tap is silent.
    const std::pair<int, int> taps[] = {{2, 1}, {2, 0}, {3, 1}, {1, 1}, {1, 0}};
    for (const auto& [tab, sounds] : taps) {
        SCOPED_TRACE(tab);
        audio.clearRequests();
        tap(CONTENT + "object_Tabs/button_Tab_" + std::to_string(tab));
        // Compares the whole list and not just a count, so any other sound played by the tap fails
        // too.
        EXPECT_EQ(audio.soundsPlayed(), std::vector<std::string>(static_cast<std::size_t>(sounds), "button"));
        EXPECT_EQ(infra().currentTabIndex, tab);
    }
}

TEST_F(InfraTest, EachFacilityUpgradeActsOnItsPartOfTheLineAtOnce)
{
    startWith(500, 1000);
    struct Case {
        int facility;
        const char* currency;
        std::function<float()> effect;
        float before;
        float after;
        int32_t gems;
        int64_t gold;
    };
    // All four cases run in one game, so gems and gold carry on from row to row: 500 - 2 = 498,
    // 1000 - 20 = 980, 498 - 3 = 495, 980 - 100 = 880. The effects are functions because they have
    // to be read both before and after the upgrade.
    const Case cases[] = {
        {1, "Gem", [this] { return game().conveyorMachine_Supply->conveyorSpeed; }, 60.0f, 70.0f, 498, 1000},
        {2, "Gold", [this] { return game().conveyorMachine_Sale->conveyorSpeed; }, 60.0f, 70.0f, 498, 980},
        {3, "Gem", [this] { return productTime(); }, 9.0f, 9.0f * 100.0f / 105.0f, 495, 980},
        {4, "Gold", [this] { return static_cast<float>(doughPrice()); }, 80.0f, 84.0f, 495, 880},
    };
    std::vector<int32_t> levels{1, 1, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facility);
        // Also shows that the earlier upgrades left this part of the line alone, as it still has
        // its starting value.
        EXPECT_FLOAT_EQ(c.effect(), c.before);
        upgrade(c.facility, c.currency);
        // Only the upgraded entry changes, so the comparison with the save catches an upgrade
        // written to the wrong facility.
        levels[static_cast<std::size_t>(c.facility - 1)] = 2;
        EXPECT_FLOAT_EQ(c.effect(), c.after);
        EXPECT_EQ(savedLevels(), levels);
        EXPECT_EQ(savedGems(), c.gems);
        EXPECT_EQ(jWallet::gold(), c.gold);
        EXPECT_FALSE(shown(find(LAYER + "object_UpgradePopup")));
        // The five characters compared are plain ASCII, so the cut cannot fall inside one of the
        // Korean letters that follow. The space rules out a level such as 20.
        EXPECT_EQ(text(CONTENT + "object_Tab_1/InfraItem_" + std::to_string(c.facility) + "/text_Title").substr(0, 5),
                  "Lv.2 ");
    }
    EXPECT_EQ(played("upgrade"), 4);
    // A belt sped up runs at its new speed (in world units), even after the line had been stopped.
    for (jConveyorBelt* belt : game().conveyorMachine_Supply->conveyorBeltList)
        EXPECT_FLOAT_EQ(belt->moveSpeed, 0.7f);
}

TEST_F(InfraTest, FacilityPricesFollowTheLevelAndTheLastLevelShowsOnlyItsMark)
{
    // Facility 1 is at its first level, 2 in between and 3 at the last, so one start shows the
    // three forms a row can take.
    startWith(0, 0, [this] { save("INFRA_ITEM_LEVEL", std::vector<int32_t>{1, 2, 10, 1}); });
    openTab(1);
    const std::string rows = CONTENT + "object_Tab_1/InfraItem_";
    // Level 1 costs the bases; level 2 costs trunc(2^2.5 × 2) gems and 2^10 × 20 gold.
    EXPECT_EQ(text(rows + "1/button_Ugrade_Gem/text_Amount"), "2");
    EXPECT_EQ(text(rows + "1/button_Ugrade_Gold/text_Amount"), "20");
    EXPECT_EQ(text(rows + "2/button_Ugrade_Gem/text_Amount"), "11");
    EXPECT_EQ(text(rows + "2/button_Ugrade_Gold/text_Amount"), "20,480");
    EXPECT_EQ(text(rows + "2/text_CurrentValue"), "70");
    EXPECT_EQ(text(rows + "2/text_NextValue"), "80");
    // At the maximum: the effect alone, in a narrowed box, and the max mark instead of the prices.
    for (const char* part : {"button_Ugrade_Gem", "button_Ugrade_Gold", "text_NextValue", "object_Arrow"})
        EXPECT_FALSE(shown(find(rows + "3/" + part))) << part;
    EXPECT_TRUE(shown(find(rows + "3/object_UpgradeMax")));
    // Nine upgrades of 5 each lead from level 1 to level 10, hence 45.
    EXPECT_EQ(text(rows + "3/text_CurrentValue"), "45");
    EXPECT_FLOAT_EQ(find(rows + "3/transform_PriceBox")->size().x, jInfraItem::MAX_PRICE_BOX_WIDTH);

    // The wallet is empty, yet the confirmation opens: the price is checked when it is confirmed,
    // not when the row is tapped.
    tap(facilityButton(2, "Gold"));
    // The title names the level the facility has now, not the one being bought; the two lines
    // below give the effect before and after.
    EXPECT_EQ(text(LAYER + "object_UpgradePopup/Panel/text_Title"), "Lv.2 판매 컨베이어 업그레이드");
    EXPECT_EQ(text(LAYER + "object_UpgradePopup/Panel/Content/text_Current"),
              "판매 벨트 속도 <color=#953f28ff>70</color>");
    EXPECT_EQ(text(LAYER + "object_UpgradePopup/Panel/Content/text_Next"),
              "판매 벨트 속도 <color=#953f28ff>80</color>");
    EXPECT_EQ(text(CONFIRM + "/text_Price"), "20,480");
}

TEST_F(InfraTest, PurchasesTheWalletCannotCoverAreRefusedBeforeAnythingChanges)
{
    // One gem short of the cheapest facility, and less than any piece or pet costs.
    startWith(1, 19);
    struct Case {
        const char* what;
        std::function<void()> tryIt;
        const std::string& message;
    };
    // The facility cases are refused at the confirmation, and the interior and pet cases at the
    // row's own button. So their last tap is the one that must bring the refusal.
    const Case cases[] = {
        {"facility with gems",
         [this] {
             openTab(1);
             tap(facilityButton(1, "Gem"));
             tap(CONFIRM);
         },
         jUserDefine::MESSAGE_NOTENOUGH_GEM},
        {"facility with gold",
         [this] {
             openTab(1);
             tap(facilityButton(1, "Gold"));
             tap(CONFIRM);
         },
         jUserDefine::MESSAGE_NOTENOUGH_GOLD},
        {"floor tile",
         [this] {
             openTab(2);
             scrollTo("Tile", 2);
             tap(interiorRow("Tile", 2) + "/button_Purchase");
         },
         jUserDefine::MESSAGE_NOTENOUGH_GEM},
        {"table style",
         [this] {
             openTab(2);
             scrollTo("Table", 3);
             tap(interiorRow("Table", 3) + "/button_Purchase");
         },
         jUserDefine::MESSAGE_NOTENOUGH_GEM},
        {"pet",
         [this] {
             openTab(3);
             tap(petButton(1));
         },
         jUserDefine::MESSAGE_NOTENOUGH_GEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.clearRequests();
        // The counter runs through the whole test, so the change is measured. The text alone would
        // not do, since four of the five cases show the same message.
        const int toasts = toastsShown;
        c.tryIt();
        EXPECT_EQ(played("notenough"), 1);
        EXPECT_EQ(toastsShown, toasts + 1);
        EXPECT_EQ(lastToast(), c.message);
        // No question is asked and the confirmation stays for another try.
        EXPECT_FALSE(jPopupManager::instance()->isActive());
        // Only the facility cases leave a panel open. It would cover the tabs that the next case
        // has to tap.
        if (infra().isUpgradePopupActive())
            tap(LAYER + "object_UpgradePopup/Panel/Content/button_CancelUpgrade");
        // The toast goes before the next try.
        advance(3.0);
    }
    // Checked once after all five attempts, so any one of them that took something or saved a
    // purchase shows up here.
    EXPECT_EQ(savedGems(), 1);
    EXPECT_EQ(jWallet::gold(), 19);
    EXPECT_EQ(savedLevels(), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(store->loadOr<std::vector<bool>>("INTERIOR_TILE_STATS", {}),
              (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(store->loadOr<std::vector<bool>>("PET_STATS", {}), (std::vector<bool>{false, false, false}));
    // The flag that turns on the cat's effect is separate from the saved list, so both are
    // checked.
    EXPECT_FALSE(jUserDefine::PET_CAT);
    EXPECT_EQ(played("upgrade"), 0);
}

TEST_F(InfraTest, ADoubleTapBuysOnce)
{
    startWith(500, 0);
    openTab(1);
    tap(facilityButton(1, "Gem"));
    GameObject* confirm = find(CONFIRM);
    // Both taps arrive before a frame runs, so the panel has had no frame in which to disappear.
    // The purchase itself has to turn the second tap away.
    scene->tap(confirm->worldRect().center);
    scene->tap(confirm->worldRect().center);
    step();
    EXPECT_EQ(savedLevels(), (std::vector<int32_t>{2, 1, 1, 1}));
    // One upgrade costs 2 gems. The cat below costs 80, which takes 498 to 418, and the single
    // entry in `adopted` shows that the adoption was announced once too.
    EXPECT_EQ(savedGems(), 498);

    openTab(3);
    tap(petButton(1));
    // Looked up after the tap on the pet's button, which is what opens the question.
    GameObject* ok = find(QUESTION_OK);
    scene->tap(ok->worldRect().center);
    scene->tap(ok->worldRect().center);
    step();
    EXPECT_EQ(savedGems(), 418);
    EXPECT_EQ(adopted, (std::vector<int32_t>{1}));
}

TEST_F(InfraTest, TheThirtiethUpgradeAsksForTheFacilitiesStory)
{
    // 8 + 7 + 8 + 6 = 29 upgrades past level 1.
    startWith(0, 1'000'000'000'000, [this] { save("INFRA_ITEM_LEVEL", std::vector<int32_t>{9, 8, 9, 7}); });
    EXPECT_EQ(jInfraManager::upgradeCount(), 29);
    upgrade(4, "Gold");
    EXPECT_EQ(stories, (std::vector<int32_t>{9}));
    // The 31st upgrade asks again, so the rule is a total of at least 30 and not exactly 30.
    // Opening the story once is left to whoever receives the event.
    upgrade(4, "Gold");
    EXPECT_EQ(stories, (std::vector<int32_t>{9, 9}));
}

TEST_F(InfraTest, EveryOwnedInteriorPieceBeyondTheFirstAddsItsBonus)
{
    struct Case {
        std::vector<bool> tiles;
        std::vector<bool> tables;
        int64_t price;
        float time;
    };
    // Each owned tile after the first adds 5 percent to the price: two give 80 × 1.10 = 88, three
    // 92. Each such table adds 5 to the divisor of the time: one gives 9 × 100 / 105, three 9 ×
    // 100 / 115.
    const Case cases[] = {
        {{true, false, false, false}, {true, false, false, false}, 80, 9.0f},
        {{true, true, false, true}, {true, false, true, false}, 88, 9.0f * 100.0f / 105.0f},
        // The first piece counts for nothing even when it is the only one not owned.
        {{false, true, true, true}, {false, true, true, true}, 92, 9.0f * 100.0f / 115.0f},
    };
    for (const Case& c : cases) {
        // The lambda holds `c` by reference, which is fine because `startWith` calls it before
        // returning.
        startWith(0, 0, [this, &c] {
            save("INTERIOR_TILE_STATS", c.tiles);
            save("INTERIOR_TABLE_STATS", c.tables);
        });
        EXPECT_EQ(doughPrice(), c.price);
        EXPECT_FLOAT_EQ(productTime(), c.time);
        // Each case needs a start of its own, because the bonuses are worked out from the save
        // when the game loads.
        closeGame();
        openStore();
    }
}

TEST_F(InfraTest, BuyingAnInteriorPiecePutsItInUseAndChoosingOneOnlyRedraws)
{
    startWith(100, 0);
    const jSpriteManager& sprites = *jSpriteManager::instance();
    buyInterior("Tile", 2);
    EXPECT_EQ(savedGems(), 70);
    EXPECT_EQ(store->loadOr<std::vector<bool>>("INTERIOR_TILE_STATS", {}),
              (std::vector<bool>{true, true, false, false}));
    // The saved index counts from 1 and the sprites from 0, so piece 2 is drawn with sprite 1. The
    // default of 0 is no piece at all.
    EXPECT_EQ(store->loadOr<int32_t>("INTERIOR_TILE_INDEX", 0), 2);
    EXPECT_EQ(ui().image_Tile->sprite(), sprites.interiorTiles[1]);
    EXPECT_EQ(doughPrice(), 84);
    EXPECT_TRUE(shown(find(interiorRow("Tile", 2) + "/object_Using")));
    EXPECT_TRUE(shown(find(interiorRow("Tile", 1) + "/button_Use")));
    EXPECT_FALSE(shown(find(interiorRow("Tile", 1) + "/button_Purchase")));

    // Back to the first floor: the look changes, the bonus stays.
    tap(interiorRow("Tile", 1) + "/button_Use");
    EXPECT_EQ(store->loadOr<int32_t>("INTERIOR_TILE_INDEX", 0), 1);
    EXPECT_EQ(ui().image_Tile->sprite(), sprites.interiorTiles[0]);
    // Still 80 × 1.05: the bonus goes with owning a piece, not with the one on display.
    EXPECT_EQ(doughPrice(), 84);
    EXPECT_TRUE(shown(find(interiorRow("Tile", 2) + "/button_Use")));

    buyInterior("Table", 3);
    EXPECT_EQ(savedGems(), 40);
    EXPECT_EQ(store->loadOr<int32_t>("INTERIOR_TABLE_INDEX", 0), 3);
    // A table style covers all the tables at once, so each surface is compared, not just the
    // first.
    for (const Image* surface : ui().image_Tables)
        EXPECT_EQ(surface->sprite(), sprites.interiorTables[2]);
    EXPECT_FLOAT_EQ(productTime(), 9.0f * 100.0f / 105.0f);
    // Two purchases, two sounds; putting the first floor back in use in between did not play it.
    EXPECT_EQ(played("upgrade"), 2);

    // The choices are what the next start shows.
    closeGame();
    openStore();
    startTables(Conveyors::Stopped);
    // The sprite manager is asked for again, since `sprites` was taken from the game that has just
    // been closed. The floor is the first one, chosen last, although the second is owned as well.
    EXPECT_EQ(ui().image_Tile->sprite(), jSpriteManager::instance()->interiorTiles[0]);
    EXPECT_EQ(ui().image_Tables.front()->sprite(), jSpriteManager::instance()->interiorTables[2]);
}

TEST_F(InfraTest, AdoptingAPetSetsItsFlagShowsItOnTheFloorAndAsksForItsStory)
{
    startWith(1000, 0);
    struct Case {
        int pet;
        // A reference, so it follows the global while the case runs; a copy would keep the value
        // from before the adoption.
        const bool& flag;
        jPetAnimation* animation;
        int32_t gemsAfter;
    };
    // Adopted out of order, so a pet taken by its turn instead of its number would be noticed. The
    // prices are 120, 150 and 80: 1000, 880, 730, 650.
    const Case cases[] = {
        {2, jUserDefine::PET_DOG, ui().petAnimation_Dog, 880},
        {3, jUserDefine::PET_HEDGEHOG, ui().petAnimation_HedgeHog, 730},
        {1, jUserDefine::PET_CAT, ui().petAnimation_Cat, 650},
    };
    // Grows with each case, so the saved list must keep the pets adopted earlier and not just the
    // latest.
    std::vector<bool> owned{false, false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        EXPECT_FALSE(c.flag);
        EXPECT_EQ(shownFigures(*c.animation), 0);
        openTab(3);
        tap(petButton(c.pet));
        EXPECT_NE(text("Canvas/PopupLayer/object_Popup/Panel/text_Message").find("입양하시겠습니까?"),
                  std::string::npos);
        tap(QUESTION_OK);
        owned[static_cast<std::size_t>(c.pet - 1)] = true;
        EXPECT_TRUE(c.flag);
        EXPECT_EQ(savedGems(), c.gemsAfter);
        EXPECT_EQ(store->loadOr<std::vector<bool>>("PET_STATS", {}), owned);
        EXPECT_EQ(adopted.back(), c.pet);
        EXPECT_EQ(stories.back(), jInfraManager::STORY_PET);
        EXPECT_TRUE(shown(find(CONTENT + "object_Tab_3/PetItem_" + std::to_string(c.pet) + "/object_Purchased")));
        EXPECT_FALSE(shown(find(petButton(c.pet))));
        // The figure is looked for after one frame, and exactly one must be visible from then on.
        step();
        EXPECT_EQ(shownFigures(*c.animation), 1);
    }
}

TEST_F(InfraTest, OwnedPetsWalkTheFloorFromStartUpWithoutTakingTaps)
{
    // The second flag is the dog. Only its animation may start; the cat's and the hedgehog's
    // figures stay hidden.
    startWith(0, 0, [this] { save("PET_STATS", std::vector<bool>{false, true, false}); });
    EXPECT_TRUE(jUserDefine::PET_DOG);
    EXPECT_FALSE(jUserDefine::PET_CAT);
    jPetAnimation& dog = *ui().petAnimation_Dog;
    EXPECT_TRUE(dog.isStarted());
    EXPECT_FALSE(ui().petAnimation_Cat->isStarted());
    EXPECT_EQ(shownFigures(*ui().petAnimation_Cat), 0);
    EXPECT_EQ(shownFigures(*ui().petAnimation_HedgeHog), 0);

    // Over a few minutes: one figure at a time, idle poses of 10 to 19 whole seconds, walks of 14 or 4 s.
    struct Span {
        bool walk;
        int frames;
    };
    std::vector<Span> spans;
    // An activity is already under way when the watch begins. Starting from the present count
    // leaves it out, since its full length cannot be measured.
    int32_t activity = dog.activitiesStarted();
    for (int frame = 0; frame < static_cast<int>(240.0 / FRAME); ++frame) {
        step();
        EXPECT_EQ(shownFigures(dog), 1);
        const bool walking = dog.object_Walk->activeSelf();
        // A new span is opened by the counter and not by a change of figure, because two walks or
        // two rests in a row look alike from outside.
        if (dog.activitiesStarted() != activity) {
            activity = dog.activitiesStarted();
            spans.push_back({walking, 0});
        }
        if (!spans.empty())
            ++spans.back().frames;
        // The dog has a single idle pose, so index 0 is the figure shown whenever it does not
        // walk.
        GameObject* figure = walking ? dog.object_Walk->findChild("Figure") : dog.object_IdlePoses[0];
        TapResult hit = scene->tap(figure->worldRect().center);
        // Hitting nothing is fine, and so is hitting whatever lies beneath; only an object of a
        // pet must not take the tap.
        EXPECT_TRUE(hit.hit == nullptr || hit.hit->path().find("Pet_") == std::string::npos);
    }
    // The last activity was cut off by the end of the watch, so its length says nothing.
    spans.pop_back();
    // Makes sure the checks below have something to look at. The longest activity lasts 19
    // seconds, so 240 seconds hold well over six.
    ASSERT_GE(spans.size(), 6u);
    bool walked = false;
    for (const Span& span : spans) {
        // Frames times the length of a frame; the 0.05 allowed below covers an activity that
        // starts or ends a frame early or late.
        const double seconds = span.frames * FRAME;
        walked = walked || span.walk;
        if (span.walk)
            EXPECT_TRUE(std::abs(seconds - 14.0) < 0.05 || std::abs(seconds - 4.0) < 0.05) << seconds;
        else
            EXPECT_TRUE(seconds > 9.95 && seconds < 19.05 && std::abs(seconds - std::round(seconds)) < 0.05) << seconds;
    }
    EXPECT_TRUE(walked);
}

TEST(PetAnimationChoice, EachPetSpendsItsShareOfDrawsOnEachActivity)
{
    struct Case {
        jPetAnimation::Pet_Type pet;
        std::vector<int> idleShares;
        std::vector<std::pair<std::string, int>> walkShares;
    };
    // The shares of each pet add up to 100, such as 40 + 30 + 15 + 15 for the cat. The clip names
    // do not follow the pets' numbers: the dog is pet 2 in the save and uses the pet3 clips, the
    // hedgehog is pet 3 and uses pet2.
    const Case cases[] = {
        {jPetAnimation::Pet_Type::Type_Cat, {40, 30}, {{"pet1_move_1", 15}, {"pet1_move_2", 15}}},
        {jPetAnimation::Pet_Type::Type_Dog, {70}, {{"pet3_move_1", 15}, {"pet3_move_2", 15}}},
        {jPetAnimation::Pet_Type::Type_HedgeHog, {70}, {{"pet2_move_1", 15}, {"pet2_move_2", 15}}},
    };
    for (const Case& c : cases) {
        jPetAnimation pet;
        pet.setPet(c.pet);
        std::vector<int> idles(c.idleShares.size(), 0);
        std::vector<int> walks(c.walkShares.size(), 0);
        // Goes through each value a draw can have exactly once, so the counts are the shares
        // themselves and no chance is involved.
        for (int draw = 0; draw < jPetAnimation::DRAW_RANGE; ++draw) {
            const jPetAnimation::Activity& a = pet.activityFor(draw);
            if (a.idlePose != jPetAnimation::NO_POSE) {
                // `at` throws when a pose outside the expected list is chosen, so an extra pose
                // cannot go unnoticed.
                ++idles.at(static_cast<std::size_t>(a.idlePose));
                continue;
            }
            // A clip with an unexpected name is counted nowhere, which then shows as a share that
            // is too small.
            for (std::size_t w = 0; w < walks.size(); ++w)
                walks[w] += a.moveClip == c.walkShares[w].first ? 1 : 0;
        }
        EXPECT_EQ(idles, c.idleShares);
        for (std::size_t w = 0; w < walks.size(); ++w)
            EXPECT_EQ(walks[w], c.walkShares[w].second) << c.walkShares[w].first;
    }
}
}
