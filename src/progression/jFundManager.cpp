/*
 * Runs the investment popup from stake to payout. initFund sets up the rows once, the contract
 * handlers save a stake, a running flag and an end time, and a single countdown sequence ticks the
 * rows until none is running. A finished row opens the receipt, which draws the yield, and
 * collecting it pays the gold and clears the flag. currentFundItem links these steps: the contract
 * and receipt code reads it, so it has to be set before either panel opens. Rows take their state
 * from the saved data, so handlers save first and refresh the row afterwards.
 */
#include "progression/jFundManager.h"

#include "core/Numbered.h"
#include "core/SceneRefs.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/FundData.h"
#include "data/SaveAccess.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "effects/jSpriteManager.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progression/jFundItem.h"
#include "ui/TuvoPlugin.h"
#include "ui/jPriceButton.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"

#include <algorithm>

namespace {
using SceneRefs::setShown;
using SceneRefs::setForms;
using SceneRefs::setText;
constexpr int32_t PET_HEDGEHOG_NUMBER = 3;
constexpr int32_t MISSION_LINE = 2;
constexpr int32_t MISSION_KIND_CONTRACT = 1;
constexpr int32_t STORY_MANY_CONTRACTS = 6;
constexpr int32_t MANY_CONTRACTS = 100;
constexpr int32_t STORY_GREAT_FUND = 8;
constexpr int32_t GREAT_FUND = 6;
constexpr int32_t GREAT_FUND_CONTRACTS = 20;
constexpr float RECEIPT_SECONDS = 2.0f;
constexpr float TOAST_SECONDS = 2.0f;

// Returns null when there is no sprite manager or the 1-based fund number has no icon.
SpritePtr fundIcon(int32_t fundIndex)
{
    const jSpriteManager* sprites = jSpriteManager::instance();
    if (!sprites || !Numbered::contains(sprites->fundItemIcons, fundIndex))
        return nullptr;
    return sprites->fundItemIcons[Numbered::position(fundIndex)];
}

// The saved running flags, one per fund of the data.
std::vector<bool> fundStats()
{
    std::vector<bool> stats = jUserData::instance()->getFundStats();
    // Funds the save does not know yet read as not running, and a fund's position can be indexed
    // directly when its flag is written. A longer saved list keeps its extra flags.
    stats.resize(std::max(stats.size(), jDataManager::fundData.size()), false);
    return stats;
}

bool isFunding(int32_t fundIndex) { return Numbered::valueOr(fundStats(), fundIndex, false); }

void refuseGold()
{
    jSoundManager::playSFX("notenough");
    jToast::instance()->showToast(jUserDefine::MESSAGE_NOTENOUGH_GOLD, TOAST_SECONDS);
}
}

void jFundManager::awake()
{
    petSubscription_ = jGameEvents::petAdopted.subscribe([this](int32_t pet) {
        if (pet != PET_HEDGEHOG_NUMBER)
            return;
        // Set before the call below, which returns early while the flag is off.
        jUserDefine::PET_HEDGEHOG = true;
        refreshFundDurations();
    });
}

Sequence jFundManager::initFund()
{
    // Leaves initialized_ false, so a later call, once the level is reached, still does the full
    // set-up.
    if (jUserData::instance()->getUserLevel() < jUserDefine::LEVEL_OPENS_FUND) {
        setShown(object_FundButton, false);
        co_return;
    }
    setShown(object_FundButton, true);
    if (!initialized_) {
        // Once per run: a second set-up would shorten the durations for the hedgehog again.
        initialized_ = true;
        const std::vector<bool> stats = fundStats();
        // The shorter list decides, so no row is set up without a fund and no fund without a row.
        const std::size_t rows = std::min(fundItems.size(), jDataManager::fundData.size());
        for (std::size_t k = 0; k < rows; ++k) {
            jFundItem* item = fundItems[k];
            item->onFinished = [this] { refreshFundAlert(); };
            // The order matters: initFundItem gives the row the number and duration that
            // refreshFundItem uses to look up and cap its contract.
            item->initFundItem(static_cast<int32_t>(k) + 1, &jDataManager::fundData[k]);
            item->refreshFundItem(stats[k]);
        }
        // With the hedgehog already owned, initFundItem has just shortened the durations. Noting
        // it here keeps refreshFundDurations from shortening them a second time.
        hedgehogApplied_ = jUserDefine::PET_HEDGEHOG;
        followTimers();
    }
    co_await waitEndOfFrame();
    refreshFundAlert();
}

