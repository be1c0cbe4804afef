/*
 * Trades recycle items for three timed buffs, or for gold, experience or gems. A tapped offer
 * enters through clickedButton_Purchase, which either buys a buff through purchaseExchangeItem or
 * opens the confirmation that clickedButton_PlayChange pays out. Both ways take the items and
 * grant the goods inside one saveTogether. Running buffs are held in useTimers and remainingTimes
 * and counted down by tickBuffs, while their saved end times correct them at start-up and on
 * resume. startBuff and endBuff keep icon, global flag, staff and character in step with those
 * arrays, so a buff should be switched through them.
 */
#include "progression/jRecycleManager.h"

#include "core/Numbered.h"
#include "core/SceneRefs.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/SaveAccess.h"
#include "data/TimeLeft.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "effects/jSpriteManager.h"
#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "production/jProductTable.h"
#include "progression/jExchangeItem.h"
#include "progression/jRecycleBuffClips.h"
#include "progression/jRecycleItem.h"
#include "ui/jPopupManager.h"
#include "ui/jPriceButton.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"

#include <algorithm>
#include <numeric>

namespace {
using SceneRefs::setShown;
using SceneRefs::setForms;
using SceneRefs::setText;
using Buff = jRecycleManager::Buff_Type;
// A single-buff offer indexes this array with its number minus one, so offer 2 buys Type_Product.
// buffRunningFor takes the same step into useTimers, so this order and the enum values must stay
// in agreement.
constexpr Buff BUFFS[] = {Buff::Type_Supply, Buff::Type_Product, Buff::Type_Sale};
// Line 6 of table 1 (element 5 of its levels) above this level opens the feature, as does this many tables.
constexpr std::size_t RECYCLE_LINE_POSITION = 5;
constexpr int32_t RECYCLE_LINE_LEVEL = 1;
constexpr int32_t RECYCLE_TABLES = 2;
constexpr int32_t MISSION_LINE = 1;
constexpr int32_t MISSION_BUFFS_BOUGHT = 5;
constexpr int32_t MISSION_BUFF_BOUGHT = 6;
constexpr std::size_t GEM_ICON = 0;
constexpr std::size_t GOLD_ICON = 1;
constexpr const char* CLIP_CHEER = "character0_up";
constexpr const char* CLIP_IDLE = "character0_idle";
constexpr float REFUSAL_SECONDS = 2.0f;
constexpr float REWARD_SECONDS = 3.0f;

// Gives null when there is no sprite manager or its list is too short, so a caller passes on an
// empty picture instead of reading past the end.
SpritePtr moneyIcon(std::size_t position)
{
    const jSpriteManager* sprites = jSpriteManager::instance();
    return sprites && position < sprites->moneyIcons.size() ? sprites->moneyIcons[position] : nullptr;
}
}

void jRecycleManager::awake()
{
    // The handler captures this, so the subscription is held in a member and lives no longer than
    // the manager does.
    recycleItemSubscription_ =
        jGameEvents::recycleItemAdded.subscribe([this](int32_t kind) { recycleItemAdded(kind); });
}

Sequence jRecycleManager::initRecycle()
{
    // Leaves isInitComplete unset, so a call after more progress tries again. Once the feature has
    // opened, further calls end at the check below.
    if (!openedByProgress()) {
        setShown(object_RecycleButton, false);
        co_return;
    }
    if (isInitComplete)
        co_return;
    // The recycling lesson starts on the factory floor, so the upgrade popup that opened it goes.
    if (jTutorial::instance()->startTutorial(3))
        jTutorial::instance()->hideTableUpgradePopup();
    // Set before the first wait inside restoreBuffs, so a second call made while the buffs are
    // still being restored does nothing.
    isInitComplete = true;
    setShown(object_RecycleButton, true);
    initRows();
    co_await restoreBuffs();
}

bool jRecycleManager::openedByProgress() const
{
    if (jDataManager::tableCount >= RECYCLE_TABLES)
        return true;
    const auto& levels = jDataManager::tableLevels;
    // The comparison is strict, so level 2 on that line is the first to open the feature. The size
    // check comes first because a table may have fewer lines stored.
    return !levels.empty() && levels.front().size() > RECYCLE_LINE_POSITION &&
        levels.front()[RECYCLE_LINE_POSITION] > RECYCLE_LINE_LEVEL;
}

