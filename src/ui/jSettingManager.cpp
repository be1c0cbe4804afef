/*
 * Runs the settings popup: its switches, frame rate, language, save export and import, and the
 * timed notices. initSetting copies the saved choices into the jUserDefine flags and numbers the
 * rows, so it has to run before the popup is refreshed or a switch tapped. A switch tap flips the
 * flag, saves it and redraws the row. Import goes from a check through a question in jPopupManager
 * to the transfer service. Notices wait as sequences of this component, and the notifications
 * switch is tested both when they are scheduled and when they fall due.
 */
#include "ui/jSettingManager.h"

#include "core/SceneRefs.h"
#include "core/jUserDefine.h"
#include "data/jUserData.h"
#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/Catalogue.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Text.h"
#include "ui/jLinkOpener.h"
#include "ui/jPopupManager.h"
#include "ui/jSettingItem.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"

#include <filesystem>
#include <utility>

namespace {
using SceneRefs::setShown;
constexpr Color ON_COLOR{249, 232, 185, 255};
constexpr Color OFF_COLOR{185, 169, 154, 255};
constexpr float NOTICE_TOAST_SECONDS = 4.0f;

}

void jSettingManager::initSetting()
{
    jUserData* userData = jUserData::instance();
    jUserDefine::USE_BGM = userData->getBGM();
    jUserDefine::USE_SFX = userData->getSFX();
    jUserDefine::USE_PUSH = userData->getPush();
    frameRate_ = userData->getFrameRate();
    // Rows count from 1 in list order, so reordering settingItems changes which setting each row
    // controls.
    for (std::size_t position = 0; position < settingItems.size(); ++position)
        settingItems[position]->initItem(static_cast<int32_t>(position) + 1);
    // A button never does nothing: the ones whose feature is missing here are not shown.
    setShown(object_StoryButton, static_cast<bool>(openStoryList));
    // The hooks are looked at once, here, so they must be bound before initSetting runs for their
    // buttons to show.
    setShown(object_StatisticsButton, static_cast<bool>(openStatistics));
    setShown(object_ReviewButton, static_cast<bool>(moveAppMarket));
    setShown(object_RestoreButton, static_cast<bool>(restorePurchases));
    setShown(object_ExportButton, Services::saveTransfer() != nullptr);
    setShown(object_ImportButton, Services::saveTransfer() != nullptr);
}

// Maps a row number to its live flag, so a caller can read it or flip it in place. An unknown
// number gives null, which the callers take as nothing to do.
bool* jSettingManager::flagOf(int32_t itemIndex)
{
    switch (itemIndex) {
    case Switch_BGM: return &jUserDefine::USE_BGM;
    case Switch_SFX: return &jUserDefine::USE_SFX;
    case Switch_Push: return &jUserDefine::USE_PUSH;
    default: return nullptr;
    }
}

// The numbers must match those in flagOf, or a tap would flip one setting and save another.
void jSettingManager::saveSwitch(int32_t itemIndex, bool on)
{
    jUserData* userData = jUserData::instance();
    switch (itemIndex) {
    case Switch_BGM: userData->setBGM(on); break;
    case Switch_SFX: userData->setSFX(on); break;
    case Switch_Push: userData->setPush(on); break;
    default: break;
    }
}

void jSettingManager::refreshSettingItems()
{
    for (jSettingItem* item : settingItems)
        if (const bool* flag = flagOf(item->itemIndex))
            showSwitch(*item, *flag);
    refreshFrameRate();
}

void jSettingManager::showSwitch(jSettingItem& item, bool on)
{
    if (on)
        setOn(item);
    else
        setOff(item);
}

void jSettingManager::setOn(jSettingItem& item)
{
    // Picture 0 is on and 1 is off. When the picture is missing the old one stays, and the caption
    // and its colour still tell the state.
    if (const jSpriteManager* sprites = jSpriteManager::instance(); sprites && !sprites->settingButtons.empty())
        item.image_OnOff->setSprite(sprites->settingButtons[0]);
    item.text_OnOff->setText("ON");
    item.text_OnOff->setColor(ON_COLOR);
}

void jSettingManager::setOff(jSettingItem& item)
{
    if (const jSpriteManager* sprites = jSpriteManager::instance(); sprites && sprites->settingButtons.size() > 1)
        item.image_OnOff->setSprite(sprites->settingButtons[1]);
    item.text_OnOff->setText("OFF");
    item.text_OnOff->setColor(OFF_COLOR);
}

