/*
 * Checks how the game data is loaded, how prices and effects follow from it, and when earnings
 * reach the save. Load tests write XML files, run the loading sequence frame by frame and compare
 * the static fields of jDataManager with the store. Price tests fill those fields by hand and call
 * the refresh functions, effects before prices. Batch tests add gold or experience and watch at
 * which call the stored value changes. As the fields are static, the base fixture resets them
 * before and after each test.
 */
#include "data/DataFixture.h"

#include "core/jGameEvents.h"
#include "data/XmlParser.h"
#include "data/jDataChecker.h"
#include "data/jWallet.h"
#include "support/XmlTestEnvironment.h"

#include <map>
#include <string>
#include <vector>

namespace {

using Bools = std::vector<bool>;
using Ints = std::vector<int32_t>;
using Longs = std::vector<int64_t>;

// One data file: its record element and the attributes of each row.
struct TableFile {
    // Name of the row element. The list around the rows is this name plus "List", and it can
    // differ from the file name: MissionData_1 holds MissionData rows.
    std::string record;
    std::vector<std::string> rows;
};

// Rows without attributes, for files where a test needs the right number of rows and not their
// values.
std::vector<std::string> plainRows(std::size_t count) { return std::vector<std::string>(count, ""); }

std::vector<std::string> upgradeLines(std::size_t count)
{
    return std::vector<std::string>(count, R"(initValue="1" intervalValue="1" maxLevel="4")");
}

// A data set the game can start with: two table groups of three, one material, factory and product per table.
std::map<std::string, TableFile> validData()
{
    // Integer division puts three tables in a group: tables 1 to 3 give 3/3, 4/3 and 5/3, all 1,
    // and tables 4 to 6 give 2. Costs run from 1000 to 6000.
    std::vector<std::string> tables;
    for (int t = 1; t <= 6; ++t)
        tables.push_back("group=\"" + std::to_string((t + 2) / 3) + "\" purchaseCostGold=\"" +
                         std::to_string(t * 1000) + "\"");
    // Skills 1, 5 and 6 get values and the rest have none, so a nonzero effect in a result can be
    // traced to one of these rows.
    std::vector<std::string> skills = plainRows(9);
    skills[0] = R"(initValue="5" intervalValue="1")";
    skills[4] = R"(initValue="3" intervalValue="1")";
    skills[5] = R"(initValue="1" intervalValue="2")";
    // Facilities 1 and 4 carry the effects. At level 1 they give their initial 20 and 10, and the
    // 10 of facility 4 raises sale prices.
    std::vector<std::string> facilities = plainRows(4);
    facilities[0] = R"(initValue="20" intervalValue="5")";
    facilities[3] = R"(initValue="10" intervalValue="2")";
    std::vector<std::string> products = {R"(initPrice="250")", R"(initPrice="100")", R"(initPrice="400")",
                                         R"(initPrice="600")", R"(initPrice="800")", R"(initPrice="1000")"};
    std::map<std::string, TableFile> files = {
        {"TableData", {"TableData", tables}},
        {"TableUpgradeData", {"TableUpgradeData", upgradeLines(8)}},
        {"PropertyData", {"PropertyData", skills}},
        {"FundData", {"FundData", std::vector<std::string>(2, R"(duration="30")")}},
        {"MissionData_1", {"MissionData", plainRows(7)}},
        {"MissionData_2", {"MissionData", plainRows(3)}},
        {"SupplyItemData", {"SupplyItemData", plainRows(2)}},
        {"SaleItemData", {"SaleItemData", products}},
        {"InfraItemData", {"InfraItemData", facilities}},
        {"InteriorItemData_Tile", {"InteriorItemData", plainRows(4)}},
        {"InteriorItemData_Table", {"InteriorItemData", plainRows(4)}},
        {"PetItemData", {"PetItemData", plainRows(3)}},
        {"SupplyFactoryData", {"SupplyFactoryData", plainRows(2)}},
        {"RecycleExchangeData", {"RecycleExchangeData", plainRows(7)}},
    };
    for (int story = 1; story <= jDataChecker::STORY_COUNT; ++story)
        files["Story/StoryData_" + std::to_string(story)] = {"DialogueData", plainRows(1)};
    // Files are numbered from 1 in the order of TUTORIAL_ENTRIES, and each gets as many rows as
    // its entry says.
    int tutorial = 1;
    for (int entries : jDataChecker::TUTORIAL_ENTRIES)
        files["Tutorial/TutorialData_" + std::to_string(tutorial++)] = {"TutorialData",
                                                                        plainRows(static_cast<std::size_t>(entries))};
    return files;
}

class DataManagerTest : public DataFixture {
protected:
    // The parser's resource root is static. It points into this test's folder and is cleared in
    // the destructor body, which runs before the member that owns the folder is destroyed.
    DataManagerTest() { XmlParser::setResourceRoot(xml.dir); }
    ~DataManagerTest() override { XmlParser::setResourceRoot({}); }

