#include "core/jUserDefine.h"
#include "data/FundData.h"
#include "data/MissionData.h"
#include "data/PropertyData.h"
#include "data/RecycleExchangeData.h"
#include "data/SaleItemData.h"
#include "data/SupplyFactoryData.h"
#include "data/TutorialData.h"
#include "data/XmlParser.h"
#include "data/jStatistics.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Catalogue.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Services.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "production/jBoostManager.h"
#include "production/jProductManager.h"
#include "production/jProductTable.h"
#include "production/jSupplyItem.h"
#include "production/jSupplyManager.h"
#include "production/jTablePurchaseManager.h"
#include "production/jTableUpgradeManager.h"
#include "progression/jFundItem.h"
#include "progression/jFundManager.h"
#include "progression/jInfraManager.h"
#include "progression/jMissionManager.h"
#include "progression/jPropertyManager.h"
#include "progression/jRecycleManager.h"
#include "progression/jSupplyFactoryManager.h"
#include "shop/jShopManager.h"
#include "story/jDialogueManager.h"
#include "story/jStoryManager.h"
#include "support/GameFixture.h"
#include "progression/jWelcomeBackManager.h"
#include "ui/jLevelUpManager.h"
#include "ui/jLinkOpener.h"
#include "ui/jPopupManager.h"
#include "ui/jPriceButton.h"
#include "ui/jSettingManager.h"
#include "ui/jStatisticsManager.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

