/*
 * Draws one supply material as bought, buyable or locked. `initSupplyItem` fixes the row's number,
 * by which its texts and factory level are looked up later. `stateFor` works out a state from the
 * bought flag and the table count, and `showState` switches the row's objects, icon colour, box
 * and texts to match it. Material numbers start at 1.
 */
#include "production/jSupplyItem.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "data/jDataManager.h"
#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"

namespace {
constexpr Color ICON_LOCKED{0, 0, 0, 255};
constexpr Color ICON_OPEN{255, 255, 255, 255};
constexpr std::size_t BOX_BOUGHT = 0;
constexpr std::size_t BOX_OTHER = 1;
}

void jSupplyItem::initSupplyItem(int32_t index)
{
    itemIndex = index;
    ProductionSprites::show(image_Icon, ProductionSprites::supplyItem(index));
    // The round icon goes on the image of the button's own object; without an icon or a button
    // this step is skipped.
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        if (const SpritePtr* face = Numbered::find(sprites->factoryRoundIcons, index); face && button_Factory)
            ProductionSprites::show(button_Factory->gameObject().getComponent<Image>(), *face);
}

// Static, so a state can be worked out without a row. The bought flag wins over the table count,
// and an index that has no flag counts as not bought.
jSupplyItem::Item_State jSupplyItem::stateFor(int32_t index, int32_t tableCount)
{
    if (Numbered::valueOr(jDataManager::supplyItemsState, index, false))
        return Item_State::State_Purchased;
    // Material n opens for purchase once the last table of the group before it is bought.
    const int32_t tableFirst = jDataManager::TABLES_PER_GROUP * (index - 1);
    // For material 1 the threshold is 0, so it is buyable before any table is bought. Material 2
    // stays locked until the count reaches TABLES_PER_GROUP.
    return tableFirst > tableCount ? Item_State::State_Lock : Item_State::State_Purchase;
}

std::string jSupplyItem::lockText(int32_t index)
{
    return Format::format("{0}번 작업소 구매시 오픈", jDataManager::TABLES_PER_GROUP * (index - 1));
}

void jSupplyItem::showState(Item_State state)
{
    if (state == Item_State::State_Purchased)
        showPurchased();
    else
        showNotPurchased(state);
    // The factory button depends on the factory's level and not on `state`, so it is refreshed
    // whichever branch ran.
    refreshSupplyItem();
}

void jSupplyItem::showPurchased()
{
    object_Purchased->setActive(true);
    object_Purchase->setActive(false);
    object_Lock->setActive(false);
    image_Icon->setColor(ICON_OPEN);
    setBox(BOX_BOUGHT, boughtBoxWidth);
    if (const SupplyItemData* data = Numbered::find(jDataManager::supplyItemsData, itemIndex)) {
        text_Title->setText(data->title);
        text_Desc->setText(data->desc);
    }
}

void jSupplyItem::showNotPurchased(Item_State state)
{
    const bool locked = state == Item_State::State_Lock;
    object_Purchased->setActive(false);
    object_Lock->setActive(locked);
    object_Purchase->setActive(!locked);
    image_Icon->setColor(locked ? ICON_LOCKED : ICON_OPEN);
    setBox(BOX_OTHER, otherBoxWidth);
    // A locked row shows what opens it instead of a price; the info and cost texts keep what they
    // had until the row becomes buyable.
    if (locked) {
        text_Lock->setText(lockText(itemIndex));
        return;
    }
    if (const SupplyItemData* data = Numbered::find(jDataManager::supplyItemsData, itemIndex)) {
        text_Info->setText(data->info);
        text_Cost->setForms(Format::priceForms("{0:N0}", data->purchaseCost));
    }
}

void jSupplyItem::setBox(std::size_t sprite, float width)
{
    if (!image_ItemBox)
        return;
    if (const jSpriteManager* sprites = jSpriteManager::instance(); sprites && sprite < sprites->supplyBoxes.size())
        ProductionSprites::show(image_ItemBox, sprites->supplyBoxes[sprite]);
    // The width is set even when no sprite was found, and the height stays as it was.
    GameObject& box = image_ItemBox->gameObject();
    box.setSize({width, box.size().y});
}

void jSupplyItem::refreshSupplyItem()
{
    // The way to the material's factory shows once it is acquired and its popup exists to open.
    const bool acquired = Numbered::valueOr(jDataManager::factoryLevels, itemIndex, 0) > 0;
    button_Factory->gameObject().setActive(acquired && jGameEvents::supplyFactoryAsked.subscriberCount() > 0);
}
