/*
 * Drives the settings popup by tapping its buttons in a running game with stopped conveyors, and
 * checks the effect in three places: the flags in memory, the values in the store, and what the
 * scene, audio, shell or notifier recorded. Tests call begin first, then openSettings before
 * tapping anything in the popup. Input such as the back key or a pause is queued and takes effect
 * at the next step. Restarting through the store shows which choices are kept, and moving game
 * time forward shows when notices arrive.
 */
#include "core/jUserDefine.h"
#include "effects/jSpriteManager.h"
#include "engine/Image.h"
#include "engine/Services.h"
#include "platform/notify/RecordingNotifier.h"
#include "production/TableGameFixture.h"
#include "story/jStoryManager.h"
#include "ui/jPopupManager.h"
#include "ui/jSettingItem.h"
#include "ui/jSettingManager.h"

#include <algorithm>

namespace {
constexpr const char* POPUP = "Canvas/SettingLayer/object_SettingPopup";

class SettingPopupTest : public TableGameFixture {
protected:
    void begin()
    {
        // The page addresses are put in place before the game starts; the link tests expect
        // exactly these strings back from the shell or in the message.
        Services::settings().set("privacy_page", "https://doughfactory.example.com/privacy");
        Services::settings().set("store.maker_page", "https://doughfactory.example.com");
        startTables(Conveyors::Stopped);
        // The fixture keeps ownership of the recorder and hands over its address, so the recorder
        // has to outlive the game's use of it.
        Services::setNotifier(&notifier);
        audio.clearRequests();
    }
    // Closes the game and starts it again on a reopened store, so a value seen afterwards had to
    // be saved. Pointers into the old scene must not be used after this; row and settings look
    // theirs up anew on each call.
    void restart()
    {
        closeGame();
        openStore();
        begin();
    }
    jSettingManager& settings() const { return *game().settingManager; }
    // Rows count from 1, like the SettingItem_ names in the scene, while the list counts from 0:
    // row 1 is element 0. Row 0 would turn into a huge index, which at() rejects by throwing.
    jSettingItem& row(int index) const { return *settings().settingItems.at(static_cast<std::size_t>(index - 1)); }
    static std::string rowPath(int index)
    {
        return std::string(POPUP) + "/Panel/Content/SettingItem_" + std::to_string(index) + "/button_OnOff";
    }
    static std::string gridButton(const std::string& name)
    {
        return std::string(POPUP) + "/Panel/Content/grid_Buttons/" + name;
    }
    void openSettings()
    {
        ASSERT_TRUE(tapOn(find("Canvas/HUD/button_Setting")).clicked);
        ASSERT_TRUE(settings().isActive());
    }
    bool tap(const std::string& path) { return tapOn(find(path)).clicked; }
    int played(const std::string& sound) const
    {
        // Takes one copy, so that begin and end belong to the same vector. The count covers
        // requests since the last clearRequests.
        const std::vector<std::string> sounds = audio.soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // Into the background and back, with `seconds` of game time in between.
    void awayFor(double seconds)
    {
        input.pushPause(true);
        // The pause is seen in this frame, before the time away starts to run.
        step();
        advance(seconds);
        input.pushPause(false);
        step();
    }

    RecordingNotifier notifier;
};
}

TEST_F(SettingPopupTest, EachSwitchFlipsItsFlagAndSaveAtOnceAndTheChoiceOutlivesARestart)
{
    begin();
    struct Case {
        int row;
        std::string_view key;
        bool* flag;
    };
    // Ties each row number to its save key and its flag, so one loop can check that a tap reaches
    // all three together.
    const Case cases[] = {
        {1, "USER_DATA_BGM", &jUserDefine::USE_BGM},
        {2, "USER_DATA_SFX", &jUserDefine::USE_SFX},
        {3, "USER_DATA_PUSH", &jUserDefine::USE_PUSH},
    };
    openSettings();
    const jSpriteManager& sprites = *jSpriteManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(row(c.row).text_OnOff->text(), "ON");
        ASSERT_TRUE(tap(rowPath(c.row)));
        EXPECT_FALSE(*c.flag);
        // The default is the opposite of the expected value: a key that was never written would
        // load as true and fail here.
        EXPECT_FALSE(store->loadOr(c.key, true));
        EXPECT_EQ(row(c.row).text_OnOff->text(), "OFF");
        EXPECT_EQ(row(c.row).image_OnOff->sprite(), sprites.settingButtons.at(1));
    }