void jSettingManager::clickedButton_OnOff(jSettingItem& item)
{
    if (bool* flag = flagOf(item.itemIndex)) {
        *flag = !*flag;
        saveSwitch(item.itemIndex, *flag);
        if (item.itemIndex == Switch_BGM) {
            if (*flag)
                jSoundManager::instance()->playBGM("bgm_main");
            else
                jSoundManager::instance()->stopBGM(0.0f);
        }
        // Notifications switched off while some wait (the popup is open only in the foreground, but a
        // console may flip it in the background) never show.
        if (item.itemIndex == Switch_Push && !*flag)
            cancelNotices();
        showSwitch(item, *flag);
    }
    // After sound effects were just switched off this is silent.
    jSoundManager::playSFX("toggle");
}

void jSettingManager::showSettingPopup()
{
    // Redrawn before it shows, so flags changed elsewhere while the popup was hidden are picked
    // up.
    refreshSettingItems();
    object_SettingPopup->setActive(true);
}

void jSettingManager::hideSettingPopup()
{
    if (object_SettingPopup)
        object_SettingPopup->setActive(false);
}

bool jSettingManager::isActive() const { return object_SettingPopup && object_SettingPopup->activeSelf(); }

void jSettingManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideSettingPopup();
}

void jSettingManager::clickedButton_Story()
{
    hideSettingPopup();
    if (openStoryList)
        openStoryList();
}

void jSettingManager::clickedButton_Statistics()
{
    jSoundManager::playSFX("button");
    hideSettingPopup();
    if (openStatistics)
        openStatistics();
}

void jSettingManager::clickedButton_Review()
{
    if (moveAppMarket)
        moveAppMarket();
}

void jSettingManager::clickedButton_Restore()
{
    jSoundManager::playSFX("button");
    if (restorePurchases)
        restorePurchases();
}

void jSettingManager::clickedButton_Privacy()
{
    jLinkOpener::instance()->open(Services::settings().get("privacy_page"));
}

void jSettingManager::clickedButton_FrameRate()
{
    jSoundManager::playSFX("toggle");
    // Anything but 30 becomes 30, in line with refreshFrameRate, which shows such a value as 60: a
    // stored 45 reads 60fps and a tap makes it 30.
    frameRate_ = frameRate_ == 30 ? 60 : 30;
    jUserData::instance()->setFrameRate(frameRate_);
    refreshFrameRate();
}

void jSettingManager::clickedButton_Language()
{
    // Chosen from the language in use, not from the last request, so a second tap before the
    // language has switched asks for the same one again.
    languageAsked_ = Catalogue::language() == "en" ? "ko" : "en";
    jUserData::instance()->setLanguage(languageAsked_);
}

// Hands over the request and forgets it in the same step, so one request is not reported twice.
std::string jSettingManager::takeLanguageChange() { return std::exchange(languageAsked_, std::string()); }

void jSettingManager::refreshFrameRate()
{
    if (text_FrameRate)
        text_FrameRate->setText(std::to_string(frameRate_ == 30 ? 30 : 60) + "fps");
}

void jSettingManager::clickedButton_Export()
{
    jSoundManager::playSFX("button");
    ISaveTransfer* transfer = Services::saveTransfer();
    if (!transfer)
        return;
    const ISaveTransfer::Answer answer = transfer->exportSave("");
    if (answer.outcome == ISaveTransfer::Outcome::Done)
        jToast::instance()->showToast(Format::format("저장 파일을 내보냈습니다.\n{0}", answer.path), NOTICE_TOAST_SECONDS);
    else
        jToast::instance()->showToast("저장 파일을 내보내지 못했습니다.", NOTICE_TOAST_SECONDS);
}

void jSettingManager::clickedButton_Import()
{
    jSoundManager::playSFX("button");
    ISaveTransfer* transfer = Services::saveTransfer();
    if (!transfer)
        return;
    const std::string path = transfer->newestExport();
    if (path.empty()) {
        jToast::instance()->showToast("불러올 저장 파일이 없습니다.\n먼저 저장 파일을 내보내 주세요.",
                                      NOTICE_TOAST_SECONDS);
        return;
    }
    // Checked before asking, so a file that cannot be used is refused without a question. The
    // answer also says whether it holds less progress, which changes the wording.
    const ISaveTransfer::Answer check = transfer->checkImport(path);
    if (check.outcome != ISaveTransfer::Outcome::Done) {
        jToast::instance()->showToast(refusal(check.outcome), NOTICE_TOAST_SECONDS);
        return;
    }
    askImport(path, check.lessProgress);
}