    // Writes the files it is given and removes none, so a file from an earlier call stays on disk.
    // A file without rows still gets its empty list element.
    void writeData(const std::map<std::string, TableFile>& files)
    {
        for (const auto& [name, file] : files) {
            std::string text = "<Root><" + file.record + "List>";
            for (const std::string& attributes : file.rows)
                text += "<" + file.record + " " + attributes + "/>";
            text += "</" + file.record + "List></Root>";
            xml.writeFile("xml/" + name + ".xml", text);
        }
    }

    // Runs the loading sequence to its end, as the start-up does.
    void load()
    {
        // A test may load twice, but the scene is started once.
        if (!scene.started())
            scene.start();
        auto* manager = scene.createRoot("DataManager")->addComponent<jDataManager>();
        const SequenceHandle loading = manager->startSequence(jDataManager::loadData());
        // A valid load needs two frames. The cap of ten turns a sequence that never ends into a
        // failure instead of a hang.
        for (int frame = 0; frame < 10 && isRunning(loading); ++frame)
            step();
        // Says that the sequence ended, not that it succeeded: a load stopped by bad data passes
        // here too, so callers look at isLoaded or loadError.
        ASSERT_FALSE(isRunning(loading));
    }

    void loadValidData()
    {
        writeData(validData());
        load();
        // A fatal assertion leaves only this helper. The calling test carries on, with the failure
        // recorded.
        ASSERT_TRUE(jDataManager::isLoaded()) << jDataManager::loadError();
    }

    std::vector<std::string> linesFromDataManager() const
    {
        std::vector<std::string> found;
        for (const std::string& line : xml.allLines()) {
            if (line.starts_with("jDataManager:"))
                found.push_back(line);
        }
        return found;
    }