    restart();
    for (const Case& c : cases)
        EXPECT_FALSE(*c.flag) << c.row;
    EXPECT_EQ(audio.currentMusic(), "") << "music switched off stays off at the next start";
    openSettings();
    // The captions are read from the rows of the restarted game, so they show that the popup is
    // filled from the saved flags.
    for (const Case& c : cases)
        EXPECT_EQ(row(c.row).text_OnOff->text(), "OFF") << c.row;
}

TEST_F(SettingPopupTest, MusicStopsTheMomentItIsSwitchedOffAndTheMainTrackReturnsWhenOn)
{
    begin();
    ASSERT_EQ(audio.currentMusic(), "bgm_main");
    openSettings();
    ASSERT_TRUE(tap(rowPath(1)));
    EXPECT_EQ(audio.currentMusic(), "");
    ASSERT_TRUE(tap(rowPath(1)));
    EXPECT_EQ(audio.currentMusic(), "bgm_main");
    // Here the default is false, so the test passes only if the second tap really saved true.
    EXPECT_TRUE(store->loadOr("USER_DATA_BGM", false));
}

TEST_F(SettingPopupTest, TheToggleSoundFollowsTheEffectsSwitchItJustSet)
{
    begin();
    openSettings();
    audio.clearRequests();
    ASSERT_TRUE(tap(rowPath(2)));
    // The flag has to change before the sound is requested. Switching off then gives 0 plays,
    // switching on again gives 1, and the push row adds one more to make 2, since effects are on
    // by then.
    EXPECT_EQ(played("toggle"), 0) << "switched off, the effects are already silent";
    ASSERT_TRUE(tap(rowPath(2)));
    EXPECT_EQ(played("toggle"), 1);
    ASSERT_TRUE(tap(rowPath(3)));
    EXPECT_EQ(played("toggle"), 2);
}

TEST_F(SettingPopupTest, TheStoryListOpensFromTheSettingsWhichCloseFirst)
{
    begin();
    EXPECT_EQ(find("Canvas/HUD/button_Story"), nullptr);
    openSettings();
    ASSERT_TRUE(tap(gridButton("button_Story")));
    EXPECT_FALSE(settings().isActive());
    EXPECT_TRUE(game().storyManager->isActive());
}

TEST_F(SettingPopupTest, ReviewAndPrivacyOpenTheirPagesAndTheReviewIsRewardedOnReturn)
{
    begin();
    openSettings();
    ASSERT_TRUE(tap(gridButton("button_Review")));
    ASSERT_TRUE(tap(gridButton("button_Privacy")));
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{"https://doughfactory.example.com", "https://doughfactory.example.com/privacy"}));
    // Read after both links were opened, so the 10 gems must arrive with the return from the
    // background and not with the tap.
    const int gems = store->loadOr("USER_DATA_GEM", int32_t{0});
    awayFor(1.0);
    EXPECT_EQ(store->loadOr("USER_DATA_GEM", int32_t{0}), gems + 10);
}

TEST_F(SettingPopupTest, ALinkNoBrowserCanShowIsToldWithItsAddress)
{
    struct Case {
        const char* button;
        const char* address;
    };
    const Case cases[] = {{"button_Review", "https://doughfactory.example.com"},
                          {"button_Privacy", "https://doughfactory.example.com/privacy"}};
    begin();
    jPopupManager& popup = *jPopupManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The pass before left this false, so it is set again for the half in which the link
        // opens.
        shell.opens = true;
        // The first pass has to open the settings; a later one may find them still open.
        if (!settings().isActive())
            openSettings();
        ASSERT_TRUE(tap(gridButton(c.button)));
        step(2);
        EXPECT_FALSE(popup.isActive()) << "a link that opened says nothing";

        shell.opens = false;
        ASSERT_TRUE(tap(gridButton(c.button)));
        step(2);
        ASSERT_TRUE(popup.isActive());
        const std::string told = popup.text_Message->text();
        EXPECT_NE(told.find("브라우저를 열 수 없습니다"), std::string::npos) << told;
        // The address is part of the message, so the player can still reach the page by hand.
        EXPECT_NE(told.find(c.address), std::string::npos) << told;
        EXPECT_FALSE(shown(popup.object_CancelButton));
        EXPECT_EQ(popup.object_OKButton->localPosition().x, 0.0f) << "the lone OK stands in the middle";
        ASSERT_TRUE(tap("Canvas/PopupLayer/object_Popup/Panel/object_OKButton"));
        EXPECT_FALSE(popup.isActive());
    }
    // A question with two answers has them side by side again.
    game().showReviewPopup();
    EXPECT_TRUE(shown(popup.object_CancelButton));
    // The two buttons mirror each other around x = 0, and the negative x below puts OK on the
    // left. This also shows that the centred position of the lone OK was undone.
    EXPECT_EQ(popup.object_OKButton->localPosition().x, -popup.object_CancelButton->localPosition().x);
    EXPECT_LT(popup.object_OKButton->localPosition().x, 0.0f);
}