bool jFundManager::isActive() const { return object_FundPopup && object_FundPopup->activeSelf(); }

void jFundManager::showFundPopup()
{
    if (jUserDefine::IS_TUTORIAL && jUserDefine::TUTORIAL_INDEX == 401)
        jTutorial::instance()->playStep_4_2();
    // Rows are brought up to date before the popup appears, so it does not open on old states.
    refreshFundItems();
    setShown(object_FundPopup, true);
}

void jFundManager::hideFundPopup()
{
    // Closing steps back one layer at a time: with the contract panel open, that panel goes and
    // the popup stays.
    if (object_Contract && object_Contract->activeSelf()) {
        hideFundContractPopup();
        return;
    }
    // The receipt is left only by collecting.
    if (object_Receipt && object_Receipt->activeSelf())
        return;
    setShown(object_FundPopup, false);
}

void jFundManager::refreshFundItems()
{
    if (!initialized_)
        return;
    const std::vector<bool> stats = fundStats();
    for (std::size_t k = 0; k < fundItems.size() && k < stats.size(); ++k)
        fundItems[k]->refreshFundItem(stats[k]);
    // The refresh can set a row counting while no countdown sequence is running, since that
    // sequence ends when the last contract does.
    followTimers();
    // A contract that ended while the game was away shows Complete on its row, and so on the badge.
    refreshFundAlert();
}

void jFundManager::refreshFundDurations()
{
    // A row not yet set up takes the hedgehog into account when it is; rows already shortened stay so.
    if (!initialized_ || hedgehogApplied_ || !jUserDefine::PET_HEDGEHOG)
        return;
    hedgehogApplied_ = true;
    for (jFundItem* item : fundItems)
        item->refreshFundDuration();
}

void jFundManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideFundPopup();
}

void jFundManager::clickedButton_Fund(jFundItem& item)
{
    jSoundManager::playSFX("button");
    // Has to precede the panel, whose texts, stake steps and final contract all read this row.
    currentFundItem = &item;
    showFundContractPopup();
}

void jFundManager::clickedButton_VideoAds(jFundItem& item)
{
    currentFundItem = &item;
    TuvoPlugin* plugin = TuvoPlugin::instance();
    if (!plugin) {
        jToast::instance()->showToast(jUserDefine::MESSAGE_NO_ADS, TOAST_SECONDS);
        return;
    }
    // The reward names its own row: the player may have tapped another before it arrives.
    jFundItem* rewarded = &item;
    plugin->ShowVideoAds([this, rewarded] {
        currentFundItem = rewarded;
        minusFundTime();
    });
}

void jFundManager::minusFundTime()
{
    // By the time the video's reward arrives the contract may have been collected; with its flag
    // cleared there is no end time to move.
    if (!currentFundItem || !isFunding(currentFundItem->itemIndex))
        return;
    jUserData* userData = jUserData::instance();
    const int32_t fund = currentFundItem->itemIndex;
    // With 20 minutes left, the end lands 10 minutes in the past, and the refresh below shows the
    // row as finished.
    userData->setFundTime(fund, userData->getFundTime(fund).addSeconds(-VIDEO_MINUTES * 60.0));
    currentFundItem->refreshFundItem(true);
    // refreshFundItem does not call onFinished, so the alert is updated by hand.
    refreshFundAlert();
}

void jFundManager::clickedButton_Immediately(jFundItem& item)
{
    jSoundManager::playSFX("button");
    // An end of now makes the refresh below take its finished branch. The running flag stays set
    // until the receipt is collected.
    jUserData::instance()->setFundTime(item.itemIndex, jUserData::now());
    item.refreshFundItem(true);
    refreshFundAlert();
}

void jFundManager::clickedButton_Reward(jFundItem& item)
{
    if (item.state != jFundItem::FundItem_State::State_Finish)
        return;
    jSoundManager::playSFX("button");
    currentFundItem = &item;
    showFundReceiptPopup();
}

