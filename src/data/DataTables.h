/*
 * Carries the rows of one data set as plain lists with no checks of its own; the lists start
 * empty, so a table that was not filled reads as no rows.
 */
#pragma once
// The start-up tables of one data set, one list per data file, in file order.
#include "data/FundData.h"
#include "data/InfraItemData.h"
#include "data/InteriorItemData.h"
#include "data/MissionData.h"
#include "data/PetItemData.h"
#include "data/PropertyData.h"
#include "data/RecycleExchangeData.h"
#include "data/SaleItemData.h"
#include "data/SupplyFactoryData.h"
#include "data/SupplyItemData.h"
#include "data/TableData.h"
#include "data/TableUpgradeData.h"

#include <vector>

struct DataTables {
    std::vector<TableData> tableData;
    std::vector<TableUpgradeData> tableUpgradeData;
    std::vector<PropertyData> propertyData;
    std::vector<FundData> fundData;
    // Both mission lists share one row type, as do the two interior lists below, so the compiler
    // will not notice if the two are swapped.
    std::vector<MissionData> missionData_1;
    std::vector<MissionData> missionData_2;
    std::vector<SupplyItemData> supplyItemsData;
    std::vector<SaleItemData> saleItemsData;
    std::vector<InfraItemData> infraItemsData;
    std::vector<InteriorItemData> interiorItemsData_Tile;
    std::vector<InteriorItemData> interiorItemsData_Table;
    std::vector<PetItemData> petItemsData;
    std::vector<SupplyFactoryData> supplyFactoriesData;
    std::vector<RecycleExchangeData> recycleExchangeData;
};
