/*
 * Pays the income of the player's supply factories, both while the game runs and for time away.
 * refreshFactoryEarning adds up the earnings per minute, tickEarning pays them in small steps, and
 * loadServerTime fetches and checks a time from which checkOfflineEarning may offer a reward. They
 * share settledTime_, the moment up to which income counts as paid: both payers move it forward,
 * so neither pays a span the other has covered. The purchase and upgrade panels change the factory
 * levels and then have the earnings worked out again.
 */
#include "progression/jSupplyFactoryManager.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/Saturating.h"
#include "data/SaveAccess.h"
#include "data/XmlDocument.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/IHttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jProductTable.h"
#include "progression/jSupplyFactoryItem.h"
#include "progression/jSupplyFactoryOfflineItem.h"
#include "ui/TuvoPlugin.h"
#include "ui/jPriceButton.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace {
constexpr float TOAST_SECONDS = 2.0f;
constexpr float REWARD_TOAST_SECONDS = 3.0f;
constexpr float REWARD_CLOSE_SECONDS = 2.0f;
constexpr int64_t MINUTES_PER_HOUR = 60;
// Indexed by the away table's slot minus one, so slot 2 adds 0.4 of the base earning.
constexpr std::array<double, 3> AWAY_BONUS{0.2, 0.4, 0.6};

// A float product past the 64-bit range reads as the largest amount rather than wrapping.
int64_t truncated(double value)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // here instead of reaching the cast.
    if (!(value < static_cast<double>(std::numeric_limits<int64_t>::max())))
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

// Searches depth first in document order, testing the node itself before its children. The result
// points into the document, which must outlive it.
const XmlDocument::Node* firstElement(const XmlDocument::Node& node, std::string_view name)
{
    if (node.kind == XmlDocument::Node::Kind::Element && node.name == name)
        return &node;
    for (const XmlDocument::Node& child : node.children)
        if (const XmlDocument::Node* found = firstElement(child, name))
            return found;
    return nullptr;
}

// Text split up by nested elements is joined again in order; nodes that are neither element nor
// text add nothing.
std::string innerText(const XmlDocument::Node& node)
{
    std::string text;
    for (const XmlDocument::Node& child : node.children)
        text += child.kind == XmlDocument::Node::Kind::Element ? innerText(child)
            : child.kind == XmlDocument::Node::Kind::Text      ? child.text
                                                               : std::string{};
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Empty or all-blank text has no first character to keep, and substr would throw on npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}

void jSupplyFactoryManager::awake()
{
    // The supply rows' factory button leads here; while nothing subscribes it stays hidden.
    factoryAskedSubscription_ = jGameEvents::supplyFactoryAsked.subscribe([this](int32_t) { showFactoryPopup(); });
    // Read before the start-up writes the time last seen anew: the settled time and the time last seen
    // are saved together at pause and quit. Without a settled time both read as the device's now.
    const std::optional<DateTime> settled = SaveAccess::load<DateTime>(jUserData::SUPPLY_FACTORY_TIME);
    const std::optional<DateTime> seen = SaveAccess::load<DateTime>(jUserData::LAST_SEEN_TIME);
    // The pair ties a server time to a device time, and implausible measures later answers against
    // it. With a settled time but no time last seen it stays empty, and that part of the check is
    // skipped.
    if (!settled)
        knownServerAt_ = std::pair{jUserData::now(), jUserData::now()};
    else if (seen)
        knownServerAt_ = std::pair{*settled, *seen};
}

