/*
 * Fills one upgrade row from the dough's data and its current level, which is read anew from
 * jDataManager on each refresh. Prices and costs grow as a power of the level. initProductItem has
 * to come first, because it stores the dough's data and the layout that the two looks of the row,
 * upgradable and at maximum, switch between.
 */
#include "production/jProductItem.h"

#include "core/Numbered.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "ui/jPriceButton.h"

#include <cmath>
#include <limits>

namespace {
// The test is negated so that NaN, which fails every comparison, also ends at the limit and never
// reaches the cast. Negative values give 0.
int64_t truncated(float value)
{
    // A price past the type's range stops at its limit rather than wrapping.
    if (!(value < 9.2e18f))
        return std::numeric_limits<int64_t>::max();
    return value > 0.0f ? static_cast<int64_t>(value) : 0;
}
}

int64_t jProductItem::priceAt(int32_t level, int32_t initPrice)
{
    return truncated(std::pow(static_cast<float>(level), jUserDefine::SALE_ITEM_PRICE_FACTOR) *
                     static_cast<float>(initPrice));
}

int64_t jProductItem::upgradeCostAt(int32_t level, int32_t upgradeCost)
{
    // `level` is the one being left: at level 1 the power is 1, so the first upgrade costs
    // `upgradeCost` itself.
    return truncated(std::pow(static_cast<float>(level), jUserDefine::SALE_ITEM_COST_FACTOR) *
                     static_cast<float>(upgradeCost));
}

void jProductItem::initProductItem(int32_t index)
{
    itemIndex = index;
    if (const SaleItemData* data = Numbered::find(jDataManager::saleItemsData, index))
        currentData = *data;
    ProductionSprites::show(image_Icon, ProductionSprites::saleProduct(index));
    // Taken while both pieces still have their built size; taken after narrowing, restore() would
    // bring back the narrow layout.
    priceBox_ = {transform_PriceBox, transform_PriceBox->localPosition(), transform_PriceBox->size()};
    GameObject& current = text_CurrentPrice->gameObject();
    currentPrice_ = {&current, current.localPosition(), current.size()};
}

int32_t jProductItem::level() const { return Numbered::valueOr(jDataManager::saleItemsLevel, itemIndex, 0); }

void jProductItem::refreshProductItem()
{
    const int32_t current = level();
    text_Title->setText(Format::format("Lv.{0} {1}", current, currentData.title));
    text_CurrentPrice->setForms(Format::forms("{0:N0}", priceAt(current, currentData.initPrice)));
    if (current >= currentData.maxLevel) {
        showMaxLevel();
        return;
    }
    // A dough never made has no row yet; its first dough brings it to level 1.
    gameObject().setActive(current > 0);
    if (current > 0)
        showUpgrade(current);
    text_NextPrice->setForms(Format::forms("{0:N0}", priceAt(current + 1, currentData.initPrice)));
}

void jProductItem::showMaxLevel()
{
    // refreshProductItem returns right after this method, so the row has to be switched on here.
    gameObject().setActive(true);
    object_Upgrade->setActive(false);
    object_UpgradeMax->setActive(true);
    priceBox_.narrowTo(MAX_PRICE_BOX_WIDTH);
    currentPrice_.narrowTo(MAX_CURRENT_PRICE_WIDTH);
    object_Arrow->setActive(false);
    text_NextPrice->gameObject().setActive(false);
}

void jProductItem::showUpgrade(int32_t current)
{
    object_Upgrade->setActive(true);
    object_UpgradeMax->setActive(false);
    priceBox_.restore();
    currentPrice_.restore();
    object_Arrow->setActive(true);
    text_NextPrice->gameObject().setActive(true);
    upgradeCost = upgradeCostAt(current, currentData.upgradeCost);
    button_Upgrade->setPrice(jPriceButton::Currency::Type_Gold, upgradeCost);
}

void jProductItem::Place::narrowTo(float width) const
{
    // Computed from the stored place, so repeated calls don't add up. A box 200 wide at x 0
    // narrowed to 140 moves to x -30, and its left edge stays at -100.
    object->setSize({width, size.y});
    object->setLocalPosition({position.x - (size.x - width) * 0.5f, position.y});
}

void jProductItem::Place::restore() const
{
    object->setSize(size);
    object->setLocalPosition(position);
}
