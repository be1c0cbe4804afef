/*
 * Runs two mission lines, which each hold one mission at a time: it is offered, accepted, counted
 * up to its request, paid and replaced by a new draw. Game events reach addMissionCount through
 * the subscription made in awake, and isMissionProgress decides whether a line is counting. The
 * running numbers live in the MISSION arrays of jUserDefine and are mirrored in jUserData, so a
 * change has to reach both. Completion is no saved state of its own: it is an accepted mission
 * whose progress has reached the request. initMission loads or draws the missions and has to run
 * before counts or the popup mean anything, and the popup's buttons act on the line in
 * currentMissionType.
 */
#include "progression/jMissionManager.h"

#include "core/Numbered.h"
#include "core/SceneRefs.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/MissionData.h"
#include "data/SaveAccess.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "ui/jSoundManager.h"

#include <algorithm>
#include <cmath>

namespace {
using SceneRefs::setShown;
using State = jMissionManager::Mission_State;
using RewardType = jMissionManager::Reward_Type;

constexpr float BOX_Y_WITHOUT_BAR = 28.0f;
constexpr float BOX_Y_WITH_BAR = -24.0f;
constexpr float BOX_X = 102.0f;
// The kinds each line draws from: line 1 kinds 1 to 7, line 2 kinds 1 to 3.
constexpr std::array<int32_t, jMissionManager::LINE_COUNT> KIND_COUNT{7, 3};
constexpr int32_t KIND_DOUGH_AT_TABLE = 2;
constexpr int32_t KIND_BUFFS = 5;
constexpr int32_t KIND_RECYCLE_OF_KIND = 4;
constexpr int32_t KIND_BUFF_OF_KIND = 6;
constexpr int32_t LINE_2_KIND_BOOSTER = 2;

// Line 1 kinds that count doughs, recycle items or taps: the request and the gold (before the reward
// factor) per draw and table, at kind; the buff kinds 5 and 6 scale otherwise.
struct KindScale {
    int32_t requestPerTable;
    int32_t goldPerTable;
};
// Indexed by the kind itself, so entry 0 is filler, and the zeros at 5 and 6 are never read
// because drawLine1 handles those kinds in its other branch.
constexpr std::array<KindScale, 8> LINE_1_SCALES{
    {{0, 0}, {5, 500}, {3, 420}, {4, 800}, {2, 400}, {0, 0}, {0, 0}, {5, 500}}};

// Lines are numbered from 1 and the arrays from 0. Check isLine first when the number comes from
// outside.
std::size_t slot(int32_t missionType) { return Numbered::position(missionType); }

}

void jMissionManager::awake()
{
    // The callback captures this, so the subscription must not outlive the manager.
    missionSubscription_ =
        jGameEvents::missionCounted.subscribe([this](int32_t line, int32_t kind, int32_t amount, int32_t extra) {
            addMissionCount(line, kind, amount, extra);
        });
}

void jMissionManager::initMission()
{
    const int32_t level = jUserData::instance()->getUserLevel();
    if (level < jUserDefine::LEVEL_OPENS_MISSION_1) {
        showMissionButton(1, false);
        showMissionButton(2, false);
        return;
    }
    initMission_1();
    if (level < jUserDefine::LEVEL_OPENS_MISSION_2)
        showMissionButton(2, false);
    else
        initMission_2();
}

void jMissionManager::initMission_1() { initLine(1); }

void jMissionManager::initMission_2() { initLine(2); }

void jMissionManager::initLine(int32_t missionType)
{
    showMissionButton(missionType, true);
    jUserData* userData = jUserData::instance();
    const int32_t state = userData->getMissionState(missionType);
    const int32_t kind = userData->getMissionIndex(missionType);
    // A saved state or kind the game does not know (an edited save) starts the line afresh.
    const bool known =
        (state == static_cast<int32_t>(State::State_Offered) || state == static_cast<int32_t>(State::State_Accepted)) &&
        kind >= 1 && kind <= KIND_COUNT[slot(missionType)];
    // A line saved as State_None also goes to the draw. clickedButton_Reward leaves that state for
    // about a second, so a game closed in between starts with a new mission and not with the paid
    // one.
    if (known)
        continueMission(missionType, state);
    else
        initNewMission(missionType);
}

