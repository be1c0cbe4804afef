/*
 * Turns a passing box into material on the worker's table in two steps. `startSupply` decides
 * whether to take the box, fixes the amount and starts the work clip; `endSupply`, at the end of
 * the clip, adds that amount to the table. `addSupplyCount` carries it from one to the other.
 */
#include "production/jSupplyStaff.h"

#include "core/jUserDefine.h"
#include "data/jIncomeBreakdown.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jConveyItem.h"
#include "production/jProductTable.h"

void jSupplyStaff::initSupplyStaff(jProductTable* table)
{
    parentTable = table;
    const SpritePtr material = ProductionSprites::supplyItem(table ? table->groupIndex : 0);
    ProductionSprites::show(image_SupplyItem_1, material);
    ProductionSprites::show(image_SupplyItem_2, material);
    if (anim_Character)
        anim_Character->play("character1_idle");
}

bool jSupplyStaff::startSupply(jConveyItem& item)
{
    // A table's group number is also its material number, so a box of another material is refused
    // before the table is asked. A refused box does not play its animation.
    if (!parentTable || item.itemIndex != parentTable->groupIndex || !parentTable->checkSupplyEnable())
        return false;
    item.playAnimation();
    // No state of its own: a box taken while the work clip still plays replaces the carried amount.
    const int32_t amount = scene().random().range(1, maxSupplyCount + jUserDefine::ADD_SUPPLY_COUNT + 1);
    const jIncomeBreakdown parts = jIncomeBreakdown::current();
    const bool buff = parts.supplyBuff;
    // The factor multiplies the drawn amount: 2 drawn with a factor of 3 carries 6 and shows x6.
    // The same `parts` choose the clip, so the amount and the animation agree.
    addSupplyCount = amount * parts.supplyFactor();
    if (anim_Character)
        anim_Character->play(buff ? "character1_work_buff" : "character1_work");
    if (text_SupplyItemCount)
        text_SupplyItemCount->setText(Format::format("x{0}", addSupplyCount));
    return true;
}

void jSupplyStaff::endSupply()
{
    if (parentTable)
        parentTable->addSupplyMaterial(addSupplyCount);
    // Queued rather than played, so that the idle follows the work clip instead of cutting it.
    if (anim_Character)
        anim_Character->queue("character1_idle");
}

void jSupplyStaff::returnSecondment()
{
    // A box being carried still reaches the table when the work clip ends.
    playIdleUnlessHandingOver(anim_Character, "character1_idle", {"character1_work", "character1_work_buff"});
}
