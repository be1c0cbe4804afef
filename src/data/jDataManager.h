#pragma once
// The run's game data: loaded tables, in-memory saved arrays, derived prices and effects, batched gold and experience.
#include "data/DataRequirements.h"
#include "data/DataTables.h"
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
#include "data/jDataChecker.h"
#include "data/jWallet.h"
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything is static: one set of game data per process. It is a component only so that the
// loading sequence can run as a timed sequence of the scene.
struct jIncomeBreakdown;

class jDataManager : public Component {
public:
    // Loaded tables, in file order.
    static inline std::vector<TableData> tableData;
    static inline std::vector<TableUpgradeData> tableUpgradeData;
    static inline std::vector<PropertyData> propertyData;
    static inline std::vector<FundData> fundData;
    static inline std::vector<MissionData> missionData_1;
    static inline std::vector<MissionData> missionData_2;
    static inline std::vector<SupplyItemData> supplyItemsData;
    static inline std::vector<SaleItemData> saleItemsData;
    static inline std::vector<InfraItemData> infraItemsData;
    static inline std::vector<InteriorItemData> interiorItemsData_Tile;
    static inline std::vector<InteriorItemData> interiorItemsData_Table;
    static inline std::vector<PetItemData> petItemsData;
    static inline std::vector<SupplyFactoryData> supplyFactoriesData;
    static inline std::vector<RecycleExchangeData> recycleExchangeData;

    // In-memory copies of the saved state; features change them and hand them back to jUserData.
    static inline int32_t supplyItemCount = 0;
    static inline int32_t tableCount = 0;
    static inline std::vector<std::vector<int32_t>> tableLevels;
    static inline std::vector<bool> supplyItemsState;
    static inline std::vector<int32_t> saleItemsLevel;
    static inline std::vector<int64_t> saleItemsPrice;
    static inline std::vector<int32_t> infraItemsLevel;
    static inline std::vector<int32_t> infraItemsEffect;
    static inline std::vector<bool> interiorItemStats_Tile;
    static inline std::vector<bool> interiorItemStats_Table;
    static inline std::vector<int32_t> propertyItemsLevel;
    static inline std::vector<int32_t> propertyItemsEffect;
    static inline std::vector<int64_t> supplyItemsCount;
    static inline std::vector<int64_t> saleItemsCount;
    static inline std::vector<int32_t> recycleItemCounts;
    static inline std::vector<bool> isStoryOpened;
    static inline std::vector<int32_t> factoryLevels;
    static inline std::vector<bool> secondmentStats;

    static constexpr int32_t TABLE_UPGRADE_LINES = static_cast<int32_t>(DataRequirements::UPGRADE_LINES);
    static constexpr int32_t TABLES_PER_GROUP = static_cast<int32_t>(DataRequirements::TABLES_PER_GROUP);
    static constexpr int32_t RECYCLE_KINDS = 3;
    static constexpr int32_t STORY_COUNT = jDataChecker::STORY_COUNT;

    // Reads and checks the tables of the resource folder with the data checker, the one judge of the
    // data the game starts with, and keeps them when they are fit; otherwise sets loadError(). The
    // start-up runs it before it builds the scene, so that refused data builds nothing.
    static void checkData();
    static bool isChecked() { return checked_; }
    // True once checkData has refused the data.
    static bool dataRefused() { return checked_ && !loadError_.empty(); }
    // Checks the tables unless checkData has, then reads the gold and table levels, then the rest of
    // the saved state, a frame apart. With refused data it stops before the save is touched.
    static Sequence loadData();
    // True once loadData has run to its end with usable tables.
    static bool isLoaded() { return loaded_; }
    // Empty while the data is usable; otherwise its first problem, naming the data file.
    static const std::string& loadError() { return loadError_; }

    static void refreshPropertyEffect();
    static void refreshSaleItemsPrice();
    // `index` is the 1-based product number.
    static void refreshSaleItemPrice(int32_t index);
    static void refreshInfraEffect();

    // `index` is the 1-based recycle kind.
    static void addRecycleItem(int32_t index, int32_t addCount);

    // Gold and experience are batched by jWallet; these hand over to it.
    // Saved gold plus the earnings not saved yet: what every gold payment is tested against.
    static int64_t getUserGold() { return jWallet::gold(); }
    static void addUserGold(int64_t addGold, bool addEarningCount = true);
    static void saveGold();
    static void addUserExp(int32_t addExp, bool forcedSave = false);
    static void saveExp();
    static void saveSupplyAndSaleCount();

    // Back to the empty state before loadData, for a new game in the same process.
    static void reset();

private:
    static void useTables(DataTables tables);
    static void readGoldAndTableLevels();
    static void readSavedState();
    static int64_t salePrice(std::size_t position, const jIncomeBreakdown& parts);

    static inline bool checked_ = false;
    static inline std::size_t problemCount_ = 0;
    static inline bool loaded_ = false;
    static inline std::string loadError_;
};