// Restores the live copy of a saved mission. The state passed in must be offered or accepted,
// which initLine has checked.
void jMissionManager::continueMission(int32_t missionType, int32_t missionState)
{
    jUserData* userData = jUserData::instance();
    const std::size_t at = slot(missionType);
    jUserDefine::MISSION_INDEX[at] = userData->getMissionIndex(missionType);
    jUserDefine::MISSION_REQEUST[at] = userData->getMissionRequest(missionType);
    jUserDefine::MISSION_PROGRESS[at] = userData->getMissionProgress(missionType);
    if (hasExtra(missionType, jUserDefine::MISSION_INDEX[at]))
        jUserDefine::MISSION_EXTRA[0] = userData->getMissionExtraIndex(missionType);

    if (missionState == static_cast<int32_t>(State::State_Accepted)) {
        // Worked out again from the numbers: a mission saved at 60 of 60 but not yet collected
        // comes back with its complete mark and no longer counts.
        const bool complete = jUserDefine::MISSION_PROGRESS[at] >= jUserDefine::MISSION_REQEUST[at];
        showAlerts(missionType, false, complete);
        isMissionProgress[at] = !complete;
    } else if (missionState == static_cast<int32_t>(State::State_Offered)) {
        showAlerts(missionType, true, false);
    }
}

// The power of the table count grows by 0.1 per table, from 2 at two tables to the cap of 3.2 at
// fourteen, and the result is truncated. One table gives 1, two give 2^2 = 4, and four give 4^2.2,
// about 21.1, so 21.
int32_t jMissionManager::rewardFactor(int32_t tableCount)
{
    const float tables = static_cast<float>(tableCount);
    const float exponent = std::clamp(0.1f * (tables - 2.0f) + 2.0f, 0.0f, 3.2f);
    return static_cast<int32_t>(std::pow(tables, exponent));
}

// ADD_MISSION_REWARD is a percentage: 6000 gold at 10 gives 600. The popup and the payment both
// call this, so the sum shown is the sum paid. It works in single precision, so very large rewards
// get a rounded bonus.
int64_t jMissionManager::rewardBonus(int64_t reward)
{
    if (jUserDefine::ADD_MISSION_REWARD <= 0)
        return 0;
    return static_cast<int64_t>(static_cast<float>(reward) / 100.0f *
                                static_cast<float>(jUserDefine::ADD_MISSION_REWARD));
}

// Draws a mission, saves it as offered and sets the live copy to match. The kind and request are
// drawn first, and the reward may then be swapped for gems.
void jMissionManager::initNewMission(int32_t missionType)
{
    if (!isLine(missionType))
        return;
    Drawn drawn;
    if (missionType == 2)
        drawn = drawLine2();
    else if (jDataManager::tableCount == 1)
        drawn = drawLine1OneTable();
    else
        drawn = drawLine1();

    Random& random = scene().random();
    RewardType rewardType = RewardType::Type_Gold;
    // range leaves out its upper bound, so the roll is 0 to 99 and GEM_REWARD_CHANCE is a
    // percentage. A hit replaces the gold with 2 or 3 gems and leaves the request as drawn.
    if (random.range(0, 100) < GEM_REWARD_CHANCE) {
        rewardType = RewardType::Type_Gem;
        drawn.reward = random.range(2, 4);
    }

    jUserData* userData = jUserData::instance();
    userData->setMissionState(missionType, static_cast<int32_t>(State::State_Offered));
    userData->setMissionIndex(missionType, drawn.kind);
    userData->setMissionRequest(missionType, drawn.request);
    userData->setMissionProgress(missionType, 0);
    userData->setMissionRewardType(missionType, static_cast<int32_t>(rewardType));
    userData->setMissionReward(missionType, drawn.reward);
    const std::size_t at = slot(missionType);
    jUserDefine::MISSION_INDEX[at] = drawn.kind;
    jUserDefine::MISSION_REQEUST[at] = drawn.request;
    jUserDefine::MISSION_PROGRESS[at] = 0;
    // Nothing counts toward an offered mission; clickedButton_Accept turns counting on.
    isMissionProgress[at] = false;
    showAlerts(missionType, true, false);
}

jMissionManager::Drawn jMissionManager::drawLine2()
{
    Random& random = scene().random();
    Drawn drawn;
    // Gives 1 to 3, which must agree with the line's entry in KIND_COUNT, or initLine would throw
    // away a saved mission of a higher kind.
    drawn.kind = random.range(1, 4);
    drawn.request = drawn.kind == LINE_2_KIND_BOOSTER ? 2 : 1;
    const int64_t factor = rewardFactor(jDataManager::tableCount);
    // The base is 12000, 14000 or 16000 gold. With four tables the factor is 21, so a draw of 7
    // pays 21 × 14000 = 294000.
    drawn.reward = factor * static_cast<int64_t>(2000 * random.range(6, 9));
    return drawn;
}

