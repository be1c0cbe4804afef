#pragma once
// The settings popup: the music, sound-effect and notification switches, the frame rate, the story list,
// the statistics page, the review and privacy links, save export and import, and the notifications sent while in the background.
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/ISaveTransfer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Button;
class GameObject;
class GridLayout;
class Text;
class jSettingItem;

class jSettingManager : public Component {
public:
    enum Switch { Switch_BGM = 1, Switch_SFX = 2, Switch_Push = 3 };

    // Scene references, set by the popup's builder.
    GameObject* object_SettingPopup = nullptr;
    std::vector<jSettingItem*> settingItems;
    GameObject* rect_Box = nullptr;
    GridLayout* grid_Buttons = nullptr;
    Text* text_FrameRate = nullptr;
    GameObject* object_StoryButton = nullptr;
    GameObject* object_StatisticsButton = nullptr;
    GameObject* object_ReviewButton = nullptr;
    GameObject* object_ExportButton = nullptr;
    GameObject* object_ImportButton = nullptr;
    GameObject* object_RestoreButton = nullptr;

    // What lies above this folder, handed in by the central component; a button without its hook is hidden.
    std::function<void()> openStoryList;
    std::function<void()> openStatistics;
    std::function<bool()> moveAppMarket;
    std::function<void()> restorePurchases;

    // Start-up: the saved switches become the flags the sound front obeys; the rows learn their numbers.
    void initSetting();
    void refreshSettingItems();
    void clickedButton_OnOff(jSettingItem& item);
    void setOn(jSettingItem& item);
    void setOff(jSettingItem& item);
    void showSettingPopup();
    void hideSettingPopup();
    [[nodiscard]] bool isActive() const;

    void clickedButton_Close();
    void clickedButton_Story();
    void clickedButton_Statistics();
    void clickedButton_Review();
    void clickedButton_Restore();
    void clickedButton_Privacy();
    void clickedButton_FrameRate();
    // Saves the other language and asks the game to start its scene again in it.
    void clickedButton_Language();
    // The language the settings asked for since the last call, once; empty when none was.
    static std::string takeLanguageChange();
    void clickedButton_Export();
    void clickedButton_Import();

    // The frames a second the player chose, 0 before start-up has read it; the window follows it at once.
    [[nodiscard]] static int32_t frameRate() { return frameRate_; }

    // While the game is in the background: tells the player at `at` (device clock), unless notifications
    // are off. Each waits on its own; cancelNotices drops every one not yet shown.
    void scheduleNotice(DateTime at, const std::string& title, const std::string& body);
    // The supply factories have earned for an hour at `hourEnd`.
    void scheduleFactoryNotice(DateTime hourEnd);
    void cancelNotices();
    [[nodiscard]] std::size_t pendingNotices() const { return runningSequenceCount(); }
    // The save holds no progress but the backup at `path` does: asks whether to play on from it.
    void offerBackup(const std::string& path);

private:
    void refreshFrameRate();
    void showSwitch(jSettingItem& item, bool on);
    static bool* flagOf(int32_t itemIndex);
    static void saveSwitch(int32_t itemIndex, bool on);
    void askImport(const std::string& path, bool lessProgress);
    static std::string refusal(ISaveTransfer::Outcome outcome);
    Sequence noticeAt(float seconds, std::string title, std::string body);

    static inline int32_t frameRate_ = 0;
    static inline std::string languageAsked_;
};
