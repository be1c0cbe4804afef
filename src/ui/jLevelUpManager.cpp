/*
 * Turns each level-up event into news in the popup, told once the frame and the lessons are over.
 * The event handler counts the level and starts playShowLevel, which reaches showLevel directly or
 * through jTutorial. showLevel fills the texts, clears the count, lays out the lines and opens the
 * popup last. levelsUntold_ and latestLevel_ carry state from one event to the next, so several
 * levels can share one telling.
 */
#include "ui/jLevelUpManager.h"

#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"
#include "ui/jSoundManager.h"
#include "ui/jTutorial.h"

#include <algorithm>

void jLevelUpManager::awake()
{
    levelUpSubscription_ = jGameEvents::action_LevelUp.subscribe([this](int32_t level) {
        // Counted at the event, not at the telling, so a level whose own news is skipped still
        // adds its point to the next one told.
        ++levelsUntold_;
        startSequence(playShowLevel(level));
    });
}

void jLevelUpManager::showLevelUpPopup()
{
    if (object_LevelUpPopup)
        object_LevelUpPopup->setActive(true);
}

void jLevelUpManager::hideLevelUpPopup()
{
    if (object_LevelUpPopup)
        object_LevelUpPopup->setActive(false);
}

bool jLevelUpManager::isActive() const { return object_LevelUpPopup && object_LevelUpPopup->activeSelf(); }

void jLevelUpManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideLevelUpPopup();
}

Sequence jLevelUpManager::playShowLevel(int32_t level)
{
    co_await waitEndOfFrame();
    latestLevel_ = std::max(latestLevel_, level);
    jTutorial* tutorial = jTutorial::instance();
    if (!tutorial) {
        showLevel(level);
        co_return;
    }
    // The news waits for the lessons the level asked for; of several levels gained meanwhile, the last is told.
    tutorial->whenLessonsDone([this, level] {
        // With levels 4 and 5 both still waiting, latestLevel_ is 5: the callback for 4 does
        // nothing and the one for 5 reports two points.
        if (level == latestLevel_)
            showLevel(level);
    });
}

void jLevelUpManager::showLevel(int32_t level)
{
    // Returning before the count is cleared keeps these points for the next telling.
    if (jUserDefine::IS_TUTORIAL)
        return;
    if (text_Level)
        text_Level->setText(Format::format("Lv.{0}", level));
    const std::string opens = opensAt(level);
    if (text_Opens) {
        text_Opens->gameObject().setActive(!opens.empty());
        text_Opens->setText(opens);
    }
    if (text_Point)
        text_Point->setText(pointLine(std::max(levelsUntold_, 1)));
    levelsUntold_ = 0;
    // Told at the frame's end, when the wallet has set the new level's experience.
    if (text_NextExp)
        text_NextExp->setText(nextExpLine(jUserDefine::USER_EXP_CURRENT, jUserDefine::USER_EXP_MAX));
    // The popup is shown after this frame's layouts ran: its first picture already has the lines in place.
    if (layout_Gifts)
        layout_Gifts->layoutNow();
    jSoundManager::playSFX("complete");
    showLevelUpPopup();
}

std::string jLevelUpManager::opensAt(int32_t level)
{
    switch (level) {
    case jUserDefine::LEVEL_OPENS_SKILLS: return "스킬이 열렸습니다!";
    case jUserDefine::LEVEL_OPENS_MISSION_1: return "첫 번째 미션이 열렸습니다!";
    case jUserDefine::LEVEL_OPENS_BOOSTER: return "부스터가 열렸습니다!";
    case jUserDefine::LEVEL_OPENS_FUND: return "투자가 열렸습니다!";
    case jUserDefine::LEVEL_OPENS_MISSION_2: return "두 번째 미션이 열렸습니다!";
    case jUserDefine::LEVEL_OPENS_SUPPLY_FACTORY: return "공급 공장이 열렸습니다!";
    default: return {};
    }
}

std::string jLevelUpManager::pointLine(int32_t points) { return Format::format("스킬 포인트 +{0:N0}", points); }

std::string jLevelUpManager::nextExpLine(int32_t current, int32_t max)
{
    // With 30 of 100 the line says 70; experience at or past the maximum gives 0, not a negative
    // number.
    return Format::format("다음 레벨까지 경험치 {0:N0}", std::max(max - current, 0));
}
