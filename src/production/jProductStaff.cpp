/*
 * Drives one worker through a loop: wait for material, work, show a bubble, hand over the result,
 * start again. lateUpdate advances a single clock for both the work and the bubble's
 * auto-collection, while sequences handle the random pauses and the flight to the pile. Material
 * is taken from the parent table when work begins, so a worker sent away midway gives back what
 * hasn't been delivered. The state stays on the bubble during delivery, and collecting_ and
 * delivered_ tell the phases apart.
 */
#include "production/jProductStaff.h"

#include "core/Numbered.h"
#include "core/SceneRefs.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jStatistics.h"
#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jProductTable.h"
#include "ui/jToast.h"

namespace {
using SceneRefs::setShown;
constexpr float WORK_START_MIN_SECONDS = 0.2f;
constexpr float WORK_START_MAX_SECONDS = 1.0f;
constexpr float ADD_EXP_SECONDS = 2.0f;
// Zero-based position of story 3 in the opened list, while the event that asks for it carries the
// number 3.
constexpr int32_t STORY_3_POSITION = 2;
// Automatic collections in a row that open the story of zev let down by Moko.
constexpr int32_t AUTO_PRODUCTS_FOR_STORY_3 = 30;
const char* const MESSAGE_SALE_STORAGE_FULL = "납품 상품 보관소가 가득 찼습니다.";

}

void jProductStaff::initProductStaff(int32_t index, jProductTable* table)
{
    staffIndex = index;
    parentTable = table;
    tableIndex = table ? table->tableIndex : 0;
    ProductionSprites::show(image_ProductItem, ProductionSprites::saleProduct(tableIndex));
    hideTimer();
    hideProductBubble();
    hideRecycleBubble();
}

void jProductStaff::setActiveStaff()
{
    setShown(object_Character, true);
    setShown(object_Empty, false);
    play("character2_idle", "character2_idle_buff");
    startProduct();
}

void jProductStaff::setInactiveStaff()
{
    setShown(object_Character, false);
    setShown(object_Empty, true);
    currentState = ProductStaff_State::State_Inactive;
}

void jProductStaff::startProduct()
{
    // A worker already at work is left alone, so repeated calls can't start a second sequence.
    if (!parentTable || currentState == ProductStaff_State::State_Working)
        return;
    collecting_ = false;
    delivered_ = false;
    if (parentTable->checkProductEnable()) {
        currentProductCount = 0;
        // Set before the random pause, so calls during the pause are refused too. The type stays
        // None until material is taken, which makes unfinishedMaterial give 0 for that time.
        currentState = ProductStaff_State::State_Working;
        currentType = Product_Type::Type_None;
        startSequence(playStartProduct());
    } else {
        currentState = ProductStaff_State::State_Wait;
    }
}

Sequence jProductStaff::playStartProduct()
{
    co_await waitSeconds(scene().random().range(WORK_START_MIN_SECONDS, WORK_START_MAX_SECONDS));
    // Another staff of the table may have taken the last material meanwhile.
    if (!parentTable->checkProductEnable()) {
        currentState = ProductStaff_State::State_Wait;
        co_return;
    }
    play("character2_work", "character2_work_buff");
    // One roll decides both questions. If the two ratios add up to 10, rolls 0 to 9 make a recycle
    // item and 10 or more make dough; with the cat, the odd rolls among those, such as 11, ask for
    // two materials.
    const int32_t roll = scene().random().range(0, 100);
    if (recycleItemRatio + static_cast<float>(jUserDefine::ADD_RECYCLE_RATIO) > static_cast<float>(roll)) {
        currentType = Product_Type::Type_Recycle;
        parentTable->minusSupplyMaterial(1);
    } else {
        currentType = Product_Type::Type_Dough;
        // The cat doubles the dough of every other work, as far as the material goes.
        if (jUserDefine::PET_CAT && roll % 2 == 1) {
            // The dough count is what the table reports as taken, not the 2 asked for.
            currentProductCount = parentTable->minusSupplyMaterial(2);
        } else {
            parentTable->minusSupplyMaterial(1);
            currentProductCount = 1;
        }
    }
    // The clock is cleared and the slider drawn before lateUpdate is allowed to count, so no time
    // from the previous round is carried over.
    deltaTime = 0.0f;
    showTimer();
    refreshTimer();
    useTimer = true;
}

