/*
 * Works out one skill's effect, cost and duration from its data row and its current level, and
 * writes the row's texts. Each of the three is a straight line over the level, computed with
 * saturating arithmetic. Nothing is cached, so calling refreshPropertyItem after a level change is
 * enough to show the new values.
 */
#include "progression/jPropertyItem.h"

#include "data/Saturating.h"
#include "data/jDataManager.h"
#include "engine/Format.h"
#include "engine/Text.h"

#include <algorithm>

void jPropertyItem::initPropertyItem(int32_t index)
{
    itemIndex = index;
    refreshPropertyItem();
}

void jPropertyItem::refreshPropertyItem()
{
    const PropertyData* row = data();
    if (!row)
        return;
    const int32_t current = level();
    if (text_Title)
        text_Title->setText(Format::format("Lv.{0} {1}", current, row->title));
    if (text_Info)
        text_Info->setText(infoText(std::to_string(effectAt(current))));
    if (text_Cost)
        text_Cost->setText(std::to_string(upgradeCost()));
}

const PropertyData* jPropertyItem::data() const
{
    // An itemIndex of 0, as before initPropertyItem, fails this test, so the subtraction below
    // never wraps to a huge position.
    if (itemIndex < 1 || static_cast<std::size_t>(itemIndex) > jDataManager::propertyData.size())
        return nullptr;
    return &jDataManager::propertyData[static_cast<std::size_t>(itemIndex - 1)];
}

int32_t jPropertyItem::level() const
{
    if (itemIndex < 1 || static_cast<std::size_t>(itemIndex) > jDataManager::propertyItemsLevel.size())
        return 0;
    return jDataManager::propertyItemsLevel[static_cast<std::size_t>(itemIndex - 1)];
}

int32_t jPropertyItem::effectAt(int32_t atLevel) const
{
    const PropertyData* row = data();
    if (!row || atLevel <= 0)
        return 0;
    // Level 1 gives initValue alone: with initValue 5 and intervalValue 2, level 3 gives 5 + 2 × 2
    // = 9.
    return Saturating::add(row->initValue, Saturating::multiply(row->intervalValue, atLevel - 1));
}

int32_t jPropertyItem::upgradeCost() const
{
    const PropertyData* row = data();
    // Counts from the level itself, so the first upgrade, from level 0, costs exactly initPoint.
    return row ? Saturating::add(row->initPoint, Saturating::multiply(row->intervalPoint, level())) : 0;
}

int32_t jPropertyItem::upgradeMinutes() const
{
    const PropertyData* row = data();
    // The line goes on past the data's last level; a shrinking one never takes less than no time.
    return row ? std::max(Saturating::add(row->initDuration, Saturating::multiply(row->intervalDuration, level())), 0)
               : 0;
}

std::string jPropertyItem::infoText(const std::string& effect) const
{
    const PropertyData* row = data();
    return row ? Format::format(row->info, effect) : std::string{};
}
