/*
 * Builds a sample popup from a frame, a tab strip, list rows and price buttons inside a started
 * game, then checks the pieces through taps and wallet changes. The fixture shows the popup and
 * wires its callbacks into the bought counters and the changes list, which the tests read back.
 * The checks on paying and refusing run once per currency, from a table whose row number picks the
 * button in prices. The other tests cover showing and hiding, price text, tabs, the dimmer and
 * close button, and drawing to a PNG.
 */
#include "core/jUserDefine.h"
#include "data/jWallet.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupPriceButton.h"
#include "scene/popups/PopupTabStrip.h"
#include "support/GameFixture.h"
#include "ui/jPriceButton.h"
#include "ui/jTabStrip.h"

#include <algorithm>
#include <cstdlib>

namespace {
using Currency = jWallet::Currency;

// A feature popup as a feature would build it: a frame, two tabs with a page each, and rows whose
// price buttons buy for gold, gems and skill points. Only tests build it: in the game every button
// has something to do.
class PopupPiecesTest : public GameFixture {
protected:
    // The popup is built only after the game has started, because it hangs under the running
    // scene's Canvas. Sound requests are cleared last, so played() counts only what the test
    // itself causes.
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        buildSamplePopup();
        frame.object_Popup->setActive(true);
        audio.clearRequests();
    }

    void buildSamplePopup()
    {
        frame = PopupFrame::build(find("Canvas"), "object_SamplePopup", {640, 760}, "재료 구매");
        tabs = PopupTabStrip::build(frame.content, "TabStrip", {0, 270}, {600, 80}, {"재료", "반죽"});
        // The pages are pushed in tab order: object_Pages[0] belongs to the first tab and holds
        // the rows, and the second page stays empty.
        for (const char* name : {"object_Page_1", "object_Page_2"})
            tabs->object_Pages.push_back(page(frame.content, name));
        struct Row {
            const char* title;
            const char* desc;
            Currency currency;
            int64_t price;
        };
        const Row rows[] = {{"밀가루", "작업소 1~3을 엽니다.", Currency::Type_Gold, 300},
                            {"설탕", "작업소 4~6을 엽니다.", Currency::Type_Gem, 50},
                            {"공급 속도", "스킬 포인트로 배웁니다.", Currency::Type_PropertyPoint, 2}};
        float y = 140;
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            PopupListRow row =
                PopupListRow::build(tabs->object_Pages[0], "SampleRow_" + std::to_string(i + 1), {0, y}, 600);
            row.text_Title->setText(rows[i].title);
            row.text_Desc->setText(rows[i].desc);
            // The order of rows is also the order of prices, bought and WalletCase::row, so a new
            // row has to be added at the same place in each of them.
            prices.push_back(PopupPriceButton::build(row.object_Slot, "button_Purchase", {0, 0},
                                                     PopupListRow::SLOT_SIZE, rows[i].currency, rows[i].price));
            y -= PopupListRow::HEIGHT + 12;
        }
        // Wiring comes last because it loops over prices, which must be full by then.
        wire();
    }

    // The sample popup's one wire function.
    void wire()
    {
        frame.button_Close->addListener([this] { frame.object_Popup->setActive(false); });
        // Each action captures its own i by value, so a tap on one button raises only that
        // button's counter.
        for (std::size_t i = 0; i < prices.size(); ++i)
            prices[i]->setAction([this, i] { ++bought[i]; });
        tabs->setOnChanged([this](int tab) { changes.push_back(tab); });
    }

    // The page takes its parent's size, so rows placed on it use the same coordinates as rows
    // placed in the frame's content.
    static GameObject* page(GameObject* parent, const std::string& name)
    {
        GameObject* object = parent->createChild(name);
        object->setSize(parent->size());
        return object;
    }

    // Taps where the object is drawn, not the object itself, so whatever lies on top there takes
    // the tap. The result's handler tells which object did. One step runs before the caller
    // checks.
    TapResult tapOn(GameObject* object)
    {
        TapResult result = scene->tap(object->worldPosition());
        step();
        return result;
    }
    // Gives an empty string when no toast object exists, which lets a test check that nothing was
    // said.
    std::string toastText()
    {
        GameObject* toast = find("Canvas/ToastLayer/transform_Parent_Toast/Toast/text_Toast");
        return toast ? toast->getComponent<Text>()->text() : std::string{};
    }
    int played(const std::string& sound) const
    {
        std::vector<std::string> sounds = audio.soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }

    PopupFrame frame;
    jTabStrip* tabs = nullptr;
    std::vector<jPriceButton*> prices;
    int bought[3] = {0, 0, 0};
    std::vector<int> changes;
};

