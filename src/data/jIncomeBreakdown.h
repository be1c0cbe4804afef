#pragma once
// The multipliers of the dough income, the one place the line and the prices take them from.
#include <cstdint>

// What makes a dough worth what it is (facility, skills, floor styles, the booster) and what makes
// the line make more of them (the production facility, table styles, the three recycle buffs, the
// tables on secondment). The sale prices, the production times and the staff's carried amounts are
// computed by the functions below, so the statistics page shows the numbers the game plays with.
struct jIncomeBreakdown {
    static constexpr float BOOSTER_PRICE_FACTOR = 1.5f;
    static constexpr int32_t BUFF_FACTOR = 2;

    int64_t facilityPercent = 0;
    int64_t skillPercent = 0;
    int64_t floorPercent = 0;
    bool booster = false;
    int64_t speedFacilityPercent = 0;
    int64_t tableStylePercent = 0;
    bool supplyBuff = false;
    bool productBuff = false;
    bool saleBuff = false;
    int32_t tablesBought = 0;
    int32_t tablesAway = 0;

    // From the effects, flags and saved state the game holds now.
    static jIncomeBreakdown current();

    // 100 plus every percent the price gains.
    [[nodiscard]] int64_t pricePercent() const;
    [[nodiscard]] float boosterFactor() const { return booster ? BOOSTER_PRICE_FACTOR : 1.0f; }
    // The sale price of a dough whose level gives `base`.
    [[nodiscard]] int64_t price(int64_t base) const;
    // 100 plus every percent the production speed gains.
    [[nodiscard]] int64_t speedPercent() const { return 100 + speedFacilityPercent + tableStylePercent; }
    // How long a production of `seconds` at no bonus takes.
    [[nodiscard]] float productionTime(float seconds) const;
    [[nodiscard]] int32_t supplyFactor() const { return supplyBuff ? BUFF_FACTOR : 1; }
    [[nodiscard]] int32_t productFactor() const { return productBuff ? BUFF_FACTOR : 1; }
    [[nodiscard]] int32_t saleFactor() const { return saleBuff ? BUFF_FACTOR : 1; }
    // The bought tables whose staff are at work, not away at a factory.
    [[nodiscard]] int32_t tablesWorking() const { return tablesBought - tablesAway; }
};