void jRecycleManager::initRows()
{
    // Positions count from 0 and kinds from 1, so the row at position 0 shows kind 1. A row
    // without a name in the table is passed over whole and gets no count here either.
    for (std::size_t position = 0; position < recycleItems.size(); ++position) {
        jRecycleItem* row = recycleItems[position];
        if (!row || position >= jUserDefine::recycleItemsName.size())
            continue;
        row->initRecycleItem(static_cast<int32_t>(position) + 1, jUserDefine::recycleItemsName[position]);
        row->refreshItemCount();
    }
    for (std::size_t position = 0; position < exchangeItems.size(); ++position) {
        if (jExchangeItem* row = exchangeItems[position]) {
            row->initExchangeItem(static_cast<int32_t>(position) + 1);
            row->refreshExchangeItem();
        }
    }
}

Sequence jRecycleManager::restoreBuffs()
{
    // One buff a frame, all measured against the same moment.
    co_await waitEndOfFrame();
    const DateTime now = scene().clock().now();
    restoreBuff(Buff::Type_Supply, now, buffDuration);
    co_await waitEndOfFrame();
    restoreBuff(Buff::Type_Product, now, buffDuration);
    co_await waitEndOfFrame();
    restoreBuff(Buff::Type_Sale, now, buffDuration);
}

// Brings one buff in line with its saved end, both at start-up, when it is not yet running, and on
// resume, when it is. With 120 seconds left, start-up goes on to startBuff, while a resume just
// redraws the timer.
void jRecycleManager::restoreBuff(Buff_Type buff, DateTime now, float limit)
{
    const std::size_t i = index(buff);
    const TimeLeft left = TimeLeft::until(savedEnd(buff), now, limit);
    // endBuff also clears the flag, refreshes the staff and may play the idle clip, so it is kept
    // for a buff that was running. Otherwise hiding the icon is enough.
    if (left.seconds <= 0.0) {
        if (useTimers[i])
            endBuff(buff);
        else
            setShown(object_BuffIcons[i], false);
        return;
    }
    // The clock was set back: the buff keeps what it had, and its saved end says so, so that neither
    // this run nor a later start gives it more.
    if (left.capped)
        saveEnd(buff, limit);
    remainingTimes[i] = static_cast<float>(left.seconds);
    // A buff already running needs nothing but its new time drawn; startBuff would also refresh
    // the staff and their clips again.
    if (useTimers[i])
        refreshTimer(buff);
    else
        startBuff(buff);
}

void jRecycleManager::refreshBuffTimers()
{
    const DateTime now = scene().clock().now();
    // Buffs that are not running are passed over, so a resume never starts one. The time still
    // showing is the limit: a buff with 100 seconds left cannot come back with more than 100.
    for (Buff buff : BUFFS)
        if (useTimers[index(buff)])
            restoreBuff(buff, now, remainingTimes[index(buff)]);
}

bool jRecycleManager::isActive() const { return object_RecyclePopup && object_RecyclePopup->activeSelf(); }

void jRecycleManager::showRecyclePopup()
{
    if (jUserDefine::IS_TUTORIAL && jUserDefine::TUTORIAL_INDEX == 301)
        jTutorial::instance()->playStep_3_2();
    // recycleItemAdded leaves the rows alone while the popup is closed, so counts and offers are
    // brought up to date before it is shown.
    refreshRows();
    for (jExchangeItem* row : exchangeItems)
        if (row)
            row->refreshExchangeItem();
    setShown(object_RecyclePopup, true);
}

void jRecycleManager::hideRecyclePopup()
{
    // clickedButton_PlayChange requires the confirmation to be active, so closing it here also
    // withdraws a trade that was waiting for an answer.
    hideChangePopup();
    setShown(object_RecyclePopup, false);
}

void jRecycleManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideRecyclePopup();
}

void jRecycleManager::hideTopPanel()
{
    if (object_ChangePopup && object_ChangePopup->activeSelf())
        hideChangePopup();
    else
        hideRecyclePopup();
}