void jFundManager::showFundContractPopup()
{
    const FundData* data = currentFundItem ? currentFundItem->fundData : nullptr;
    if (!data)
        return;
    if (image_ContractIcon)
        image_ContractIcon->setSprite(fundIcon(currentFundItem->itemIndex));
    setText(text_ContractTitle, data->title);
    setText(text_ContractDesc,
            Format::format("<color=#953f28ff>{0} 동안</color> 투자로 수익을 올려보세요.\n수익률 {1}%~{2}%",
                           jFundItem::contractDurationText(data->duration), data->rewardMin, data->rewardMax));
    // Opening the panel resets the stake to the fund's minimum, whatever was chosen before.
    currentContractValue = data->minFund;
    refreshContractValue();
    setShown(object_Contract, true);
}

void jFundManager::hideFundContractPopup() { setShown(object_Contract, false); }

void jFundManager::refreshContractValue()
{
    setForms(text_ContractValue, Format::forms("{0:N0}", currentContractValue));
    if (button_Contract)
        button_Contract->setPrice(jPriceButton::Currency::Type_Gold, currentContractValue);
}

void jFundManager::clickedButton_ContractValueUp()
{
    const int64_t minFund = currentFundItem->fundData->minFund;
    // The gold test comes first: at the maximum, a player who could not afford more hears so.
    if (jWallet::gold() < currentContractValue + minFund) {
        refuseGold();
        return;
    }
    // With a minimum of 1,000 the stake climbs by 1,000 up to 10,000 and stops there.
    if (currentContractValue >= MAX_STAKE_STEPS * minFund) {
        jToast::instance()->showToast("최대 투자 금액입니다.", TOAST_SECONDS);
        return;
    }
    jSoundManager::playSFX("button");
    currentContractValue += minFund;
    refreshContractValue();
}

void jFundManager::clickedButton_ContractValueDown()
{
    const int64_t minFund = currentFundItem->fundData->minFund;
    // The stake never drops below one step: at 1,000 with a minimum of 1,000 the result would be
    // 0, so the tap is ignored.
    if (currentContractValue - minFund <= 0)
        return;
    jSoundManager::playSFX("button");
    currentContractValue -= minFund;
    refreshContractValue();
}

void jFundManager::clickedButton_Contract()
{
    jFundItem& item = *currentFundItem;
    const int32_t fund = item.itemIndex;
    jSoundManager::playSFX("button");
    jUserData* userData = jUserData::instance();
    // Stake, flag and end time are all saved before refreshFundItem, which reads the stake and the
    // end back to draw the running row.
    userData->setFundValue(fund, currentContractValue);
    std::vector<bool> stats = fundStats();
    // fundStats returns a copy, so the change counts once the list is handed back to setFundStats.
    stats[Numbered::position(fund)] = true;
    userData->setFundStats(stats);
    // Uses the table row's duration, which already includes the hedgehog's shortening. Minutes
    // become seconds here.
    userData->setFundTime(fund, jUserData::now().addSeconds(item.fundData->duration * 60.0));
    jGameEvents::missionCounted.raise(MISSION_LINE, MISSION_KIND_CONTRACT, 1, 1);
    item.refreshFundItem(true);
    followTimers();
    hideFundContractPopup();
    askStories(userData->addFundCount(fund));
}

// Adds up the counts of all funds for one story and looks at a single fund for the other. Both
// tests are "at least", so a contract made past a mark raises the event again.
void jFundManager::askStories(const std::vector<int32_t>& counts)
{
    int64_t total = 0;
    for (int32_t count : counts)
        total += count;
    if (total >= MANY_CONTRACTS)
        jGameEvents::storyAsked.raise(STORY_MANY_CONTRACTS);
    if (Numbered::valueOr(counts, GREAT_FUND, 0) >= GREAT_FUND_CONTRACTS)
        jGameEvents::storyAsked.raise(STORY_GREAT_FUND);
}

void jFundManager::clickedButton_CloseContract()
{
    jSoundManager::playSFX("button");
    hideFundContractPopup();
}

int64_t jFundManager::fundRevenue(int64_t stake, int32_t ratio, int32_t bonus)
{
    // Multiplies before dividing so small stakes keep their yield: 150 at 7% is 1050 / 100 = 10. A
    // ratio of -5 with a bonus of 3 turns a stake of 1,000 into a revenue of -20.
    return stake * (static_cast<int64_t>(ratio) + bonus) / 100;
}

