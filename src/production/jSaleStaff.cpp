#include "production/jSaleStaff.h"

#include "core/jUserDefine.h"
#include "data/jIncomeBreakdown.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jConveyorCell.h"
#include "production/jProductTable.h"

namespace {
constexpr float FETCH_MIN_SECONDS = 1.0f;
constexpr float FETCH_MAX_SECONDS = 3.0f;
constexpr float CARRY_MIN_SECONDS = 1.2f;
constexpr float CARRY_MAX_SECONDS = 2.0f;

// The cell whose own collider is `collider`, found on its object or above it.
jConveyorCell* cellOf(BoxCollider& collider)
{
    for (GameObject* object = &collider.gameObject(); object; object = object->parent())
        if (auto* cell = object->getComponent<jConveyorCell>(); cell && cell->collider_Cell == &collider)
            return cell;
    return nullptr;
}
}

void jSaleStaff::initSaleStaff(jProductTable* table)
{
    parentTable = table;
    targetLayerMask = jConveyorCell::LAYER;
    targetLayer_ = Layers::id(targetLayerMask);
    if (anim_Character)
        anim_Character->play("character3_idle");
    ProductionSprites::show(image_SaleItem, ProductionSprites::saleProduct(table ? table->tableIndex : 0));
    startPutIn();
}

void jSaleStaff::startPutIn()
{
    if (!parentTable || currentState == SaleStaff_State::State_Working)
        return;
    if (!parentTable->checkSaleEnable()) {
        currentState = SaleStaff_State::State_Wait;
        return;
    }
    currentState = SaleStaff_State::State_Working;
    minusSaleCount = 0;
    // One trip at a time: a trip left behind by a secondment must not run alongside the new one.
    stopSequence(putIn_);
    putIn_ = startSequence(playStartPutIn());
}

Sequence jSaleStaff::playStartPutIn()
{
    co_await waitSeconds(scene().random().range(FETCH_MIN_SECONDS, FETCH_MAX_SECONDS));
    // The dough may have been taken meanwhile.
    if (!parentTable->checkSaleEnable()) {
        currentState = SaleStaff_State::State_Wait;
        co_return;
    }
    const int32_t most = maxSaleCount + (jUserDefine::PET_DOG ? jUserDefine::PET_DOG_SALE_BONUS : 0);
    int32_t wanted = scene().random().range(1, most + 1);
    wanted *= jIncomeBreakdown::current().saleFactor();
    play("character3_work_1", "character3_work_1_buff");
    minusSaleCount = parentTable->minusSaleProduct(wanted);
    if (text_SaleItemCount)
        text_SaleItemCount->setText(Format::format("x{0}", minusSaleCount));
    co_await waitSeconds(scene().random().range(CARRY_MIN_SECONDS, CARRY_MAX_SECONDS));
    useMonitoring = true;
}

void jSaleStaff::lateUpdate()
{
    if (!useMonitoring || !frontTransform)
        return;
    if (targetLayer_ < 0)
        targetLayer_ = Layers::id(targetLayerMask);
    BoxCollider* hit = scene().physics().linecast(scene().root(), gameObject().worldPosition(),
                                                  frontTransform->worldPosition(), targetLayer_);
    isObstacle = RayHit{hit ? hit->serial() : 0};
    // Filled cells switch their collider off, so a hit is an empty cell passing in front.
    if (hit)
        startPutOut();
}

void jSaleStaff::startPutOut()
{
    useMonitoring = false;
    play("character3_work_2", "character3_work_2_buff");
}

void jSaleStaff::endPutOut()
{
    BoxCollider* collider = storedCollider();
    jConveyorCell* cell = collider ? cellOf(*collider) : nullptr;
    if (cell && !cell->isEmpty() && minusSaleCount > 0) {
        // Another table's staff filled the cell during the drop: wait for the next empty one.
        useMonitoring = true;
        return;
    }
    currentState = SaleStaff_State::State_Wait;
    if (cell && minusSaleCount > 0)
        cell->setItem(parentTable ? parentTable->tableIndex : 0, minusSaleCount);
    else if (!cell && minusSaleCount > 0)
        Log::warning("jSaleStaff: the cell looked at is gone; " + std::to_string(minusSaleCount) + " dough dropped");
    minusSaleCount = 0;
    if (anim_Character)
        anim_Character->queue("character3_idle");
    startPutIn();
}

void jSaleStaff::sendSecondment()
{
    if (currentState != SaleStaff_State::State_Working)
        return;
    stopSequence(putIn_);
    // Cleared as well as given back, so a drop already under way cannot count the same dough twice.
    if (parentTable)
        parentTable->giveBackSaleProduct(minusSaleCount);
    minusSaleCount = 0;
    currentState = SaleStaff_State::State_Wait;
}

void jSaleStaff::returnSecondment()
{
    // A drop under way finishes: its end puts the dough in the cell and ends the trip.
    playIdleUnlessHandingOver(anim_Character, "character3_idle", {"character3_work_2", "character3_work_2_buff"});
    startPutIn();
}

BoxCollider* jSaleStaff::storedCollider() const
{
    if (!isObstacle)
        return nullptr;
    // The segment may have been recycled since the look-ahead: only a collider still in the scene counts.
    BoxCollider* collider = BoxCollider::find(isObstacle.serial);
    return collider && !collider->isDestroyed() && collider->gameObject().scene() == &scene() ? collider : nullptr;
}

void jSaleStaff::play(const char* clip, const char* buffClip)
{
    if (anim_Character)
        anim_Character->play(jUserDefine::BUFF_IS_USING_SALE ? buffClip : clip);
}