// The review asked for by its own question opens from that question's OK: the failure still shows once the
// question has closed.
TEST_F(SettingPopupTest, AReviewLinkThatFailsFromTheReviewQuestionIsToldAfterItCloses)
{
    begin();
    shell.opens = false;
    game().showReviewPopup();
    jPopupManager& popup = *jPopupManager::instance();
    // The question and the failure message share one popup. Being active after two frames is not
    // proof enough, so the text is checked for the address as well.
    ASSERT_TRUE(tap("Canvas/PopupLayer/object_Popup/Panel/object_OKButton"));
    step(2);
    ASSERT_TRUE(popup.isActive());
    EXPECT_NE(popup.text_Message->text().find("https://doughfactory.example.com"), std::string::npos);
}

TEST_F(SettingPopupTest, TheBackKeyClosesTheSettingsAfterTheMissionsAndBeforeTheQuitQuestion)
{
    begin();
    openSettings();
    // One press closes one thing: the first takes the settings away without raising the quit
    // question, and the second finds nothing open.
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_FALSE(settings().isActive());
    EXPECT_FALSE(jPopupManager::instance()->isActive());
    input.pushKeyDown(Key::Back);
    step();
    EXPECT_TRUE(jPopupManager::instance()->isActive()) << "nothing open: the quit question";
}

TEST_F(SettingPopupTest, TheFrameRateSwitchesBetweenSixtyAndThirtyAndIsSaved)
{
    begin();
    EXPECT_EQ(jSettingManager::frameRate(), 60);
    openSettings();
    Text* caption = find(std::string(POPUP) + "/Panel/Content/Row_FrameRate/button_FrameRate/text_FrameRate")
                        ->getComponent<Text>();
    EXPECT_EQ(caption->text(), "60fps");
    ASSERT_TRUE(tap(std::string(POPUP) + "/Panel/Content/Row_FrameRate/button_FrameRate"));
    EXPECT_EQ(caption->text(), "30fps");
    EXPECT_EQ(jSettingManager::frameRate(), 30);
    // The default 0 is not a valid choice here, so a missing key cannot pass for 30.
    EXPECT_EQ(store->loadOr("USER_DATA_FRAME_RATE", int32_t{0}), 30);
}

TEST_F(SettingPopupTest, ARunningSkillUpgradeIsToldWhenItEndsInTheBackground)
{
    save("PROPERTY_INDEX", int32_t{1});
    // Saved before begin, since the running upgrade is picked up at start-up. The time is when it
    // ends: with 7 s used by the start, 23 s remain. After 21 s nothing is shown, and after 21 + 3
    // = 24 s the notice is there.
    save("PROPERTY_TIME", DateTime::parse("2026-12-23 09:00:30").value());
    begin();
    input.pushPause(true);
    step();
    // Going into the background is what schedules the notice.
    EXPECT_EQ(settings().pendingNotices(), 1u);
    advance(21.0);
    EXPECT_TRUE(notifier.shown().empty()) << "start-up took 7 s, so 23 s were left";
    advance(3.0);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].body, "스킬 업그레이드가 끝났습니다.");
}

TEST_F(SettingPopupTest, ComingBackCancelsTheNoticesAndNoneAreSentWithNotificationsOff)
{
    begin();
    const DateTime now = scene->clock().now();
    input.pushPause(true);
    step();
    settings().scheduleFactoryNotice(now.addSeconds(20.0));
    EXPECT_EQ(settings().pendingNotices(), 1u);
    input.pushPause(false);
    step();
    // 25 s goes past the 20 s the notice was set for, so silence means that it was cancelled and
    // not merely still waiting.
    advance(25.0);
    EXPECT_TRUE(notifier.shown().empty()) << "the player came back before the hour was up";

    openSettings();
    ASSERT_TRUE(tap(rowPath(3)));
    settings().scheduleFactoryNotice(scene->clock().now().addSeconds(5.0));
    // With notifications off the request is dropped at once instead of being held back until its
    // time.
    EXPECT_EQ(settings().pendingNotices(), 0u);

    ASSERT_TRUE(tap(rowPath(3)));
    settings().scheduleFactoryNotice(scene->clock().now().addSeconds(5.0));
    advance(6.0);
    // Exactly one: neither the notice cancelled on return nor the one refused while switched off
    // comes back when notifications are on again.
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].body, "공장인수 수익이 한 시간치 쌓였습니다.");
}