Sequence jSupplyFactoryManager::initSupplyFactory()
{
    if (jUserData::instance()->getUserLevel() < jUserDefine::LEVEL_OPENS_SUPPLY_FACTORY) {
        if (object_FactoryButton)
            object_FactoryButton->setActive(false);
        co_return;
    }
    isInitSupplyFactory = true;
    // Has to come before loadServerTime, which judges the answer and measures the time away
    // against settledTime_.
    readSettledTime();
    if (object_FactoryButton)
        object_FactoryButton->setActive(true);
    // The rows copy their factory data here, and refreshFactoryEarning below reads initValue from
    // those copies.
    for (std::size_t position = 0; position < factoryItems.size(); ++position) {
        const int32_t index = static_cast<int32_t>(position) + 1;
        factoryItems[position]->initSupplyFactoryItem(index, factoryLevel(index));
    }
    // The income starts with the answer: the span until then is the answer's to measure, so it is
    // neither paid twice nor lost when the answer is slow.
    incomeHeld_ = true;
    // While the income is held, this works out the totals without starting to pay. An offer made
    // during loadServerTime multiplies those totals, so they must be ready by then; the second
    // call below starts the income.
    refreshFactoryEarning();
    co_await loadServerTime();
    incomeHeld_ = false;
    refreshFactoryEarning();
}

void jSupplyFactoryManager::readSettledTime()
{
    // Once a run: between saves the time in memory runs ahead of the saved one.
    if (settledRead_)
        return;
    settledRead_ = true;
    settledTime_ = SaveAccess::load<DateTime>(jUserData::SUPPLY_FACTORY_TIME);
}

void jSupplyFactoryManager::saveSettledTime()
{
    if (settledTime_)
        jUserData::instance()->setSupplyFactoryTime(*settledTime_);
}

void jSupplyFactoryManager::onApplicationPause(bool paused)
{
    // A pause that comes before the settled time was read leaves the saved one untouched.
    if (paused && settledRead_)
        saveSettledTime();
}

void jSupplyFactoryManager::onApplicationQuit()
{
    if (settledRead_)
        saveSettledTime();
}

int32_t jSupplyFactoryManager::factoryLevel(int32_t factoryIndex) const
{
    return Numbered::valueOr(jDataManager::factoryLevels, factoryIndex, int32_t{0});
}

// The list grows with zeros as needed: with two levels stored, setting factory 5 to 1 makes it
// five long, with 3 and 4 unowned. Numbers below 1 are ignored, and the whole list is saved on
// each change.
void jSupplyFactoryManager::setFactoryLevel(int32_t factoryIndex, int32_t level)
{
    std::vector<int32_t>& levels = jDataManager::factoryLevels;
    if (factoryIndex < 1)
        return;
    if (levels.size() < static_cast<std::size_t>(factoryIndex))
        levels.resize(static_cast<std::size_t>(factoryIndex), 0);
    levels[Numbered::position(factoryIndex)] = level;
    jUserData::instance()->setSupplyFactoryLevels(levels);
}

// Finds the first table of the group marked in secondmentStats and gives its slot, counted from 1,
// or 0 when there is none. Group 1 starts at table 1 and group 2 at TABLES_PER_GROUP + 1. If
// several are marked, the lowest slot decides the bonus.
int32_t jSupplyFactoryManager::awayTable(int32_t groupIndex) const
{
    const int32_t first = jDataManager::TABLES_PER_GROUP * (groupIndex - 1) + 1;
    for (int32_t slot = 0; slot < jDataManager::TABLES_PER_GROUP; ++slot)
        if (Numbered::valueOr(jDataManager::secondmentStats, first + slot, false))
            return slot + 1;
    return 0;
}

// Earning per minute. An initial value of 100 at level 3 gives 300, and an away table in slot 2
// adds 0.4 of that, 120, for 420 in all. A slot outside the bonus table leaves the base as it is.
int64_t jSupplyFactoryManager::factoryEarning(int64_t initValue, int32_t level, int32_t awayTable)
{
    const int64_t base = Saturating::multiply(initValue, static_cast<int64_t>(level));
    if (awayTable < 1 || awayTable > static_cast<int32_t>(AWAY_BONUS.size()))
        return base;
    return Saturating::add(base,
                           truncated(static_cast<double>(base) * AWAY_BONUS[static_cast<std::size_t>(awayTable - 1)]));
}