jMissionManager::Drawn jMissionManager::drawLine1OneTable()
{
    Random& random = scene().random();
    Drawn drawn;
    // Gives kind 1 or 7, neither of which has an extra, so none is drawn here. The requests are
    // 20, 30 or 40 for 1000, 1500 or 2000 gold; the reward factor is left out, and for one table
    // it would be 1.
    drawn.kind = 1 + 6 * random.range(0, 2);
    const int32_t a = random.range(2, 5);
    drawn.request = 10 * a;
    drawn.reward = 500 * a;
    return drawn;
}

jMissionManager::Drawn jMissionManager::drawLine1()
{
    Random& random = scene().random();
    const int32_t tables = jDataManager::tableCount;
    Drawn drawn;
    drawn.kind = random.range(1, 8);
    const int64_t factor = rewardFactor(tables);
    Log::info("rewardFactor " + std::to_string(factor));
    if (drawn.kind == KIND_BUFFS || drawn.kind == KIND_BUFF_OF_KIND) {
        // Kind 6 asks for one particular buff and starts from 1 or 2, kind 5 from 2 to 4. The
        // integer division adds one for every full four tables: a = 2 with four tables requests 3
        // and pays 21 × 3000 = 63000.
        const int32_t a = drawn.kind == KIND_BUFF_OF_KIND ? random.range(1, 3) : random.range(2, 5);
        drawn.request = a + tables / 4;
        drawn.reward = factor * static_cast<int64_t>(1000 * (a + tables / 4));
    } else {
        const KindScale scale = LINE_1_SCALES[static_cast<std::size_t>(drawn.kind)];
        const int32_t a = random.range(2, 5);
        // Request and gold grow with the same draw and table count. Kind 1 with a = 3 and four
        // tables asks for 5 × 3 × 4 = 60 and pays 21 × (500 × 3 × 4) = 126000 gold.
        drawn.request = scale.requestPerTable * a * tables;
        drawn.reward = factor * static_cast<int64_t>(scale.goldPerTable * a * tables);
    }
    // For the other kinds the old extra stays in place, which does no harm because hasExtra guards
    // its use in counting.
    if (hasExtra(1, drawn.kind))
        jUserDefine::MISSION_EXTRA[0] = drawExtra(drawn.kind, tables);
    return drawn;
}

int32_t jMissionManager::drawExtra(int32_t kind, int32_t tableCount)
{
    Random& random = scene().random();
    // A table among the bought ones, or one of the three recycle kinds or buffs.
    const int32_t extra = kind == KIND_DOUGH_AT_TABLE ? random.range(0, tableCount) + 1 : random.range(0, 3) + 1;
    // Saved here while the caller sets the live value; initNewMission does not save the extra with
    // the other fields.
    jUserData::instance()->setMissionExtraIndex(1, extra);
    return extra;
}

// Receives the counted events for both lines and drops those that don't fit: the line must be
// counting, the kind must be the current one and, for a kind with an extra, that number must match
// too.
void jMissionManager::addMissionCount(int32_t missionType, int32_t missionIndex, int32_t addCount, int32_t extraIndex)
{
    if (!isLine(missionType))
        return;
    const std::size_t at = slot(missionType);
    if (!isMissionProgress[at] || missionIndex != jUserDefine::MISSION_INDEX[at])
        return;
    if (hasExtra(missionType, missionIndex) && extraIndex != jUserDefine::MISSION_EXTRA[0])
        return;

    // The saved counter does the adding and the live copy takes its result, so the two can't drift
    // apart.
    const int32_t progress = jUserData::instance()->addMissionProgress(missionType, addCount);
    jUserDefine::MISSION_PROGRESS[at] = progress;
    const int32_t request = jUserDefine::MISSION_REQEUST[at];
    // Progress may pass the request: 58 of 60 plus 5 gives 63. Switching counting off here makes
    // the sound and the mark come once per mission.
    if (progress >= request) {
        showAlerts(missionType, false, true);
        jSoundManager::playSFX("complete");
        isMissionProgress[at] = false;
        if (isShowing(missionType))
            refreshMissionPopup(missionType);
    } else if (isShowing(missionType)) {
        refreshProgress(progress, request);
    }
}

void jMissionManager::showMissionPopup(int32_t missionType)
{
    if (!isLine(missionType))
        return;
    // Set before anything else, since the accept and reward buttons and isShowing go by it.
    currentMissionType = missionType;
    if (text_Mission)
        text_Mission->setText(Format::format("미션 {0}", missionType));
    refreshMissionPopup(missionType);
    setShown(object_MissionPopup, true);
}