    XmlTestEnvironment xml;
};

TEST_F(DataManagerTest, FirstLaunchReadsEveryTableAndStartsFromTheDefaults)
{
    loadValidData();

    EXPECT_EQ(jDataManager::tableData.size(), 6u);
    // Index 5 is the sixth table, at 6 × 1000.
    EXPECT_EQ(jDataManager::tableData[5].purchaseCostGold, 6000);
    EXPECT_EQ(jDataManager::recycleExchangeData.size(), 7u);
    EXPECT_EQ(jWallet::savedGold(), 500);
    EXPECT_EQ(jDataManager::getUserGold(), 500);
    EXPECT_EQ(jDataManager::tableCount, 1);
    EXPECT_EQ(jDataManager::supplyItemCount, 1);
    // Six tables with eight upgrade lines each, all at level 1.
    EXPECT_EQ(jDataManager::tableLevels, std::vector<Ints>(6, Ints(8, 1)));
    EXPECT_EQ(jDataManager::saleItemsLevel, (Ints{1, 0, 0, 0, 0, 0}));
    // Product 1 at level 1: 250 × (100 + facility 4's 10) / 100.
    EXPECT_EQ(jDataManager::saleItemsPrice, (Longs{275, 0, 0, 0, 0, 0}));
    EXPECT_EQ(jDataManager::infraItemsEffect, (Ints{20, 0, 0, 10}));
    EXPECT_EQ(jDataManager::propertyItemsEffect, Ints(9, 0));
    EXPECT_EQ(jDataManager::isStoryOpened, Bools(11, false));
    // With all skills at level 0 these are the bare base values, 5 and 2. Skills 5 and 6 add to
    // them.
    EXPECT_EQ(jUserDefine::BOOSTER_DURATION, 5);
    EXPECT_EQ(jUserDefine::CLICK_EARNING_EXP, 2);
}

TEST_F(DataManagerTest, FirstLaunchWritesTheDefaultsItAsksFor)
{
    loadValidData();

    EXPECT_EQ(stored<int64_t>(jUserData::USER_DATA_GOLD), 500);
    for (int t = 1; t <= 6; ++t)
        EXPECT_EQ(stored<Ints>("TABLE_LEVELS_" + std::to_string(t)), Ints(8, 1)) << t;
    // The first item of a kind is owned from the start and saved as such, as with the floor and
    // table items below.
    EXPECT_EQ(stored<Bools>(jUserData::SUPPLY_ITEM_STATE), (Bools{true, false}));
    EXPECT_EQ(stored<Ints>(jUserData::SALE_ITEM_LEVEL), (Ints{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stored<Ints>(jUserData::INFRA_ITEM_LEVEL), (Ints{1, 1, 1, 1}));
    EXPECT_EQ(stored<Bools>(jUserData::INTERIOR_TILE_STATS), (Bools{true, false, false, false}));
    EXPECT_EQ(stored<Bools>(jUserData::INTERIOR_TABLE_STATS), (Bools{true, false, false, false}));
    EXPECT_EQ(stored<Ints>(jUserData::PROPERTY_LEVELS), Ints(9, 0));
    EXPECT_EQ(stored<Longs>(jUserData::SUPPLY_ITEM_COUNT), Longs(6, 0));
    EXPECT_EQ(stored<Longs>(jUserData::SALE_ITEM_COUNT), Longs(6, 0));
    EXPECT_EQ(stored<Ints>(jUserData::RECYCLE_ITEM_COUNT), Ints(3, 0));
    EXPECT_EQ(stored<Bools>(jUserData::STORY_OPEN_STATS), Bools(11, false));
    EXPECT_EQ(stored<Ints>(jUserData::SUPPLY_FACTORY_LEVEL), (Ints{0, 0}));
    EXPECT_EQ(stored<Bools>(jUserData::SUPPLY_FACTORY_SECONDMENT_STATS), Bools(6, false));

    // These keys stay absent after a first launch. The table count, for example, is 1 in memory
    // with nothing written for it.
    for (std::string_view key :
         {jUserData::TABLE_COUNT, jUserData::USER_DATA_LEVEL, jUserData::USER_DATA_EXP, jUserData::USER_DATA_GEM,
          jUserData::USER_DATA_MAXEXP, jUserData::FUND_STATS, jUserData::PET_STATS})
        EXPECT_FALSE(store->hasKey(key)) << key;
}

TEST_F(DataManagerTest, TablesAreReadAtOnceAndTheSaveOnlyOnLaterFrames)
{
    writeData(validData());
    scene.start();
    auto* manager = scene.createRoot("DataManager")->addComponent<jDataManager>();
    const SequenceHandle loading = manager->startSequence(jDataManager::loadData());

    // Checked before any frame has passed: starting the sequence already runs it up to its first
    // wait, which covers the tables but not the save.
    EXPECT_EQ(jDataManager::tableData.size(), 6u);
    EXPECT_FALSE(store->hasKey(jUserData::USER_DATA_GOLD));
    EXPECT_TRUE(isRunning(loading));
    // The first frame brings in the gold and table levels. The product levels are still untouched,
    // so the load is not yet reported as done.
    step();
    EXPECT_EQ(jWallet::savedGold(), 500);
    EXPECT_EQ(jDataManager::tableLevels.size(), 6u);
    EXPECT_FALSE(store->hasKey(jUserData::SALE_ITEM_LEVEL));
    EXPECT_FALSE(jDataManager::isLoaded());
    step();
    EXPECT_TRUE(jDataManager::isLoaded());
    EXPECT_FALSE(isRunning(loading));
}

TEST_F(DataManagerTest, AReturningPlayersStateGivesItsCountsEffectsAndPrices)
{
    store->save(jUserData::USER_DATA_GOLD, int64_t{12345});
    store->save(jUserData::TABLE_COUNT, int32_t{3});
    store->save(jUserData::SUPPLY_ITEM_STATE, Bools{true, true});
    // Three levels for six products, so the missing ones have to be filled in.
    store->save(jUserData::SALE_ITEM_LEVEL, Ints{1, 2, 1});
    store->save(jUserData::INFRA_ITEM_LEVEL, Ints{3, 1, 1, 1});
    store->save(jUserData::PROPERTY_LEVELS, Ints{1, 0, 0, 0, 2, 3, 0, 0, 0});
    store->save(jUserData::INTERIOR_TILE_STATS, Bools{true, true, false, true});
    loadValidData();

    EXPECT_EQ(jWallet::savedGold(), 12345);
    EXPECT_EQ(jDataManager::tableCount, 3);
    EXPECT_EQ(jDataManager::supplyItemCount, 2);
    // Facility 1 at level 3 gives 20 + 2 × 5 = 30.
    EXPECT_EQ(jDataManager::infraItemsEffect, (Ints{30, 0, 0, 10}));
    // Skill 1 at level 1 gives 5, skill 5 at level 2 gives 3 + 1 = 4, and skill 6 at level 3 gives
    // 1 + 2 × 2 = 5. The last two lift the base values to 5 + 4 = 9 and 2 + 5 = 7.
    EXPECT_EQ(jDataManager::propertyItemsEffect, (Ints{5, 0, 0, 0, 4, 5, 0, 0, 0}));
    EXPECT_EQ(jUserDefine::BOOSTER_DURATION, 9);
    EXPECT_EQ(jUserDefine::CLICK_EARNING_EXP, 7);
    // Percent 100 + 10 + 5 + 2 × 5 = 125; product 2 at level 2 is 348 before it.
    EXPECT_EQ(jDataManager::saleItemsLevel, (Ints{1, 2, 1, 0, 0, 0}));
    // 250 × 125 / 100 is 312.5 and is cut to 312, 348 becomes 435 and 400 becomes 500. Products at
    // level 0 have price 0.
    EXPECT_EQ(jDataManager::saleItemsPrice, (Longs{312, 435, 500, 0, 0, 0}));
    // The filled-up levels are not written back, so the stored array keeps its three entries.
    EXPECT_EQ(stored<Ints>(jUserData::SALE_ITEM_LEVEL), (Ints{1, 2, 1}));
}

TEST_F(DataManagerTest, SavedArraysShorterThanTheRowsTheGameAddressesArePaddedInMemoryOnly)
{
    store->save("TABLE_LEVELS_2", Ints{4, 4, 4, 4, 4});
    store->save(jUserData::INFRA_ITEM_LEVEL, Ints{2});
    store->save(jUserData::PROPERTY_LEVELS, Ints{1});
    store->save(jUserData::RECYCLE_ITEM_COUNT, Ints{});
    // More tables than the data has rows for, so the count is brought down to six.
    store->save(jUserData::TABLE_COUNT, int32_t{40});
    loadValidData();

    // Missing entries get the value of a fresh game: 1 for table and facility levels, 0 for skill
    // levels and recycle counts. Saved entries keep their places at the front.
    EXPECT_EQ(jDataManager::tableLevels[1], (Ints{4, 4, 4, 4, 4, 1, 1, 1}));
    EXPECT_EQ(stored<Ints>("TABLE_LEVELS_2"), (Ints{4, 4, 4, 4, 4}));
    EXPECT_EQ(jDataManager::infraItemsLevel, (Ints{2, 1, 1, 1}));
    EXPECT_EQ(jDataManager::propertyItemsLevel, Ints({1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(jDataManager::recycleItemCounts, Ints(3, 0));
    EXPECT_EQ(jDataManager::tableCount, 6);
}

// One way to spoil the valid data set. The first field becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct BadData {
    const char* what;
    std::string file;
    // Replaces the file's rows; none removes the file.
    std::optional<TableFile> replacement;
};

class DataManagerLoadErrorTest : public DataManagerTest, public ::testing::WithParamInterface<BadData> {};

// Starts from the valid set and changes a single file, so the error can be blamed on that file.
TEST_P(DataManagerLoadErrorTest, StopsBeforeTheSaveAndNamesTheFileOnce)
{
    const BadData& bad = GetParam();
    std::map<std::string, TableFile> files = validData();
    if (bad.replacement)
        files[bad.file] = *bad.replacement;
    else
        files.erase(bad.file);
    writeData(files);
    load();

    // "xml/TableData.xml: ..." for the whole file, "xml/TableData.xml row 4: ..." for one row.
    const std::string path = "xml/" + bad.file + ".xml";
    const std::string& error = jDataManager::loadError();
    EXPECT_FALSE(jDataManager::isLoaded());
    // The character after the path is checked as well, so the error has to name exactly this file.
    EXPECT_TRUE(error.starts_with(path + ":") || error.starts_with(path + " row ")) << error;
    const std::vector<std::string> lines = linesFromDataManager();
    // One line in all: the load stops at the first error and does not report it again.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(error), std::string::npos) << lines[0];
    // Gold is among the first things read from the save, and reading it on a first launch writes
    // its default. Its absence shows that the save was not reached.
    EXPECT_FALSE(store->hasKey(jUserData::USER_DATA_GOLD));
    EXPECT_FALSE(store->hasKey(jUserData::SALE_ITEM_LEVEL));
}

// Rows with a group and no cost, enough to test the grouping rule on its own.
std::vector<std::string> tableRows(std::vector<int> groups)
{
    std::vector<std::string> rows;
    for (int group : groups)
        rows.push_back("group=\"" + std::to_string(group) + "\"");
    return rows;
}

// Counts are tried one short of what the game needs, or one above where they must match. Four
// tables do not divide into groups of three. Six tables grouped 1, 1, 1, 1, 2, 2 have a valid
// count, but the fourth belongs in group 2. Three materials are too many for two groups.
INSTANTIATE_TEST_SUITE_P(
    Tables, DataManagerLoadErrorTest,
    ::testing::Values(
        BadData{"TablesNotInGroupsOfThree", "TableData", TableFile{"TableData", tableRows({1, 1, 1, 2})}},
        BadData{"NoTables", "TableData", TableFile{"TableData", {}}},
        BadData{"TableInTheWrongGroup", "TableData", TableFile{"TableData", tableRows({1, 1, 1, 1, 2, 2})}},
        BadData{"SevenUpgradeLines", "TableUpgradeData", TableFile{"TableUpgradeData", upgradeLines(7)}},
        BadData{"EightSkills", "PropertyData", TableFile{"PropertyData", plainRows(8)}},
        BadData{"NoFunds", "FundData", TableFile{"FundData", {}}},
        BadData{"SixFirstLineMissions", "MissionData_1", TableFile{"MissionData", plainRows(6)}},
        BadData{"TwoSecondLineMissions", "MissionData_2", TableFile{"MissionData", plainRows(2)}},
        BadData{"MoreMaterialsThanGroups", "SupplyItemData", TableFile{"SupplyItemData", plainRows(3)}},
        BadData{"ProductsMissing", "SaleItemData", std::nullopt},
        BadData{"FewerProductsThanTables", "SaleItemData",
                TableFile{"SaleItemData", std::vector<std::string>(5, R"(initPrice="80")")}},
        BadData{"NegativeSalePrice", "SaleItemData",
                TableFile{"SaleItemData", std::vector<std::string>(6, R"(initPrice="-80")")}},
        BadData{"StoryScriptMissing", "Story/StoryData_7", std::nullopt},
        BadData{"ThreeFacilities", "InfraItemData", TableFile{"InfraItemData", plainRows(3)}},
        BadData{"ThreeFloorItems", "InteriorItemData_Tile", TableFile{"InteriorItemData", plainRows(3)}},
        BadData{"ThreeTableItems", "InteriorItemData_Table", TableFile{"InteriorItemData", plainRows(3)}},
        BadData{"TwoPets", "PetItemData", TableFile{"PetItemData", plainRows(2)}},
        BadData{"OneFactoryForTwoGroups", "SupplyFactoryData", TableFile{"SupplyFactoryData", plainRows(1)}},
        BadData{"SixExchanges", "RecycleExchangeData", TableFile{"RecycleExchangeData", plainRows(6)}}),
    [](const ::testing::TestParamInfo<BadData>& param) { return std::string(param.param.what); });

TEST_F(DataManagerTest, ResetForgetsALoadedGameAndAFailedLoad)
{
    loadValidData();
    jDataManager::addUserGold(70);
    jDataManager::reset();
    EXPECT_FALSE(jDataManager::isLoaded());
    EXPECT_TRUE(jDataManager::tableData.empty());
    EXPECT_TRUE(jDataManager::saleItemsPrice.empty());
    EXPECT_TRUE(jDataManager::tableLevels.empty());
    EXPECT_EQ(jWallet::earningGold(), 0);
    EXPECT_EQ(jWallet::earningCount(), 0);
    EXPECT_EQ(jDataManager::tableCount, 0);
    EXPECT_EQ(jDataManager::supplyItemCount, 0);

    // The other files are still there from the first load, so removing one is enough to make the
    // next load fail. Calling loadValidData here would write it again.
    std::filesystem::remove(xml.dir / "xml" / "PetItemData.xml");
    load();
    ASSERT_FALSE(jDataManager::loadError().empty());
    jDataManager::reset();
    EXPECT_TRUE(jDataManager::loadError().empty());
}

// Prices and effects from in-memory state, without files.
class DataManagerPriceTest : public DataFixture {
protected:
    // Sized to the rows the refresh functions address: three products, four facilities and nine
    // skills. Facilities start at level 1, skills and products at level 0, and the one floor item
    // owned adds no bonus.
    DataManagerPriceTest()
    {
        jDataManager::saleItemsData.resize(3);
        jDataManager::infraItemsData.resize(4);
        jDataManager::propertyData.resize(9);
        jDataManager::infraItemsLevel = Ints(4, 1);
        jDataManager::propertyItemsLevel = Ints(9, 0);
        jDataManager::interiorItemStats_Tile = Bools{true, false, false, false};
        jDataManager::saleItemsLevel = Ints(3, 0);
    }

    // Positions count from 0, unlike the product number that refreshSaleItemPrice takes.
    void setProduct(std::size_t position, int32_t initPrice, int32_t level)
    {
        jDataManager::saleItemsData[position].initPrice = initPrice;
        jDataManager::saleItemsLevel[position] = level;
    }
    void setFacility4Effect(int32_t effect) { jDataManager::infraItemsData[3].initValue = effect; }
    // The level is raised too, since a skill at level 0 has no effect whatever its initial value.
    void setSkill1Effect(int32_t effect)
    {
        jDataManager::propertyData[0].initValue = effect;
        jDataManager::propertyItemsLevel[0] = 1;
    }
    // Prices are worked out from the effect arrays, so both effects are refreshed before the
    // prices.
    int64_t priceOfFirst()
    {
        jDataManager::refreshPropertyEffect();
        jDataManager::refreshInfraEffect();
        jDataManager::refreshSaleItemsPrice();
        return jDataManager::saleItemsPrice[0];
    }
};

struct PriceCase {
    const char* what;
    int32_t initPrice;
    int32_t level;
    int32_t facility4;
    int32_t skill1;
    Bools floorItems;
    bool booster;
    int64_t price;
};

class SalePriceTest : public DataManagerPriceTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(SalePriceTest, ComesOutToTheUnit)
{
    const PriceCase& c = GetParam();
    setProduct(0, c.initPrice, c.level);
    setFacility4Effect(c.facility4);
    // A zero leaves the skill at level 0, the state of a player who has not learned it.
    if (c.skill1 != 0)
        setSkill1Effect(c.skill1);
    jDataManager::interiorItemStats_Tile = c.floorItems;
    jUserDefine::BOOSTER_IS_USING = c.booster;
    EXPECT_EQ(priceOfFirst(), c.price);
}

const Bools startFloor{true, false, false, false};

INSTANTIATE_TEST_SUITE_P(
    Prices, SalePriceTest,
    ::testing::Values(PriceCase{"LevelTwoNoBonus", 100, 2, 0, 0, startFloor, false, 348},
                      PriceCase{"LevelTwoBoosted", 100, 2, 0, 0, startFloor, true, 522},
                      PriceCase{"PercentOf125", 100, 2, 10, 5, Bools{true, true, true, false}, false, 435},
                      PriceCase{"FirstFloorIsNotABonus", 100, 1, 0, 0, Bools{true, false, false, false}, false, 100},
                      PriceCase{"ThreeExtraFloors", 100, 1, 0, 0, Bools{false, true, true, true}, false, 115},
                      PriceCase{"PercentTruncates", 333, 1, 7, 0, startFloor, false, 356},
                      PriceCase{"LevelTen", 1000, 10, 0, 0, startFloor, false, 63095},
                      PriceCase{"NotMadeYet", 100, 0, 10, 5, startFloor, true, 0},
                      PriceCase{"SinglePrecisionDropsTheLastUnit", 16777217, 1, 0, 0, startFloor, false, 16777216},
                      PriceCase{"SinglePrecisionBoosted", 16777217, 1, 0, 0, startFloor, true, 25165824}),
    [](const ::testing::TestParamInfo<PriceCase>& param) { return std::string(param.param.what); });

TEST_F(DataManagerPriceTest, OneProductsRefreshLeavesTheOthers)
{
    setProduct(0, 100, 1);
    setProduct(1, 100, 2);
    jDataManager::refreshSaleItemsPrice();
    jUserDefine::BOOSTER_IS_USING = true;
    // Product numbers start at 1, so this is the second product. With the booster now on it goes
    // from 348 to 522, while the first keeps its unboosted 100.
    jDataManager::refreshSaleItemPrice(2);
    EXPECT_EQ(jDataManager::saleItemsPrice, (Longs{100, 522, 0}));
    // Numbers 0 and 4 lie outside the three products and change nothing.
    jDataManager::refreshSaleItemPrice(0);
    jDataManager::refreshSaleItemPrice(4);
    EXPECT_EQ(jDataManager::saleItemsPrice, (Longs{100, 522, 0}));
}

TEST_F(DataManagerPriceTest, SkillEffectsFillTheMirrorsFromSkillsTwoToNine)
{
    for (std::size_t i = 0; i < 9; ++i) {
        // At level 2 each skill gives its initial value plus one interval, so skill 1 gives 11 and
        // skill 9 gives 91. The distinct values show which skill feeds which field.
        jDataManager::propertyData[i].initValue = static_cast<int32_t>(10 * (i + 1));
        jDataManager::propertyData[i].intervalValue = 1;
        jDataManager::propertyItemsLevel[i] = 2;
    }
    jDataManager::propertyItemsLevel[3] = 0;
    jDataManager::refreshPropertyEffect();
    EXPECT_EQ(jDataManager::propertyItemsEffect, (Ints{11, 21, 31, 0, 51, 61, 71, 81, 91}));
    EXPECT_EQ(jUserDefine::ADD_MISSION_REWARD, 21);
    EXPECT_EQ(jUserDefine::ADD_FUND_REWARD, 31);
    EXPECT_EQ(jUserDefine::ADD_RECYCLE_RATIO, 0);
    // Skills 5 and 6 add to a base where the others are copied as they are: 5 + 51 = 56 and 2 + 61
    // = 63.
    EXPECT_EQ(jUserDefine::BOOSTER_DURATION, 56);
    EXPECT_EQ(jUserDefine::CLICK_EARNING_EXP, 63);
    EXPECT_EQ(jUserDefine::ADD_CONVEYOR_SPEED_SUPPLY, 71);
    EXPECT_EQ(jUserDefine::ADD_CONVEYOR_SPEED_SALE, 81);
    EXPECT_EQ(jUserDefine::ADD_SUPPLY_COUNT, 91);

    // The second refresh has to start from the base again: 5 + 3 = 8, not 56 + 3. Click experience
    // falls back to 2 because its skill is now at level 0.
    jDataManager::propertyItemsLevel = Ints(9, 0);
    jDataManager::propertyItemsLevel[4] = 1;
    jDataManager::propertyData[4].initValue = 3;
    jDataManager::refreshPropertyEffect();
    EXPECT_EQ(jUserDefine::BOOSTER_DURATION, 8);
    EXPECT_EQ(jUserDefine::CLICK_EARNING_EXP, 2);
}

// A save may hold more levels than the data has rows. The results keep the length of the level
// arrays, and entries without a row give 0 instead of reading past the data.
TEST_F(DataManagerPriceTest, LevelsSavedBeyondTheDataRowsHaveNoEffect)
{
    jDataManager::propertyItemsLevel = Ints(12, 1);
    jDataManager::infraItemsLevel = Ints(6, 1);
    jDataManager::saleItemsLevel = Ints(5, 1);
    jDataManager::propertyData[8].initValue = 4;
    jDataManager::infraItemsData[3].initValue = 10;
    jDataManager::saleItemsData[2].initPrice = 100;
    jDataManager::refreshPropertyEffect();
    jDataManager::refreshInfraEffect();
    jDataManager::refreshSaleItemsPrice();
    EXPECT_EQ(jDataManager::propertyItemsEffect, (Ints{0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}));
    EXPECT_EQ(jDataManager::infraItemsEffect, (Ints{0, 0, 0, 10, 0, 0}));
    // Product 3 is 100 × (100 + 10) / 100 = 110. The first two are at level 1 but have no initial
    // price.
    EXPECT_EQ(jDataManager::saleItemsPrice, (Longs{0, 0, 110, 0, 0}));
}

TEST_F(DataManagerPriceTest, FacilityEffectGrowsByItsIntervalFromLevelOne)
{
    jDataManager::infraItemsData[0].initValue = 20;
    jDataManager::infraItemsData[0].intervalValue = 5;
    for (int32_t level : {1, 2, 7}) {
        jDataManager::infraItemsLevel[0] = level;
        jDataManager::refreshInfraEffect();
        // Level 1 gives the initial value with no interval added, so level 7 gives 20 + 5 × 6 =
        // 50.
        EXPECT_EQ(jDataManager::infraItemsEffect[0], 20 + 5 * (level - 1)) << level;
    }
}

// Gold and experience batching against a started save.
class DataManagerBatchTest : public DataFixture {
protected:
    // Begins with known values already in the store, so a later change there shows a batch being
    // saved. The two count arrays are filled because saving experience writes them as well.
    DataManagerBatchTest()
    {
        userData->setGold(1000, false, false);
        userData->setUserLevel(1);
        userData->setUserExp(0);
        userData->setUserMaxExp(40);
        jDataManager::supplyItemsCount = Longs(6, 0);
        jDataManager::saleItemsCount = Longs(6, 0);
    }

    int64_t savedGold() const { return stored<int64_t>(jUserData::USER_DATA_GOLD).value_or(-1); }
    int32_t savedExp() const { return stored<int32_t>(jUserData::USER_DATA_EXP).value_or(-1); }
};

class GoldBatchTest : public DataManagerBatchTest, public ::testing::WithParamInterface<int32_t> {};

// Adds one sale fewer than the number of tables and expects the store to stay at 1000, then lets
// the last sale save. With three tables, two sales change nothing and the third writes 1030. With
// one table the loop does not run and the first sale saves.
TEST_P(GoldBatchTest, SavesExactlyAfterAsManyCountedSalesAsBoughtTables)
{
    const int32_t tables = GetParam();
    jDataManager::tableCount = tables;
    for (int32_t sale = 1; sale < tables; ++sale) {
        jDataManager::addUserGold(10);
        EXPECT_EQ(savedGold(), 1000) << "sale " << sale;
    }
    // The user's gold includes the part not yet saved, so the player sees the income at once.
    EXPECT_EQ(jDataManager::getUserGold(), 1000 + 10 * (tables - 1));
    jDataManager::addUserGold(10);
    EXPECT_EQ(savedGold(), 1000 + 10 * tables);
    EXPECT_EQ(jWallet::savedGold(), 1000 + 10 * tables);
    // Both the waiting amount and the sale count go back to zero, so the next batch is full length
    // again.
    EXPECT_EQ(jWallet::earningGold(), 0);
    EXPECT_EQ(jWallet::earningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, GoldBatchTest, ::testing::Values(1, 3, 4));

TEST_F(DataManagerBatchTest, UncountedFactoryIncomeWaitsForTheNextCountedSale)
{
    jDataManager::tableCount = 3;
    // Passing false adds the gold without counting a sale, so even ten calls do not fill a batch
    // of three.
    for (int i = 0; i < 10; ++i)
        jDataManager::addUserGold(100, false);
    EXPECT_EQ(savedGold(), 1000);
    EXPECT_EQ(jDataManager::getUserGold(), 2000);
    jDataManager::addUserGold(5);
    jDataManager::addUserGold(5);
    EXPECT_EQ(savedGold(), 1000);
    // The third counted sale saves everything waiting: 1000 + 10 × 100 + 3 × 5 = 2015.
    jDataManager::addUserGold(5);
    EXPECT_EQ(savedGold(), 2015);
}

TEST_F(DataManagerBatchTest, AnExplicitSaveWritesTheAccruedGoldAndAPaymentFoldsIt)
{
    jDataManager::tableCount = 4;
    jDataManager::addUserGold(30);
    jDataManager::saveGold();
    EXPECT_EQ(savedGold(), 1030);
    EXPECT_EQ(jWallet::earningCount(), 0);

    jDataManager::addUserGold(20);
    // The payment takes in the unsaved 20 before subtracting: 1030 + 20 - 50 = 1000. It is written
    // without waiting for the batch of four.
    userData->minusGold(50, false, false);
    EXPECT_EQ(savedGold(), 1000);
    EXPECT_EQ(jDataManager::getUserGold(), 1000);
}

TEST_F(DataManagerBatchTest, ExperienceIsSavedOncePerAsManyAccrualsAsBoughtTables)
{
    jDataManager::tableCount = 4;
    // A marker to show that the sale counts are saved together with the experience and not before
    // it.
    jDataManager::saleItemsCount[2] = 9;
    for (int i = 0; i < 3; ++i)
        jDataManager::addUserExp(2);
    // After three of four accruals the store still has 0, while the value for display has already
    // reached 6.
    EXPECT_EQ(savedExp(), 0);
    EXPECT_EQ(jUserDefine::USER_EXP_CURRENT, 6);
    EXPECT_FALSE(store->hasKey(jUserData::SALE_ITEM_COUNT));

    jDataManager::addUserExp(2);
    EXPECT_EQ(savedExp(), 8);
    EXPECT_EQ(jUserDefine::USER_EXP_CURRENT, 8);
    EXPECT_EQ(jWallet::earningExp(), 0);
    EXPECT_EQ(jWallet::expCount(), 0);
    EXPECT_EQ(stored<Longs>(jUserData::SALE_ITEM_COUNT), (Longs{0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(stored<Longs>(jUserData::SUPPLY_ITEM_COUNT), Longs(6, 0));
}

TEST_F(DataManagerBatchTest, ReachingTheMaximumSavesAndLevelsUpAtOnce)
{
    jDataManager::tableCount = 4;
    std::vector<int32_t> levels;
    // The returned subscription has to stay in scope, because the handler is dropped when it is
    // destroyed.
    auto id = jGameEvents::action_LevelUp.subscribe([&](int32_t level) { levels.push_back(level); });
    jDataManager::addUserExp(30);
    EXPECT_EQ(savedExp(), 0);
    // 30 + 12 = 42 reaches the maximum of 40, so this second accrual does not wait for the fourth.
    // One level is gained, the remaining 2 is saved, and the next maximum is 62.
    jDataManager::addUserExp(12);
    EXPECT_EQ(levels, (std::vector<int32_t>{2}));
    EXPECT_EQ(userData->getUserLevel(), 2);
    EXPECT_EQ(savedExp(), 2);
    EXPECT_EQ(jUserDefine::USER_EXP_CURRENT, 2);
    EXPECT_EQ(jUserDefine::USER_EXP_MAX, 62);
}

TEST_F(DataManagerBatchTest, AForcedAccrualSavesAtOnce)
{
    jDataManager::tableCount = 4;
    jDataManager::addUserExp(3);
    // The forced call also saves the 3 that was waiting, which gives 13, and empties the count
    // after two of four accruals.
    jDataManager::addUserExp(10, true);
    EXPECT_EQ(savedExp(), 13);
    EXPECT_EQ(jWallet::expCount(), 0);
}

TEST_F(DataManagerBatchTest, RecycleItemsAreCountedAndSavedPerKind)
{
    // Kinds are numbered from 1, so kind 2 is the middle entry and collects 5 + 1 = 6. Kinds 0 and
    // 4 have no entry and are ignored.
    jDataManager::recycleItemCounts = Ints(3, 0);
    jDataManager::addRecycleItem(2, 5);
    jDataManager::addRecycleItem(2, 1);
    jDataManager::addRecycleItem(3, 4);
    EXPECT_EQ(stored<Ints>(jUserData::RECYCLE_ITEM_COUNT), (Ints{0, 6, 4}));
    jDataManager::addRecycleItem(0, 1);
    jDataManager::addRecycleItem(4, 1);
    EXPECT_EQ(jDataManager::recycleItemCounts, (Ints{0, 6, 4}));
}

} // namespace