// The level is the present one, and the price is for the next. With a purchase cost of 1000 and a
// factor of 2, going up from level 1 costs 2 squared times 1000, or 4000. The product is taken in
// float, so switching to double would shift large prices slightly.
int64_t jSupplyFactoryManager::upgradeCost(int64_t purchaseCost, int32_t level, float upgradeCostFactor)
{
    const float factor = std::pow(static_cast<float>(level + 1), upgradeCostFactor);
    return truncated(static_cast<double>(factor * static_cast<float>(purchaseCost)));
}

int64_t jSupplyFactoryManager::offlineMinutes(double elapsedSeconds)
{
    // Only full minutes count: 119 seconds give 1. A span of zero or less, as when a clock runs
    // behind, gives 0.
    return elapsedSeconds > 0.0 ? truncated(elapsedSeconds / 60.0) : 0;
}

// The plain reward stays an exact integer; only the bonus on top passes through float and is
// rounded to its precision.
int64_t jSupplyFactoryManager::videoReward(int64_t plainReward)
{
    return Saturating::add(plainReward, truncated(static_cast<double>(static_cast<float>(plainReward) * VIDEO_BONUS)));
}

std::string jSupplyFactoryManager::offlineTimeText(double elapsedSeconds)
{
    // The whole hours, not the hours of the day: a day and an hour away reads 25 hours.
    const int64_t minutes = offlineMinutes(elapsedSeconds);
    // 3,900 seconds are 65 minutes and read as 1 hour and 05 minutes.
    return Format::format("{0:D}시간 {1:D2}분", minutes / MINUTES_PER_HOUR, minutes % MINUTES_PER_HOUR);
}

// Any step that fails returns nothing and leaves its reason in error for the caller to log. The
// time element may sit at any depth of the answer, and the first one found is used.
std::optional<DateTime> jSupplyFactoryManager::readServerTime(const HttpResult& answer, std::string& error)
{
    if (!answer.ok) {
        error = answer.error.empty() ? "no answer" : answer.error;
        return std::nullopt;
    }
    auto document = XmlDocument::parse(answer.body, error);
    if (!document)
        return std::nullopt;
    const XmlDocument::Node* time = document->hasRoot() ? firstElement(document->root(), "time") : nullptr;
    if (!time) {
        error = "no \"time\" element in the answer";
        return std::nullopt;
    }
    const std::string text = trimmed(innerText(*time));
    auto parsed = DateTime::parse(text);
    if (!parsed || !DateTime::isOnCalendar(static_cast<double>(parsed->milliseconds()))) {
        // Quotes no more than 64 characters, so an unexpectedly long answer does not fill the log.
        error = "\"" + text.substr(0, 64) + "\" is not a date and time";
        return std::nullopt;
    }
    return parsed;
}

// Rebuilds the totals from the stored levels, starting at zero, so it can be called after any
// change. A factory's number is also the number of the table group whose away table gives its
// bonus.
void jSupplyFactoryManager::refreshFactoryEarning()
{
    totalEarning = 0;
    for (std::size_t position = 0; position < factoryItems.size(); ++position) {
        const int32_t index = static_cast<int32_t>(position) + 1;
        const int32_t level = factoryLevel(index);
        if (level <= 0)
            continue;
        jSupplyFactoryItem* item = factoryItems[position];
        const int64_t earning = factoryEarning(item->factoryData.initValue, level, awayTable(index));
        totalEarning = Saturating::add(totalEarning, earning);
        item->setFactoryEarning(earning);
    }
    if (text_TotalGold)
        text_TotalGold->setForms(Format::forms("{0:N0}", Saturating::multiply(totalEarning, MINUTES_PER_HOUR)));
    // What one step of tickEarning pays. The integer division drops the rest: 250 a minute makes 4
    // a step.
    deltaEarning = totalEarning / MINUTES_PER_HOUR;
    if (totalEarning <= 0)
        return;
    useAutoEarning = true;
    // The flag keeps it to one loop however often the earnings are refreshed; a second would feed
    // the same frame time into deltaTime again and pay twice.
    if (!autoEarningRunning_ && !incomeHeld_) {
        autoEarningRunning_ = true;
        startSequence(playAutoEarning());
    }
}

