// The game's currency pictures and its bottom tabs, as the player sees them: every price and counter shows
// the painted coin, gem or skill-point medal, and the open tab is marked exactly while its popup is shown.
#include "effects/BakeryPalette.h"
#include "effects/jSpriteManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "production/jProductTable.h"
#include "scene/CurrencyIcon.h"
#include "support/GameFixture.h"
#include "ui/jPriceButton.h"
#include "ui/jTabMark.h"
#include "ui/jTutorial.h"

#include <functional>
#include <tuple>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
using Currency = jWallet::Currency;

// Every object under `root`, shown or hidden.
void walk(GameObject* root, const std::function<void(GameObject*)>& visit)
{
    // The root is visited before its children, and no active flag is checked, so closed popups are
    // walked too. The visitor must not add or remove children, because the loop below is still
    // iterating over that list.
    visit(root);
    for (const auto& child : root->children())
        walk(child.get(), visit);
}

// Keeps the expected picture for each currency and compares what the scene shows with it. The
// checks compare sprite pointers, so a second copy with the same pixels would fail.
class CurrencySetTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        // Read only after startGame, since the sprite manager is a component of the started scene.
        const jSpriteManager& sprites = *jSpriteManager::instance();
        // The order of moneyIcons matters here: index 0 is the gem and index 1 the gold. The skill
        // point has no place in that lookup and is fetched by name.
        painted = {{Currency::Type_Gem, sprites.moneyIcons.at(0)},
                   {Currency::Type_Gold, sprites.moneyIcons.at(1)},
                   {Currency::Type_PropertyPoint, sprites.named("skill_point")}};
    }

    // The image at `path` shows `currency`'s painting, untinted.
    void expectShows(const std::string& path, Currency currency) const
    {
        SCOPED_TRACE(path);
        GameObject* object = find(path);
        // A failed ASSERT leaves only this helper. The calling test carries on with its next
        // check, so one missing path does not hide the others.
        ASSERT_TRUE(object);
        expectShows(*object->getComponent<Image>(), currency);
    }
    void expectShows(const Image& image, Currency currency) const
    {
        // Must come before the comparison, whose failure message reads the sprite's name.
        ASSERT_TRUE(image.sprite());
        EXPECT_EQ(image.sprite(), painted.at(currency)) << "shows " << image.sprite()->name;
        EXPECT_EQ(image.color(), BakeryPalette::WHITE) << "a tinted picture";
    }

    std::map<Currency, SpritePtr> painted;
};

TEST_F(CurrencySetTest, TheSetIsThreeDistinctPaintings)
{
    // Duplicates collapse in the set: if gold and gem shared one sprite, its size would be 2
    // instead of 3.
    std::set<SpritePtr> distinct;
    for (const auto& [currency, sprite] : painted) {
        ASSERT_TRUE(sprite);
        // The lookup the game code uses has to return the very sprite the fixture expects, not
        // merely a similar one.
        EXPECT_EQ(CurrencyIcon::sprite(currency), sprite);
        EXPECT_EQ(sprite->width, sprite->height);
        distinct.insert(sprite);
    }
    EXPECT_EQ(distinct.size(), 3u);
}

TEST_F(CurrencySetTest, TheHudCountersAndEveryTablesPurchaseButtonsShowTheirCurrency)
{
    expectShows("Canvas/HUD/TopBar/button_Gold/icon_Gold", Currency::Type_Gold);
    expectShows("Canvas/HUD/TopBar/button_Gem/icon_Gem", Currency::Type_Gem);
    ASSERT_GT(game().productTables.size(), 1u);
    for (jProductTable* table : game().productTables) {
        // The icon paths below are the same for each table, so the table's name is what tells
        // failures apart.
        SCOPED_TRACE(table->gameObject().name());
        GameObject* panel = table->object_Purchase;
        ASSERT_TRUE(panel);
        expectShows(*panel->find("button_Purchase_Gold/icon_Gold")->getComponent<Image>(), Currency::Type_Gold);
        expectShows(*panel->find("button_Purchase_Gem/icon_Gem")->getComponent<Image>(), Currency::Type_Gem);
    }
}