void jProductStaff::lateUpdate()
{
    if (!useTimer)
        return;
    // The same clock runs against productTime while working and against autoCompleteTime in a
    // bubble. endProduct clears it between the two but leaves useTimer on.
    deltaTime += scene().clock().deltaTime();
    if (currentState == ProductStaff_State::State_Working) {
        refreshTimer();
        if (deltaTime >= productTime)
            endProduct();
    } else if (inBubble()) {
        if (deltaTime >= autoCompleteTime)
            completeProduct(true);
    }
}

void jProductStaff::endProduct()
{
    hideTimer();
    // The auto-complete wait starts now.
    deltaTime = 0.0f;
    play("character2_idle", "character2_idle_buff");
    if (currentType == Product_Type::Type_Recycle) {
        currentState = ProductStaff_State::State_Bubble_Recycle;
        showRecycleBubble();
    } else if (currentType == Product_Type::Type_Dough) {
        currentState = ProductStaff_State::State_Bubble_Product;
        showProductBubble();
    }
}

bool jProductStaff::completeProduct(bool isAuto)
{
    // The state remains a bubble until the next start, so collecting_ is what stops a second tap
    // or the timer from collecting the same result twice.
    if (!parentTable || !inBubble() || collecting_)
        return false;
    // Only dough needs room in the sale storage; a recycle bubble is never refused here.
    if (currentState == ProductStaff_State::State_Bubble_Product &&
        !parentTable->checkProductCompleteEnable(currentProductCount)) {
        // Setting the clock back spaces out the automatic attempts instead of asking every frame.
        // With a limit of 5 seconds and a retry of 1, a refusal at 5.02 leaves 4.02 and the next
        // attempt comes about 0.98 seconds later. A refused tap leaves the clock alone and shows a
        // message.
        if (isAuto)
            deltaTime -= REFUSAL_RETRY_SECONDS;
        else
            jToast::instance()->showToast(MESSAGE_SALE_STORAGE_FULL, 2.0f, 0.0f);
        return false;
    }
    useTimer = false;
    const int32_t exp = isAuto ? 1 : jUserDefine::CLICK_EARNING_EXP;
    jDataManager::addUserExp(exp, false);
    showAddExp(exp);
    hideProductBubble();
    hideRecycleBubble();
    collecting_ = true;
    startSequence(playCompleteProduct());
    countAutoProduct(isAuto);
    if (!isAuto)
        jStatistics::countTap();
    return true;
}

Sequence jProductStaff::playCompleteProduct()
{
    // Relies on completeProduct leaving state, count and recycleIndex untouched, since they say
    // what is being delivered.
    if (currentState == ProductStaff_State::State_Bubble_Product) {
        // A dough at level 0 has never been made.
        if (Numbered::valueOr(jDataManager::saleItemsLevel, tableIndex, -1) == 0)
            jGameEvents::newDoughMade.raise(tableIndex);
        co_await parentTable->playAddSaleProduct(staffIndex, currentProductCount);
        // Counted once the dough is on the pile: a worker sent away during the flight made none.
        jStatistics::countDoughs(currentProductCount);
        // Each batch is reported twice, once with a fixed last value and once with the table's own
        // index.
        jGameEvents::missionCounted.raise(1, 1, currentProductCount, 1);
        jGameEvents::missionCounted.raise(1, 2, currentProductCount, tableIndex);
    } else if (currentState == ProductStaff_State::State_Bubble_Recycle) {
        jDataManager::addRecycleItem(recycleIndex, 1);
        jGameEvents::missionCounted.raise(1, 3, 1, 1);
        jGameEvents::missionCounted.raise(1, 4, 1, recycleIndex);
    }
    // From here until the next start the state still shows a bubble, but the result has been
    // handed over. Without this flag, a worker sent away in the pause below would give back
    // material for delivered goods.
    delivered_ = true;
    // startProduct adds a pause of its own, so with material at hand the next work begins 0.4 to 2
    // seconds after delivery.
    co_await waitSeconds(scene().random().range(WORK_START_MIN_SECONDS, WORK_START_MAX_SECONDS));
    startProduct();
}

void jProductStaff::showAddExp(int32_t exp)
{
    if (!object_AddExpPrefab)
        return;
    GameObject* floating = scene().instantiate(object_AddExpPrefab, {}, &gameObject());
    if (!floating)
        return;
    if (object_ProductBubble)
        floating->setWorldPosition(object_ProductBubble->worldPosition());
    if (Text* text = floating->getComponentInChildren<Text>(true))
        text->setText(Format::format("+{0} EXP", exp));
    scene().destroy(floating, ADD_EXP_SECONDS);
}

