/*
 * Writes one cost as "X5" and hides the whole line for zero or less unless told otherwise.
 */
#include "progression/jRecycleCostItem.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

void jRecycleCostItem::setCost(int32_t cost, bool showFree)
{
    const bool shown = showFree || cost > 0;
    gameObject().setActive(shown);
    if (shown && text_Count)
        text_Count->setText(Format::format("X{0}", cost));
}