// Chooses one of three views: offered with the accept button, running with the progress bar, or
// finished with the reward button. State_None fits none of them, so between payment and the next
// draw the views stay as they are.
void jMissionManager::refreshMissionPopup(int32_t missionType)
{
    if (!isLine(missionType))
        return;
    jUserData* userData = jUserData::instance();
    const std::size_t at = slot(missionType);
    const int32_t request = jUserDefine::MISSION_REQEUST[at];
    const int32_t progress = jUserDefine::MISSION_PROGRESS[at];
    const int32_t state = userData->getMissionState(missionType);
    const auto rewardType = static_cast<RewardType>(userData->getMissionRewardType(missionType));
    const int64_t reward = userData->getMissionReward(missionType);
    // Null when the table has no entry for the kind; the text is then left unchanged.
    const MissionData* data = missionData(missionType);

    // Icon 0 is for gems and icon 1 for gold, so the list needs at least two entries before either
    // is read.
    if (image_Reward)
        if (const jSpriteManager* sprites = jSpriteManager::instance(); sprites && sprites->moneyIcons.size() > 1)
            image_Reward->setSprite(sprites->moneyIcons[rewardType == RewardType::Type_Gem ? 0 : 1]);

    if (state == static_cast<int32_t>(State::State_Offered)) {
        setShown(button_Accept, true);
        setShown(slider_Progress, false);
        setShown(button_Reward, false);
        moveBox(BOX_Y_WITHOUT_BAR);
        refreshReward(reward, rewardType, false);
        if (text_Ment && data)
            text_Ment->setText(missionMent(missionType, data->prologueMent));
    } else if (state == static_cast<int32_t>(State::State_Accepted) && progress < request) {
        setShown(button_Accept, false);
        setShown(button_Reward, false);
        setShown(slider_Progress, true);
        moveBox(BOX_Y_WITH_BAR);
        refreshReward(reward, rewardType, false);
        refreshProgress(progress, request);
        if (text_Ment && data)
            text_Ment->setText(missionMent(missionType, data->progressMent));
    } else if (state == static_cast<int32_t>(State::State_Accepted)) {
        setShown(button_Accept, false);
        setShown(slider_Progress, false);
        setShown(button_Reward, true);
        moveBox(BOX_Y_WITHOUT_BAR);
        refreshReward(reward, rewardType, true);
        if (text_Ment && data)
            text_Ment->setText(data->epilogueMent);
    }
}

void jMissionManager::refreshProgress(int32_t progress, int32_t request)
{
    // 15 of 60 fills a quarter of the bar. A request of 0 shows it full and avoids a division by
    // zero.
    if (slider_Progress)
        slider_Progress->setValue(request > 0 ? static_cast<float>(progress) / static_cast<float>(request) : 1.0f);
    if (text_ProgressCount)
        text_ProgressCount->setText(Format::format("{0}/{1}", progress, request));
}

void jMissionManager::refreshReward(int64_t reward, Reward_Type rewardType, bool withBonus)
{
    if (!text_Reward)
        return;
    // The bonus is shown only with a finished gold mission, in line with the payment, which adds
    // none to gems.
    if (withBonus && rewardType != RewardType::Type_Gem && jUserDefine::ADD_MISSION_REWARD > 0)
        text_Reward->setForms(Format::forms("{0:N0}<color=#953f28ff>(+{1:N0})</color>", reward, rewardBonus(reward)));
    else
        text_Reward->setForms(Format::forms("{0:N0}", reward));
}

void jMissionManager::moveBox(float y)
{
    if (transform_Box)
        transform_Box->setLocalPosition({BOX_X, y});
}

std::string jMissionManager::missionMent(int32_t missionType, const std::string& ment) const
{
    if (missionType != 1)
        return ment;
    const int32_t kind = jUserDefine::MISSION_INDEX[0];
    const int32_t request = jUserDefine::MISSION_REQEUST[0];
    const int32_t extra = jUserDefine::MISSION_EXTRA[0];
    std::string name;
    if (kind == KIND_DOUGH_AT_TABLE) {
        // The extra of this kind is a table number, and the same number finds the dough in the
        // sale items. If it isn't found the name stays empty and the request keeps its place.
        if (const SaleItemData* dough = Numbered::find(jDataManager::saleItemsData, extra))
            name = dough->title;
    } else if (kind == KIND_RECYCLE_OF_KIND) {
        if (const std::string* recycle = Numbered::find(jUserDefine::recycleItemsName, extra))
            name = *recycle;
    } else if (kind == KIND_BUFF_OF_KIND) {
        if (const RecycleExchangeData* buff = Numbered::find(jDataManager::recycleExchangeData, extra))
            name = buff->title;
    } else {
        return Format::format(ment, request);
    }
    return Format::format(ment, name, request);
}

