#include "data/DataRequirements.h"

#include "data/FieldText.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {
// Collects the broken rules of one row.
class RowRules {
public:
    // Prices, costs and counts: free is a choice the data may make, a negative amount never is.
    void notNegative(std::string_view field, int64_t value, std::string_view what)
    {
        if (value < 0)
            broken(field, FieldText::format(value), "must not be negative (" + std::string(what) + ")");
    }

    void positive(std::string_view field, int64_t value, std::string_view what)
    {
        if (value <= 0)
            broken(field, FieldText::format(value), "must be positive (" + std::string(what) + ")");
    }

    // A float the game computes with: NaN or infinity would spread into every price made from it.
    bool finite(std::string_view field, float value)
    {
        if (std::isfinite(value))
            return true;
        broken(field, FieldText::format(value), "must be a finite number");
        return false;
    }

    void finiteNotNegative(std::string_view field, float value, std::string_view what)
    {
        if (finite(field, value) && value < 0.0f)
            broken(field, FieldText::format(value), "must not be negative (" + std::string(what) + ")");
    }

    // A value that grows or shrinks by one step per level must stay above `lowest` at the first and the
    // last level (and so at every level between), or at or above it when `orEqual`.
    void levelValues(double initValue, double intervalValue, int32_t maxLevel, double lowest, bool orEqual,
                     std::string_view what)
    {
        if (maxLevel < 1)
            return;
        for (int32_t level : {1, maxLevel}) {
            const double value = initValue + intervalValue * static_cast<double>(level - 1);
            if (value > lowest || (orEqual && value == lowest))
                continue;
            lines.push_back("value at level " + std::to_string(level) + " is " + FieldText::format(value) +
                            ", must be " + (orEqual ? "at least " : "above ") + FieldText::format(lowest) + " (" +
                            std::string(what) + ")");
            return;
        }
    }

    void atLeastOneLevel(int32_t maxLevel)
    {
        if (maxLevel < 1)
            broken("maxLevel", FieldText::format(maxLevel), "must be at least 1");
    }

    void broken(std::string_view field, const std::string& value, const std::string& rule)
    {
        lines.push_back(std::string(field) + " is " + value + ", " + rule);
    }

    std::vector<std::string> lines;
};

bool valuedByItsLevel(std::size_t line) { return line == 1 || line == DataRequirements::STAFF_LINE || line == 7; }
}

std::vector<std::string> DataRequirements::rowProblems(const TableData& data, std::size_t)
{
    RowRules rules;
    rules.notNegative("purchaseCostGold", data.purchaseCostGold, "a price");
    rules.notNegative("purchaseCostGem", data.purchaseCostGem, "a price");
    const int64_t costs[] = {data.upgradeCost_1, data.upgradeCost_2, data.upgradeCost_3, data.upgradeCost_4,
                             data.upgradeCost_5, data.upgradeCost_6, data.upgradeCost_7, data.upgradeCost_8};
    int line = 1;
    for (int64_t cost : costs)
        rules.notNegative("upgradeCost_" + std::to_string(line++), cost, "a price");
    rules.finiteNotNegative("upgradeFactor", data.upgradeFactor, "the upgrade cost would fall as the level rises");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const TableUpgradeData& data, std::size_t row)
{
    RowRules rules;
    rules.atLeastOneLevel(data.maxLevel);
    if (row == STAFF_LINE && data.maxLevel > static_cast<int32_t>(STAFF_SLOTS))
        rules.broken("maxLevel", FieldText::format(data.maxLevel),
                     "must not exceed 4 (line 3 adds production staff; a table has 4 staff slots)");
    if (!rules.finite("initValue", data.initValue) || !rules.finite("intervalValue", data.intervalValue))
        return rules.lines;
    // These lines use the level itself on upgrade and the line value at start-up; only 1 + 1 per level agrees.
    if (valuedByItsLevel(row)) {
        if (data.initValue != 1.0f || data.intervalValue != 1.0f)
            rules.lines.push_back(
                "initValue and intervalValue must both be 1 (this line's level is used as its value)");
        return rules.lines;
    }
    // The times may shrink per level and the others grow, but none may reach zero: a work of no time or
    // a shelf of no room stops the table. A recycle chance of 0 only means no recycling.
    if (row == RECYCLE_CHANCE_LINE)
        rules.levelValues(data.initValue, data.intervalValue, data.maxLevel, 0.0, true, "a chance in percent");
    else
        rules.levelValues(data.initValue, data.intervalValue, data.maxLevel, 0.0, false,
                          "a count, a room or a time of the table");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const PropertyData& data, std::size_t)
{
    RowRules rules;
    // Skill levels have no upper bound, so a negative step would turn every bonus into a loss in the end.
    rules.notNegative("initValue", data.initValue, "a skill's effect is a bonus");
    rules.notNegative("intervalValue", data.intervalValue, "a skill's effect is a bonus");
    rules.notNegative("initPoint", data.initPoint, "a price in skill points");
    rules.notNegative("intervalPoint", data.intervalPoint, "a price in skill points");
    // The upgrade time may shrink per level; once it reaches zero the upgrade is simply done at once.
    rules.notNegative("initDuration", data.initDuration, "minutes of the first upgrade");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const FundData& data, std::size_t)
{
    RowRules rules;
    rules.positive("minFund", data.minFund, "it is the stake step");
    if (data.rewardMin > data.rewardMax)
        rules.lines.push_back("rewardMin " + std::to_string(data.rewardMin) + " is above rewardMax " +
                              std::to_string(data.rewardMax));
    rules.positive("duration", data.duration, "minutes the investment runs; its progress is shown against them");
    rules.notNegative("immediatelyCost", data.immediatelyCost, "a price in gems");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const SupplyItemData& data, std::size_t)
{
    RowRules rules;
    rules.notNegative("purchaseCost", data.purchaseCost, "a price");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const SaleItemData& data, std::size_t)
{
    RowRules rules;
    rules.atLeastOneLevel(data.maxLevel);
    rules.positive("initPrice", data.initPrice, "the gold a dough sells for");
    rules.notNegative("upgradeCost", data.upgradeCost, "a price");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const InfraItemData& data, std::size_t)
{
    RowRules rules;
    rules.atLeastOneLevel(data.maxLevel);
    rules.levelValues(data.initValue, data.intervalValue, data.maxLevel, 0.0, true, "a facility's effect is a bonus");
    rules.notNegative("upgradeGem", data.upgradeGem, "a price");
    rules.notNegative("upgradeGold", data.upgradeGold, "a price");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const PetItemData& data, std::size_t)
{
    RowRules rules;
    rules.notNegative("purchaseGem", data.purchaseGem, "a price");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const SupplyFactoryData& data, std::size_t)
{
    RowRules rules;
    rules.atLeastOneLevel(data.maxLevel);
    rules.notNegative("initValue", data.initValue, "gold a factory earns");
    rules.notNegative("purchaseCost", data.purchaseCost, "a price");
    rules.finiteNotNegative("upgradeCostFactor", data.upgradeCostFactor,
                            "the upgrade price would fall as the level rises");
    return rules.lines;
}

std::vector<std::string> DataRequirements::rowProblems(const RecycleExchangeData& data, std::size_t)
{
    RowRules rules;
    rules.notNegative("itemCount_1", data.itemCount_1, "recycle items an offer costs");
    rules.notNegative("itemCount_2", data.itemCount_2, "recycle items an offer costs");
    rules.notNegative("itemCount_3", data.itemCount_3, "recycle items an offer costs");
    return rules.lines;
}
