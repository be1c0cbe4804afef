/*
 * Finds which timers ran out between the time last seen and now, and tells the player in one
 * popup. noteTimeAway gathers them into away_ and starts the sequence that keeps the time seen
 * current. showWhenReady then waits for the server time load, the offline factory reward and any
 * lesson or story before the popup opens. away_ builds up over calls until showWelcomeBackPopup
 * has shown and cleared it, so noteTimeAway has to come before showWhenReady, which returns at
 * once when nothing has ended.
 */
#include "progression/jWelcomeBackManager.h"

#include "core/Numbered.h"
#include "core/jUserDefine.h"
#include "data/SaveAccess.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "progression/jSupplyFactoryManager.h"
#include "ui/jSoundManager.h"
#include "ui/jTutorial.h"

#include <algorithm>
#include <string_view>

namespace {
bool lessonPending()
{
    const jTutorial* tutorial = jTutorial::instance();
    return jUserDefine::IS_TUTORIAL || (tutorial && tutorial->isLessonPending());
}

constexpr std::array<std::string_view, 3> BUFF_NAMES{"공급", "생산", "판매"};
// Same order as BUFF_NAMES: buff n has its name and its key at position n - 1, so both arrays must
// change together.
constexpr std::array<std::string_view, 3> BUFF_KEYS{jUserData::BUFF_TIME_SUPPLY, jUserData::BUFF_TIME_PRODUCT,
                                                    jUserData::BUFF_TIME_SALE};

// Adds only what is not there yet, then sorts: {1, 3} with {3, 2} becomes {1, 2, 3}.
void addOnce(std::vector<int32_t>& into, const std::vector<int32_t>& more)
{
    for (int32_t item : more)
        if (std::find(into.begin(), into.end(), item) == into.end())
            into.push_back(item);
    std::sort(into.begin(), into.end());
}

// One fund is told by its title; several, or a single one without a table entry, are told as a
// count.
std::string fundsText(const std::vector<int32_t>& funds)
{
    if (funds.size() == 1)
        if (const FundData* fund = Numbered::find(jDataManager::fundData, funds.front()))
            return Format::format("{0} 수익을 받을 수 있습니다.", fund->title);
    return Format::format("투자 {0}건의 수익을 받을 수 있습니다.", funds.size());
}

std::string skillText(int32_t skill)
{
    const PropertyData* data = Numbered::find(jDataManager::propertyData, skill);
    return data ? Format::format("{0} 업그레이드가 끝났습니다.", data->title)
                : std::string("스킬 업그레이드가 끝났습니다.");
}

// Numbers outside 1 to 3 are skipped; {1, 3} joins the names as "공급, 판매".
std::string buffsText(const std::vector<int32_t>& buffs)
{
    std::string names;
    for (int32_t buff : buffs) {
        if (buff < 1 || buff > static_cast<int32_t>(BUFF_NAMES.size()))
            continue;
        if (!names.empty())
            names += ", ";
        names += BUFF_NAMES[static_cast<std::size_t>(buff - 1)];
    }
    return Format::format("{0} 버프가 끝났습니다.", names);
}
}

// A second time away before the popup has shown adds to the first. A later skill replaces the
// earlier one only when there is one, and the factory gold takes the larger amount, not the sum.
void jWelcomeBackManager::Away::merge(const Away& later)
{
    factoryEarning = std::max(factoryEarning, later.factoryEarning);
    addOnce(funds, later.funds);
    if (later.skill > 0)
        skill = later.skill;
    boost = boost || later.boost;
    addOnce(buffs, later.buffs);
}

// The start is excluded and the end included, so adjoining spans do not report the same end twice:
// from 10:00 to 12:00, an end at 12:00 counts and one at 10:00 does not. A missing end, or a span
// that runs backwards, gives false.
bool jWelcomeBackManager::endedBetween(std::optional<DateTime> end, DateTime from, DateTime to)
{
    return end && *end > from && *end <= to;
}

jWelcomeBackManager::Away jWelcomeBackManager::readAway(DateTime from, DateTime to)
{
    jUserData* userData = jUserData::instance();
    Away away;
    const std::vector<bool> running = userData->getFundStats();
    for (std::size_t position = 0; position < running.size(); ++position) {
        const int32_t fund = static_cast<int32_t>(position) + 1;
        // The running flag is needed too, so an end time left by a fund that is not running is not
        // reported.
        if (running[position] && endedBetween(userData->getFundTime(fund), from, to))
            away.funds.push_back(fund);
    }
    if (const int32_t skill = userData->getPropertyUpgradeIndex();
        skill > 0 && endedBetween(userData->getPropertyTime(), from, to))
        away.skill = skill;
    away.boost = endedBetween(SaveAccess::load<DateTime>(jUserData::BOOST_TIME), from, to);
    for (std::size_t position = 0; position < BUFF_KEYS.size(); ++position)
        if (endedBetween(SaveAccess::load<DateTime>(BUFF_KEYS[position]), from, to))
            away.buffs.push_back(static_cast<int32_t>(position) + 1);
    return away;
}

void jWelcomeBackManager::noteTimeAway()
{
    const DateTime now = jUserData::now();
    // What ended is read before the ends move: a clock set back leaves no time away to read anyway.
    // Without a time last seen (a first start) nothing is known to have ended.
    if (const std::optional<DateTime> seen = jUserData::instance()->getLastSeenTime())
        away_.merge(readAway(*seen, now));
    clockWatch_.seeAgain(now, gameTime());
    watching_ = true;
    // A repeated call keeps the sequence already running instead of starting a second one.
    if (!isRunning(keepSeen_))
        keepSeen_ = startSequence(keepLastSeen());
}