const MissionData* jMissionManager::missionData(int32_t missionType) const
{
    const int32_t kind = jUserDefine::MISSION_INDEX[slot(missionType)];
    return missionType == 1 ? Numbered::find(jDataManager::missionData_1, kind)
                            : Numbered::find(jDataManager::missionData_2, kind);
}

void jMissionManager::hideMissionPopup() { setShown(object_MissionPopup, false); }

bool jMissionManager::isActive() const { return object_MissionPopup && object_MissionPopup->activeSelf(); }

void jMissionManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideMissionPopup();
}

void jMissionManager::clickedButton_Accept()
{
    const int32_t line = currentMissionType;
    // Only an offered mission can be accepted, so a second tap does nothing.
    if (!isLine(line) || jUserData::instance()->getMissionState(line) != static_cast<int32_t>(State::State_Offered))
        return;
    jSoundManager::playSFX("button");
    jUserData::instance()->setMissionState(line, static_cast<int32_t>(State::State_Accepted));
    setShown(object_MissionAlert_New[slot(line)], false);
    hideMissionPopup();
    // Counting starts at this point; what the player did while the mission was only offered is not
    // credited.
    isMissionProgress[slot(line)] = true;
}

void jMissionManager::clickedButton_Reward()
{
    const int32_t line = currentMissionType;
    if (!isLine(line))
        return;
    jUserData* userData = jUserData::instance();
    const std::size_t at = slot(line);
    // Tested against the saved state, which becomes State_None below, so a second tap during the
    // closing sequence pays nothing.
    const bool complete = userData->getMissionState(line) == static_cast<int32_t>(State::State_Accepted) &&
        jUserDefine::MISSION_PROGRESS[at] >= jUserDefine::MISSION_REQEUST[at];
    if (!complete)
        return;
    // Paid once: until the next mission is drawn the line reads as having none, also after a restart.
    // The closed mission and its reward commit together, so a kill never loses the reward.
    SaveAccess::saveTogether("mission_reward", [&] {
        userData->setMissionState(line, static_cast<int32_t>(State::State_None));
        setShown(object_MissionAlert_Complete[at], false);
        const int64_t reward = userData->getMissionReward(line);
        if (static_cast<RewardType>(userData->getMissionRewardType(line)) == RewardType::Type_Gem) {
            userData->addGem(static_cast<int32_t>(reward), false, true);
            if (particle_Reward_Gem)
                particle_Reward_Gem->play();
        } else {
            // The saved reward is the plain sum; the bonus is worked out now, at the percentage in
            // force when the player collects.
            jWallet::gainGold(jWallet::GoldSource::Type_Mission, reward + rewardBonus(reward), false, true);
            if (particle_Reward_Gold)
                particle_Reward_Gold->play();
        }
    });
    // Started after the commit, so the next mission is drawn only once the old one is closed and
    // paid.
    startSequence(playMissionComplete(line));
}

// Takes the line as an argument because currentMissionType may change during the waits. The button
// is hidden first, and the new mission replaces the paid one a second later.
Sequence jMissionManager::playMissionComplete(int32_t missionType)
{
    jSoundManager::playSFX("reward");
    setShown(button_Reward, false);
    co_await waitSeconds(1.0f);
    initNewMission(missionType);
    co_await waitEndOfFrame();
    // The player may have turned to the other line meanwhile; that one keeps what it shows.
    if (currentMissionType == missionType)
        refreshMissionPopup(missionType);
    co_await waitSeconds(1.0f);
}

// Sets both marks together, so a new state also clears the old mark; false for both means an
// accepted mission still running.
void jMissionManager::showAlerts(int32_t missionType, bool isNew, bool isComplete)
{
    setShown(object_MissionAlert_New[slot(missionType)], isNew);
    setShown(object_MissionAlert_Complete[slot(missionType)], isComplete);
}

void jMissionManager::showMissionButton(int32_t missionType, bool shown)
{
    setShown(object_MissionButton[slot(missionType)], shown);
}

bool jMissionManager::isShowing(int32_t missionType) const { return isActive() && currentMissionType == missionType; }

bool jMissionManager::isLine(int32_t missionType) { return missionType >= 1 && missionType <= LINE_COUNT; }

bool jMissionManager::hasExtra(int32_t missionType, int32_t kind)
{
    return missionType == 1 &&
        (kind == KIND_DOUGH_AT_TABLE || kind == KIND_RECYCLE_OF_KIND || kind == KIND_BUFF_OF_KIND);
}