namespace {

constexpr int MIN_READABLE_SIZE = Text::MIN_READABLE_SIZE;
// Long enough for a popup's opening animation and a dialogue's first line to have played.
constexpr double SETTLE_SECONDS = 1.5;
// A fund skill bonus (percentage points) far past what a player reaches.
constexpr int32_t LARGE_SKILL_BONUS = 999;
// Room for rounding where a text or a box meets an edge exactly.
constexpr float EDGE_TOLERANCE = 0.5f;
// A toast outlasts the check that reads it, and is gone before the next one is checked.
constexpr float TOAST_SECONDS = static_cast<float>(SETTLE_SECONDS) + 0.25f;
// A store address as long as a store gives, with no place to break it.
constexpr const char* LONG_ADDRESS = "https://play.google.com/store/apps/details?id=com.doughfactory.idle.factory";

// The player's documents as the settings' export and import meet them: a long dated file, sound but behind
// the current game, so the import asks its longest question.
class DocumentsTransfer : public ISaveTransfer {
public:
    static constexpr const char* PATH = "/home/player/Documents/doughfactory-save-20261223-090000-12.db";
    Answer exportSave(const std::string&) override { return {Outcome::Done, PATH}; }
    std::string newestExport() const override { return PATH; }
    Answer checkImport(const std::string& path) override { return {Outcome::Done, path, true}; }
    Answer importSave(const std::string& path) override { return {Outcome::Failed, path}; }
};

std::string describe(const Rect& r)
{
    std::ostringstream out;
    out << "[" << r.center.x - r.size.x * 0.5f << ".." << r.center.x + r.size.x * 0.5f << " × "
        << r.center.y - r.size.y * 0.5f << ".." << r.center.y + r.size.y * 0.5f << "]";
    return out.str();
}

std::string pathOf(const GameObject& object)
{
    std::string path = object.name();
    for (const GameObject* up = object.parent(); up && up->parent(); up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

bool inside(const Rect& inner, const Rect& outer, bool horizontalOnly)
{
    auto within = [](float center, float size, float outerCenter, float outerSize) {
        return center - size * 0.5f >= outerCenter - outerSize * 0.5f - EDGE_TOLERANCE &&
            center + size * 0.5f <= outerCenter + outerSize * 0.5f + EDGE_TOLERANCE;
    };
    return within(inner.center.x, inner.size.x, outer.center.x, outer.size.x) &&
        (horizontalOnly || within(inner.center.y, inner.size.y, outer.center.y, outer.size.y));
}

Rect absolute(Rect r)
{
    r.size = {std::fabs(r.size.x), std::fabs(r.size.y)};
    return r;
}

// How thick a nine-slice picture's frame is on each side (left, right, top, bottom), in its pixels: from
// the middle of each edge inward, the pixels unlike the picture's centre, within the unstretched border.
// A plain rounded panel has none; a painted row box has its rim.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

Insets frameOf(const Sprite& sprite)
{
    Insets insets;
    if (sprite.border <= 0 || sprite.pixels.empty())
        return insets;
    auto at = [&](int x, int y) {
        std::size_t i = (static_cast<std::size_t>(y) * sprite.width + x) * 4;
        return std::array<int, 4>{sprite.pixels[i], sprite.pixels[i + 1], sprite.pixels[i + 2], sprite.pixels[i + 3]};
    };
    const auto centre = at(sprite.width / 2, sprite.height / 2);
    auto unlike = [&](int x, int y) {
        auto p = at(x, y);
        for (int c = 0; c < 4; ++c)
            if (std::abs(p[c] - centre[c]) > 24)
                return true;
        return false;
    };
    auto run = [&](int x, int y, int dx, int dy) {
        int n = 0;
        // The outermost pixel may be a soft edge of any colour; the rim is what follows it.
        while (n < sprite.border && (n == 0 || unlike(x + dx * n, y + dy * n)))
            ++n;
        return n <= 1 ? 0.0f : static_cast<float>(n);
    };
    insets.left = run(0, sprite.height / 2, 1, 0);
    insets.right = run(sprite.width - 1, sprite.height / 2, -1, 0);
    insets.top = run(sprite.width / 2, 0, 0, 1);
    insets.bottom = run(sprite.width / 2, sprite.height - 1, 0, -1);
    return insets;
}

// Where the text's lines stand in its box, by its alignment.
Rect blockIn(const Rect& box, Vec2 need, TextAlign align)
{
    auto column = [&](float room, float size, int side) {
        return side < 0 ? -(room - size) * 0.5f : side > 0 ? (room - size) * 0.5f : 0.0f;
    };
    int h = (align == TextAlign::TopLeft || align == TextAlign::Left || align == TextAlign::BottomLeft)  ? -1
        : (align == TextAlign::TopRight || align == TextAlign::Right || align == TextAlign::BottomRight) ? 1
                                                                                                         : 0;
    int v = (align == TextAlign::TopLeft || align == TextAlign::Top || align == TextAlign::TopRight)        ? 1
        : (align == TextAlign::BottomLeft || align == TextAlign::Bottom || align == TextAlign::BottomRight) ? -1
                                                                                                            : 0;
    Vec2 size{std::min(need.x, box.size.x), std::min(need.y, box.size.y)};
    return {{box.center.x + column(box.size.x, size.x, h), box.center.y + column(box.size.y, size.y, v)}, size};
}

// The smallest size any run of the drawn text is set in.
int smallestSize(const TextStyle& style)
{
    int smallest = style.fontSize;
    for (const RichLine& line : RichText::parse(style.text, {style.color, style.fontSize, style.bold}, style.richText))
        for (const RichRun& run : line.runs)
            if (!run.text.empty())
                smallest = std::min(smallest, run.size);
    return smallest;
}

// Every shown text of a popup against the rules: it fits its box, at a readable size, and its box stays in
// the panel it stands on (in a scrolled list, inside the list's width; the list scrolls the rest into view).
class LayoutCheck {
public:
    explicit LayoutCheck(IRenderer& renderer) : renderer_(renderer) {}

    void check(const std::string& scenario, GameObject& popup) { visit(scenario, popup, nullptr, nullptr); }
    const std::map<std::string, std::vector<std::string>>& problems() const { return problems_; }
    // How many shown texts each scenario had checked.
    const std::map<std::string, int>& textsChecked() const { return checked_; }

private:
    void visit(const std::string& scenario, GameObject& object, const GameObject* panel, const GameObject* list,
               const Image* framed = nullptr)
    {
        if (!object.activeSelf())
            return;
        if (auto* image = object.getComponent<Image>(); image && image->sprite() && image->sprite()->border > 0)
            framed = image;
        if (object.name() == "Panel" || object.name() == "object_DialogueBox") {
            panel = &object;
            list = nullptr;
        }
        if (object.getComponent<ScrollView>()) {
            if (panel && !inside(absolute(object.worldRect()), absolute(panel->worldRect()), false))
                report(scenario, object,
                       "the list " + describe(absolute(object.worldRect())) + " leaves its panel " +
                           describe(absolute(panel->worldRect())));
            list = &object;
        }
        if (auto* text = object.getComponent<Text>(); text && !text->text().empty())
            checkText(scenario, *text, panel, list, framed);
        for (const auto& child : object.children())
            visit(scenario, *child, panel, list, framed);
    }

    void report(const std::string& scenario, const GameObject& object, const std::string& what)
    {
        problems_[scenario].push_back(pathOf(object) + ": " + what);
    }

    void checkText(const std::string& scenario, Text& text, const GameObject* panel, const GameObject* list,
                   const Image* framed)
    {
        ++checked_[scenario];
        const TextStyle& drawn = text.drawnStyle(renderer_);
        Rect box = absolute(text.gameObject().worldRect());
        Vec2 need = renderer_.measureText(drawn, drawn.bestFit ? 0.0f : box.size.x);
        int size = smallestSize(drawn);
        std::string what;
        if (size < MIN_READABLE_SIZE)
            what += " drawn at " + std::to_string(size) + " (below " + std::to_string(MIN_READABLE_SIZE) + ");";
        if (need.x > box.size.x + EDGE_TOLERANCE || need.y > box.size.y + EDGE_TOLERANCE) {
            std::ostringstream out;
            out << " needs " << need.x << " × " << need.y << ";";
            what += out.str();
        }
        // A text on a framed picture keeps off its rim; a caption set beside the picture has none to keep off.
        Rect frame = framed ? absolute(framed->gameObject().worldRect()) : Rect{};
        if (framed && &framed->gameObject() != &text.gameObject() && inside({box.center, {0, 0}}, frame, false)) {
            Insets rim = frameOf(*framed->sprite());
            Rect inner{{frame.center.x + (rim.left - rim.right) * 0.5f, frame.center.y + (rim.bottom - rim.top) * 0.5f},
                       {frame.size.x - rim.left - rim.right, frame.size.y - rim.top - rim.bottom}};
            if (!inside(blockIn(box, need, drawn.align), inner, false))
                what += " runs into the frame of " + framed->gameObject().name() + " " + describe(inner) + ";";
        }
        // A scrolled list brings the rest of its rows into view: there only the list's width bounds them.
        if (list && !inside(box, absolute(list->worldRect()), true))
            what += " leaves its list's width " + describe(absolute(list->worldRect())) + ";";
        else if (!list && panel && !inside(box, absolute(panel->worldRect()), false))
            what += " leaves its panel " + describe(absolute(panel->worldRect())) + ";";
        if (what.empty())
            return;
        std::ostringstream line;
        line << "\"" << drawn.text << "\" at " << drawn.fontSize << " in box " << describe(box) << ":" << what;
        report(scenario, text.gameObject(), line.str());
    }

    IRenderer& renderer_;
    std::map<std::string, std::vector<std::string>> problems_;
    std::map<std::string, int> checked_;
};

// The real game from a save with the largest balances: gold at INT64_MAX, gems at INT32_MAX.
// Measured as a window of each size measures: glyphs are laid out at its pixel size, so a text that
// just fits at one size may not at another.
struct Window {
    int width;
    int height;
};

void PrintTo(const Window& w, std::ostream* out) { *out << w.width << "x" << w.height; }

enum class Factory { Fresh, Full };

class PopupLayoutTest : public GameFixture, public ::testing::WithParamInterface<std::tuple<Factory, Window>> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        const Window window = std::get<1>(GetParam());
        renderer = SdlRenderer::createOffscreen(window.width, window.height, SceneBuilder::LAYOUT_HEIGHT);
        ASSERT_TRUE(renderer);
    }

    void writeRichWallet()
    {
        store->save(std::string(jUserData::USER_DATA_GOLD), int64_t{INT64_MAX});
        store->save(std::string(jUserData::USER_DATA_GEM), int32_t{INT32_MAX});
        for (std::string_view counter :
             {jUserData::USER_DATA_STAT_GOLD_DOUGH, jUserData::USER_DATA_STAT_GOLD_FACTORY,
              jUserData::USER_DATA_STAT_GOLD_OFFLINE, jUserData::USER_DATA_STAT_GOLD_MISSION,
              jUserData::USER_DATA_STAT_GOLD_FUND, jUserData::USER_DATA_STAT_GOLD_RECYCLE,
              jUserData::USER_DATA_STAT_GOLD_SHOP, jUserData::USER_DATA_STAT_PLAY_TIME,
              jUserData::USER_DATA_STAT_DOUGHS, jUserData::USER_DATA_STAT_TAPS})
            store->save(std::string(counter), int64_t{INT64_MAX});
    }

    // Every table bought and fully upgraded, every material and story open, a high level.
    void writeFullFactory()
    {
        std::vector<int32_t> maxLevels(8, 1);
        store->save("TABLE_COUNT", int32_t{15});
        store->save("SUPPLY_ITEM_STATE", std::vector<bool>(5, true));
        store->save("SALE_ITEM_LEVEL", std::vector<int32_t>(15, 10));
        store->save("USER_DATA_LEVEL", int32_t{20});
        store->save("STORY_OPEN_STATS", std::vector<bool>(11, true));
    }

    struct Scenario {
        std::string name;
        std::function<void()> open;
        // Moves the popup on to its next page (a dialogue's next line); false when there is none.
        std::function<bool()> next = nullptr;
    };

    // Opens each scenario's popup, lets it settle, checks every shown text, then closes everything.
    void checkAll(const std::vector<Scenario>& scenarios, bool everyPopupOpens)
    {
        LayoutCheck check(*renderer);
        for (const Scenario& scenario : scenarios) {
            scenario.open();
            do {
                stretchNumbers();
                advance(SETTLE_SECONDS);
                for (const auto& popup : find("Canvas")->children())
                    if (isPopup(*popup))
                        check.check(scenario.name, *popup);
            } while (scenario.next && scenario.next());
            closeEverything();
        }
        // Everything is open in a full factory: a scenario that shows no text there opened nothing, and its
        // popup went unchecked. A fresh factory keeps some popups shut (no investments yet).
        for (const Scenario& scenario : everyPopupOpens ? scenarios : std::vector<Scenario>{})
            EXPECT_GT(check.textsChecked().count(scenario.name) ? check.textsChecked().at(scenario.name) : 0, 0)
                << scenario.name << " showed no text";
        for (const auto& [scenario, lines] : check.problems()) {
            std::string report;
            for (const std::string& line : lines)
                report += "\n  " + line;
            ADD_FAILURE() << scenario << ":" << report;
        }
    }

    // The largest number a price can show.
    void stretchNumbers()
    {
        visitAll(*find("Canvas"), [](GameObject& object) {
            if (auto* price = object.getComponent<jPriceButton>())
                price->setPrice(price->currency(), INT64_MAX);
        });
    }

    // The layers popups stand in, and the one popup that stands on the canvas itself.
    static bool isPopup(const GameObject& object)
    {
        const std::string& name = object.name();
        return object.activeSelf() && (name.find("Layer") != std::string::npos || name == "object_NewProductPopup");
    }

    static void visitAll(GameObject& object, const std::function<void(GameObject&)>& visit)
    {
        if (!object.activeSelf())
            return;
        visit(object);
        for (const auto& child : object.children())
            visitAll(*child, visit);
    }

    void closeEverything()
    {
        for (const auto& popup : find("Canvas")->children())
            if (isPopup(*popup))
                for (const auto& shown : popup->children())
                    if (shown->name().rfind("object_", 0) == 0)
                        shown->setActive(false);
        if (GameObject* news = find("Canvas/object_NewProductPopup"))
            news->setActive(false);
        step();
    }

    // Every popup, each tab and panel of it, with each item the data holds in its slot.
    std::vector<Scenario> scenarios()
    {
        jGameManager& g = game();
        std::vector<Scenario> list = {
            {"supply", [&g] { g.supplyManager->showSupplyPurchasePopup(); }},
            {"product", [&g] { g.productManager->showProductUpgradePopup(); }},
            {"boost", [&g] { g.boostManager->showBoostPopup(); }},
            {"skills", [&g] { g.propertyManager->showPropertyPopup(); }},
            {"investments", [&g] { g.fundManager->showFundPopup(); }},
            {"recycling", [&g] { g.recycleManager->showRecyclePopup(); }},
            {"stories", [&g] { g.storyManager->showStoryPopup(); }},
            {"factories", [&g] { g.supplyFactoryManager->showFactoryPopup(); }},
            {"offline reward", [&g] { g.supplyFactoryManager->showOfflineRewarPopup(99.0 * 3600.0 + 59.0 * 60.0); }},
            {"mission 1", [&g] { g.missionManager->showMissionPopup(1); }},
            {"mission 2", [&g] { g.missionManager->showMissionPopup(2); }},
            {"level up", [&g] { g.levelupManager->showLevel(99); }},
            {"settings", [&g] { g.settingManager->showSettingPopup(); }},
            {"shop", [&g] { g.shopManager->showShopPopup(); }},
            {"statistics", [&g] {
                 g.settingManager->showSettingPopup();
                 g.settingManager->clickedButton_Statistics();
             }},
            {"welcome back", [this] { comeBackToEveryRow(); }},
            {"question: link", [] {
                 jPopupManager::instance()->showPopup("", jLinkOpener::failureText(LONG_ADDRESS));
                 jPopupManager::instance()->showButton(jPopupManager::Button_Count::Type_Single);
             }},
            {"question: import", [&g] { g.settingManager->clickedButton_Import(); }},
            {"question: backup", [&g] { g.settingManager->offerBackup(DocumentsTransfer::PATH); }},
            {"question: review", [&g] { g.showReviewPopup(); }},
            {"toast: export", [&g] { g.settingManager->clickedButton_Export(); }},
        };
        for (int tab = 0; tab < 3; ++tab)
            list.push_back({"management tab " + std::to_string(tab + 1), [&g, tab] {
                                g.infraManager->showInfraUpgradePopup();
                                g.infraManager->showTab(tab + 1);
                            }});
        addMissions(list);
        addToasts(list);
        addDialogues(list);
        addLessons(list);
        for (jSupplyItem* item : g.supplyManager->supplyItems)
            list.push_back({"supply purchase", [&g, item] {
                                g.supplyManager->currentItem = item;
                                g.supplyManager->showPurchasePopup();
                            }});
        for (jInfraItem* item : g.infraManager->infraItems)
            list.push_back({"facility upgrade", [&g, item] {
                                g.infraManager->currentItem = item;
                                g.infraManager->showUpgradePopup();
                            }});
        for (jPropertyItem* item : g.propertyManager->propertyItems)
            list.push_back({"skill detail", [&g, item] {
                                g.propertyManager->showPropertyPopup();
                                g.propertyManager->currentPropertyItem = item;
                                g.propertyManager->showPropertyDetailPopup();
                            }});
        // Investments hold their data once they open; a fresh factory shows none.
        for (jFundItem* item : g.fundManager->fundItems) {
            if (!item->fundData)
                continue;
            // The largest stake a contract takes, and its receipt with a large skill bonus.
            list.push_back({"investment contract", [&g, item] {
                                g.fundManager->currentFundItem = item;
                                g.fundManager->showFundContractPopup();
                                for (int64_t up = 1; up < jFundManager::MAX_STAKE_STEPS; ++up)
                                    g.fundManager->clickedButton_ContractValueUp();
                            }});
            list.push_back({"investment receipt", [&g, item] {
                                g.fundManager->currentFundItem = item;
                                jUserData::instance()->setFundValue(
                                    item->itemIndex, jFundManager::MAX_STAKE_STEPS * item->fundData->minFund);
                                jUserDefine::ADD_FUND_REWARD = LARGE_SKILL_BONUS;
                                g.fundManager->showFundReceiptPopup();
                            }});
        }
        for (jExchangeItem* item : g.recycleManager->exchangeItems)
            list.push_back({"recycling exchange", [&g, item] {
                                g.recycleManager->currentExchangeItem = item;
                                g.recycleManager->showChangePopup();
                            }});
        for (jSupplyFactoryItem* item : g.supplyFactoryManager->factoryItems) {
            list.push_back({"factory purchase", [&g, item] { g.supplyFactoryManager->clickedButton_Purchase(*item); }});
            list.push_back({"factory upgrade", [&g, item] { g.supplyFactoryManager->clickedButton_Upgrade(*item); }});
        }
        for (jProductTable* table : g.productTables) {
            list.push_back({"table purchase", [&g, table] {
                                g.tablePurchaseManager->showTablePurchasePopup(
                                    *table, jTablePurchaseManager::MoneyType::Type_Gold);
                            }});
            list.push_back({"table upgrade", [&g, table] { g.tableUpgradeManager->showTableUpgradePopup(*table); }});
            list.push_back({"new dough", [&g, table] { g.showNewPopup(table->tableIndex); }});
        }
        // Last, since it changes the factory: every investment running at its largest stake, each row
        // counting down from the longest time it holds.
        list.push_back({"investments running", [&g] {
                            for (jFundItem* item : g.fundManager->fundItems) {
                                if (!item->fundData)
                                    continue;
                                g.fundManager->currentFundItem = item;
                                g.fundManager->showFundContractPopup();
                                for (int64_t up = 1; up < jFundManager::MAX_STAKE_STEPS; ++up)
                                    g.fundManager->clickedButton_ContractValueUp();
                                g.fundManager->button_Contract->clickedButton_Price();
                            }
                            g.fundManager->showFundPopup();
                        }});
        return list;
    }

    // Each mission kind of both lines, offered, running and done, with the largest request and reward
    // and, in the kinds that name one, the longest dough, buff or recycled item name.
    void addMissions(std::vector<Scenario>& list)
    {
        const std::vector<int32_t> extras = {
            longestAt(jDataManager::saleItemsData, [](const SaleItemData& d) { return d.title; }),
            longestAt(jDataManager::recycleExchangeData, [](const RecycleExchangeData& d) { return d.title; }),
            longestName(jUserDefine::recycleItemsName)};
        using State = jMissionManager::Mission_State;
        for (int32_t line : {1, 2})
            for (const MissionData& kind : line == 1 ? jDataManager::missionData_1 : jDataManager::missionData_2)
                for (State state : {State::State_Offered, State::State_Accepted})
                    for (bool done : {false, true})
                        for (int32_t extra : extras) {
                            if ((state == State::State_Offered && done) || (line == 2 && extra != extras.front()))
                                continue;
                            list.push_back({"mission " + std::to_string(line), [this, line, kind, state, done, extra] {
                                                showMission(line, kind.index, state, done, extra);
                                            }});
                        }
    }

    void showMission(int32_t line, int32_t kind, jMissionManager::Mission_State state, bool done, int32_t extra)
    {
        const std::size_t at = static_cast<std::size_t>(line - 1);
        jUserData* user = jUserData::instance();
        user->setMissionState(line, static_cast<int32_t>(state));
        user->setMissionRewardType(line, static_cast<int32_t>(jMissionManager::Reward_Type::Type_Gold));
        user->setMissionReward(line, INT64_MAX);
        jUserDefine::MISSION_INDEX[at] = kind;
        jUserDefine::MISSION_EXTRA[at] = extra;
        jUserDefine::MISSION_REQEUST[at] = INT32_MAX;
        jUserDefine::MISSION_PROGRESS[at] = done ? INT32_MAX : INT32_MAX - 1;
        game().missionManager->showMissionPopup(line);
    }

    template <class Row, class Title>
    static int32_t longestAt(const std::vector<Row>& rows, Title title)
    {
        std::size_t best = 0;
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (title(rows[i]).size() > title(rows[best]).size())
                best = i;
        return rows.empty() ? 0 : rows[best].index;
    }

    template <class Names>
    static int32_t longestName(const Names& names)
    {
        auto longest = std::max_element(names.begin(), names.end(),
                                        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        return static_cast<int32_t>(longest - names.begin()) + 1;
    }

    // Back after two hours with every row to tell: each timer ended meanwhile under the longest names, and the
    // factories' largest earning collected first.
    void comeBackToEveryRow()
    {
        jGameManager& g = game();
        jUserData* user = jUserData::instance();
        scene->notifyApplicationPause(true);
        const DateTime ended = clock.now().addSeconds(3600.0);
        const int32_t fund = longestAt(jDataManager::fundData, [](const FundData& d) { return d.title; });
        std::vector<bool> running(jDataManager::fundData.size(), false);
        running.at(static_cast<std::size_t>(fund - 1)) = true;
        user->setFundStats(running);
        user->setFundValue(fund, 1000);
        user->setFundTime(fund, ended);
        user->setPropertyUpgradeIndex(
            longestAt(jDataManager::propertyData, [](const PropertyData& d) { return d.title; }));
        user->setPropertyTime(ended);
        user->setBoostTime(3600.0f);
        user->setBuffTime_Supply(3600.0f);
        user->setBuffTime_Product(3600.0f);
        user->setBuffTime_Sale(3600.0f);
        clock.setDeviceNow(clock.now().addSeconds(7200.0));
        g.supplyFactoryManager->showOfflineRewarPopup(7200.0);
        g.supplyFactoryManager->offlineEarning = INT64_MAX;
        scene->notifyApplicationPause(false);
        // The time service's answer comes in; the summary then waits for the reward to be collected.
        step(2);
        g.supplyFactoryManager->clickedButton_OfflineReward();
        advance(3.0);
        ASSERT_TRUE(g.welcomeBackManager->isActive()) << "the summary opened";
        for (const GameObject* row : g.welcomeBackManager->object_Rows)
            EXPECT_TRUE(row && row->activeSelf()) << "every row of the summary is filled";
    }

    // The longest texts each toast says, with the largest numbers and the longest names it takes.
    void addToasts(std::vector<Scenario>& list)
    {
        auto title = [](const auto& d) { return d.title; };
        const std::string factory = jDataManager::supplyFactoriesData.empty()
            ? std::string{}
            : jDataManager::supplyFactoriesData[static_cast<std::size_t>(
                                                     longestAt(jDataManager::supplyFactoriesData, title) - 1)]
                  .title;
        const std::string dough =
            jDataManager::saleItemsData[static_cast<std::size_t>(longestAt(jDataManager::saleItemsData, title) - 1)]
                .title;
        const std::string skill =
            jDataManager::propertyData[static_cast<std::size_t>(longestAt(jDataManager::propertyData, title) - 1)]
                .title;
        const std::string recycled =
            jUserDefine::recycleItemsName[static_cast<std::size_t>(longestName(jUserDefine::recycleItemsName) - 1)];
        const int32_t lastTable = static_cast<int32_t>(jDataManager::saleItemsData.size());
        std::vector<std::vector<std::string>> news = {
            Format::forms("공장인수 수익금 {0:N0}골드를 획득하였습니다.", INT64_MAX),
            Format::forms("{0:N0}골드를 획득하였습니다.", INT64_MAX),
            {Format::format("경험치 {0}을(를) 획득하였습니다.", INT32_MAX)},
            {Format::format("{0}을(를) 인수하였습니다.", factory)},
            {Format::format("{0}을(를) 업그레이드 하였습니다.", factory)},
            {Format::format("{0}번 작업소 직원들이 {1}(으)로 파견을 떠났습니다.", lastTable, factory)},
            {Format::format("{0}번 작업소 직원들이 {1}에서 파견복귀하였습니다.", lastTable, factory)},
            {Format::format("{0}을(를) {1}레벨로 업그레이드 하였습니다.", dough, INT32_MAX)},
            {Format::format("{0} 업그레이드를 완료하였습니다.", skill)},
            {Format::format("{0}이(가) 부족합니다.", recycled)},
            {"불러올 저장 파일이 없습니다.\n먼저 저장 파일을 내보내 주세요."},
            {"리뷰 감사 보상으로 보석 10개를 받았습니다."},
        };
        for (int32_t supply = 1; supply <= static_cast<int32_t>(game().supplyManager->supplyItems.size()); ++supply)
            news.push_back({jSupplyItem::lockText(supply)});
        for (const auto& forms : news)
            list.push_back({"toast", [forms] { jToast::instance()->showToast(forms, TOAST_SECONDS); }});
        for (const std::string& warning :
             {jLinkOpener::failureText(LONG_ADDRESS), std::string(jToast::MESSAGE_SAVE_FAILING),
              std::string("통신 상태를 확인해주세요.\n공장인수 수익이 제한될 수 있습니다.")})
            list.push_back({"warning toast", [warning] { jToast::instance()->showWarning(warning, TOAST_SECONDS); }});
    }

    // Every line of every episode, as the story list replays them.
    void addDialogues(std::vector<Scenario>& list)
    {
        jDialogueManager* dialogue = game().dialogueManager;
        for (int32_t episode = 1; episode <= 11; ++episode)
            list.push_back({"episode " + std::to_string(episode),
                            [dialogue, episode] { dialogue->showDialogue(episode, nullptr, true); },
                            [this, dialogue] {
                                if (!dialogue->isActive())
                                    return false;
                                dialogue->clickedButton_Next();
                                advance(jDialogueManager::LINE_DELAY);
                                return dialogue->isActive();
                            }});
    }

    // Every line of every lesson script, in the lesson's text box.
    void addLessons(std::vector<Scenario>& list)
    {
        jTutorial* tutorial = jTutorial::instance();
        for (int lesson = 1; lesson <= 9; ++lesson) {
            auto lines = std::make_shared<std::vector<std::string>>();
            for (const TutorialData& step :
                 XmlParser::read<TutorialData>(Format::format(jTutorial::SCRIPT_PATH, lesson)))
                if (!step.ment.empty())
                    lines->push_back(step.ment);
            EXPECT_FALSE(lines->empty()) << "lesson " << lesson << " read no lines";
            if (lines->empty())
                continue;
            auto at = std::make_shared<std::size_t>(0);
            auto show = [tutorial, lines, at] {
                tutorial->object_Tutorial->setActive(true);
                tutorial->showTutorialMent((*lines)[*at], 0.0f);
            };
            list.push_back({"lesson " + std::to_string(lesson), show, [lines, at, show] {
                                if (++*at >= lines->size())
                                    return false;
                                show();
                                return true;
                            }});
        }
    }

    // The richest wallet, the chosen factory, the player's documents, then every scenario.
    void checkEveryPopup()
    {
        writeRichWallet();
        const bool full = std::get<0>(GetParam()) == Factory::Full;
        if (full)
            writeFullFactory();
        startGame();
        DocumentsTransfer documents;
        Services::setSaveTransfer(&documents);
        checkAll(scenarios(), full);
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_P(PopupLayoutTest, EveryPopupFitsItsTextsAtAReadableSizeInsideItsPanel) { checkEveryPopup(); }

INSTANTIATE_TEST_SUITE_P(Factories, PopupLayoutTest,
                         ::testing::Combine(::testing::Values(Factory::Fresh, Factory::Full),
                                            ::testing::Values(Window{720, 1280}, Window{540, 960}, Window{800, 1400})),
                         [](const auto& test) {
                             const Window w = std::get<1>(test.param);
                             return std::string(std::get<0>(test.param) == Factory::Full ? "Full" : "Fresh") + "_" +
                                 std::to_string(w.width) + "x" + std::to_string(w.height);
                         });

} // namespace

namespace {

// The same check with every text in English, whose words run longer than the Korean.
class PopupLayoutEnglishTest : public PopupLayoutTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Catalogue::choose("en", DF_BUILD_LOCALE));
        PopupLayoutTest::SetUp();
    }
    void TearDown() override
    {
        PopupLayoutTest::TearDown();
        Catalogue::choose("ko", {});
    }
};

TEST_P(PopupLayoutEnglishTest, EveryPopupFitsItsTextsAtAReadableSizeInsideItsPanel) { checkEveryPopup(); }

INSTANTIATE_TEST_SUITE_P(Factories, PopupLayoutEnglishTest,
                         ::testing::Combine(::testing::Values(Factory::Fresh, Factory::Full),
                                            ::testing::Values(Window{720, 1280}, Window{540, 960})),
                         [](const auto& test) {
                             const Window w = std::get<1>(test.param);
                             return std::string(std::get<0>(test.param) == Factory::Full ? "Full" : "Fresh") + "_" +
                                 std::to_string(w.width) + "x" + std::to_string(w.height);
                         });

} // namespace
