#include "progression/jRecycleItem.h"

#include "core/Numbered.h"
#include "data/jDataManager.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"

#include <string>

void jRecycleItem::initRecycleItem(int32_t index, const std::string& itemName)
{
    itemIndex = index;
    if (text_Title)
        text_Title->setText(itemName);
    // The row's box sets the picture's size; the painted icons are larger than a row.
    ProductionSprites::show(image_Icon, ProductionSprites::recycleItem(index));
}

void jRecycleItem::refreshItemCount()
{
    // Plain digits: a stock of lids is counted, not priced.
    if (text_Count)
        text_Count->setText(Format::format("{0}개", Numbered::valueOr(jDataManager::recycleItemCounts, itemIndex, 0)));
}

void jRecycleItem::playUse()
{
    if (anim_Use)
        anim_Use->play(CLIP_USE);
}