Sequence jSupplyFactoryManager::playAutoEarning()
{
    // Only once a factory earns: idle factories cost the frame nothing.
    while (useAutoEarning) {
        co_await waitEndOfFrame();
        tickEarning(scene().clock().deltaTime());
    }
    autoEarningRunning_ = false;
}

void jSupplyFactoryManager::tickEarning(float frameSeconds)
{
    deltaTime += frameSeconds;
    if (deltaTime < REFRESH_TIME)
        return;
    // Subtracting instead of clearing carries the surplus over to the next step. One call pays at
    // most one step, so a backlog from a long frame is paid over the following frames.
    deltaTime -= REFRESH_TIME;
    jWallet::earnGold(jWallet::GoldSource::Type_Factory, deltaEarning, false);
    // Keeps the server time running alongside the payments, but only while an accepted answer
    // stands.
    if (isServerTimeLoaded)
        serverTime = serverTime.addSeconds(REFRESH_TIME);
    // The second just paid is settled, with or without the server and whether or not a reward waits:
    // a pending reward keeps the length it offers, and no later offer counts this second again.
    if (!settledTime_)
        return;
    settledTime_ = settledTime_->addSeconds(REFRESH_TIME);
    // The settled time moves with each payment in memory but is written only once in
    // TIME_SAVE_TICKS steps; pause and quit save it in between.
    if (++timeSaveCount < TIME_SAVE_TICKS)
        return;
    timeSaveCount = 0;
    saveSettledTime();
}

Sequence jSupplyFactoryManager::loadServerTime()
{
    // The flag is cleared by the call that sees it, so it skips a single request and the next call
    // asks the time service again.
    if (jUserDefine::IS_VIDEOADS_PAUSE) {
        jUserDefine::IS_VIDEOADS_PAUSE = false;
        co_return;
    }
    // The answer lands in state of its own, so a sequence stopped meanwhile leaves nothing dangling.
    auto answer = std::make_shared<std::optional<HttpResult>>();
    // Without an HTTP service a failed answer is filled in at once, so the wait below ends and the
    // case takes the same error path as a failed request.
    if (IHttpClient* http = Services::http())
        http->get(Services::settings().get("time_service") + SERVER_TIME_PATH,
                  [answer](const HttpResult& result) { *answer = result; });
    else
        *answer = HttpResult{false, 0, {}, "no HTTP service"};
    WaitUntil answered = waitUntil([answer] { return answer->has_value(); });
    co_await answered;

    std::string error;
    // The two stars open the shared pointer and then the optional, which the wait above has made
    // sure is filled.
    std::optional<DateTime> time = readServerTime(**answer, error);
    if (!time) {
        Log::error("jSupplyFactoryManager: the time service gave no time: " + error);
        // With the flag down, tickEarning no longer advances serverTime and a first purchase does
        // not settle by it. The running income itself is still paid.
        isServerTimeLoaded = false;
        co_return;
    }
    if (const std::optional<std::string> why = implausible(*time)) {
        Log::error("jSupplyFactoryManager: the time service's answer " + time->toStringSeconds() +
                   " cannot be true: " + *why);
        isServerTimeLoaded = false;
        co_return;
    }
    isServerTimeLoaded = true;
    serverTime = *time;
    // Recorded only for an answer that passed the check, so a rejected one never becomes the
    // measure for the next.
    knownServerAt_ = std::pair{*time, jUserData::now()};
    // clickedButton_PurchaseConfirm uses this to work out how much game time has passed since the
    // answer.
    answeredGameTime_ = scene().clock().time();
    checkOfflineEarning();
}