// Sorts a tap three ways: a trade opens its confirmation, a buff that is not running is bought at
// once, and a running one is asked about first, because buying it again resets its time instead of
// adding to it.
void jRecycleManager::clickedButton_Purchase(jExchangeItem& item)
{
    // Two taps in one frame trade once: the second would find the buff running and ask again, or land
    // on the row under a confirmation that has just closed.
    if (tappedThisFrame())
        return;
    // The gold offer passes without a stock check. A refusal returns before tapFrame_ is written,
    // so a refused tap does not use up the frame.
    if (item.itemIndex != jExchangeItem::EXCHANGE_GOLD && refuseMissing(item))
        return;
    tapFrame_ = scene().clock().frameCount();
    jSoundManager::playSFX("button");
    // Kept because purchaseExchangeItem and showChangePopup take no argument. When the question is
    // asked, its callback may run many frames later and reads the offer from here.
    currentExchangeItem = &item;
    if (!item.isBuff()) {
        showChangePopup();
        return;
    }
    if (!buffRunningFor(item.itemIndex)) {
        purchaseExchangeItem();
        return;
    }
    jPopupManager* popup = jPopupManager::instance();
    popup->showButton(jPopupManager::Button_Count::Type_Dual, "확인", "취소");
    popup->showPopup("", "버프가 이미 사용중입니다.\n그래도 구매하시겠습니까?",
                     [this] { return purchaseExchangeItem(); });
}

// Both trade buttons share tapFrame_, so a tap on an offer and a tap on the confirmation in the
// same frame cannot both go through.
bool jRecycleManager::tappedThisFrame() const { return scene().clock().frameCount() == tapFrame_; }

// True means refused. The first kind in short supply is named and the search stops: costs of 10, 5
// and 0 against 12, 3 and 0 held pass kind 1 and refuse at kind 2. A cost of zero passes with
// nothing held.
bool jRecycleManager::refuseMissing(const jExchangeItem& item) const
{
    for (std::size_t kind = 0; kind < item.recycleCosts.size(); ++kind) {
        const int32_t held = Numbered::valueOr(jDataManager::recycleItemCounts, static_cast<int32_t>(kind) + 1, 0);
        if (held >= item.recycleCosts[kind])
            continue;
        jToast::instance()->showToast(Format::format("{0}이(가) 부족합니다.", jUserDefine::recycleItemsName[kind]),
                                      REFUSAL_SECONDS);
        jSoundManager::playSFX("notenough");
        return true;
    }
    return false;
}

// For the offer of all buffs, one running buff is enough to ask, since its time would be reset.
// Call this for buff offers only: the number minus one is used unchecked as an index into three
// entries.
bool jRecycleManager::buffRunningFor(int32_t exchange) const
{
    if (exchange == jExchangeItem::EXCHANGE_ALL)
        return std::any_of(useTimers.begin(), useTimers.end(), [](bool running) { return running; });
    return useTimers[static_cast<std::size_t>(exchange - 1)];
}

bool jRecycleManager::purchaseExchangeItem()
{
    // A missing offer or a trade buys nothing here but still answers true, so a question that
    // called this closes as well.
    if (!currentExchangeItem || !currentExchangeItem->isBuff())
        return true;
    const int32_t exchange = currentExchangeItem->itemIndex;
    std::vector<Buff> bought;
    if (exchange == jExchangeItem::EXCHANGE_ALL)
        bought.assign(std::begin(BUFFS), std::end(BUFFS));
    else
        bought.push_back(BUFFS[exchange - 1]);
    // The lids and the buffs they buy commit together.
    SaveAccess::saveTogether(jPriceButton::PURCHASE_MOMENT, [&] {
        spend(currentExchangeItem->recycleCosts);
        // Raised once with the number of buffs bought, then once per buff with its 1-based kind.
        // The offer of all three sends the amount 3, then the kinds 1, 2 and 3.
        jGameEvents::missionCounted.raise(MISSION_LINE, MISSION_BUFFS_BOUGHT, static_cast<int32_t>(bought.size()), 1);
        for (Buff buff : bought)
            jGameEvents::missionCounted.raise(MISSION_LINE, MISSION_BUFF_BOUGHT, 1,
                                              static_cast<int32_t>(index(buff)) + 1);
        for (Buff buff : bought)
            buyBuff(buff);
    });
    jSoundManager::playSFX("buff");
    // spend changed the counts but redraws only the gold offer, so the item rows are redrawn here.
    refreshRows();
    return true;
}

