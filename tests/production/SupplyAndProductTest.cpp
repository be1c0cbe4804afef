/*
 * Checks the two shop popups of a running game: the supply list, where materials are bought, and
 * the product list, where doughs are upgraded. A test puts values into the save, lets startWith()
 * start the game on them with the conveyors stopped, and then acts through taps on scene paths,
 * key presses or direct calls. Results are read from several sides: the scene's texts and
 * visibility, the wallet, jDataManager, the save, the sounds, the toasts and the stories asked
 * for. Values meant for start-up must be saved before startWith(), while setGold() works on the
 * running wallet and comes after it.
 */
#include "core/jGameEvents.h"
#include "data/jDataManager.h"
#include "data/jWallet.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "production/TableGameFixture.h"
#include "production/jConveyorReceiver.h"
#include "production/jProductItem.h"
#include "production/jProductManager.h"
#include "production/jSupplyItem.h"
#include "production/jSupplyManager.h"
#include "ui/jPriceButton.h"

#include <algorithm>
#include <limits>

namespace {
constexpr const char* SUPPLY_POPUP = "Canvas/SupplyLayer/object_SupplyPopup";
constexpr const char* CONFIRMATION = "Canvas/SupplyLayer/object_PurchasePopup";
constexpr const char* PRODUCT_POPUP = "Canvas/ProductLayer/object_ProductPopup";
constexpr const char* SUPPLY_TAB = "Canvas/HUD/TabBar/button_Tab_Supply";
constexpr const char* PRODUCT_TAB = "Canvas/HUD/TabBar/button_Tab_Product";

std::string supplyRow(int n) { return std::string(SUPPLY_POPUP) + "/Panel/Content/SupplyItem_" + std::to_string(n); }
// Doughs sit in groups of three, with groups and doughs both numbered from 1. Dough 3 gives (3 -
// 1) / 3 + 1 = 1 and dough 4 gives (4 - 1) / 3 + 1 = 2, so its path runs through
// object_ProductGroup_2.
std::string productRow(int n)
{
    return std::string(PRODUCT_POPUP) + "/Panel/Content/scroll_Products/Content/object_ProductGroup_" +
        std::to_string((n - 1) / 3 + 1) + "/ProductItem_" + std::to_string(n);
}

// Doughs 1 … 15 of the shipped data at the given levels, the rest never made.
std::vector<int32_t> doughLevels(std::initializer_list<int32_t> first)
{
    std::vector<int32_t> levels(first);
    // The result is also compared whole with the saved list, so its length has to match the 15
    // levels the game saves.
    levels.resize(15, 0);
    return levels;
}

// A test that starts a second game has to close the first and reopen the store before it, as
// restart() does.
class SupplyAndProductTest : public TableGameFixture {
protected:
    // Starts on a save with `tables` bought and the doughs at `levels`; nothing rides the conveyors,
    // so the gold changes only by what a test does.
    void startWith(int32_t tables, const std::vector<int32_t>& levels = doughLevels({1}))
    {
        // Both keys are written before startTables(), because start-up reads the save. Other keys
        // are left alone, so a test may save SUPPLY_ITEM_STATE or STORY_OPEN_STATS first and still
        // call this.
        save("TABLE_COUNT", tables);
        save("SALE_ITEM_LEVEL", levels);
        startTables(Conveyors::Stopped);
        // Cleared and subscribed after start-up, so stories asked for while the game starts are
        // not recorded, and a test that calls startWith() in a loop gets a fresh list for each
        // game.
        stories.clear();
        storySubscription = jGameEvents::storyAsked.subscribe([this](int32_t story) { stories.push_back(story); });
        audio.clearRequests();
    }
    // Unlike startWith() this writes nothing, so the next run has to find its state in what the
    // last one saved.
    void restart()
    {
        closeGame();
        openStore();
        startTables(Conveyors::Stopped);
    }
    static void setGold(int64_t gold) { jWallet::setGold(gold, false, true); }