void jSupplyFactoryManager::checkOfflineEarning()
{
    const bool owned = std::any_of(jDataManager::factoryLevels.begin(), jDataManager::factoryLevels.end(),
                                   [](int32_t level) { return level > 0; });
    if (!owned)
        return;
    if (!settledTime_)
        settledTime_ = jUserData::instance()->getSupplyFactoryTime();
    const double elapsed = serverTime.secondsSince(*settledTime_);
    // With an offer of 600 seconds waiting, an answer that finds 400 changes nothing, while one
    // that finds 900 replaces the offer.
    if (offlinePending_) {
        // A later answer (back from the background) may find more time away; the offer never shrinks.
        if (elapsed > offeredSeconds_)
            showOfflineRewarPopup(elapsed);
        return;
    }
    // 59 seconds away fall through to the silent settling below; 60 open the reward.
    if (offlineMinutes(elapsed) >= 1) {
        showOfflineRewarPopup(elapsed);
        return;
    }
    // Under a minute is let go, as a reward lets go of its part of a minute; an answer behind the
    // settled time moves nothing back.
    isOfflineEarningRewarded = true;
    if (elapsed > 0.0)
        settledTime_ = serverTime;
    saveSettledTime();
}

// Gives the reason for refusing an answer, or nothing when it may be used. Without a settled time
// the device's present time takes its place, so an answer far behind the device is refused then
// too.
std::optional<std::string> jSupplyFactoryManager::implausible(DateTime time) const
{
    const DateTime settled = settledTime_.value_or(jUserData::now());
    if (time.secondsSince(settled) < -ANSWER_MARGIN_SECONDS)
        return "it lies before the settled time " + settled.toStringSeconds();
    if (!knownServerAt_)
        return std::nullopt;
    // A device clock set back since cannot vouch for the time between.
    const auto& [server, device] = *knownServerAt_;
    // Suppose the last known pair is server 12:00 and device 12:05, and the device now reads
    // 13:05. An hour has passed, so an answer up to 13:00 plus the margin is accepted and 15:00 is
    // refused.
    const double deviceSeconds = jUserData::now().secondsSince(device);
    if (deviceSeconds >= 0.0 && time.secondsSince(server) > deviceSeconds + ANSWER_MARGIN_SECONDS)
        return "it lies further on from " + server.toStringSeconds() + " than the device clock has run since";
    return std::nullopt;
}

void jSupplyFactoryManager::showOfflineRewarPopup(double elapsedSeconds)
{
    offlinePending_ = true;
    isOfflineEarningRewarded = false;
    // Keeps the exact span, while the reward counts full minutes: 150 seconds away pay for 2
    // minutes, and settling later moves the settled time on by all 150.
    offeredSeconds_ = std::max(elapsedSeconds, 0.0);
    if (text_OfflineTime)
        text_OfflineTime->setText(
            Format::format("오프라인 시간 <color=#923312FF>{0}</color>", offlineTimeText(elapsedSeconds)));
    const int64_t minutes = offlineMinutes(elapsedSeconds);
    for (std::size_t position = 0; position < offlineItems.size(); ++position) {
        // Relies on an earlier refreshFactoryEarning for currentEarning. A line without an owned
        // factory, or beyond the list of rows, shows 0.
        const int64_t earning = position < factoryItems.size() && factoryLevel(static_cast<int32_t>(position) + 1) > 0
            ? factoryItems[position]->currentEarning
            : 0;
        const SupplyFactoryData* data =
            Numbered::find(jDataManager::supplyFactoriesData, static_cast<int32_t>(position) + 1);
        offlineItems[position]->setOfflineReward(data ? data->title : std::string{},
                                                 Saturating::multiply(minutes, earning));
    }
    // With 150 minutes away and 420 a minute the reward is 63,000. Both amounts are fixed now, so
    // an upgrade made while the popup waits does not change them.
    offlineEarning = Saturating::multiply(minutes, totalEarning);
    offlineEarning_Ads = videoReward(offlineEarning);
    if (text_OfflineEarning)
        text_OfflineEarning->setForms(Format::forms("{0:N0}", offlineEarning));
    if (text_OfflineEarning_Ads)
        text_OfflineEarning_Ads->setForms(Format::forms("{0:N0}", offlineEarning_Ads));
    // playCloseRewardPopup hides this button, so a later offer in the same run has to bring it
    // back.
    if (object_RewardButton)
        object_RewardButton->setActive(true);
    openOfflineRewardPopup();
}