// Subtracts the costs as given; the stock check belongs to refuseMissing, earlier in the tap. Call
// it inside saveTogether along with the goods, so that the items are not saved as gone without
// them.
void jRecycleManager::spend(const std::array<int32_t, 3>& costs)
{
    for (std::size_t kind = 0; kind < costs.size(); ++kind) {
        // Skipping zero keeps the row of an unused kind still, and skipping negatives keeps a cost
        // from adding items.
        if (costs[kind] <= 0)
            continue;
        if (kind < recycleItems.size() && recycleItems[kind])
            recycleItems[kind]->playUse();
        if (int32_t* held = Numbered::find(jDataManager::recycleItemCounts, static_cast<int32_t>(kind) + 1))
            *held -= costs[kind];
    }
    jUserData::instance()->setRecycleItemsCount(jDataManager::recycleItemCounts);
    refreshGoldExchange();
}

void jRecycleManager::buyBuff(Buff_Type buff)
{
    // A running buff starts over at its full time; it is never extended.
    saveEnd(buff, buffDuration);
    remainingTimes[index(buff)] = buffDuration;
    startBuff(buff);
}

void jRecycleManager::showChangePopup()
{
    if (!currentExchangeItem)
        return;
    const int32_t exchange = currentExchangeItem->itemIndex;
    // A copy, which clickedButton_PlayChange spends later. Items arriving while the panel is open
    // refresh the gold offer's row, yet the trade still takes the amounts the panel showed.
    currentRecycleCosts = currentExchangeItem->recycleCosts;
    for (std::size_t kind = 0; kind < text_Counts.size(); ++kind)
        setForms(text_Counts[kind], Format::forms("X{0:N0}", currentRecycleCosts[kind]));
    // The 64-bit start value makes the whole sum 64-bit; with a plain 0 it would be added up as
    // int.
    const int64_t spent = std::accumulate(currentRecycleCosts.begin(), currentRecycleCosts.end(), int64_t{0});
    if (exchange == jExchangeItem::EXCHANGE_GEM) {
        if (image_Change)
            image_Change->setSprite(moneyIcon(GEM_ICON));
        setShown(image_Change ? &image_Change->gameObject() : nullptr, true);
        setText(text_Title, "보석 교환");
        setText(text_Value, std::to_string(jExchangeItem::GEM_REWARD));
    } else if (exchange == jExchangeItem::EXCHANGE_EXP) {
        // The panel is shared by the trades. Experience hides the picture, so the gem and gold
        // branches have to show it again.
        setShown(image_Change ? &image_Change->gameObject() : nullptr, false);
        setText(text_Title, "경험치 교환");
        setForms(text_Value, Format::forms("{0:N0} EXP", jExchangeItem::expReward()));
    } else {
        if (image_Change)
            image_Change->setSprite(moneyIcon(GOLD_ICON));
        setShown(image_Change ? &image_Change->gameObject() : nullptr, true);
        setText(text_Title, "골드 교환");
        setForms(text_Value, Format::forms("{0:N0}", jExchangeItem::goldReward(spent)));
    }
    setShown(object_ChangePopup, true);
}

void jRecycleManager::hideChangePopup() { setShown(object_ChangePopup, false); }

void jRecycleManager::clickedButton_CloseChange()
{
    jSoundManager::playSFX("button");
    hideChangePopup();
}

void jRecycleManager::clickedButton_PlayChange()
{
    // A second tap finds the panel closed and the trade paid.
    if (!currentExchangeItem || !object_ChangePopup || !object_ChangePopup->activeSelf() || tappedThisFrame())
        return;
    tapFrame_ = scene().clock().frameCount();
    const int32_t exchange = currentExchangeItem->itemIndex;
    // The offer number is copied first and the pointer then cleared, so later calls stop at the
    // first check until an offer is tapped again.
    currentExchangeItem = nullptr;
    jSoundManager::playSFX("reward");
    hideChangePopup();
    // Counts what spend will take, as spend skips zero and negative costs too: costs of 100, 50
    // and 0 give 150.
    int64_t spent = 0;
    for (int32_t cost : currentRecycleCosts)
        spent += std::max(cost, 0);
    // The lids and what they are traded for commit together.
    SaveAccess::saveTogether(jPriceButton::PURCHASE_MOMENT, [&] {
        spend(currentRecycleCosts);
        refreshRows();
        payChange(exchange, spent);
    });
}