void jProductStaff::countAutoProduct(bool isAuto)
{
    // Once the story is open, neither taps nor automatic collections touch the counter.
    const std::vector<bool>& opened = jDataManager::isStoryOpened;
    if (opened.size() > static_cast<std::size_t>(STORY_3_POSITION) && opened[STORY_3_POSITION])
        return;
    if (!isAuto) {
        // The counter is shared by the workers, so a tap on one ends the run for the others as
        // well.
        jUserDefine::CONSECUTIVELY_AUTO_PRODUCT = 0;
        return;
    }
    jUserDefine::CONSECUTIVELY_AUTO_PRODUCT += 1;
    // Asked again on every further one until the story has been opened.
    if (jUserDefine::CONSECUTIVELY_AUTO_PRODUCT >= AUTO_PRODUCTS_FOR_STORY_3)
        jGameEvents::storyAsked.raise(3);
}

void jProductStaff::sendSecondment()
{
    useTimer = false;
    hideTimer();
    hideProductBubble();
    hideRecycleBubble();
    const bool unfinished = currentState == ProductStaff_State::State_Working || inBubble();
    if (unfinished && parentTable) {
        // Has to come before the change to Wait, for which unfinishedMaterial returns 0.
        parentTable->giveBackSupplyMaterial(unfinishedMaterial());
        currentState = ProductStaff_State::State_Wait;
    }
    collecting_ = false;
}

int32_t jProductStaff::unfinishedMaterial() const
{
    if (delivered_)
        return 0;
    switch (currentState) {
    case ProductStaff_State::State_Bubble_Recycle: return 1;
    case ProductStaff_State::State_Bubble_Product: return currentProductCount;
    // Working also covers the pause before material is taken; the type is None then and nothing is
    // owed. A doubled dough owes 2.
    case ProductStaff_State::State_Working:
        if (currentType == Product_Type::Type_Dough)
            return currentProductCount;
        return currentType == Product_Type::Type_Recycle ? 1 : 0;
    default: return 0;
    }
}

void jProductStaff::returnSecondment()
{
    // An inactive worker, or one that is already busy, isn't restarted.
    if (currentState != ProductStaff_State::State_Wait)
        return;
    play("character2_idle", "character2_idle_buff");
    startProduct();
}

void jProductStaff::showTimer() { setShown(slider_Timer ? &slider_Timer->gameObject() : nullptr, true); }

void jProductStaff::hideTimer() { setShown(slider_Timer ? &slider_Timer->gameObject() : nullptr, false); }

void jProductStaff::refreshTimer()
{
    // A work time of zero shows a full bar instead of dividing by zero.
    if (slider_Timer)
        slider_Timer->setValue(productTime > 0.0f ? deltaTime / productTime : 1.0f);
}

void jProductStaff::showProductBubble()
{
    if (text_ProductCount)
        text_ProductCount->setText(currentProductCount == 1 ? std::string()
                                                            : Format::format("x{0}", currentProductCount));
    setShown(object_ProductBubble, true);
}

void jProductStaff::hideProductBubble() { setShown(object_ProductBubble, false); }

void jProductStaff::showRecycleBubble()
{
    // Chosen when the bubble appears and kept, so the item added on collection is the one shown.
    recycleIndex = scene().random().range(1, jDataManager::RECYCLE_KINDS + 1);
    ProductionSprites::show(image_RecycleItem, ProductionSprites::recycleItem(recycleIndex));
    setShown(object_RecycleBubble, true);
}

void jProductStaff::hideRecycleBubble() { setShown(object_RecycleBubble, false); }

int32_t jProductStaff::doughInFlight() const
{
    // Dough counts only between collection and landing on the pile; before that it is still in the
    // bubble.
    const bool flying = collecting_ && !delivered_ && currentState == ProductStaff_State::State_Bubble_Product;
    return flying ? currentProductCount : 0;
}

bool jProductStaff::inBubble() const
{
    return currentState == ProductStaff_State::State_Bubble_Product ||
        currentState == ProductStaff_State::State_Bubble_Recycle;
}

void jProductStaff::play(const char* clip, const char* buffClip)
{
    // The buff is read when a clip starts, so a change in between shows at the next call.
    if (anim_Character)
        anim_Character->play(jUserDefine::BUFF_IS_USING_PRODUCT ? buffClip : clip);
}
