// The HUD over the factory floor: its buttons never lie over a belt or a table's buttons, and at full scroll the
// last table and the next one's buy buttons are reached by a tap, for a new player and for the full factory.
#include "app/Console.h"
#include "app/GameApp.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "support/HeadlessOptions.h"
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
const std::string HUD = "Canvas/HUD";
const std::string VIEW = "Canvas/rect_Ingame/ScrollView_Factory";
const std::string FLOOR = VIEW + "/Content/Factory";
const std::string BELTS[] = {FLOOR + "/conveyorMachine_Supply/transform_Machine",
                             FLOOR + "/conveyorMachine_Sale/transform_Machine"};
const std::string ROW_BUTTONS[] = {"object_Active/button_Upgrade", "object_Purchase/button_Purchase_Gold",
                                   "object_Purchase/button_Purchase_Gem"};
// What floats over the floor without being a button; it must leave the belts in sight all the same.
const std::string OVERLAYS[] = {HUD + "/object_HelpBox", HUD + "/object_BuffIcon_1", HUD + "/object_BuffIcon_2",
                                HUD + "/object_BuffIcon_3"};
constexpr int TABLES_IN_DATA = 15;
constexpr int MATERIALS = 5;
constexpr int STORIES = 11;

struct Player {
    const char* name;
    int level;
    int tables;
    // Every material bought, every dough upgraded and every story heard, as a long game leaves them.
    bool grown;
};

// A new player; one a table short of the whole floor, whose next table waits at its bottom; the full factory.
const Player PLAYERS[] = {
    {"NewPlayer", 1, 1, false},
    {"OneTableShort", 16, TABLES_IN_DATA - 1, true},
    {"FullFactory", 20, TABLES_IN_DATA, true},
};

void PrintTo(const Player& player, std::ostream* out) { *out << player.name; }

std::string tablePath(int table) { return FLOOR + "/ProductTable_" + std::to_string(table); }

class HudLayoutTest : public ::testing::TestWithParam<Player> {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
            ("df-hud-" + std::to_string(::getpid()) + "-" + std::string(GetParam().name));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        writeSave(GetParam());
        app = std::make_unique<GameApp>(headlessOptions(dir / "save.db", 1));
        app->start();
        app->runFrames(60 * 9);
        console = std::make_unique<Console>(*app);
    }

    void TearDown() override
    {
        console.reset();
        app.reset();
        std::filesystem::remove_all(dir);
    }

    void writeSave(const Player& player) const
    {
        const auto save = dir / "save.db";
        writeSeenOpeningSave(save);
        SqliteSaveStore store(save);
        store.save("USER_DATA_LEVEL", int32_t{player.level});
        store.save("TABLE_COUNT", int32_t{player.tables});
        if (!player.grown)
            return;
        store.save("SUPPLY_ITEM_STATE", std::vector<bool>(MATERIALS, true));
        store.save("SALE_ITEM_LEVEL", std::vector<int32_t>(TABLES_IN_DATA, 10));
        store.save("STORY_OPEN_STATS", std::vector<bool>(STORIES, true));
    }

    GameObject* find(const std::string& path) const { return app->scene().find(path); }
    Rect view() const { return find(VIEW)->worldRect(); }

    void scrollTo(float normalized)
    {
        find(VIEW)->getComponent<ScrollView>()->setNormalizedPosition(normalized);
        app->runFrames(1);
    }

    // The part of an object the floor's window shows; empty when it is scrolled out of sight.
    Rect seen(const GameObject& object) const { return object.worldRect().intersect(view()); }
    static bool empty(const Rect& r) { return r.size.x <= 0.0f || r.size.y <= 0.0f; }

    // Every button of the HUD on screen, the bars' own included.
    std::vector<GameObject*> hudButtons() const
    {
        std::vector<GameObject*> found;
        collectButtons(find(HUD), found);
        return found;
    }
    static void collectButtons(GameObject* object, std::vector<GameObject*>& found)
    {
        if (!object->activeInHierarchy())
            return;
        if (object->getComponent<Button>())
            found.push_back(object);
        for (const auto& child : object->children())
            collectButtons(child.get(), found);
    }

    // The buy and upgrade buttons of the table rows, where the floor shows them.
    std::vector<GameObject*> rowButtons() const
    {
        std::vector<GameObject*> found;
        for (int table = 1; table <= TABLES_IN_DATA; ++table)
            for (const std::string& button : ROW_BUTTONS)
                if (GameObject* b = find(tablePath(table) + "/" + button); b && b->activeInHierarchy())
                    found.push_back(b);
        return found;
    }

    void expectFloorClearOfHud() const
    {
        for (const std::string& beltPath : BELTS) {
            // A new player's belts reach only as far as the first table.
            const Rect belt = seen(*find(beltPath));
            if (empty(belt))
                continue;
            for (GameObject* button : hudButtons())
                EXPECT_FALSE(button->worldRect().overlaps(belt)) << button->path() << " covers " << beltPath;
            // Shown or not: a buff chip or the help line may come up at any moment.
            for (const std::string& overlay : OVERLAYS)
                EXPECT_FALSE(find(overlay)->worldRect().overlaps(belt)) << overlay << " covers " << beltPath;
        }
        for (GameObject* target : rowButtons()) {
            const Rect rowButton = seen(*target);
            if (empty(rowButton))
                continue;
            for (GameObject* button : hudButtons())
                EXPECT_FALSE(button->worldRect().overlaps(rowButton)) << button->path() << " covers " << target->path();
        }
    }

    // The console's tap answers the button itself: nothing lies over it, the help line included.
    void expectTapReaches(const std::string& path)
    {
        GameObject* button = find(path);
        ASSERT_TRUE(button && button->activeInHierarchy()) << path;
        EXPECT_FALSE(empty(seen(*button))) << path << " is scrolled out of sight";
        EXPECT_FALSE(find(HUD + "/object_HelpBox")->worldRect().overlaps(button->worldRect()))
            << "the help line covers " << path;
        bool quit = false;
        EXPECT_EQ(console->execute("tap " + path, quit), "{\"ok\":true,\"hit\":\"" + path + "\",\"frames\":1}");
        console->execute("key back", quit);
        app->runFrames(30);
    }

    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<Console> console;
};

