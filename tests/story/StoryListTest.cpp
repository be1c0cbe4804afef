/*
 * Checks the story list: how opened and locked rows look, what tapping each does, and how the list
 * closes. Tests write the opened flags to the save before the game starts, reach the list through
 * the settings as a player would, then tap rows by episode number. Replaying hands over from the
 * list to the dialogue player, so those tests also follow the dialogue, the music and the save,
 * which a replay must leave alone.
 */
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "effects/jSpriteManager.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/ScrollView.h"
#include "ui/jPopupManager.h"
#include "story/StoryFixture.h"

namespace {
class StoryListTest : public StoryFixture {
protected:
    // A player who has opened the opening, the rice story and the pet story.
    void startWithSomeOpened()
    {
        // Index is episode minus one, so 0, 1 and 10 are episodes 1, 2 and 11. The save must come
        // before startTables, and markOpeningSeen leaves flags that already exist as they are.
        std::vector<bool> opened(11, false);
        opened[0] = opened[1] = opened[10] = true;
        store->save("STORY_OPEN_STATS", opened);
        startTables(Conveyors::Stopped);
        audio.clearRequests();
    }
    void openList()
    {
        // The list lives in the settings, whose tap plays the one "button"; the story button itself is silent.
        ASSERT_TRUE(tapOn(find("Canvas/HUD/button_Setting")).clicked);
        ASSERT_TRUE(tapOn(find("Canvas/SettingLayer/object_SettingPopup/Panel/Content/grid_Buttons/button_Story")).clicked);
        ASSERT_TRUE(stories().isActive());
    }
    std::string title(int episode) const { return row(episode).text_Title->text(); }
    float boxWidth(int episode) const { return row(episode).image_ItemBox->gameObject().size().x; }
};
}

TEST_F(StoryListTest, RowsNumberThePetEpisodeSeventhAndShowTitlesOrWhatOpensThem)
{
    startWithSomeOpened();
    openList();
    EXPECT_EQ(played("button"), 1);
    // `episode` is the number used by the save and scripts, not the one displayed. Episode 11 is
    // shown as 07, which pushes 7 to 08 and 10 to 11, while 6 stays 06. Opened rows are 654 wide
    // and locked ones 626.
    struct Case {
        int episode;
        std::string text;
        float width;
    };
    const Case cases[] = {
        {1, "<color=#FFF8E9FF>Episode 01</color>\n<size=32>망해가는 파루네에 zev 출현하다</size>", 654},
        {11, "<color=#FFF8E9FF>Episode 07</color>\n<size=32>우울한 모코</size>", 654},
        {6, "Episode 06    <color=#AF9B79FF><size=25>총 투자 100회 시 공개</size></color>", 626},
        {7, "Episode 08    <color=#AF9B79FF><size=25>반죽 10개 업그레이드 완료(MAX) 시 공개</size></color>", 626},
        {10, "Episode 11    <color=#AF9B79FF><size=25>마지막 작업소 구매 시 공개</size></color>", 626},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.episode);
        EXPECT_EQ(title(c.episode), c.text);
        EXPECT_FLOAT_EQ(boxWidth(c.episode), c.width);
        // 640 merely separates the two widths: 654 expects the opened sprite at 0, 626 the locked
        // one at 1.
        EXPECT_EQ(row(c.episode).image_ItemBox->sprite(), jSpriteManager::instance()->supplyBoxes.at(c.width > 640 ? 0 : 1));
    }
}

TEST_F(StoryListTest, ALockedRowOnlySaysSo)
{
    startWithSomeOpened();
    openList();
    // A locked row still takes the click; it answers with a toast and leaves the list open.
    ASSERT_TRUE(tapOn(find(rowButton(4))).clicked);
    EXPECT_EQ(find("Canvas/ToastLayer/transform_Parent_Toast/Toast/text_Toast")->getComponent<Text>()->text(),
              "아직 공개되지 않은 에피소드입니다.");
    EXPECT_TRUE(stories().isActive());
    EXPECT_FALSE(dialogue().isActive());
}

TEST_F(StoryListTest, AnOpenedRowReplaysItsStoryWithoutChangingTheSave)
{
    startWithSomeOpened();
    const std::vector<bool> before = savedStories();
    openList();
    // The last rows lie below the fold.
    find(std::string(LIST) + "/Panel/Content/scroll_Stories")->getComponent<ScrollView>()->setNormalizedPosition(0.0f);
    step();
    ASSERT_TRUE(tapOn(find(rowButton(11))).clicked);
    EXPECT_FALSE(stories().isActive());
    ASSERT_TRUE(dialogue().isActive());
    // The new-story sound belongs to a first telling, so a replay changes the music but stays
    // without it.
    EXPECT_EQ(played("newstory"), 0);
    EXPECT_EQ(audio.currentMusic(), "bgm_story");
    EXPECT_EQ(savedStories(), before);

    waitForFirstLine();
    // Taps until the story closes, whatever its number of lines. The half second lets each line
    // settle, as an earlier tap would be ignored.
    while (dialogue().isActive()) {
        ASSERT_TRUE(tapNext().clicked);
        advance(0.5);
    }
    // The game shows again; the list stays closed.
    EXPECT_FALSE(stories().isActive());
    EXPECT_EQ(audio.currentMusic(), "bgm_main");
    EXPECT_EQ(savedStories(), before);
}

TEST_F(StoryListTest, AStoryOpenedDuringATutorialIsListedAndReplays)
{
    startWithSomeOpened();
    // The flag is on only around the event, and no frame runs in between, so the episode has to be
    // marked while the event is raised. Turning it off again lets the replay below play.
    jUserDefine::IS_TUTORIAL = true;
    jGameEvents::storyAsked.raise(5);
    jUserDefine::IS_TUTORIAL = false;
    openList();
    EXPECT_FLOAT_EQ(boxWidth(5), 654);
    ASSERT_TRUE(tapOn(find(rowButton(5))).clicked);
    EXPECT_TRUE(dialogue().isActive());
}

TEST_F(StoryListTest, BackKeyClosesTheList)
{
    startWithSomeOpened();
    openList();
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(stories().isActive());
    // One press closes the list and must not also bring up the quit popup.
    EXPECT_FALSE(jPopupManager::instance()->isActive());
}
