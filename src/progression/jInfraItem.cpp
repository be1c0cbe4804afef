/*
 * Shows one upgradable item with its level, its current and next effect and its price in gems and
 * gold. initInfraItem copies the data row and remembers the price box's layout; refreshInfraItem
 * then reads the level and draws either the upgrade or the maximum view. Set-up comes first, since
 * both views place the box from the remembered layout.
 */
#include "progression/jInfraItem.h"

#include "core/Numbered.h"
#include "data/jDataManager.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

#include <cmath>
#include <limits>

namespace {
int64_t truncated(float value)
{
    // A price past what the counters hold is out of reach anyway; it stays the largest one.
    if (!(value < static_cast<float>(std::numeric_limits<int64_t>::max())))
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}
}

int32_t jInfraItem::gemCostAt(int32_t level, int32_t upgradeGem)
{
    // Level 4 with a factor of 10 costs 4^2.5 * 10 = 320 gems. The result is then held to the
    // 32-bit range.
    const int64_t cost = truncated(std::pow(static_cast<float>(level), 2.5f) * static_cast<float>(upgradeGem));
    return static_cast<int32_t>(std::min<int64_t>(cost, std::numeric_limits<int32_t>::max()));
}

int64_t jInfraItem::goldCostAt(int32_t level, int32_t upgradeGold)
{
    // Level 2 with a factor of 100 costs 1024 * 100 = 102,400 gold; by level 100 the power alone
    // is 10^20 and the price stays at the cap.
    return truncated(std::pow(static_cast<float>(level), 10.0f) * static_cast<float>(upgradeGold));
}

int32_t jInfraItem::effectAt(int32_t level) const
{
    // Level 1 gives the initial value itself: 10 with steps of 5 is 20 at level 3.
    return currentData.initValue + currentData.intervalValue * (level - 1);
}

void jInfraItem::initInfraItem(int32_t index)
{
    itemIndex = index;
    if (const InfraItemData* data = Numbered::find(jDataManager::infraItemsData, index))
        currentData = *data;
    if (transform_PriceBox) {
        // Must be read while the box has its full size, because showMaxLevel narrows it and
        // showUpgrade restores it from these values.
        priceBoxPosition_ = transform_PriceBox->localPosition();
        priceBoxSize_ = transform_PriceBox->size();
    }
}

int32_t jInfraItem::level() const { return Numbered::valueOr(jDataManager::infraItemsLevel, itemIndex, 1); }

void jInfraItem::refreshInfraItem()
{
    const int32_t current = level();
    text_Title->setText(Format::format("Lv.{0} {1}", current, currentData.title));
    text_Desc->setText(currentData.desc);
    text_CurrentValue->setForms(Format::forms("{0:N0}", effectAt(current)));
    if (isMaxLevel())
        showMaxLevel();
    else
        showUpgrade(current);
}

void jInfraItem::showMaxLevel()
{
    text_NextValue->gameObject().setActive(false);
    // The box keeps its left edge and narrows to the current effect alone.
    transform_PriceBox->setSize({MAX_PRICE_BOX_WIDTH, priceBoxSize_.y});
    // Moves the centre left by half the lost width: a box narrowed by 100 shifts by 50. Starting
    // from the remembered layout keeps repeated refreshes from drifting.
    transform_PriceBox->setLocalPosition(
        {priceBoxPosition_.x - (priceBoxSize_.x - MAX_PRICE_BOX_WIDTH) * 0.5f, priceBoxPosition_.y});
    object_Arrow->setActive(false);
    button_Ugrade_Gem->gameObject().setActive(false);
    button_Ugrade_Gold->gameObject().setActive(false);
    object_UpgradeMax->setActive(true);
}

void jInfraItem::showUpgrade(int32_t current)
{
    transform_PriceBox->setSize(priceBoxSize_);
    transform_PriceBox->setLocalPosition(priceBoxPosition_);
    text_NextValue->gameObject().setActive(true);
    text_NextValue->setForms(Format::forms("{0:N0}", effectAt(current + 1)));
    object_Arrow->setActive(true);
    object_UpgradeMax->setActive(false);
    button_Ugrade_Gem->gameObject().setActive(true);
    button_Ugrade_Gold->gameObject().setActive(true);
    // The price follows the level being left, while the effect shown above is that of the level
    // being bought.
    cost_Gem = gemCostAt(current, currentData.upgradeGem);
    cost_Gold = goldCostAt(current, currentData.upgradeGold);
    text_UpgradeGem->setForms(Format::priceForms("{0:N0}", cost_Gem));
    text_UpgradeGold->setForms(Format::priceForms("{0:N0}", cost_Gold));
}