TEST_P(HudLayoutTest, NoHudButtonCoversABeltOrATableButtonAtAnyScroll)
{
    const Player& player = GetParam();
    // The floating buttons a player at this level has: none for a new player, all of them later on.
    if (player.level >= 16) {
        for (const char* button : {"object_MissionButton_1", "object_MissionButton_2", "object_BoostButton",
                                   "button_Fund", "button_Recycle", "button_SupplyFactory", "button_Setting"})
            EXPECT_TRUE(find(HUD + "/" + button)->activeInHierarchy()) << button;
    }
    for (float scroll : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE("scrolled to " + std::to_string(scroll));
        scrollTo(scroll);
        expectFloorClearOfHud();
    }
}

TEST_P(HudLayoutTest, TheLastTableAndTheNextOnesBuyButtonsTakeTheTap)
{
    const Player& player = GetParam();
    // Each at the scroll that shows it lowest: the floor's last rows at full scroll, a new player's at the top.
    auto scrollFor = [this](int table) { scrollTo(table >= TABLES_IN_DATA - 1 ? 0.0f : 1.0f); };
    if (player.tables < TABLES_IN_DATA) {
        scrollFor(player.tables + 1);
        expectTapReaches(tablePath(player.tables + 1) + "/object_Purchase/button_Purchase_Gold");
        expectTapReaches(tablePath(player.tables + 1) + "/object_Purchase/button_Purchase_Gem");
    }
    scrollFor(player.tables);
    expectTapReaches(tablePath(player.tables) + "/object_Active/button_Upgrade");
    // At full scroll the floor's bottom row, bought or not, stands clear of the help line.
    scrollTo(0.0f);
    const Rect last = find(tablePath(TABLES_IN_DATA))->worldRect();
    EXPECT_GE(last.bottom(), find(HUD + "/object_HelpBox")->worldRect().top());
}

INSTANTIATE_TEST_SUITE_P(Players, HudLayoutTest, ::testing::ValuesIn(PLAYERS),
                         [](const ::testing::TestParamInfo<Player>& param) { return std::string(param.param.name); });
}
