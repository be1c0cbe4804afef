/*
 * Fills one line of the exchange: its title, icon, info text and three item costs.
 * initExchangeItem binds the data row and sets what does not vary; refreshExchangeItem then works
 * out costs and rewards from the current table count and, for the gold offer, the items held.
 * Set-up has to come first, because the refresh picks its branch by itemIndex. Both leave their
 * result in recycleCosts, which showCosts hands to the cost lines.
 */
#include "progression/jExchangeItem.h"

#include "core/Numbered.h"
#include "data/RecycleExchangeData.h"
#include "data/jDataManager.h"
#include "effects/jSpriteManager.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "progression/jRecycleCostItem.h"

#include <numeric>

namespace {
constexpr int32_t BUFF_COST_PER_TABLE = 10;
constexpr int32_t EXP_PER_TABLE = 30;
constexpr int64_t GOLD_PER_ITEM_AND_TABLE = 1000;

int32_t tables() { return jDataManager::tableCount; }
}

void jExchangeItem::initExchangeItem(int32_t index)
{
    itemIndex = index;
    currentData = Numbered::find(jDataManager::recycleExchangeData, index);
    if (const jSpriteManager* sprites = jSpriteManager::instance(); sprites && image_Icon)
        if (SpritePtr icon = Numbered::valueOr(sprites->exchangeItemIcons, index, SpritePtr{}))
            image_Icon->setSprite(icon);
    if (text_Title && currentData)
        text_Title->setText(currentData->title);
    // Cleared first, so a line set up again for another offer keeps none of the old costs.
    recycleCosts = {};
    if ((isBuff() || index == EXCHANGE_GEM) && text_Info && currentData)
        text_Info->setText(currentData->info);
    // The gem offer's costs do not depend on the tables, so they are settled here and
    // refreshExchangeItem has no branch for it.
    if (index == EXCHANGE_GEM) {
        for (std::size_t kind = 0; kind < recycleCosts.size(); ++kind)
            recycleCosts[kind] = baseCount(kind);
        showCosts(true);
    }
}

void jExchangeItem::refreshExchangeItem()
{
    const int32_t t = tables();
    if (isBuff()) {
        // Kinds the offer does not ask for stay free however many tables there are.
        for (std::size_t kind = 0; kind < recycleCosts.size(); ++kind) {
            const int32_t base = baseCount(kind);
            // The first table is in the base: a base of 20 costs 20 with one table and 20 + 10 * 2
            // = 40 with three.
            recycleCosts[kind] = base > 0 ? base + BUFF_COST_PER_TABLE * (t - 1) : 0;
        }
        showCosts(false);
    } else if (itemIndex == EXCHANGE_EXP) {
        for (std::size_t kind = 0; kind < recycleCosts.size(); ++kind)
            recycleCosts[kind] = baseCount(kind) * t;
        showCosts(true);
        if (text_Info)
            text_Info->setForms(Format::forms("+{0:N0} EXP", expReward()));
    } else if (itemIndex == EXCHANGE_GOLD) {
        // The gold offer takes the whole stock, so the cost is the held count. Kinds are numbered
        // from 1, hence the + 1.
        for (std::size_t kind = 0; kind < recycleCosts.size(); ++kind)
            recycleCosts[kind] = Numbered::valueOr(jDataManager::recycleItemCounts, static_cast<int32_t>(kind) + 1, 0);
        showCosts(true);
        const int64_t held = std::accumulate(recycleCosts.begin(), recycleCosts.end(), int64_t{0});
        if (text_Info)
            text_Info->setForms(Format::forms("+{0:N0} 골드", goldReward(held)));
    }
}

int32_t jExchangeItem::expReward() { return tables() * EXP_PER_TABLE; }

int64_t jExchangeItem::goldReward(int64_t itemsSpent)
{
    // 50 items with 3 tables give 50 * 3 * 1000 = 150,000 gold.
    return itemsSpent * static_cast<int64_t>(tables()) * GOLD_PER_ITEM_AND_TABLE;
}

int32_t jExchangeItem::baseCount(std::size_t kind) const
{
    if (!currentData)
        return 0;
    switch (kind) {
    case 0: return currentData->itemCount_1;
    case 1: return currentData->itemCount_2;
    default: return currentData->itemCount_3;
    }
}

void jExchangeItem::showCosts(bool showFree)
{
    for (std::size_t kind = 0; kind < costItems.size(); ++kind)
        if (costItems[kind])
            costItems[kind]->setCost(recycleCosts[kind], showFree);
}