void jSupplyFactoryManager::openOfflineRewardPopup()
{
    // A reward that opened over a lesson would cover what the lesson points at; it counts as open meanwhile.
    rewardWaitsForLesson_ = true;
    // This may run long after the offer was made, so it tests again that the reward is still
    // pending before opening the popup.
    auto open = [this] {
        rewardWaitsForLesson_ = false;
        if (offlinePending_ && object_OfflineRewardPopup)
            object_OfflineRewardPopup->setActive(true);
    };
    if (jTutorial* tutorial = jTutorial::instance())
        tutorial->whenLessonsDone(open);
    else
        open();
}

void jSupplyFactoryManager::hideOfflineRewarPopup()
{
    if (object_OfflineRewardPopup)
        object_OfflineRewardPopup->setActive(false);
}

bool jSupplyFactoryManager::isOfflineRewardActive() const
{
    return rewardWaitsForLesson_ || (object_OfflineRewardPopup && object_OfflineRewardPopup->activeSelf());
}

// Shared by both reward buttons, whose handlers check offlinePending_ first, as this method does
// not. An example of the settling: an hour is offered at 13:00 for the time since 12:00, and
// running income then moves the settled time to 12:10. Collecting at 13:10 adds the hour and lands
// on 13:10.
void jSupplyFactoryManager::settleOfflineEarning(int64_t reward, bool useSound)
{
    // Paid once: the pending flag goes with the payment, and the gold and the settled time reach the save
    // in one commit, so a kill can neither pay the span twice nor settle it unpaid.
    offlinePending_ = false;
    // The whole offered span is settled: what the running income paid since the offer is already in.
    if (settledTime_)
        settledTime_ = settledTime_->addSeconds(offeredSeconds_);
    jSoundManager::playSFX("reward");
    SaveAccess::saveTogether("offline_collect", [this, reward, useSound] {
        jWallet::gainGold(jWallet::GoldSource::Type_Offline, reward, useSound, true);
        saveSettledTime();
    });
    jToast::instance()->showToast(Format::forms("공장인수 수익금 {0:N0}골드를 획득하였습니다.", reward),
                                  REWARD_TOAST_SECONDS);
    isOfflineEarningRewarded = true;
}

void jSupplyFactoryManager::clickedButton_OfflineReward()
{
    if (!offlinePending_)
        return;
    startSequence(playCloseRewardPopup());
}

Sequence jSupplyFactoryManager::playCloseRewardPopup()
{
    // Pays before the effect and the wait. The pending flag is already down while the popup
    // lingers, so another tap on either reward button does nothing.
    settleOfflineEarning(offlineEarning, false);
    if (particle_Gold)
        particle_Gold->play();
    if (object_RewardButton)
        object_RewardButton->setActive(false);
    co_await waitSeconds(REWARD_CLOSE_SECONDS);
    hideOfflineRewarPopup();
}

void jSupplyFactoryManager::clickedButton_OfflineRewardAds()
{
    TuvoPlugin* plugin = TuvoPlugin::instance();
    if (!plugin || !offlinePending_)
        return;
    plugin->ShowVideoAds([this] { getOfflineReward(); });
}

void jSupplyFactoryManager::getOfflineReward()
{
    // Asked again although the button checked it: the callback comes after the video, and the
    // offer may have been settled in the meantime.
    if (!offlinePending_)
        return;
    settleOfflineEarning(offlineEarning_Ads, true);
    hideOfflineRewarPopup();
}

