/*
 * Draws one pet row from its own copy of the pet's data, so initPetItem has to fill that copy
 * before refreshPetItem puts it on screen.
 */
#include "progression/jPetItem.h"

#include "core/Numbered.h"
#include "data/jDataManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

#include <string>

void jPetItem::initPetItem(int32_t index)
{
    itemIndex = index;
    // An index the data does not hold leaves currentData as it was.
    if (const PetItemData* data = Numbered::find(jDataManager::petItemsData, index))
        currentData = *data;
}

void jPetItem::refreshPetItem(bool isPurchased)
{
    text_Title->setText(currentData.title);
    text_Desc->setText(currentData.desc);
    text_Info->setText(currentData.info);
    text_Gem->setText(std::to_string(currentData.purchaseGem));
    object_Purchased->setActive(isPurchased);
    button_Purchase->gameObject().setActive(!isPurchased);
}
