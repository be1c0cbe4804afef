/*
 * Checks the popup that announces a new level: its texts, its sound, closing it with the back key,
 * and its absence during a tutorial. `levelUp` adds exactly the missing experience and steps a
 * frame, after which the tests read the popup through its path in the scene.
 */
#include "support/GameFixture.h"

#include "data/jWallet.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/jLevelUpManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
const std::string POPUP = "Canvas/LevelUpLayer/object_LevelUpPopup";

class LevelUpTest : public GameFixture {
protected:
    // Reaches the next level with the experience it asks for, then lets the frame end.
    void levelUp()
    {
        // With 30 of 100 points, for example, this adds 70. A failed ASSERT here leaves this
        // helper but not the test that called it.
        ASSERT_TRUE(jWallet::addExp(jWallet::maxExp() - jWallet::exp()));
        step();
    }
    jLevelUpManager& levelUpManager() const { return *game().levelupManager; }
    std::string shownText(const std::string& name) const
    {
        return find(POPUP + "/Panel/" + name)->getComponent<Text>()->text();
    }
    bool popupOpen() const { return find(POPUP)->activeSelf(); }
};
}

TEST_F(LevelUpTest, TheNewLevelShowsWhatItOpensWithASound)
{
    startGame();
    // Drops the sounds of start-up, so a "complete" found later comes from the level-up.
    audio.clearRequests();
    levelUp();
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(shownText("image_LevelBadge/text_Level"), "Lv.2");
    EXPECT_EQ(shownText("text_Opens"), "스킬이 열렸습니다!");
    EXPECT_NE(std::find(audio.soundsPlayed().begin(), audio.soundsPlayed().end(), "complete"),
              audio.soundsPlayed().end());

    // The back key closes it before anything else, and asks nothing.
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(find("Canvas/PopupLayer/object_Popup")->activeSelf());
}

TEST_F(LevelUpTest, SaysOnlyWhatALevelOpens)
{
    startGame();
    const std::vector<std::pair<int, std::string>> opens = {
        {2, "스킬이 열렸습니다!"},
        {3, "첫 번째 미션이 열렸습니다!"},
        {4, "부스터가 열렸습니다!"},
        {5, ""},
        {6, "투자가 열렸습니다!"},
        {10, "두 번째 미션이 열렸습니다!"},
        {12, ""},
        {15, "공급 공장이 열렸습니다!"},
    };
    // `opensAt` is static and takes the level, so levels up to 15 are checked without being
    // played.
    for (const auto& [level, text] : opens)
        EXPECT_EQ(jLevelUpManager::opensAt(level), text) << "level " << level;
    // Four level-ups lead from level 1 to 5. The popup is hidden after the first three, so finding
    // it open at the end speaks for level 5 alone.
    levelUp();
    levelUpManager().hideLevelUpPopup();
    levelUp();
    levelUpManager().hideLevelUpPopup();
    levelUp();
    levelUpManager().hideLevelUpPopup();
    levelUp();
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(shownText("image_LevelBadge/text_Level"), "Lv.5");
    EXPECT_FALSE(find(POPUP + "/Panel/text_Opens")->activeSelf()) << "level 5 opens nothing";
}

TEST_F(LevelUpTest, NeverCoversATutorial)
{
    startGame();
    // Set by hand, so no real tutorial has to run.
    jUserDefine::IS_TUTORIAL = true;
    audio.clearRequests();
    levelUp();
    EXPECT_FALSE(popupOpen());
    // Other sounds may play; what must be missing is "complete", the sound that goes with the
    // popup.
    EXPECT_TRUE(audio.soundsPlayed().empty() ||
                std::find(audio.soundsPlayed().begin(), audio.soundsPlayed().end(), "complete") ==
                    audio.soundsPlayed().end());
}