void jSupplyFactoryManager::showFactoryPopup()
{
    if (jUserDefine::IS_TUTORIAL && jUserDefine::TUTORIAL_INDEX == 801)
        jTutorial::instance()->playStep_8_2();
    // Whether a row is locked depends on the supply items owned, which can change while the popup
    // is closed, so the rows are redrawn at each opening.
    for (std::size_t position = 0; position < factoryItems.size(); ++position)
        factoryItems[position]->refreshSupplyFactoryItem(factoryLevel(static_cast<int32_t>(position) + 1));
    refreshFactoryEarning();
    if (object_FactoryPopup)
        object_FactoryPopup->setActive(true);
}

// Closes the two inner panels as well, so neither is still open when the popup is shown next.
void jSupplyFactoryManager::hideFactoryPopup()
{
    if (object_FactoryPurchase)
        object_FactoryPurchase->setActive(false);
    if (object_FactoryUpgrade)
        object_FactoryUpgrade->setActive(false);
    if (object_FactoryPopup)
        object_FactoryPopup->setActive(false);
}

// Closes one layer per call: the purchase panel first, then the upgrade panel, and the popup
// itself when neither is open.
void jSupplyFactoryManager::hideTopPanel()
{
    if (object_FactoryPurchase && object_FactoryPurchase->activeSelf()) {
        object_FactoryPurchase->setActive(false);
        return;
    }
    if (object_FactoryUpgrade && object_FactoryUpgrade->activeSelf()) {
        object_FactoryUpgrade->setActive(false);
        return;
    }
    hideFactoryPopup();
}

bool jSupplyFactoryManager::isActive() const { return object_FactoryPopup && object_FactoryPopup->activeSelf(); }

void jSupplyFactoryManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideFactoryPopup();
}

void jSupplyFactoryManager::showPanelHeader(Image* icon, Text* title, const jSupplyFactoryItem& item) const
{
    if (icon) {
        ProductionSprites::show(icon, ProductionSprites::factoryThumbNail(item.itemIndex));
        // The native size comes from the picture, so this has to follow the line that sets it.
        icon->setNativeSize();
    }
    if (title)
        title->setText(item.factoryData.title);
}

void jSupplyFactoryManager::clickedButton_Purchase(jSupplyFactoryItem& item)
{
    jSoundManager::playSFX("button");
    // Remembered for the confirm handler, which takes no argument.
    currentFactoryItem = &item;
    showPanelHeader(image_PurchaseIcon, text_PurchaseTitle, item);
    // The price goes to the button; clickedButton_PurchaseConfirm itself takes no gold.
    if (button_PurchaseConfirm)
        button_PurchaseConfirm->setPrice(jPriceButton::Currency::Type_Gold, item.factoryData.purchaseCost);
    // The hourly income at level 1 without any away bonus: an initial value of 100 reads as 6,000.
    if (text_MinGold)
        text_MinGold->setForms(Format::forms("시간당     {0:N0}을(를) 획득합니다.",
                                             Saturating::multiply(item.factoryData.initValue, MINUTES_PER_HOUR)));
    if (object_FactoryPurchase)
        object_FactoryPurchase->setActive(true);
}

void jSupplyFactoryManager::clickedButton_PurchaseCancel()
{
    jSoundManager::playSFX("button");
    if (object_FactoryPurchase)
        object_FactoryPurchase->setActive(false);
}

