/*
 * Fills an interior row and switches between its in-use mark, use button and purchase button.
 */
#include "progression/jInteriorItem.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

void jInteriorItem::initInteriorItem(int32_t index, bool purchased, const InteriorItemData& data)
{
    itemIndex = index;
    isPurchased = purchased;
    currentData = data;
    text_Title->setText(data.title);
    text_Info->setText(data.info);
}

void jInteriorItem::setPurchased() { isPurchased = true; }

void jInteriorItem::setUse()
{
    object_Using->setActive(true);
    button_Use->gameObject().setActive(false);
    button_Purchase->gameObject().setActive(false);
}

void jInteriorItem::setDisuse()
{
    object_Using->setActive(false);
    // Exactly one of the two buttons shows, chosen by isPurchased, so setPurchased has to run
    // before this for a newly bought piece.
    button_Use->gameObject().setActive(isPurchased);
    button_Purchase->gameObject().setActive(!isPurchased);
}
