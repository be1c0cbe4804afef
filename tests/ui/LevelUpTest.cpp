/*
 * Checks the popup that greets a new level by adding experience through jWallet and reading the
 * outcome back from the scene tree and the recorded sounds. The tests start the game, call levelUp
 * once or several times, then compare texts, visibility and layout found by path. What a level
 * opens is also asked for directly, without playing up to it.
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
        // Adding exactly the gap up to maxExp raises the level by one. A failed ASSERT returns
        // from this helper alone, so the calling test runs on.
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
    // Sounds requested during start-up are dropped, so a "complete" found below belongs to the
    // level-up.
    audio.clearRequests();
    levelUp();
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(shownText("image_LevelBadge/text_Level"), "Lv.2");
    EXPECT_EQ(shownText("object_Gifts/text_Opens"), "스킬이 열렸습니다!");
    EXPECT_EQ(shownText("object_Gifts/object_Point/text_Point"), "스킬 포인트 +1");
    EXPECT_NE(std::find(audio.soundsPlayed().begin(), audio.soundsPlayed().end(), "complete"),
              audio.soundsPlayed().end());

    // The back key closes it before anything else, and asks nothing.
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(popupOpen());
    // An open popup here would mean that the same key press had also reached the quit question.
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
    for (const auto& [level, text] : opens)
        EXPECT_EQ(jLevelUpManager::opensAt(level), text) << "level " << level;
}

TEST_F(LevelUpTest, ALevelThatOpensNothingShowsWhatItGaveInTheMiddle)
{
    startGame();
    // Three level-ups lead from level 1 to 4, with the popup closed after each, so the next
    // levelUp reaches 5.
    for (int level = 2; level <= 4; ++level) {
        levelUp();
        levelUpManager().hideLevelUpPopup();
    }
    // Read before the level-up, because the check below is on the difference of one point.
    const int32_t points = jWallet::propertyPoint();
    levelUp();
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(shownText("image_LevelBadge/text_Level"), "Lv.5");
    EXPECT_FALSE(find(POPUP + "/Panel/object_Gifts/text_Opens")->activeSelf()) << "level 5 opens nothing";
    EXPECT_EQ(jWallet::propertyPoint(), points + 1);
    EXPECT_EQ(shownText("object_Gifts/object_Point/text_Point"), "스킬 포인트 +1");
    // 40 to level 2, then each level L adds L + 20: 40 + 22 + 23 + 24 + 25.
    EXPECT_EQ(shownText("object_Gifts/text_NextExp"), "다음 레벨까지 경험치 134");

    // The lines shown stand in the middle between the badge and the button, with no gap left for the
    // line that is hidden.
    const GameObject* gifts = find(POPUP + "/Panel/object_Gifts");
    const Rect point = find(POPUP + "/Panel/object_Gifts/object_Point")->worldRect();
    const Rect exp = find(POPUP + "/Panel/object_Gifts/text_NextExp")->worldRect();
    EXPECT_NEAR((point.top() + exp.bottom()) * 0.5f, gifts->worldRect().center.y, 1.0f);
    const Rect badge = find(POPUP + "/Panel/image_LevelBadge")->worldRect();
    const Rect close = find(POPUP + "/Panel/button_Close")->worldRect();
    // y grows upwards here: a top smaller than the badge's bottom edge puts the lines below the
    // badge.
    EXPECT_LT(point.top(), badge.bottom());
    EXPECT_GT(exp.bottom(), close.top());
}

TEST_F(LevelUpTest, NeverCoversATutorial)
{
    startGame();
    // levelUp still asserts that the level is gained; with this flag set, the popup and its sound
    // are what must stay away.
    jUserDefine::IS_TUTORIAL = true;
    audio.clearRequests();
    levelUp();
    EXPECT_FALSE(popupOpen());
    EXPECT_TRUE(audio.soundsPlayed().empty() ||
                std::find(audio.soundsPlayed().begin(), audio.soundsPlayed().end(), "complete") ==
                    audio.soundsPlayed().end());
}
