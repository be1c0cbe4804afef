/*
 * Fills one box of the upgrade popup. `initUpgradeBox` copies the line's data, and
 * `refreshUpgradeBox` sets a level against it, showing either the price button or the maximum
 * mark. The price is worked out from `currentTableData`, so `setTableData` has to come before a
 * refresh.
 */
#include "production/jTableUpgradeBox.h"

#include "core/Numbered.h"
#include "data/jDataManager.h"
#include "data/jWallet.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "production/jProductTable.h"
#include "ui/jPriceButton.h"

#include <cmath>

void jTableUpgradeBox::initUpgradeBox(int32_t index)
{
    boxIndex = index;
    if (const TableUpgradeData* data = Numbered::find(jDataManager::tableUpgradeData, index))
        currentUpgradeData = *data;
    if (text_Info)
        text_Info->setForms(infoForms(boxIndex, currentUpgradeData));
}

void jTableUpgradeBox::refreshUpgradeBox(int32_t level)
{
    if (text_Title)
        text_Title->setText(Format::format("{0} Lv.{1}", currentUpgradeData.upgradeTitle, level));
    const bool atMax = level >= currentUpgradeData.maxLevel;
    if (button_Upgrade)
        button_Upgrade->gameObject().setActive(!atMax);
    if (object_Max)
        object_Max->setActive(atMax);
    // At the maximum there is no next level to price, so `currentCost` keeps its last value.
    if (atMax)
        return;
    currentCost = jProductTable::upgradeCost(currentTableData, boxIndex, level);
    if (price_Upgrade)
        price_Upgrade->setPrice(jWallet::Currency::Type_Gold, currentCost);
}

std::vector<std::string> jTableUpgradeBox::infoForms(int32_t line, const TableUpgradeData& data)
{
    switch (line) {
    case 1:
    case 7: return Format::forms("최대 운반량 {0:N0}{1}", data.intervalValue, data.upgradeInfo);
    // The sign is dropped, so an increment of -0.5 reads as 0.5; the decimal keeps such small
    // steps visible.
    case 4:
    case 5: return Format::forms("{0:N1}{1}", std::fabs(data.intervalValue), data.upgradeInfo);
    default: return Format::forms("{0:N0}{1}", data.intervalValue, data.upgradeInfo);
    }
}