void jFundManager::showFundReceiptPopup()
{
    const FundData& data = *currentFundItem->fundData;
    const int64_t stake = jUserData::instance()->getFundValue(currentFundItem->itemIndex);
    // Both ends of the range may be drawn; a fund whose range dips below zero can lose.
    const int32_t ratio = scene().random().range(data.rewardMin, data.rewardMax + 1);
    const int32_t bonus = jUserDefine::ADD_FUND_REWARD;
    const int64_t revenue = fundRevenue(stake, ratio, bonus);
    setText(text_ReceiptTitle, data.title);
    if (image_ReceiptIcon)
        image_ReceiptIcon->setSprite(fundIcon(currentFundItem->itemIndex));
    showReceiptTexts(stake, ratio, bonus, revenue);
    // Kept for playCloseReceipt, so the player is paid the sum on the receipt and not a new draw.
    // A stake of 1,000 at 12% without bonus pays 1,120.
    totalRewardValue = stake + revenue;
    setShown(object_Receipt, true);
    setShown(object_ReceiptButton, true);
}

void jFundManager::showReceiptTexts(int64_t stake, int32_t ratio, int32_t bonus, int64_t revenue)
{
    setForms(text_ReceiptInvest, Format::forms("{0:N0}", stake));
    // The drawn ratio and the bonus stay apart in the text, so 12 with a bonus of 3 reads 12(+3)%,
    // while the revenue uses 15.
    setText(text_ReceiptRatio,
            bonus <= 0 ? Format::format("{0}%", ratio)
                       : Format::format("{0}<color=#953f28ff>(+{1})</color>%", ratio, bonus));
    // A loss brings its own minus sign, so a plus is added just for zero and gains.
    setForms(text_ReceiptRevenue, Format::forms(revenue >= 0 ? "+{0:N0}" : "{0:N0}", revenue));
    setForms(text_ReceiptTotal, Format::forms("{0:N0}", stake + revenue));
}

void jFundManager::hideFundReceiptPopup() { setShown(object_Receipt, false); }

void jFundManager::clickedButton_CloseReceipt()
{
    // The collect button hides as it pays; a second tap in the same frame finds nothing to collect.
    if (!object_ReceiptButton || !object_ReceiptButton->activeSelf())
        return;
    startSequence(playCloseReceipt());
}

Sequence jFundManager::playCloseReceipt()
{
    jFundItem& item = *currentFundItem;
    jSoundManager::playSFX("reward");
    jUserData* userData = jUserData::instance();
    // The gold and the closed investment commit together: a kill never pays it twice nor loses it.
    SaveAccess::saveTogether("fund_collect", [&] {
        jWallet::gainGold(jWallet::GoldSource::Type_Fund, totalRewardValue, false, true);
        std::vector<bool> stats = fundStats();
        stats[Numbered::position(item.itemIndex)] = false;
        userData->setFundStats(stats);
    });
    if (particle_Gold)
        particle_Gold->play();
    // The flag is cleared by now, so the row goes back to waiting. This has to precede the alert,
    // which is worked out from the rows' states.
    item.refreshFundItem(false);
    refreshFundAlert();
    setShown(object_ReceiptButton, false);
    // The receipt stays up for this time after the payout, and hideFundPopup keeps the popup open
    // as long as it does.
    co_await waitSeconds(RECEIPT_SECONDS);
    hideFundReceiptPopup();
}

void jFundManager::refreshFundAlert()
{
    // Looks at the rows' states and not at the save, so a row must be refreshed before its change
    // can show here.
    const bool finished = std::any_of(fundItems.begin(), fundItems.end(), [](const jFundItem* item) {
        return item->state == jFundItem::FundItem_State::State_Finish;
    });
    setShown(object_Alert, finished);
}

void jFundManager::hideFundAlert() { setShown(object_Alert, false); }

void jFundManager::followTimers()
{
    // One sequence serves all rows. A second one would tick them twice a frame and make the time
    // run at double speed.
    if (isRunning(countdown_))
        return;
    if (std::any_of(fundItems.begin(), fundItems.end(), [](const jFundItem* item) { return item->useTimer; }))
        countdown_ = startSequence(playCountdown());
}

Sequence jFundManager::playCountdown()
{
    for (;;) {
        co_await waitEndOfFrame();
        bool running = false;
        const float frameSeconds = scene().clock().deltaTime();
        for (jFundItem* item : fundItems) {
            // Rows that are not counting return at once. useTimer is read after the tick because
            // the tick may finish the row; when the last one finishes, the sequence ends in that
            // same frame and followTimers starts a new one for the next contract.
            item->tickTimer(frameSeconds);
            running = running || item->useTimer;
        }
        if (!running)
            co_return;
    }
}