// Called after spend within the same save. Only the gold reward depends on itemsSpent; gems and
// experience pay their own fixed call, and a number matching none of the three pays nothing.
void jRecycleManager::payChange(int32_t exchange, int64_t itemsSpent)
{
    jToast* toast = jToast::instance();
    if (exchange == jExchangeItem::EXCHANGE_GEM) {
        jUserData::instance()->addGem(jExchangeItem::GEM_REWARD, true, true);
        toast->showToast("보석 2개를 획득하였습니다.", REWARD_SECONDS);
    } else if (exchange == jExchangeItem::EXCHANGE_EXP) {
        const int32_t exp = jExchangeItem::expReward();
        jDataManager::addUserExp(exp, true);
        toast->showToast(Format::format("경험치 {0}을(를) 획득하였습니다.", exp), REWARD_SECONDS);
    } else if (exchange == jExchangeItem::EXCHANGE_GOLD) {
        const int64_t gold = jExchangeItem::goldReward(itemsSpent);
        jWallet::gainGold(jWallet::GoldSource::Type_Recycle, gold, true, true);
        toast->showToast(Format::forms("{0:N0}골드를 획득하였습니다.", gold), REWARD_SECONDS);
    }
}

void jRecycleManager::refreshRows()
{
    for (jRecycleItem* row : recycleItems)
        if (row)
            row->refreshItemCount();
}

void jRecycleManager::refreshGoldExchange()
{
    // Two nulls are possible: the list may be too short for the offer, or its slot may be empty.
    if (jExchangeItem* const* row = Numbered::find(exchangeItems, jExchangeItem::EXCHANGE_GOLD); row && *row)
        (*row)->refreshExchangeItem();
}

// The caller must set remainingTimes first, as restoreBuff and buyBuff do, because the timer text
// is drawn from it. Calling this for a buff already running is allowed; buying it again does so.
void jRecycleManager::startBuff(Buff_Type buff)
{
    const std::size_t i = index(buff);
    setShown(object_BuffIcons[i], true);
    useTimers[i] = true;
    // Set before buffChanged, which refreshes clips that follow this flag.
    buffFlag(buff) = true;
    refreshTimer(buff);
    buffChanged(buff);
    playAnimation_Buff();
    // Two loops would both add frame time to deltaTime and make the buffs run out twice as fast,
    // so one is started only when none is running.
    if (!isRunning(ticking_))
        ticking_ = startSequence(runBuffTimers());
}

void jRecycleManager::endBuff(Buff_Type buff)
{
    const std::size_t i = index(buff);
    setShown(object_BuffIcons[i], false);
    buffFlag(buff) = false;
    remainingTimes[i] = 0.0f;
    // Cleared before playAnimation_Idle, which asks anyBuffRunning and would otherwise still count
    // this buff. Once no buff is left, the ticking loop ends by itself.
    useTimers[i] = false;
    buffChanged(buff);
    playAnimation_Idle();
}

void jRecycleManager::buffChanged(Buff_Type buff)
{
    // Work under way takes the new time at once; the staff's looping clips follow the flags.
    if (buff == Buff::Type_Product)
        for (jProductTable* table : productTables)
            if (table)
                table->refreshProductStaffTime();
    jRecycleBuffClips::refresh(productTables);
}

void jRecycleManager::refreshTimer(Buff_Type buff)
{
    // The fraction is cut off, not rounded: 125.9 seconds become 125 and show as 02:05. The lower
    // bound of 0 keeps a negative time from being formatted.
    const int32_t seconds = std::max(0, static_cast<int32_t>(remainingTimes[index(buff)]));
    setText(text_BuffTimers[index(buff)], Format::format("{0:D2}:{1:D2}", seconds / 60, seconds % 60));
}

