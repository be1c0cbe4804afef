/*
 * Takes a snapshot of what raises the dough income and turns it into sale prices and production
 * times. current() copies the effects, flags and saved state, and the calculations then use that
 * copy alone. The facility and skill effects in jDataManager must be refreshed first, or the
 * snapshot carries old percents.
 */
#include "data/jIncomeBreakdown.h"

#include "core/Numbered.h"
#include "core/jUserDefine.h"
#include "data/Saturating.h"
#include "data/jDataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr int64_t FLOOR_STYLE_PERCENT = 5;
constexpr int64_t TABLE_STYLE_PERCENT = 5;
// Facility 4 raises the price, facility 3 the production speed; skill 1 raises the price.
constexpr int32_t SALE_PRICE_FACILITY = 4;
constexpr int32_t PRODUCT_SPEED_FACILITY = 3;
constexpr int32_t SALE_PRICE_SKILL = 1;

// Position 0 of a style list is the one every player starts with; it adds nothing.
int64_t extraStyles(const std::vector<bool>& styles)
{
    // The size test keeps begin() + 1 within an empty list. A list of true, true, false, true
    // counts 2, worth 10 percent.
    return styles.size() > 1 ? std::count(styles.begin() + 1, styles.end(), true) : 0;
}

int32_t countTablesAway(int32_t tablesBought)
{
    int32_t away = 0;
    // A table without a secondment entry counts as at work.
    for (int32_t index = 1; index <= tablesBought; ++index)
        if (Numbered::valueOr(jDataManager::secondmentStats, index, false))
            ++away;
    return away;
}
}

jIncomeBreakdown jIncomeBreakdown::current()
{
    jIncomeBreakdown parts;
    parts.facilityPercent = Numbered::valueOr(jDataManager::infraItemsEffect, SALE_PRICE_FACILITY, 0);
    parts.skillPercent = Numbered::valueOr(jDataManager::propertyItemsEffect, SALE_PRICE_SKILL, 0);
    parts.floorPercent = FLOOR_STYLE_PERCENT * extraStyles(jDataManager::interiorItemStats_Tile);
    parts.booster = jUserDefine::BOOSTER_IS_USING;
    parts.speedFacilityPercent = Numbered::valueOr(jDataManager::infraItemsEffect, PRODUCT_SPEED_FACILITY, 0);
    parts.tableStylePercent = TABLE_STYLE_PERCENT * extraStyles(jDataManager::interiorItemStats_Table);
    parts.supplyBuff = jUserDefine::BUFF_IS_USING_SUPPLY;
    parts.productBuff = jUserDefine::BUFF_IS_USING_PRODUCT;
    parts.saleBuff = jUserDefine::BUFF_IS_USING_SALE;
    parts.tablesBought = std::max(jDataManager::tableCount, 0);
    parts.tablesAway = countTablesAway(parts.tablesBought);
    return parts;
}

int64_t jIncomeBreakdown::pricePercent() const
{
    // Percents are summed, not compounded: 20, 10 and 10 give 140.
    return Saturating::add(Saturating::add(int64_t{100}, facilityPercent), Saturating::add(skillPercent, floorPercent));
}

int64_t jIncomeBreakdown::price(int64_t base) const
{
    // Single precision throughout, as the prices have always been computed.
    int64_t value = Saturating::truncatedToInt64(static_cast<float>(Saturating::multiply(base, pricePercent())) / 100.0f);
    // The booster works on the already truncated price: base 5 at 110 percent gives 5, then 7,
    // where a single truncation would give 8.
    if (booster)
        value = Saturating::truncatedToInt64(static_cast<float>(value) * BOOSTER_PRICE_FACTOR);
    return value;
}

float jIncomeBreakdown::productionTime(float seconds) const
{
    // At 150 percent speed with the product buff, 6 seconds become 4, then 2.
    return seconds * 100.0f / static_cast<float>(speedPercent()) / static_cast<float>(productFactor());
}