void jSupplyFactoryManager::clickedButton_PurchaseConfirm()
{
    jSupplyFactoryItem* item = currentFactoryItem;
    // The level is read again at this point, so a second confirmation finds the factory owned and
    // stops.
    if (!item || factoryLevel(item->itemIndex) > 0)
        return;
    jSoundManager::playSFX("upgrade");
    setFactoryLevel(item->itemIndex, 1);
    item->refreshSupplyFactoryItem(1);
    if (object_FactoryPurchase)
        object_FactoryPurchase->setActive(false);
    jToast::instance()->showToast(Format::format("{0}을(를) 인수하였습니다.", item->factoryData.title), TOAST_SECONDS);
    // Must follow setFactoryLevel, since the totals are built from the stored levels. For the
    // first factory this also starts the income loop.
    refreshFactoryEarning();
    refreshTableButtons(item->itemIndex, false);

    // The levels add up to 1 only when a single factory is owned at level 1, which holds right
    // after the first purchase.
    if (std::accumulate(jDataManager::factoryLevels.begin(), jDataManager::factoryLevels.end(), int64_t{0}) != 1)
        return;
    // The first factory: its income is settled from now on the server clock. No income has ticked the
    // server time on since the answer, so the game time since then does.
    if (isServerTimeLoaded) {
        // If the answer came at game time 20 and the purchase at 320, the server time moves on by
        // 300 seconds. Resetting the mark on the next line keeps that span from being added twice.
        serverTime = serverTime.addSeconds(scene().clock().time() - answeredGameTime_);
        answeredGameTime_ = scene().clock().time();
        // The later of the two is taken, so the settled time never moves back over a span already
        // paid.
        settledTime_ = settledTime_ ? std::max(*settledTime_, serverTime) : serverTime;
        isOfflineEarningRewarded = true;
        saveSettledTime();
    }
    jTutorial::instance()->startTutorial(9);
    hideFactoryPopup();
}

void jSupplyFactoryManager::clickedButton_Upgrade(jSupplyFactoryItem& item)
{
    jSoundManager::playSFX("button");
    currentFactoryItem = &item;
    const int32_t level = factoryLevel(item.itemIndex);
    // Both figures leave out the away bonus. With an initial value of 100 at level 3 the panel
    // shows 18,000 an hour now and 24,000 after the upgrade.
    const int64_t perHour = Saturating::multiply(item.factoryData.initValue, MINUTES_PER_HOUR);
    showPanelHeader(image_UpgradeIcon, text_UpgradeTitle, item);
    if (button_UpgradeConfirm)
        button_UpgradeConfirm->setPrice(
            jPriceButton::Currency::Type_Gold,
            upgradeCost(item.factoryData.purchaseCost, level, item.factoryData.upgradeCostFactor));
    if (text_CurrentGold)
        text_CurrentGold->setForms(Format::forms("{0:N0}", Saturating::multiply(perHour, static_cast<int64_t>(level))));
    if (text_NextGold)
        text_NextGold->setText(
            Format::format("{0:N0}", Saturating::multiply(perHour, static_cast<int64_t>(level) + 1)));
    if (object_FactoryUpgrade)
        object_FactoryUpgrade->setActive(true);
}

void jSupplyFactoryManager::clickedButton_UpgradeCancel()
{
    jSoundManager::playSFX("button");
    if (object_FactoryUpgrade)
        object_FactoryUpgrade->setActive(false);
}

void jSupplyFactoryManager::clickedButton_UpgradeConfirm()
{
    jSupplyFactoryItem* item = currentFactoryItem;
    if (!item)
        return;
    const int32_t level = factoryLevel(item->itemIndex);
    // Checked against the stored level, not the one the panel was opened with, so a repeated
    // confirmation cannot go past the maximum. One below the maximum is the last level that can be
    // raised.
    if (level <= 0 || level >= item->factoryData.maxLevel)
        return;
    jSoundManager::playSFX("upgrade");
    setFactoryLevel(item->itemIndex, level + 1);
    item->refreshSupplyFactoryItem(level + 1);
    if (object_FactoryUpgrade)
        object_FactoryUpgrade->setActive(false);
    jToast::instance()->showToast(Format::format("{0}을(를) 업그레이드 하였습니다.", item->factoryData.title),
                                  TOAST_SECONDS);
    refreshFactoryEarning();
    refreshTableButtons(item->itemIndex, true);
}

// A factory's number is matched against the tables' groupIndex. After an upgrade the tables
// refresh their secondment earning; after a purchase they refresh their upgrade button instead.
void jSupplyFactoryManager::refreshTableButtons(int32_t groupIndex, bool earningChanged)
{
    for (jProductTable* table : productTables) {
        if (!table || table->groupIndex != groupIndex)
            continue;
        if (earningChanged)
            table->refreshSecondmentEarning();
        else
            table->refreshTableUpgradeButton();
    }
}