    // The checks tell apart an object that is missing, one that is hidden and one whose tap
    // nothing took. A failed ASSERT_ leaves this helper but not the calling test, which goes on
    // with its next line.
    void tapPath(const std::string& path)
    {
        GameObject* object = find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        TapResult tap = tapOn(object);
        ASSERT_TRUE(tap.clicked) << path << " did not take the tap";
    }
    // Two taps on the same spot before the next frame runs.
    void doubleTap(const std::string& path)
    {
        // The position is read once, because the first tap may close the popup that holds the
        // button. The path has to exist, for the result of find() is used unchecked.
        Vec2 at = find(path)->worldRect().center;
        scene->tap(at);
        scene->tap(at);
        step();
    }
    std::string text(const std::string& path) { return find(path)->getComponent<Text>()->text(); }
    // A path that finds nothing counts as not shown, because shown() accepts a null pointer.
    bool isShown(const std::string& path) { return shown(find(path)); }
    int played(const std::string& sound) const
    {
        std::vector<std::string> sounds = audio.soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // Reads the store and not the live game, so a purchase that was not written shows up. A
    // missing key gives an empty vector, which differs from the five entries the tests expect.
    std::vector<bool> savedMaterials() const { return store->loadOr("SUPPLY_ITEM_STATE", std::vector<bool>{}); }
    std::vector<int32_t> savedDoughLevels() const { return store->loadOr("SALE_ITEM_LEVEL", std::vector<int32_t>{}); }

    // Needs the supply popup closed, since a tap on the tab of an open popup closes it, and a
    // material whose row offers a purchase. Nothing is paid yet when this returns.
    void openSupplyConfirmation(int material)
    {
        tapPath(SUPPLY_TAB);
        tapPath(supplyRow(material) + "/object_Purchase/button_Purchase");
    }
    std::string confirmButton() const { return std::string(CONFIRMATION) + "/Panel/Content/button_PurchaseConfirm"; }
    std::string upgradeButton(int dough) const { return productRow(dough) + "/object_Upgrade/button_Upgrade"; }

    std::vector<int32_t> stories;
    // Its handler writes to stories. Being declared after that vector, the subscription is
    // destroyed before it.
    jEvent<int32_t>::Subscription storySubscription;
};
}

// The price is base x level^1.8 and the upgrade cost base x level^2.5, with the fraction cut off.
// The last check multiplies 1,000,000^2.5 = 10^15 by 2 x 10^9; the result, 2 x 10^24, is far
// beyond the 9.2 x 10^18 an int64_t can hold.
TEST(DoughPrices, AreSinglePrecisionPowersTruncatedTowardZero)
{
    struct Case {
        int32_t level;
        int32_t base;
        int64_t price;
        int64_t upgradeCost;
    };
    // Level 1 gives the base itself, as 1 to any power is 1. Rounding to the nearest would fail
    // here: level 2 on base 100 costs 565.7 and must give 565, and level 10 on base 80 sells for
    // 5047.7 and must give 5047.
    const Case cases[] = {
        {0, 100, 0, 0},          {1, 1000, 1000, 1000}, {2, 100, 348, 565}, // 2^1.8 = 3.482, 2^2.5 = 5.657
        {3, 100, 722, 1558}, // 3^1.8 = 7.225, 3^2.5 = 15.588
        {2, 1000, 3482, 5656},   {10, 80, 5047, 25298}, // the first shipped dough at its maximum
        {3, 5500, 39735, 85736},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jProductItem::priceAt(c.level, c.base), c.price) << "level " << c.level << ", base " << c.base;
        EXPECT_EQ(jProductItem::upgradeCostAt(c.level, c.base), c.upgradeCost)
            << "level " << c.level << ", base " << c.base;
    }
    // Far past the type's range the price stops at its limit instead of wrapping.
    EXPECT_EQ(jProductItem::upgradeCostAt(1'000'000, 2'000'000'000), std::numeric_limits<int64_t>::max());
}

// Material 2 opens with table 3 and material 5 with table 12, which fits (n - 1) x 3, so with two
// tables both rows are still locked.
TEST_F(SupplyAndProductTest, SupplyRowsAreBoughtBuyableOrLockedByTheTablesBought)
{
    startWith(2);
    tapPath(SUPPLY_TAB);
    EXPECT_TRUE(isShown(supplyRow(1) + "/object_Purchased"));
    EXPECT_EQ(text(supplyRow(1) + "/object_Purchased/text_Title"), "밀가루");
    EXPECT_FALSE(isShown(supplyRow(1) + "/object_Purchase"));
    EXPECT_TRUE(isShown(supplyRow(2) + "/object_Lock"));
    EXPECT_FALSE(isShown(supplyRow(2) + "/object_Purchase"));
    EXPECT_EQ(text(supplyRow(2) + "/object_Lock/text_Lock"), "3번 작업소 구매시 오픈");
    EXPECT_EQ(find(supplyRow(2) + "/image_Icon")->getComponent<Image>()->color(), (Color{0, 0, 0, 255}));
    EXPECT_EQ(text(supplyRow(5) + "/object_Lock/text_Lock"), "12번 작업소 구매시 오픈");
    // A bought row is drawn wider than the others; a narrower row's slot keeps inside its box's rim.
    EXPECT_GT(find(supplyRow(1))->size().x, find(supplyRow(2))->size().x);
    // Compares right edges in world coordinates: the slot must end at least 8 units before its row
    // does. It is used on the lock first and on the purchase button later, once the row has
    // changed state.
    const auto slotInsideItsBox = [this](const std::string& slot, int row) {
        constexpr float RIM = 8.0f;
        EXPECT_LE(find(slot)->worldRect().right(), find(supplyRow(row))->worldRect().right() - RIM) << slot;
    };
    slotInsideItsBox(supplyRow(2) + "/object_Lock/image_Lock", 2);

    // The third table opens material 2 for purchase at the next opening.
    tapPath(SUPPLY_TAB);
    // The tap above closed the popup, so the count changes while the list is closed. Writing the
    // field runs no purchase; the row has to pick up the new count when the tab opens the list
    // again.
    jDataManager::tableCount = 3;
    tapPath(SUPPLY_TAB);
    EXPECT_TRUE(isShown(supplyRow(2) + "/object_Purchase"));
    EXPECT_FALSE(isShown(supplyRow(2) + "/object_Lock"));
    EXPECT_EQ(text(supplyRow(2) + "/object_Purchase/text_Info"), "작업소 4~6의 반죽 재료");
    EXPECT_EQ(text(supplyRow(2) + "/object_Purchase/button_Purchase/text_Cost"), "4,500,000");
    slotInsideItsBox(supplyRow(2) + "/object_Purchase/button_Purchase", 2);
    EXPECT_EQ(find(supplyRow(2) + "/image_Icon")->getComponent<Image>()->color(), (Color{255, 255, 255, 255}));
    EXPECT_TRUE(isShown(supplyRow(3) + "/object_Lock"));
}

TEST_F(SupplyAndProductTest, ATapOnALockedRowSaysWhichTableOpensItAndBuysNothing)
{
    startWith(2);
    // Far more than the 4,500,000 material 2 costs, so a refusal cannot come from the wallet.
    setGold(100'000'000);
    tapPath(SUPPLY_TAB);
    // Gives an empty string when the toast is hidden, unlike lastToast(), which reads the text
    // whether or not it shows.
    const auto toastShown = [this] {
        step();
        const GameObject* toast = find("Canvas/ToastLayer/transform_Parent_Toast/Toast/text_Toast");
        return shown(toast) ? toast->getComponent<Text>()->text() : std::string{};
    };
    // The greyed 잠김 box and the row's own text both answer.
    for (const std::string& path :
         {supplyRow(2) + "/object_Lock/image_Lock", supplyRow(2) + "/object_Lock/text_Lock"}) {
        SCOPED_TRACE(path);
        tapPath(path);
        EXPECT_EQ(toastShown(), "3번 작업소 구매시 오픈");
    }
    tapPath(supplyRow(5) + "/object_Lock/image_Lock");
    EXPECT_EQ(toastShown(), "12번 작업소 구매시 오픈");
    EXPECT_FALSE(isShown(CONFIRMATION));
    EXPECT_EQ(savedMaterials(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(jDataManager::getUserGold(), 100'000'000);
}

// One purchase has to reach the wallet, the cover over the table group, the open list, the save
// and the story event; the restart then shows that the save alone brings the bought state back.
// 5,000,000 - 4,500,000 leaves 500,000.
TEST_F(SupplyAndProductTest, BuyingAMaterialOpensItsGroupForGoodAndAsksForItsStory)
{
    startWith(3);
    setGold(5'000'000);
    openSupplyConfirmation(2);
    ASSERT_TRUE(isShown(CONFIRMATION));
    EXPECT_EQ(text(std::string(CONFIRMATION) + "/Panel/text_Title"), "쌀가루 구매");
    EXPECT_EQ(text(std::string(CONFIRMATION) + "/Panel/Content/text_Desc"),
              "쌀가루를 구매하면 <color=#953f28ff>작업소 4~6</color>을 오픈할 수 있습니다.\n구매하시겠어요?");
    EXPECT_EQ(text(confirmButton() + "/text_Price"), "4,500,000");
    GameObject* cover = find("Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/object_TableGroupLock_2");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeSelf());

    tapPath(confirmButton());
    EXPECT_EQ(jWallet::gold(), 500'000);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_FALSE(isShown(CONFIRMATION));
    EXPECT_TRUE(isShown(SUPPLY_POPUP));
    EXPECT_TRUE(isShown(supplyRow(2) + "/object_Purchased"));
    EXPECT_EQ(jDataManager::supplyItemCount, 2);
    EXPECT_EQ(savedMaterials(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(stories, std::vector<int32_t>{2});

    restart();
    // Looked up anew, because the cover pointer above belongs to the game that was closed. Cover 3
    // must still be there, so start-up may lift covers for bought materials but not for the next
    // one.
    EXPECT_FALSE(find("Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/object_TableGroupLock_2")->activeSelf());
    EXPECT_TRUE(find("Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/object_TableGroupLock_3")->activeSelf());
    EXPECT_EQ(jDataManager::supplyItemCount, 2);
    EXPECT_EQ(jWallet::gold(), 500'000);
    tapPath(SUPPLY_TAB);
    EXPECT_TRUE(isShown(supplyRow(2) + "/object_Purchased"));
}

// Korean picks the object particle by the sound before it: 을 after a consonant, 를 after a vowel.
// Here the material takes 을 and the table range 를. The purchase of 쌀가루 above is the reverse, with
// 을 after 6, read 육, so the two tests cover both forms in both places.
TEST_F(SupplyAndProductTest, TheQuestionPicksTheParticlesOfTheMaterialAndOfTheLastTable)
{
    save("SUPPLY_ITEM_STATE", std::vector<bool>{true, true, true, true, false});
    startWith(12);
    openSupplyConfirmation(5);
    ASSERT_TRUE(isShown(CONFIRMATION));
    // 감자전분 ends on a final consonant, 15 is read 십오.
    EXPECT_EQ(text(std::string(CONFIRMATION) + "/Panel/Content/text_Desc"),
              "감자전분을 구매하면 <color=#953f28ff>작업소 13~15</color>를 오픈할 수 있습니다.\n구매하시겠어요?");
}

TEST_F(SupplyAndProductTest, ClosingTheListWhileTheConfirmationIsOpenClosesOnlyTheConfirmation)
{
    startWith(3);
    openSupplyConfirmation(2);
    tapPath(std::string(CONFIRMATION) + "/Panel/button_Close");
    EXPECT_FALSE(isShown(CONFIRMATION));
    EXPECT_TRUE(isShown(SUPPLY_POPUP));

    // The list is still open, so the row is tapped directly; openSupplyConfirmation() would tap
    // the tab first and close the list.
    tapPath(supplyRow(2) + "/object_Purchase/button_Purchase");
    // The same call has two results: with the confirmation open it closes that, and with the list
    // alone it closes the list and returns the tab to its idle clip.
    game().supplyManager->clickedButton_Close();
    EXPECT_FALSE(isShown(CONFIRMATION));
    EXPECT_TRUE(isShown(SUPPLY_POPUP));
    game().supplyManager->clickedButton_Close();
    EXPECT_FALSE(isShown(SUPPLY_POPUP));
    EXPECT_TRUE(game().animation_TabButtons[0]->isPlaying("TabButton_Supply_Animation_Idle"));
}

TEST_F(SupplyAndProductTest, TheFactoryButtonShowsOnlyForAnAcquiredFactoryWhosePopupExists)
{
    save("SUPPLY_FACTORY_LEVEL", std::vector<int32_t>{1, 0, 0, 0, 0});
    startWith(3);
    std::vector<int32_t> asked;
    // The handler refers to asked, which is declared first and so outlives the subscription.
    auto factoryPopup = jGameEvents::supplyFactoryAsked.subscribe([&asked](int32_t n) { asked.push_back(n); });
    tapPath(SUPPLY_TAB);
    EXPECT_TRUE(isShown(supplyRow(1) + "/button_Factory"));
    EXPECT_FALSE(isShown(supplyRow(2) + "/button_Factory"));
    tapPath(supplyRow(1) + "/button_Factory");
    EXPECT_EQ(asked, std::vector<int32_t>{1});
    EXPECT_FALSE(isShown(SUPPLY_POPUP));
    EXPECT_TRUE(isShown("Canvas/SupplyFactoryLayer/object_FactoryPopup"));
}

TEST_F(SupplyAndProductTest, DoughRowsShowPricesAndAreGroupedByMaterial)
{
    startWith(4, doughLevels({2, 10, 0, 1}));
    tapPath(PRODUCT_TAB);
    EXPECT_EQ(text(productRow(1) + "/text_Title"), "Lv.2 식빵 반죽");
    // Dough 1 has a base price of 80: 80 x 2^1.8 = 278.6 shows as 278, and 80 x 3^1.8 = 577.97 as
    // 577. The upgrade price, 13,576, is 2,400 x 2^2.5 without its fraction.
    EXPECT_EQ(text(productRow(1) + "/text_CurrentPrice"), "278");
    EXPECT_EQ(text(productRow(1) + "/text_NextPrice"), "577");
    EXPECT_EQ(text(upgradeButton(1) + "/text_Price"), "13,576");
    EXPECT_TRUE(isShown(productRow(1) + "/object_Arrow"));
    EXPECT_FALSE(isShown(productRow(1) + "/object_UpgradeMax"));

    // The maximum level: no upgrade, no next price, a narrower price box.
    EXPECT_EQ(text(productRow(2) + "/text_Title"), "Lv.10 피자 반죽");
    EXPECT_TRUE(isShown(productRow(2) + "/object_UpgradeMax"));
    EXPECT_FALSE(isShown(productRow(2) + "/object_Upgrade"));
    EXPECT_FALSE(isShown(productRow(2) + "/object_Arrow"));
    EXPECT_FALSE(isShown(productRow(2) + "/text_NextPrice"));
    EXPECT_EQ(find(productRow(2) + "/transform_PriceBox")->size().x, 140.0f);
    EXPECT_EQ(find(productRow(2) + "/text_CurrentPrice")->size().x, 94.0f);
    // Narrowed, the box keeps its left edge in line with the other rows'.
    EXPECT_FLOAT_EQ(find(productRow(2) + "/transform_PriceBox")->worldRect().left(),
                    find(productRow(1) + "/transform_PriceBox")->worldRect().left());

    // A dough never made has no row; a group whose first dough was never made is hidden whole.
    EXPECT_FALSE(isShown(productRow(3)));
    EXPECT_TRUE(isShown(productRow(4)));
    EXPECT_EQ(text(std::string(PRODUCT_POPUP) +
                   "/Panel/Content/scroll_Products/Content/object_ProductGroup_2/image_GroupTitle/text_ProductGroup"),
              "쌀가루");
    EXPECT_FALSE(isShown(std::string(PRODUCT_POPUP) + "/Panel/Content/scroll_Products/Content/object_ProductGroup_3"));
}

TEST_F(SupplyAndProductTest, AnUpgradeRaisesTheLevelAndTheReceiverPaysTheNewPriceFromTheNextDough)
{
    startWith(1, doughLevels({2}));
    setGold(20'000);
    tapPath(PRODUCT_TAB);
    tapPath(upgradeButton(1));
    EXPECT_EQ(jWallet::gold(), 20'000 - 13'576);
    EXPECT_EQ(jDataManager::saleItemsLevel[0], 3);
    EXPECT_EQ(savedDoughLevels(), doughLevels({3}));
    EXPECT_EQ(played("upgrade"), 1);
    EXPECT_EQ(lastToast(), "식빵 반죽을 3레벨로 업그레이드 하였습니다.");
    EXPECT_EQ(text(productRow(1) + "/text_Title"), "Lv.3 식빵 반죽");
    EXPECT_EQ(text(productRow(1) + "/text_CurrentPrice"), "577");
    EXPECT_EQ(text(productRow(1) + "/text_NextPrice"), "970");
    EXPECT_TRUE(isShown(PRODUCT_POPUP));
    EXPECT_TRUE(stories.empty());

    // The conveyors stand still, so a box is handed to the receiver directly. The gold is noted
    // after the upgrade was paid, so the difference is the receiver's payment: 577 for level 3,
    // where level 2 would pay 278.
    auto* receiver = find("Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/ConveyorReceiver")
                         ->getComponent<jConveyorReceiver>();
    ASSERT_NE(receiver, nullptr);
    const int64_t before = jWallet::gold();
    receiver->startSequence(receiver->addSaleBox(1, 1));
    advance(2.0);
    EXPECT_EQ(jWallet::gold() - before, 577);
}

TEST_F(SupplyAndProductTest, TheLastLevelAsksForTheStoriesOfTheFirstAndTheTenthFinishedDough)
{
    struct Case {
        std::vector<int32_t> levels;
        std::vector<int32_t> stories;
    };
    // Each case raises dough 1 by one level. The first three bring it to level 10, making 1, 9 and
    // 10 finished doughs; story 5 is asked for even with eight finished before. The last case
    // stops at level 9 and must ask for nothing.
    const Case cases[] = {
        {doughLevels({9}), {5}},
        // The ninth finished dough is not yet the tenth.
        {doughLevels({9, 10, 10, 10, 10, 10, 10, 10, 10}), {5}},
        {doughLevels({9, 10, 10, 10, 10, 10, 10, 10, 10, 10}), {5, 7}},
        {doughLevels({8, 10, 10, 10, 10, 10, 10, 10, 10, 10}), {}},
    };
    for (const Case& c : cases) {
        startWith(15, c.levels);
        // Level 9 to 10 costs 2,400 x 9^2.5 = 583,200, so gold does not decide any case.
        setGold(10'000'000'000);
        tapPath(PRODUCT_TAB);
        tapPath(upgradeButton(1));
        EXPECT_EQ(stories, c.stories) << "dough 1 from level " << c.levels[0];
        closeGame();
        openStore();
    }
}

TEST_F(SupplyAndProductTest, TooLittleGoldIsRefusedAndNothingChanges)
{
    startWith(3, doughLevels({2}));
    // One below the 13,576 the upgrade costs. The second half does the same with 4,499,999 against
    // 4,500,000.
    setGold(13'575);
    tapPath(PRODUCT_TAB);
    tapPath(upgradeButton(1));
    EXPECT_EQ(played("notenough"), 1);
    EXPECT_EQ(lastToast(), "골드가 부족합니다.");
    EXPECT_EQ(jWallet::gold(), 13'575);
    EXPECT_EQ(jDataManager::saleItemsLevel[0], 2);
    EXPECT_EQ(savedDoughLevels(), doughLevels({2}));
    EXPECT_TRUE(isShown(PRODUCT_POPUP));

    EXPECT_EQ(toastsShown, 1);
    // The first toast has gone before the next refusal.
    advance(3.0);
    tapPath(SUPPLY_TAB);
    setGold(4'499'999);
    tapPath(supplyRow(2) + "/object_Purchase/button_Purchase");
    tapPath(confirmButton());
    EXPECT_EQ(played("notenough"), 2);
    EXPECT_EQ(toastsShown, 2);
    EXPECT_EQ(lastToast(), "골드가 부족합니다.");
    EXPECT_EQ(jWallet::gold(), 4'499'999);
    EXPECT_EQ(jDataManager::supplyItemCount, 1);
    EXPECT_EQ(savedMaterials(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(isShown(CONFIRMATION));
    EXPECT_TRUE(find("Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/object_TableGroupLock_2")->activeSelf());
}

TEST_F(SupplyAndProductTest, ADoubleTapInOneFrameBuysAndUpgradesOnce)
{
    // A player who has heard the rice story already, so it does not cover the dough tab.
    save("STORY_OPEN_STATS", std::vector<bool>{true, true, false, false, false, false, false, false, false, false, false});
    startWith(6, doughLevels({2}));
    setGold(100'000'000);
    openSupplyConfirmation(2);
    doubleTap(confirmButton());
    EXPECT_EQ(jWallet::gold(), 100'000'000 - 4'500'000);
    EXPECT_EQ(jDataManager::supplyItemCount, 2);
    EXPECT_FALSE(isShown(CONFIRMATION));

    tapPath(PRODUCT_TAB);
    const int64_t before = jWallet::gold();
    // The popup stays open after an upgrade, so the second tap lands on the same button and has to
    // be ignored for the rest of the frame: level 3 and not 4, with one payment of 13,576.
    doubleTap(upgradeButton(1));
    EXPECT_EQ(jDataManager::saleItemsLevel[0], 3);
    EXPECT_EQ(jWallet::gold(), before - 13'576);
    // The next frame's tap is a new purchase.
    tapPath(upgradeButton(1));
    EXPECT_EQ(jDataManager::saleItemsLevel[0], 4);
}

TEST_F(SupplyAndProductTest, TabsOpenOnePopupAtATimeAndASecondTapCloses)
{
    startWith(3);
    // Index 0 is the supply tab and 1 the product tab. An open tab plays its default clip and a
    // closed one its idle clip, so the clip shows whether the tab follows its popup.
    Animator* supplyTab = game().animation_TabButtons[0];
    Animator* productTab = game().animation_TabButtons[1];
    tapPath(SUPPLY_TAB);
    EXPECT_TRUE(isShown(SUPPLY_POPUP));
    EXPECT_TRUE(supplyTab->isPlaying(supplyTab->defaultClip()));
    EXPECT_EQ(played("button"), 1);

    tapPath(PRODUCT_TAB);
    EXPECT_FALSE(isShown(SUPPLY_POPUP));
    EXPECT_TRUE(isShown(PRODUCT_POPUP));
    EXPECT_TRUE(supplyTab->isPlaying("TabButton_Supply_Animation_Idle"));
    EXPECT_TRUE(productTab->isPlaying(productTab->defaultClip()));

    tapPath(PRODUCT_TAB);
    EXPECT_FALSE(isShown(PRODUCT_POPUP));
    EXPECT_TRUE(productTab->isPlaying("TabButton_Product_Animation_Idle"));

    // The dough tab closes the supply popup with its confirmation, so nothing stays open beside it.
    openSupplyConfirmation(2);
    // The handler is called directly while the confirmation is open. The supply manager's
    // clickedButton_Close() needs two calls to close both popups; here one tab change has to do
    // it.
    game().clickedButton_Tab_Product();
    EXPECT_FALSE(isShown(CONFIRMATION));
    EXPECT_FALSE(isShown(SUPPLY_POPUP));
    EXPECT_TRUE(isShown(PRODUCT_POPUP));
}

TEST_F(SupplyAndProductTest, TheBackKeyClosesTheConfirmationThenTheListThenAsksToQuit)
{
    startWith(3);
    // The key is queued and then handled in the frame that follows, so each call stands for one
    // press and may close one popup.
    auto pressBack = [this] {
        input.pushKeyDown(Key::Back);
        step();
    };
    openSupplyConfirmation(2);
    pressBack();
    EXPECT_FALSE(isShown(CONFIRMATION));
    EXPECT_TRUE(isShown(SUPPLY_POPUP));
    pressBack();
    EXPECT_FALSE(isShown(SUPPLY_POPUP));
    EXPECT_FALSE(isShown("Canvas/PopupLayer/object_Popup"));

    tapPath(PRODUCT_TAB);
    pressBack();
    EXPECT_FALSE(isShown(PRODUCT_POPUP));
    EXPECT_FALSE(isShown("Canvas/PopupLayer/object_Popup"));
    pressBack();
    EXPECT_TRUE(isShown("Canvas/PopupLayer/object_Popup"));
}

TEST_F(SupplyAndProductTest, AFeatureThatOpensClosesBothPopups)
{
    startWith(3);
    openSupplyConfirmation(2);
    // One call has to close the confirmation and the list under it, where the back key takes them
    // one at a time.
    game().hidePopupsAndTutorial(2);
    EXPECT_FALSE(isShown(CONFIRMATION));
    EXPECT_FALSE(isShown(SUPPLY_POPUP));
    tapPath(PRODUCT_TAB);
    game().hidePopupsAndTutorial(2);
    EXPECT_FALSE(isShown(PRODUCT_POPUP));
}