Sequence jWelcomeBackManager::keepLastSeen()
{
    // A clock set back while the game runs is caught at the frame it happens, before any timer reads its
    // end. A crash writes no pause or quit; the time seen is written at most this far behind.
    double sinceSaved = 0.0;
    while (true) {
        co_await waitSeconds(0.0f);
        sinceSaved += scene().clock().deltaTime();
        // Frame times add up to SEEN_SAVE_SECONDS; until then a pass only watches the clock, and
        // the pass that reaches it saves instead.
        if (sinceSaved < SEEN_SAVE_SECONDS) {
            clockWatch_.watch(jUserData::now(), gameTime());
            continue;
        }
        sinceSaved = 0.0;
        clockWatch_.saveSeen(jUserData::now(), gameTime());
    }
}

double jWelcomeBackManager::gameTime() { return scene().clock().time(); }

// Does nothing before noteTimeAway has run, so an early pause cannot overwrite the time seen that
// it still has to read.
void jWelcomeBackManager::saveLastSeen()
{
    if (watching_)
        clockWatch_.saveSeen(jUserData::now(), gameTime());
}

void jWelcomeBackManager::onApplicationPause(bool paused)
{
    if (paused)
        saveLastSeen();
}

void jWelcomeBackManager::showWhenReady(SequenceHandle serverTimeLoad)
{
    if (!away_.anyEnded())
        return;
    // A newer call replaces a show still waiting, so two cannot open the popup one after the
    // other.
    stopSequence(show_);
    show_ = startSequence(playShow(std::move(serverTimeLoad)));
}

Sequence jWelcomeBackManager::playShow(SequenceHandle serverTimeLoad)
{
    // The load comes first: asking for the factory reward earlier could find none open yet and
    // skip its wait.
    co_await waitFor(serverTimeLoad);
    co_await waitForFactoryReward();
    // A summary that opened under a lesson would cover what the lesson points at.
    co_await waitUntil([this] { return !lessonPending() && !(isStoryPlaying && isStoryPlaying()); });
    showWelcomeBackPopup();
}

// With no manager or no open reward, the factory amount stays as it was.
Sequence jWelcomeBackManager::waitForFactoryReward()
{
    jSupplyFactoryManager* factory = supplyFactoryManager;
    if (!factory || !factory->isOfflineRewardActive())
        co_return;
    co_await waitUntil([factory] { return !factory->isOfflineRewardActive(); });
    // The plain collection takes the reward buttons away and closes a moment later; the video closes at once.
    const bool plain = factory->object_RewardButton && !factory->object_RewardButton->activeSelf();
    away_.factoryEarning = plain ? factory->offlineEarning : factory->offlineEarning_Ads;
}

// An empty result means the row has nothing to tell, which fillRows uses to hide it.
std::vector<std::string> jWelcomeBackManager::rowText(Row row, const Away& away)
{
    const auto sentence = [](std::string text) {
        return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(text)};
    };
    switch (row) {
    case Row::Factory:
        return away.factoryEarning > 0 ? Format::forms("공장이 {0:N0}골드를 벌었습니다.", away.factoryEarning)
                                       : std::vector<std::string>{};
    case Row::Fund: return sentence(away.funds.empty() ? std::string{} : fundsText(away.funds));
    case Row::Skill: return sentence(away.skill > 0 ? skillText(away.skill) : std::string{});
    case Row::Boost: return sentence(away.boost ? std::string("부스터가 끝났습니다.") : std::string{});
    case Row::Buff: return sentence(away.buffs.empty() ? std::string{} : buffsText(away.buffs));
    }
    return {};
}

void jWelcomeBackManager::fillRows()
{
    std::vector<GameObject*> shown;
    for (std::size_t position = 0; position < ROW_COUNT; ++position) {
        GameObject* row = object_Rows[position];
        if (!row)
            continue;
        // The position is cast to Row, so object_Rows and text_Rows must follow the order of that
        // enum.
        std::vector<std::string> line = rowText(static_cast<Row>(position), away_);
        row->setActive(!line.empty());
        if (line.empty())
            continue;
        if (text_Rows[position])
            text_Rows[position]->setForms(std::move(line));
        shown.push_back(row);
        // The go button shows only when openRow is set, as a click would otherwise just close the
        // popup.
        if (object_GoButtons[position])
            object_GoButtons[position]->setActive(static_cast<bool>(openRow));
    }
    if (layOutRows)
        layOutRows(shown);
}

void jWelcomeBackManager::showWelcomeBackPopup()
{
    if (!away_.anyEnded())
        return;
    fillRows();
    if (object_WelcomeBackPopup)
        object_WelcomeBackPopup->setActive(true);
    // Reported once: what is shown now is not told again.
    away_ = {};
}

void jWelcomeBackManager::hideWelcomeBackPopup()
{
    if (object_WelcomeBackPopup)
        object_WelcomeBackPopup->setActive(false);
}

bool jWelcomeBackManager::isActive() const { return object_WelcomeBackPopup && object_WelcomeBackPopup->activeSelf(); }

void jWelcomeBackManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideWelcomeBackPopup();
}

void jWelcomeBackManager::clickedButton_Go(Row row)
{
    // Hidden first, so the popup is already gone when openRow runs.
    hideWelcomeBackPopup();
    if (openRow)
        openRow(row);
}
