/*
 * Draws one factory row from its level: at 0 it shows either the lock or the purchase button,
 * above that the level and, short of the maximum, the upgrade object. initSupplyFactoryItem has to
 * run first, since the later refreshes read the title and maximum from the factoryData it copies.
 * The earning arrives separately through setFactoryEarning.
 */
#include "progression/jSupplyFactoryItem.h"

#include "core/Numbered.h"
#include "data/jDataManager.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

void jSupplyFactoryItem::initSupplyFactoryItem(int32_t index, int32_t level)
{
    itemIndex = index;
    if (const SupplyFactoryData* data = Numbered::find(jDataManager::supplyFactoriesData, index))
        factoryData = *data;
    refreshSupplyFactoryItem(level);
}

void jSupplyFactoryItem::showLocked(bool locked)
{
    if (object_Lock)
        object_Lock->setActive(locked);
    if (button_Purchase)
        button_Purchase->gameObject().setActive(!locked);
    if (!locked || !text_LockDesc)
        return;
    const SupplyItemData* material = Numbered::find(jDataManager::supplyItemsData, itemIndex);
    text_LockDesc->setText(Format::format("{0} 구매 시 오픈", material ? material->title : std::string{}));
}

void jSupplyFactoryItem::refreshSupplyFactoryItem(int32_t level)
{
    const bool owned = level > 0;
    const bool atMax = level >= factoryData.maxLevel;
    if (!owned) {
        // A factory is offered only once the supply item of the same number is owned; a number
        // missing from the list counts as locked.
        showLocked(!Numbered::valueOr(jDataManager::supplyItemsState, itemIndex, false));
        if (text_Title)
            text_Title->setText(factoryData.title);
    } else {
        if (object_Lock)
            object_Lock->setActive(false);
        if (button_Purchase)
            button_Purchase->gameObject().setActive(false);
        // With a maximum of 5, level 3 reads "Lv.3" and level 5 reads "Max".
        if (text_Title)
            text_Title->setText(atMax ? Format::format("Max {0}", factoryData.title)
                                      : Format::format("Lv.{0} {1}", level, factoryData.title));
    }
    if (object_Upgrade)
        object_Upgrade->setActive(owned && !atMax);
    if (text_Value)
        text_Value->gameObject().setActive(owned);
}

void jSupplyFactoryItem::setFactoryEarning(int64_t earning)
{
    currentEarning = earning;
    // A per-minute earning of 250 is shown as 15,000.
    if (text_Value)
        text_Value->setForms(Format::forms("시간당 {0:N0}", earning * 60));
}