// One currency's limits: enough is exactly the row's price and tooLittle is one less, such as 300
// and 299 for gold. The message is held by address because the table is filled during static
// initialisation, when a string defined in another source file may not be constructed yet; it is
// read only inside a test.
struct WalletCase {
    const char* name;
    std::size_t row;
    std::function<void(int64_t)> set;
    int64_t enough;
    int64_t tooLittle;
    const std::string* message;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const WalletCase& c, std::ostream* out) { *out << c.name; }

const WalletCase WALLET_CASES[] = {
    {"Gold", 0, [](int64_t v) { jWallet::setGold(v, false, true); }, 300, 299, &jUserDefine::MESSAGE_NOTENOUGH_GOLD},
    {"Gem", 1, [](int64_t v) { jWallet::setGem(static_cast<int32_t>(v), false, true); }, 50, 49,
     &jUserDefine::MESSAGE_NOTENOUGH_GEM},
    {"SkillPoint", 2, [](int64_t v) { jWallet::setPropertyPoint(static_cast<int32_t>(v)); }, 2, 1,
     &jUserDefine::MESSAGE_NOTENOUGH_PROPERTYPOINT},
};

class PriceButtonTest : public PopupPiecesTest, public ::testing::WithParamInterface<WalletCase> {};
}

// No step() runs between setting the balance and checking the button, so the change has to happen
// inside the wallet's own event.
TEST_P(PriceButtonTest, GreysAndUngreysAtTheWalletsEventWithoutAFrame)
{
    const WalletCase& c = GetParam();
    jPriceButton* price = prices[c.row];
    Button* button = price->button_Price;
    c.set(c.tooLittle);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(price->image_Face->sprite(), price->sprite_Greyed);
    c.set(c.enough);
    EXPECT_TRUE(button->interactable()) << "exactly the price is enough";
    EXPECT_EQ(price->image_Face->sprite(), price->sprite_Ready);
    c.set(c.tooLittle);
    EXPECT_FALSE(button->interactable());
}

TEST_P(PriceButtonTest, RefusesWithTheSharedToastAndSoundAndTakesNothing)
{
    const WalletCase& c = GetParam();
    c.set(c.tooLittle);
    TapResult tap = tapOn(&prices[c.row]->gameObject());
    // A greyed button must still take the tap, or the player would never get the toast that
    // explains the refusal.
    EXPECT_EQ(tap.handler, &prices[c.row]->gameObject());
    EXPECT_EQ(jWallet::balance(prices[c.row]->currency()), c.tooLittle);
    EXPECT_EQ(bought[c.row], 0);
    EXPECT_EQ(toastText(), *c.message);
    EXPECT_EQ(played("notenough"), 1);
}

TEST_P(PriceButtonTest, PaysExactlyOnceAndRunsTheAction)
{
    const WalletCase& c = GetParam();
    // For gold this sets 300 + 299 = 599. One payment leaves 299, one short of the price, so a
    // second charge would show in the balance and the button must turn grey.
    c.set(c.enough + c.tooLittle);
    tapOn(&prices[c.row]->gameObject());
    EXPECT_EQ(jWallet::balance(prices[c.row]->currency()), c.tooLittle);
    EXPECT_EQ(bought[c.row], 1);
    EXPECT_FALSE(prices[c.row]->button_Price->interactable()) << "what is left cannot pay again";
    EXPECT_EQ(played("notenough"), 0);
    EXPECT_EQ(toastText(), "");
}

INSTANTIATE_TEST_SUITE_P(Currencies, PriceButtonTest, ::testing::ValuesIn(WALLET_CASES),
                         [](const ::testing::TestParamInfo<WalletCase>& c) { return std::string(c.param.name); });

TEST_F(PopupPiecesTest, PriceButtonOnAHiddenPopupFollowsNothingAndReadsTheWalletWhenShown)
{
    frame.object_Popup->setActive(false);
    jWallet::setGold(1000, false, true);
    // Counted while the popup is hidden. Showing it may add just one follower, since only one of
    // the three buttons is priced in gold.
    const std::size_t followers = jGameEvents::goldChanged.subscriberCount();
    frame.object_Popup->setActive(true);
    EXPECT_EQ(jGameEvents::goldChanged.subscriberCount(), followers + 1);
    EXPECT_TRUE(prices[0]->affordable());
    frame.object_Popup->setActive(false);
    // The last argument is false here, so no event is raised. The button can learn of the 10 gold,
    // too little for 300, only by reading the wallet when it is shown.
    jWallet::setGold(10, false, false);
    frame.object_Popup->setActive(true);
    EXPECT_FALSE(prices[0]->affordable()) << "a change that raised no event is read on showing";
}

