/*
 * Checks what start-up does with a missing data table, with saved switches and with a screen
 * taller than its safe area. Each test prepares the save, the assets or the screen first and only
 * then calls startGame(), as start-up is what reads them. The broken-data test also closes the
 * game and opens the store again, so that it judges what was really kept.
 */
#include "core/jUserDefine.h"
#include "data/XmlParser.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "support/GameFixture.h"
#include "ui/jPopupManager.h"
#include "ui/jUIManager.h"

#include <filesystem>
#include <limits>

namespace {
class StartUpTest : public GameFixture {
protected:
    // A copy of the shipped data with one table the game cannot start with.
    void useDataWithoutPets()
    {
        // Works on a copy under the test's own directory, so removing the table leaves the shipped
        // assets whole for other tests.
        const std::filesystem::path assets = dir / "assets";
        std::filesystem::copy(DF_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        std::filesystem::remove(assets / "xml" / "PetItemData.xml");
        XmlParser::setResourceRoot(assets.string());
    }
    void pressBack()
    {
        input.pushKeyDown(Key::Back);
        step();
    }
    // The fallback of -1 tells a missing key from a saved balance of zero.
    int64_t savedGold() const { return store->loadOr<int64_t>("USER_DATA_GOLD", -1); }
};
}

TEST_F(StartUpTest, AStartStoppedByBrokenDataWritesNothingThroughBackKeyQuitQuestionAndQuit)
{
    store->save("USER_DATA_GOLD", int64_t{12345});
    useDataWithoutPets();
    startGame();
    ASSERT_FALSE(jUserDefine::INIT_START);
    EXPECT_NE(find("Canvas/object_Intro/text_Status")->getComponent<Text>()->text().find("PetItemData"),
              std::string::npos);

    pressBack();
    ASSERT_TRUE(jPopupManager::instance()->isActive());
    EXPECT_EQ(savedGold(), 12345);
    jPopupManager::instance()->clickedButton_OK();
    EXPECT_TRUE(shell.quitRequested);
    closeGame();

    openStore();
    EXPECT_EQ(savedGold(), 12345);
    // The test never saves these keys itself, so finding one would mean the stopped game had
    // written its state.
    for (const char* key :
         {"SUPPLY_ITEM_COUNT", "SALE_ITEM_COUNT", "USER_DATA_EXP", "USER_DATA_MAXEXP", "USER_DATA_GEM"})
        EXPECT_FALSE(store->hasKey(key)) << key;
}

TEST_F(StartUpTest, TheSoundAndNotificationSwitchesAreReadFromTheSave)
{
    store->save("USER_DATA_BGM", false);
    store->save("USER_DATA_SFX", false);
    store->save("USER_DATA_PUSH", false);
    startGame();
    EXPECT_FALSE(jUserDefine::USE_BGM);
    EXPECT_FALSE(jUserDefine::USE_SFX);
    EXPECT_FALSE(jUserDefine::USE_PUSH);
    EXPECT_FALSE(audio.isMusicPlaying("bgm_main"));
}

TEST_F(StartUpTest, TheGameAndHudAreasFollowTheScreensSafeArea)
{
    // The expected sizes follow from a scale of 2/3 (1440 / 2160). The full height of 2340 becomes
    // 1560 units, and the 120 outside the safe area split into two black bands of 60.
    Services::setScreen({1080.0f, 2340.0f, 1080.0f, 2160.0f});
    startGame(false);
    step();
    jUIManager& hud = *game().uiManager;
    EXPECT_FLOAT_EQ(hud.newHeight, 1440.0f);
    EXPECT_FLOAT_EQ(hud.rect_Ingame->size().y, 1440.0f);
    EXPECT_FLOAT_EQ(hud.rect_Black_Top->size().y, 60.0f);
    EXPECT_FLOAT_EQ(hud.rect_Black_Bottom->size().y, 60.0f);
}
