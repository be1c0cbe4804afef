/*
 * Names the members of a dough row for reading and writing.
 */
#include "data/SaleItemData.h"

const RecordFields<SaleItemData>& SaleItemData::recordFields()
{
    // The numbers are 32-bit: an initPrice of "2147483647" is accepted, while "2147483648" is out
    // of range and leaves the member unchanged.
    static const RecordFields<SaleItemData> fields("SaleItemData",
                                                   {
                                                       {"index", &SaleItemData::index},
                                                       {"title", &SaleItemData::title},
                                                       {"desc", &SaleItemData::desc},
                                                       {"maxLevel", &SaleItemData::maxLevel},
                                                       {"initPrice", &SaleItemData::initPrice},
                                                       {"upgradeCost", &SaleItemData::upgradeCost},
                                                   });
    return fields;
}
