/*
 * Holds the name-to-member table for supply factory rows.
 */
#include "data/SupplyFactoryData.h"

const RecordFields<SupplyFactoryData>& SupplyFactoryData::recordFields()
{
    // Static because the function returns a reference, which would dangle if the table were an
    // ordinary local.
    static const RecordFields<SupplyFactoryData> fields(
        "SupplyFactoryData",
        {
            {"index", &SupplyFactoryData::index},
            {"title", &SupplyFactoryData::title},
            {"maxLevel", &SupplyFactoryData::maxLevel},
            {"initValue", &SupplyFactoryData::initValue},
            {"purchaseCost", &SupplyFactoryData::purchaseCost},
            {"upgradeCostFactor", &SupplyFactoryData::upgradeCostFactor},
        });
    return fields;
}
