/*
 * Offers one waiting table for sale and carries out the purchase. showTablePurchasePopup remembers
 * the table and sets the price; purchaseTable later uses the remembered table, raises the player's
 * table count, lengthens the conveyors and closes the popup. No money is taken in this code, so
 * purchaseTable must run only after the price has been paid.
 */
#include "production/jTablePurchaseManager.h"

#include "core/jGameEvents.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jConveyorMachine.h"
#include "production/jProductTable.h"
#include "ui/jPriceButton.h"
#include "ui/jSoundManager.h"

namespace {
// Recycling opens when the player owns this many tables.
constexpr int32_t RECYCLE_TABLE_COUNT = 2;
}

void jTablePurchaseManager::showTablePurchasePopup(jProductTable& table, MoneyType moneyType)
{
    currentTable = &table;
    currentMoneyType = moneyType;
    if (text_Desc)
        text_Desc->setText(
            Format::format("<color=#953f28ff>{0}번 작업소</color>를 열고\n새 반죽을 만들어 보세요.", table.tableIndex));
    ProductionSprites::show(image_Product, ProductionSprites::saleProduct(table.tableIndex));
    if (price_Purchase) {
        // Any type other than gems is priced in gold, Type_None included.
        if (moneyType == MoneyType::Type_Gem)
            price_Purchase->setPrice(jWallet::Currency::Type_Gem, table.currentData.purchaseCostGem);
        else
            price_Purchase->setPrice(jWallet::Currency::Type_Gold, table.currentData.purchaseCostGold);
    }
    if (object_TablePurchase)
        object_TablePurchase->setActive(true);
}

void jTablePurchaseManager::hideTablePurchasePopup()
{
    // The remembered table is kept after hiding; purchaseTable checks its state anew each time.
    if (object_TablePurchase)
        object_TablePurchase->setActive(false);
}

bool jTablePurchaseManager::isActive() const { return object_TablePurchase && object_TablePurchase->activeSelf(); }

void jTablePurchaseManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideTablePurchasePopup();
}

void jTablePurchaseManager::clickedButton_Purchase()
{
    jSoundManager::playSFX("button");
    purchaseTable();
}

void jTablePurchaseManager::purchaseTable()
{
    // Only the waiting table can be bought, and only once.
    if (!currentTable || currentTable->currentTableState != jProductTable::Table_State::State_PurchaseWait)
        return;
    // Raises tableBought: the central component makes the table work and the next one wait.
    const int32_t count = jUserData::instance()->addTableCount();
    // The conveyors take their length from the count.
    jDataManager::tableCount = count;
    // Each conveyor is optional: a missing one is skipped and the purchase still counts.
    for (jConveyorMachine* machine : {conveyorMachine_Supply, conveyorMachine_Sale})
        if (machine)
            machine->addConveyorBelt();
    hideTablePurchasePopup();
    // Compared for equality so that the event comes with the purchase that reaches 2 tables and
    // not again at 3 or more.
    if (count == RECYCLE_TABLE_COUNT)
        initRecycle();
}

void jTablePurchaseManager::initRecycle() { jGameEvents::recycleOpened.raise(); }