TEST_F(CurrencySetTest, EveryPriceButtonShowsItsOwnCurrencyAndFollowsAChangeOfIt)
{
    std::vector<jPriceButton*> prices;
    find("Canvas")->getComponentsInChildren<jPriceButton>(prices, true);
    ASSERT_FALSE(prices.empty());
    // Collects the currencies met, so the loop cannot pass merely because the buttons all happen
    // to share one.
    std::set<Currency> seen;
    for (jPriceButton* price : prices) {
        SCOPED_TRACE(price->gameObject().name());
        expectShows(*price->image_Currency, price->currency());
        seen.insert(price->currency());
    }
    EXPECT_EQ(seen.size(), 3u) << "the game prices in gold, gems and skill points";

    // A button whose price changes currency (the table purchase popup) changes its picture with it.
    jPriceButton& price = *prices.front();
    // Neighbouring values differ, so whatever currency the button starts with, at least the second
    // and third calls are real changes.
    for (Currency currency : {Currency::Type_Gem, Currency::Type_PropertyPoint, Currency::Type_Gold}) {
        price.setPrice(currency, 10);
        expectShows(*price.image_Currency, currency);
    }
}

TEST_F(CurrencySetTest, TheShopsPacksArePaintedFromTheSet)
{
    const std::string rows = "Canvas/ShopLayer/object_ShopPopup/Panel/Content/";
    for (int gems = 1; gems <= 4; ++gems) {
        const std::string row = rows + "ShopItem_" + std::to_string(gems) + "/image_Icon";
        expectShows(row, Currency::Type_Gem);
        // One more gem in each larger pack.
        for (int part = 1; part < gems; ++part)
            expectShows(row + "/image_Part_" + std::to_string(part), Currency::Type_Gem);
        // Pins the upper end of the count. For pack 3, parts 1 and 2 must exist and image_Part_3
        // must not; for pack 1 the loop above does nothing and image_Part_1 must be absent.
        EXPECT_FALSE(find(row + "/image_Part_" + std::to_string(gems)));
    }
    // The packages show what they mostly hold, with the gems they come with.
    expectShows(rows + "PackageItem_1/image_Icon", Currency::Type_Gold);
    expectShows(rows + "PackageItem_2/image_Icon", Currency::Type_PropertyPoint);
    for (const char* package : {"PackageItem_1", "PackageItem_2"})
        expectShows(rows + package + "/image_Icon/image_Part_1", Currency::Type_Gem);
}

TEST_F(CurrencySetTest, NoCurrencyPlaceAnywhereKeepsAStandIn)
{
    // The names the scene gives a currency's picture, wherever it stands: counters, prices, rewards.
    const std::set<std::string> places{"icon_Gold", "icon_Gem",     "image_Currency", "image_Money",
                                       "image_Gold", "image_Reward", "image_Point"};
    // Membership is all that is tested here: a name such as image_Reward does not say which
    // currency it holds, so any of the three paintings will do.
    std::set<SpritePtr> set;
    for (const auto& entry : painted)
        set.insert(entry.second);
    std::map<std::string, int> found;
    walk(find("Canvas"), [&](GameObject* object) {
        if (!places.contains(object->name()))
            return;
        ++found[object->name()];
        const Image* image = object->getComponent<Image>();
        // Inside the lambda a failed ASSERT ends this one visit; the walk goes on to the remaining
        // objects.
        ASSERT_TRUE(image) << object->name();
        EXPECT_TRUE(set.contains(image->sprite())) << object->name() << " shows "
                                                   << (image->sprite() ? image->sprite()->name : "nothing");
        EXPECT_EQ(image->color(), BakeryPalette::WHITE) << object->name();
    });
    // Guards against a renamed object: a name never met reads as 0 here, where the walk alone
    // would silently skip it.
    for (const std::string& place : places)
        EXPECT_GT(found[place], 0) << place << " is in the scene";
}

struct TabCase {
    const char* tab;
    const char* popup;
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << c.tab; }

// The order is relied on: the last test takes the supply tab as TABS[0] and the shop tab as
// TABS[3], and markedTabs reports in this order.
constexpr TabCase TABS[] = {
    {"button_Tab_Supply", "Canvas/SupplyLayer/object_SupplyPopup"},
    {"button_Tab_Product", "Canvas/ProductLayer/object_ProductPopup"},
    {"button_Tab_Infra", "Canvas/InfraLayer/object_InfraPopup"},
    {"button_Tab_Shop", "Canvas/ShopLayer/object_ShopPopup"},
};
constexpr const char* TAB_BAR = "Canvas/HUD/TabBar/";
// A lesson that opens no tab of its own as it starts.
constexpr int LESSON = 9;

class OpenTabFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Saved before startGame, so the flag is already in the store when the game starts.
        // startLesson later requires this lesson to start.
        store->save("USER_DATA_TUTORIAL_" + std::to_string(LESSON), false);
        startGame();
    }

    // Taps at the object's position instead of calling its handler, then steps so the result can
    // be checked at once.
    void tapPath(const std::string& path)
    {
        GameObject* object = find(path);
        ASSERT_TRUE(object) << path;
        ASSERT_TRUE(scene->tap(object->worldPosition()).clicked) << path;
        step();
    }
    void openTab(const TabCase& c) { tapPath(std::string(TAB_BAR) + c.tab); }

    // Which tabs look open, from their pictures; each mark agrees with its picture.
    std::vector<std::string> markedTabs() const
    {
        const SpritePtr open = jSpriteManager::instance()->named("tab_open");
        std::vector<std::string> marked;
        for (const TabCase& c : TABS) {
            const bool looksOpen = find(std::string(TAB_BAR) + c.tab)->getComponent<Image>()->sprite() == open;
            // The picture sits on the tab and the jTabMark on the popup, so the two are compared
            // across objects. EXPECT is needed because ASSERT cannot be used in a function that
            // returns a value.
            EXPECT_EQ(looksOpen, find(c.popup)->getComponent<jTabMark>()->isOpen()) << c.tab;
            if (looksOpen)
                marked.emplace_back(c.tab);
        }
        return marked;
    }
};

// Declared early to break a cycle: CloseCase takes an OpenTabTest, whose parameter type contains
// CloseCase.
class OpenTabTest;
// How the open popup is closed.
struct CloseCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::function<void(OpenTabTest&, const TabCase&)> close;
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

// The closing actions are public because the lambdas in CLOSES are not members and could not reach
// the protected tapPath.
class OpenTabTest : public OpenTabFixture, public ::testing::WithParamInterface<std::tuple<TabCase, CloseCase>> {
public:
    void tapClose(const TabCase& c) { tapPath(std::string(c.popup) + "/Panel/button_Close"); }
    void pressBack()
    {
        input.pushKeyDown(Key::Back);
        step();
    }
    void startLesson()
    {
        ASSERT_TRUE(jTutorial::instance()->startTutorial(LESSON));
        step();
    }
};

// Placed after OpenTabTest because the lambdas call its methods and need the complete class.
const CloseCase CLOSES[] = {
    {"CloseButton", [](OpenTabTest& t, const TabCase& c) { t.tapClose(c); }},
    {"BackKey", [](OpenTabTest& t, const TabCase&) { t.pressBack(); }},
    {"LessonClosingAll", [](OpenTabTest& t, const TabCase&) { t.startLesson(); }},
};

TEST_P(OpenTabTest, TheTabIsMarkedExactlyWhileItsPopupIsOpen)
{
    const auto& [tab, close] = GetParam();
    EXPECT_TRUE(markedTabs().empty()) << "no popup is open at the start";
    openTab(tab);
    // Stops here if the popup never opened; otherwise the closing checks below would pass without
    // anything having been closed.
    ASSERT_TRUE(find(tab.popup)->activeSelf());
    EXPECT_EQ(markedTabs(), std::vector<std::string>{tab.tab});
    close.close(*this, tab);
    EXPECT_FALSE(find(tab.popup)->activeSelf());
    EXPECT_TRUE(markedTabs().empty());
}

// Four tabs by three ways of closing give 12 tests. The prefix "button_Tab_" is 11 characters, so
// substr(11) leaves "Supply" and the name becomes "Supply_CloseButton".
INSTANTIATE_TEST_SUITE_P(Tabs, OpenTabTest, ::testing::Combine(::testing::ValuesIn(TABS), ::testing::ValuesIn(CLOSES)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).tab).substr(11) + "_" +
                                 std::get<1>(info.param).name;
                         });

TEST_F(OpenTabFixture, OpeningAnotherTabMovesTheMarkAndTheSameTabClosesIt)
{
    openTab(TABS[0]);
    // Nothing closes the first popup in between, so opening the second has to do it.
    openTab(TABS[3]);
    EXPECT_FALSE(find(TABS[0].popup)->activeSelf());
    EXPECT_EQ(markedTabs(), std::vector<std::string>{TABS[3].tab});
    // Also leaves the shop closed, so the mark checked at the end can only come from the gold
    // counter.
    openTab(TABS[3]);
    EXPECT_TRUE(markedTabs().empty());
    // The gold counter opens the shop too: its tab shows open all the same.
    tapPath("Canvas/HUD/TopBar/button_Gold");
    EXPECT_EQ(markedTabs(), std::vector<std::string>{TABS[3].tab});
}
}