TEST_F(PopupPiecesTest, PriceButtonShowsThePriceWithDigitGroupsAndItsCurrency)
{
    prices[0]->setPrice(Currency::Type_Gem, 1234567);
    EXPECT_EQ(prices[0]->text_Price->text(), "1,234,567");
    EXPECT_EQ(prices[0]->image_Currency->sprite(), prices[0]->sprite_Currencies[1]);
    jWallet::setGem(2000000, false, true);
    EXPECT_TRUE(prices[0]->affordable()) << "follows the new currency";
    jWallet::setGold(0, false, true);
    EXPECT_TRUE(prices[0]->affordable()) << "gold no longer matters";

    // The shorter forms round up: 100,009,999 is 9,999 over 1억, which becomes 1억 1만, and in tenths
    // of 억 it becomes 1.1억.
    prices[0]->setPrice(Currency::Type_Gold, 100'009'999);
    EXPECT_EQ(prices[0]->text_Price->forms(), (std::vector<std::string>{"100,009,999", "1억 1만", "1.1억"}))
        << "a price cut short would read less than it costs";
}

TEST_F(PopupPiecesTest, TabStripSelectsByTapShowsThePageAndTellsOnlyOfChanges)
{
    EXPECT_EQ(tabs->selected(), 0);
    EXPECT_TRUE(tabs->object_Pages[0]->activeSelf());
    EXPECT_FALSE(tabs->object_Pages[1]->activeSelf());
    tapOn(tabs->gameObject().findChild("button_Tab_2"));
    EXPECT_EQ(tabs->selected(), 1);
    EXPECT_FALSE(tabs->object_Pages[0]->activeSelf());
    EXPECT_TRUE(tabs->object_Pages[1]->activeSelf());
    EXPECT_EQ(tabs->image_Tabs[1]->color(), tabs->color_Selected);
    EXPECT_EQ(tabs->image_Tabs[0]->color(), tabs->color_Idle);
    // Three calls that must not report: a tap on the tab already selected, an index past the two
    // tabs, and show(), which does move the selection back to 0 but stays silent.
    tapOn(&tabs->button_Tabs[1]->gameObject());
    tabs->select(5);
    tabs->show(0);
    EXPECT_EQ(changes, std::vector<int>{1}) << "the same tab, a missing tab and show() tell nothing";
    EXPECT_EQ(tabs->selected(), 0);
}

TEST_F(PopupPiecesTest, FrameDimmerSwallowsTapsAndTheCloseButtonIsWiredByThePopup)
{
    // Below the panel, over the HUD's tab bar.
    TapResult outside = scene->tap({0, -560});
    step();
    EXPECT_EQ(outside.handler, frame.object_Popup->findChild("Dimmer")) << "taken by the dimmer, not the tab below";
    EXPECT_TRUE(frame.object_Popup->activeSelf());
    // The listener hides the popup while its own button is still handling the tap, so the button
    // has to return to full scale even though it is no longer active.
    tapOn(&frame.button_Close->gameObject());
    EXPECT_FALSE(frame.object_Popup->activeSelf());
    EXPECT_EQ(frame.button_Close->gameObject().drawScale(), 1.0f) << "a button hidden mid-press rests";
}

TEST_F(PopupPiecesTest, SamplePopupRendersWithTheSoftwareRenderer)
{
    // The balances put both button looks in one picture: 1000 gold covers 300, 10 gems do not
    // cover 50, and 2 points are exactly enough.
    jWallet::setGold(1000, false, true);
    jWallet::setGem(10, false, true);
    jWallet::setPropertyPoint(2);
    auto renderer = SdlRenderer::createOffscreen(720, 1280, 1280.0f);
    ASSERT_TRUE(renderer);
    scene->render(*renderer, Color{30, 20, 14, 255});
    // DF_POPUP_PNG keeps the picture for a look; otherwise it goes with the temp dir.
    const char* keep = std::getenv("DF_POPUP_PNG");
    std::string path = keep ? std::string(keep) : (dir / "sample.png").string();
    EXPECT_TRUE(renderer->writePng(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}