Sequence jRecycleManager::runBuffTimers()
{
    // Runs only while a buff does: an idle feature costs no frame work.
    deltaTime = 0.0f;
    while (anyBuffRunning()) {
        co_await waitSeconds(0.0f);
        deltaTime += scene().clock().deltaTime();
        // A long frame is caught up in whole seconds: 2.5 gathered seconds make two ticks and
        // carry 0.5 over. The second condition stops the catching up once the last buff has ended.
        while (deltaTime >= 1.0f && anyBuffRunning()) {
            deltaTime -= 1.0f;
            tickBuffs();
        }
    }
}

void jRecycleManager::tickBuffs()
{
    // A buff ends when its time goes below zero, so "00:00" shows for its last second.
    for (Buff buff : BUFFS) {
        const std::size_t i = index(buff);
        if (!useTimers[i])
            continue;
        // A buff of 300 seconds reaches 0 on its 300th tick and still runs; the 301st takes it to
        // -1 and ends it.
        remainingTimes[i] -= 1.0f;
        if (remainingTimes[i] >= 0.0f)
            refreshTimer(buff);
        else
            endBuff(buff);
    }
}

bool jRecycleManager::anyBuffRunning() const
{
    return std::any_of(useTimers.begin(), useTimers.end(), [](bool running) { return running; });
}

void jRecycleManager::playAnimation_Buff()
{
    // A cheer already playing is left alone, so a second buff does not make it jump back to its
    // start.
    if (anim_Character && !anim_Character->isPlaying(CLIP_CHEER))
        anim_Character->play(CLIP_CHEER);
}

void jRecycleManager::playAnimation_Idle()
{
    // While another buff runs, the character goes on cheering.
    if (anim_Character && !anyBuffRunning())
        anim_Character->play(CLIP_IDLE);
}

void jRecycleManager::recycleItemAdded(int32_t kind)
{
    if (isActive()) {
        if (jRecycleItem* const* row = Numbered::find(recycleItems, kind); row && *row)
            (*row)->refreshItemCount();
        refreshGoldExchange();
    }
    // The rows are updated only in an open popup, but the story is checked whether it is open or
    // not. Story 4 sits at position 3, and a list too short to hold it counts as not opened.
    const std::vector<bool>& opened = jDataManager::isStoryOpened;
    const auto story = static_cast<std::size_t>(STORY_RECYCLE - 1);
    if (story < opened.size() && opened[story])
        return;
    const int64_t held =
        std::accumulate(jDataManager::recycleItemCounts.begin(), jDataManager::recycleItemCounts.end(), int64_t{0});
    // Strictly more: 300 items held ask for nothing, 301 do. The request is repeated on later
    // additions until the story is marked as opened.
    if (held > STORY_RECYCLE_ITEMS)
        jGameEvents::storyAsked.raise(STORY_RECYCLE);
}

// Returns a reference, so startBuff and endBuff write straight into the global flag. Sale leaves
// the switch for the final return, which gives the function a value on every path without a
// default case.
bool& jRecycleManager::buffFlag(Buff_Type buff)
{
    switch (buff) {
    case Buff::Type_Supply: return jUserDefine::BUFF_IS_USING_SUPPLY;
    case Buff::Type_Product: return jUserDefine::BUFF_IS_USING_PRODUCT;
    case Buff::Type_Sale: break;
    }
    return jUserDefine::BUFF_IS_USING_SALE;
}

DateTime jRecycleManager::savedEnd(Buff_Type buff)
{
    jUserData* user = jUserData::instance();
    switch (buff) {
    case Buff::Type_Supply: return user->getBuffTime_Supply();
    case Buff::Type_Product: return user->getBuffTime_Product();
    case Buff::Type_Sale: break;
    }
    return user->getBuffTime_Sale();
}

// The setters take a length in seconds, whereas savedEnd reads a moment back, so the two cannot be
// swapped one for the other.
void jRecycleManager::saveEnd(Buff_Type buff, float seconds)
{
    jUserData* user = jUserData::instance();
    switch (buff) {
    case Buff::Type_Supply: user->setBuffTime_Supply(seconds); break;
    case Buff::Type_Product: user->setBuffTime_Product(seconds); break;
    case Buff::Type_Sale: user->setBuffTime_Sale(seconds); break;
    }
}
