/*
 * Runs the supply popup and the purchase confirmation that opens from it. Opening the list
 * recomputes the state of each row. A purchase tap stores its row in `currentItem`, which the
 * confirmation reads for its text and price, and the confirmed purchase reads again to know which
 * flag to set. That purchase saves the flags, raises the bought event, redraws the rows and closes
 * the confirmation; taking the gold is left to the price button.
 */
#include "production/jSupplyManager.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jSupplyItem.h"
#include "ui/jPriceButton.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"

namespace {
// The material whose purchase brings the story of the second group.
constexpr int32_t STORY_MATERIAL = 2;
constexpr int32_t STORY_SECOND_GROUP = 2;
}

Sequence jSupplyManager::initSupply()
{
    // A row gets its material number from its place in the list: position 0 becomes material 1.
    // States are looked up by this number, so it has to be set before the first refresh.
    for (std::size_t position = 0; position < supplyItems.size(); ++position)
        supplyItems[position]->initSupplyItem(static_cast<int32_t>(position) + 1);
    co_await waitEndOfFrame();
}

bool jSupplyManager::isActive() const { return object_SupplyPopup && object_SupplyPopup->activeSelf(); }

bool jSupplyManager::isPurchasePopupActive() const
{
    return object_PurchasePopup && object_PurchasePopup->activeSelf();
}

void jSupplyManager::refreshSupplyItems()
{
    // States are derived anew from the flags and the table count, so tables bought while the popup
    // was closed are picked up when it opens.
    for (jSupplyItem* item : supplyItems)
        item->showState(jSupplyItem::stateFor(item->itemIndex, jDataManager::tableCount));
}

void jSupplyManager::showSupplyPurchasePopup()
{
    refreshSupplyItems();
    object_SupplyPopup->setActive(true);
}

void jSupplyManager::hideSupplyPurchasePopup()
{
    // With both popups open, the first call closes the confirmation and leaves the list standing;
    // a second call closes the list.
    if (isPurchasePopupActive()) {
        hidePurchasePopup();
        return;
    }
    if (animation_TabButton)
        animation_TabButton->play("TabButton_Supply_Animation_Idle");
    object_SupplyPopup->setActive(false);
}

void jSupplyManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideSupplyPurchasePopup();
}

void jSupplyManager::clickedButton_Purchase(jSupplyItem& item)
{
    jSoundManager::playSFX("button");
    // Stored before the confirmation is shown, because filling it reads the row from here.
    currentItem = &item;
    showPurchasePopup();
}

void jSupplyManager::clickedButton_Lock(const jSupplyItem& item)
{
    jSoundManager::playSFX("button");
    if (jToast* toast = jToast::instance())
        toast->showToast(jSupplyItem::lockText(item.itemIndex));
}

void jSupplyManager::showPurchasePopup()
{
    refreshPurchasePopup();
    object_PurchasePopup->setActive(true);
}

void jSupplyManager::refreshPurchasePopup()
{
    const int32_t n = currentItem->itemIndex;
    const SupplyItemData* data = Numbered::find(jDataManager::supplyItemsData, n);
    if (!data)
        return;
    ProductionSprites::show(image_Icon, ProductionSprites::supplyItem(n));
    text_Title->setText(Format::format("{0} 구매", data->title));
    // Material n opens tables TABLES_PER_GROUP * (n - 1) + 1 to TABLES_PER_GROUP * n, so for n = 1
    // the range starts at table 1.
    const int32_t last = jDataManager::TABLES_PER_GROUP * n;
    text_Desc->setText(Format::format(
        "{0}을(를) 구매하면 <color=#953f28ff>작업소 {1}~{2}</color>을(를) 오픈할 수 있습니다.\n구매하시겠어요?",
        data->title, last - jDataManager::TABLES_PER_GROUP + 1, last));
    button_PurchaseConfirm->setPrice(jPriceButton::Currency::Type_Gold, data->purchaseCost);
}

void jSupplyManager::hidePurchasePopup() { object_PurchasePopup->setActive(false); }

void jSupplyManager::clickedButton_ClosePurchasePopup()
{
    jSoundManager::playSFX("button");
    hidePurchasePopup();
}

void jSupplyManager::clickedButton_PurchaseConfirm()
{
    if (!currentItem)
        return;
    const int32_t n = currentItem->itemIndex;
    std::vector<bool>& states = jDataManager::supplyItemsState;
    if (!Numbered::contains(states, n))
        return;
    jSoundManager::playSFX("button");
    // The flag and the count change before the save, the event and the redraw, so all three work
    // with the material already bought.
    states[Numbered::position(n)] = true;
    jDataManager::supplyItemCount += 1;
    jUserData::instance()->setSupplyItemsState(states);
    jGameEvents::supplyItemBought.raise(n);
    refreshSupplyItems();
    hidePurchasePopup();
    // The story is asked for last, when the confirmation is already closed.
    if (n == STORY_MATERIAL)
        jGameEvents::storyAsked.raise(STORY_SECOND_GROUP);
}

void jSupplyManager::clickedButton_Factory(jSupplyItem& item)
{
    jSoundManager::playSFX("button");
    hideSupplyPurchasePopup();
    jGameEvents::supplyFactoryAsked.raise(item.itemIndex);
}