// Asks before the current progress is replaced. The OK action holds its own copy of path, because
// it runs after this call has returned, and it fetches the service again at that time.
void jSettingManager::askImport(const std::string& path, bool lessProgress)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string question = lessProgress
        ? "\n이 저장 파일은 지금보다 진행 상황이 적습니다.\n그래도 이 저장 파일로 바꿀까요?"
        : "\n이 저장 파일로 바꿀까요?";
    jPopupManager* popup = jPopupManager::instance();
    popup->showPopup("저장 불러오기", Format::format("{0}{1}\n지금 진행 상황은 백업으로 남습니다.", name, question), [path] {
        ISaveTransfer* transfer = Services::saveTransfer();
        const ISaveTransfer::Answer answer = transfer ? transfer->importSave(path) : ISaveTransfer::Answer{};
        // The outcome is tested again although the file passed its check, as it may have changed
        // or gone while the question was open.
        if (answer.outcome != ISaveTransfer::Outcome::Done)
            jToast::instance()->showToast(refusal(answer.outcome), NOTICE_TOAST_SECONDS);
        // True closes the question whether the import worked or not; a failure is told by the
        // toast.
        return true;
    });
    popup->showButton(jPopupManager::Button_Count::Type_Dual, "불러오기", "취소");
}

// Offers a backup with the same OK action as askImport but no check beforehand, so a bad file is
// noticed only once OK is pressed. Cancel is given no action.
void jSettingManager::offerBackup(const std::string& path)
{
    jPopupManager* popup = jPopupManager::instance();
    popup->showPopup("백업 불러오기",
                     "저장 데이터에 진행 상황이 없습니다.\n백업에 남은 진행 상황을 불러올까요?\n지금 진행 상황은 "
                     "백업으로 남습니다.",
                     [path] {
                         ISaveTransfer* transfer = Services::saveTransfer();
                         const ISaveTransfer::Answer answer =
                             transfer ? transfer->importSave(path) : ISaveTransfer::Answer{};
                         if (answer.outcome != ISaveTransfer::Outcome::Done)
                             jToast::instance()->showToast(refusal(answer.outcome), NOTICE_TOAST_SECONDS);
                         return true;
                     });
    popup->showButton(jPopupManager::Button_Count::Type_Dual, "불러오기", "취소");
}

// Turns an outcome other than success into the player's message. The callers here rule out Done
// first; if passed in, it would get the same general line as Failed.
std::string jSettingManager::refusal(ISaveTransfer::Outcome outcome)
{
    switch (outcome) {
    case ISaveTransfer::Outcome::Missing: return "저장 파일을 찾을 수 없습니다.";
    case ISaveTransfer::Outcome::NotASave: return "반죽 공장의 저장 파일이 아닙니다.\n아무것도 바뀌지 않았습니다.";
    case ISaveTransfer::Outcome::Damaged: return "손상된 저장 파일입니다.\n아무것도 바뀌지 않았습니다.";
    case ISaveTransfer::Outcome::Newer: return "더 새로운 버전에서 만든 저장 파일입니다.\n아무것도 바뀌지 않았습니다.";
    case ISaveTransfer::Outcome::Done:
    case ISaveTransfer::Outcome::Failed: break;
    }
    return "저장 파일을 불러오지 못했습니다.\n아무것도 바뀌지 않았습니다.";
}

void jSettingManager::scheduleNotice(DateTime at, const std::string& title, const std::string& body)
{
    // With notifications off the notice is dropped, not kept for later: switching them on again
    // does not bring it back.
    if (!jUserDefine::USE_PUSH || !Services::notifier())
        return;
    // An end 90 seconds ahead gives 90; one already past gives a negative number and is dropped
    // below.
    const auto seconds = static_cast<float>(at.secondsSince(scene().clock().now()));
    // Something already finished while the game was in front was seen there; nothing to tell.
    if (seconds <= 0.0f)
        return;
    startSequence(noticeAt(seconds, title, body));
}

void jSettingManager::scheduleFactoryNotice(DateTime hourEnd)
{
    scheduleNotice(hourEnd, "반죽 공장", "공장인수 수익이 한 시간치 쌓였습니다.");
}

// title and body are taken by value because the sequence outlives the caller's strings.
Sequence jSettingManager::noticeAt(float seconds, std::string title, std::string body)
{
    co_await waitSeconds(seconds);
    // Both conditions are tested again, since the switch or the service may have changed during
    // the wait.
    if (INotifier* notifier = Services::notifier(); notifier && jUserDefine::USE_PUSH)
        notifier->notify(title, body);
}

// Ends every sequence of this component, so any other kind of sequence started on this manager
// would stop along with the notices.
void jSettingManager::cancelNotices() { stopAllSequences(); }
