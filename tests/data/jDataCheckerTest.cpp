/*
 * Checks the rules by which jDataChecker judges a folder of game tables. The fixture holds a
 * complete set of fitting files in memory, a test replaces some of them, and check() writes the
 * whole set to disk and returns the checker's complaints. These are compared mostly as whole
 * lists, so an additional complaint fails a test just like an absent one, and the order counts
 * too. Tests that need something other than plain files, such as a link or a gap, call check()
 * first and change the folder afterwards.
 */
#include "data/jDataChecker.h"
#include "support/XmlTestEnvironment.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// A small data folder that meets every rule: two table groups, and the least of everything else.
class jDataCheckerTest : public ::testing::Test {
protected:
    // Each value given here is one that some rule asks for, so a test that changes one file gets
    // complaints about that change alone.
    jDataCheckerTest()
    {
        std::string tables;
        // (table + 2) / 3 in whole numbers puts tables 1 to 3 into group 1 and tables 4 to 6 into
        // group 2. The counts of supply materials, doughs and factories below depend on these six
        // tables.
        for (int table = 1; table <= 6; ++table)
            tables += "<TableData index=\"" + std::to_string(table) + "\" group=\"" + std::to_string((table + 2) / 3) +
                "\" purchaseCostGold=\"1000\"/>";
        files["TableData"] = tables;
        std::string lines;
        for (int line = 1; line <= 8; ++line)
            lines += "<TableUpgradeData title=\"라인 " + std::to_string(line) + "\" initValue=\"1\" intervalValue=\"1\" maxLevel=\"4\"/>";
        files["TableUpgradeData"] = lines;
        files["PropertyData"] = rows("PropertyData", 9);
        // The duration must be positive, so it is spelled out.
        files["FundData"] = rows("FundData", 2, "duration=\"30\"");
        files["MissionData_1"] = rows("MissionData", 7);
        files["MissionData_2"] = rows("MissionData", 3);
        // One row for each of the two table groups.
        files["SupplyItemData"] = rows("SupplyItemData", 2);
        // One row for each of the six tables, with a price because it must be positive.
        files["SaleItemData"] = rows("SaleItemData", 6, "initPrice=\"80\"");
        files["InfraItemData"] = rows("InfraItemData", 4);
        files["InteriorItemData_Tile"] = rows("InteriorItemData", 4);
        files["InteriorItemData_Table"] = rows("InteriorItemData", 4);
        files["PetItemData"] = rows("PetItemData", 3);
        // Follows the table groups like the supply materials do.
        files["SupplyFactoryData"] = rows("SupplyFactoryData", 2);
        files["RecycleExchangeData"] = rows("RecycleExchangeData", 7);
        // The number of stories is taken from the checker, so a change there needs no change here.
        for (int story = 1; story <= jDataChecker::STORY_COUNT; ++story)
            files["Story/StoryData_" + std::to_string(story)] = rows("DialogueData", 1);
        // TUTORIAL_ENTRIES lists the rows each tutorial needs, in order; the files are numbered
        // from 1.
        int tutorial = 1;
        for (int entries : jDataChecker::TUTORIAL_ENTRIES)
            files["Tutorial/TutorialData_" + std::to_string(tutorial++)] = rows("TutorialData", entries);
    }

    // Makes count records with an index from 1 and the same additional attributes. They carry no
    // title, and rows without one are not taken for copies of each other, or the fitting set would
    // be refused.
    static std::string rows(const std::string& record, int count, const std::string& attributes = "")
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "<" + record + " index=\"" + std::to_string(i + 1) + "\" " + attributes + "/>";
        return text;
    }

    std::vector<std::string> check()
    {
        for (const auto& [name, body] : files)
            xml.writeFile("assets/xml/" + name + ".xml", "<?xml version=\"1.0\"?>\n<Root>\n" + body + "\n</Root>");
        return jDataChecker::checkDirectory(xml.dir / "assets");
    }

    // The key is the path below the xml folder without the extension, the value is what goes
    // between the Root tags.
    std::map<std::string, std::string> files;
    XmlTestEnvironment xml;
};
}

TEST_F(jDataCheckerTest, FitDataHasNoProblems)
{
    // An empty list is the only sign of fitness, so this guards all other tests: a fault in the
    // fixture's own set would show up in their lists as well.
    EXPECT_EQ(check(), std::vector<std::string>{});
    // The xml folder itself may be given too; files are then named without the folder.
    EXPECT_EQ(jDataChecker::checkDirectory(xml.dir / "assets" / "xml"), std::vector<std::string>{});
}

TEST_F(jDataCheckerTest, BadNumberNamesFileAndRowAndHidesTheCutShortRowCount)
{
    files["TableData"] = R"(<TableData group="1"/>
<TableData group="1" purchaseCostGold="12,000"/>
<TableData group="1"/><TableData group="2"/><TableData group="2"/><TableData group="2"/>)";
    EXPECT_EQ(check(),
              std::vector<std::string>{
                  "xml/TableData.xml row 2: value [12,000] of [purchaseCostGold] is not a valid int64 (line 4)"});
}

TEST_F(jDataCheckerTest, MissingFilesAndMalformedFilesAreNamed)
{
    // Lays out the full set; its result does not matter here. The steps below change the folder
    // itself, so the checker is then called directly, as another check() would write the files
    // back.
    check();
    std::filesystem::remove(xml.dir / "assets/xml/PetItemData.xml");
    std::filesystem::remove(xml.dir / "assets/xml/Story/StoryData_11.xml");
    xml.writeFile("assets/xml/FundData.xml",
                  "<Root><FundData title=\"적금\" duration=\"30\"/>\n<FundData duration=\"60\">\n</Root>");
    const auto problems = jDataChecker::checkDirectory(xml.dir / "assets");
    // Must hold before the entries are looked at by position.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind("xml/FundData.xml row 2: ", 0), 0u) << problems[0];
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "(line 3)", problems[0]);
    EXPECT_EQ(problems[1], "xml/PetItemData.xml: file missing");
    EXPECT_EQ(problems[2], "xml/Story/StoryData_11.xml: file missing");

    // A folder that does not exist gives one complaint about itself, not one for each file it
    // lacks.
    EXPECT_EQ(jDataChecker::checkDirectory(xml.dir / "nowhere"),
              std::vector<std::string>{(xml.dir / "nowhere").string() + ": folder not found"});
}

TEST_F(jDataCheckerTest, TooFewRowsNameTheFileTheCountAndTheNeed)
{
    // One less than the nine skills need, and the tutorial below has one less than its 13 texts.
    files["PropertyData"] = rows("PropertyData", 8);
    files["Tutorial/TutorialData_1"] = rows("TutorialData", 12);
    // Two groups of tables need two supply materials, six doughs and two factories.
    files["SupplyItemData"] = rows("SupplyItemData", 1);
    // SupplyFactoryData keeps its 2 rows and draws no complaint, though there is now 1 supply
    // material. The need is thus counted from the table groups, not from the rows of the
    // neighboring file.
    files["SaleItemData"] = rows("SaleItemData", 5, "initPrice=\"80\"");
    // The order is the checker's own, not the alphabetical one of the map. "Exactly" marks files
    // in which a surplus row is refused as well, "at least" those in which only a shortage is.
    EXPECT_EQ(check(),
              (std::vector<std::string>{
                  "xml/SupplyItemData.xml: 1 rows, needs exactly 2 (one supply material per table group)",
                  "xml/SaleItemData.xml: 5 rows, needs exactly 6 (one dough per work table)",
                  "xml/PropertyData.xml: 8 rows, needs at least 9 (the nine skills)",
                  "xml/Tutorial/TutorialData_1.xml: 12 rows, needs at least 13 (texts the tutorial's steps "
                  "show)",
              }));
}

// Where the game needs exactly one row per table, material, line or piece, a row copied in or one
// dropped is refused; a copy is found by its title where the count alone would pass.
TEST_F(jDataCheckerTest, ACopiedOrDroppedRowIsRefusedWhereEachRowIsOneThing)
{
    // Unlike rows(), this gives each record a title of its own, which is what copies are found by.
    auto titled = [](const std::string& record, int count, const std::string& attributes = "") {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "<" + record + " title=\"" + record + " " + std::to_string(i) + "\" " + attributes + "/>";
        return text;
    };
    // Puts a copy of the first row in front of the body, so row 1 is the copy and row 2 the one
    // reported. It takes everything up to the first />, so rows must be self-closing.
    auto withFirstCopied = [](const std::string& body) { return body.substr(0, body.find("/>") + 2) + body; };
    // Cuts at the last <, which starts the last row only because rows are self-closing; with child
    // elements it would cut inside a record.
    auto withLastDropped = [](const std::string& body) { return body.substr(0, body.rfind('<')); };
    // In the first case 5 rows and a copy make the 6 that are needed, so the count passes and the
    // title gives the copy away. PetItemData goes from 3 rows to 4 and breaks both rules, with the
    // count reported first. The skills, facilities and investments accept the larger count, so
    // their copies are found by title as well.
    const struct {
        const char* file;
        std::string body;
        std::vector<std::string> problems;
    } cases[] = {
        {"SaleItemData", withFirstCopied(titled("SaleItemData", 5, "initPrice=\"80\"")),
         {"xml/SaleItemData.xml row 2: title [SaleItemData 1] repeats row 1 (one dough per work table)"}},
        {"SaleItemData", titled("SaleItemData", 7, "initPrice=\"80\""),
         {"xml/SaleItemData.xml: 7 rows, needs exactly 6 (one dough per work table)"}},
        {"SupplyFactoryData", titled("SupplyFactoryData", 3),
         {"xml/SupplyFactoryData.xml: 3 rows, needs exactly 2 (one supply factory per supply material)"}},
        {"SupplyItemData", withFirstCopied(titled("SupplyItemData", 1)),
         {"xml/SupplyItemData.xml row 2: title [SupplyItemData 1] repeats row 1 (one supply material per table "
          "group)"}},
        {"PropertyData", withFirstCopied(titled("PropertyData", 9)),
         {"xml/PropertyData.xml row 2: title [PropertyData 1] repeats row 1 (the nine skills)"}},
        {"InfraItemData", withFirstCopied(titled("InfraItemData", 4)),
         {"xml/InfraItemData.xml row 2: title [InfraItemData 1] repeats row 1 (the four facilities)"}},
        {"FundData", withFirstCopied(titled("FundData", 2, "duration=\"30\"")),
         {"xml/FundData.xml row 2: title [FundData 1] repeats row 1 (at least one investment)"}},
        {"PetItemData", withFirstCopied(titled("PetItemData", 3)),
         {"xml/PetItemData.xml: 4 rows, needs exactly 3 (cat, dog and hedgehog)",
          "xml/PetItemData.xml row 2: title [PetItemData 1] repeats row 1 (cat, dog and hedgehog)"}},
        {"InteriorItemData_Tile", withLastDropped(titled("InteriorItemData", 4)),
         {"xml/InteriorItemData_Tile.xml: 3 rows, needs exactly 4 (the four floor pieces)"}},
        {"TableUpgradeData", files["TableUpgradeData"] + "<TableUpgradeData initValue=\"1\" maxLevel=\"4\"/>",
         {"xml/TableUpgradeData.xml: 9 rows, needs exactly 8 (the eight upgrade lines of a table)"}},
    };
    // Each case starts again from this copy; otherwise the changes of earlier cases would pile up.
    // Restoring the map is enough, since check() writes each file anew.
    const auto fit = files;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.body);
        files = fit;
        files[c.file] = c.body;
        EXPECT_EQ(check(), c.problems);
    }
}

TEST_F(jDataCheckerTest, RulesOnGroupsLinesAndValuesNameTheRow)
{
    // Five rows are not a multiple of 3. Row 4 should be in group (4 + 2) / 3 = 2 but says 1,
    // while row 5 is right. As the number of tables is itself refused, the list has no complaint
    // about the row counts that depend on it, though the supply materials, factories and doughs no
    // longer agree with each other.
    files["TableData"] = R"(<TableData group="1"/><TableData group="1"/><TableData group="1"/>
<TableData group="1"/><TableData group="2"/>)";
    // Rows 4 and 5 share a line, as do 7 and 8, so the row in a message is not the line in the
    // file. Row 1 may have 10 levels, as the limit of 4 holds for row 3, the production staff. Row
    // 7 starts at 2 where its level is used as its value, so it must start at 1 and rise by 1.
    files["TableUpgradeData"] = R"(<TableUpgradeData initValue="1" intervalValue="1" maxLevel="10"/>
<TableUpgradeData maxLevel="0"/>
<TableUpgradeData initValue="1" intervalValue="1" maxLevel="5"/>
<TableUpgradeData initValue="9" maxLevel="3"/><TableUpgradeData initValue="9" maxLevel="3"/>
<TableUpgradeData maxLevel="3"/>
<TableUpgradeData initValue="2" intervalValue="1" maxLevel="3"/><TableUpgradeData initValue="9" maxLevel="3"/>)";
    // The first row has no stake step; the second has a lowest yield of 30 above its highest of
    // 20.
    files["FundData"] =
        R"(<FundData minFund="0" duration="30"/><FundData rewardMin="30" rewardMax="20" duration="30"/>)";
    files["SupplyItemData"] = rows("SupplyItemData", 1);
    // The parser would just warn about the misspelled titel, but here it counts as a problem. It
    // is reported before the maxLevel of the same row, although it stands after it, because
    // complaints from reading come ahead of those from the rules.
    files["SupplyFactoryData"] = R"(<SupplyFactoryData/><SupplyFactoryData maxLevel="0" titel="공장"/>)";
    // A faulty file does not end the check: all four files are judged in one run.
    EXPECT_EQ(check(),
              (std::vector<std::string>{
                  "xml/TableData.xml: 5 rows, must be a multiple of 3 (tables come in groups of three)",
                  "xml/TableData.xml row 4: group is 1, must be 2 (tables 4 to 6 form group 2)",
                  "xml/TableUpgradeData.xml row 2: maxLevel is 0, must be at least 1",
                  "xml/TableUpgradeData.xml row 3: maxLevel is 5, must not exceed 4 (line 3 adds production staff; "
                  "a table has 4 staff slots)",
                  "xml/TableUpgradeData.xml row 7: initValue and intervalValue must both be 1 (this line's level is "
                  "used as its value)",
                  "xml/SupplyFactoryData.xml row 2: [SupplyFactoryData] has no member named [titel]",
                  "xml/SupplyFactoryData.xml row 2: maxLevel is 0, must be at least 1",
                  "xml/FundData.xml row 1: minFund is 0, must be positive (it is the stake step)",
                  "xml/FundData.xml row 2: rewardMin 30 is above rewardMax 20",
              }));
}

namespace {
// One value in one file, and what the checker says of it: every rule the game needs, and the values
// that look odd but are meant (times that shrink, a yield that may be a loss, a free table).
struct ValueCase {
    const char* name;
    std::string file;
    std::string body;
    // Empty for a value that looks odd but must be accepted.
    std::vector<std::string> problems;
};

// The fixture's eight upgrade lines with line `line` replaced by `attributes`.
std::string upgradeLines(int line, const std::string& attributes)
{
    // Lines count from 1, like the rows in the messages, so the argument is the row number a
    // complaint names. The given text replaces all three attributes, and any it leaves out falls
    // back to the default of the type.
    std::string text;
    for (int l = 1; l <= 8; ++l)
        text += "<TableUpgradeData " +
            (l == line ? attributes : std::string(R"(initValue="1" intervalValue="1" maxLevel="4")")) + "/>";
    return text;
}

// Six tables in groups 1, 1, 1, 2, 2, 2, the same layout as the fixture's, so only the attributes
// given for the first row can cause a complaint.
std::string tableRows(const std::string& firstRowAttributes)
{
    std::string text = "<TableData group=\"1\" " + firstRowAttributes + "/>";
    for (int table = 2; table <= 6; ++table)
        text += "<TableData group=\"" + std::to_string((table + 2) / 3) + "\"/>";
    return text;
}

// Takes the fitting file set from jDataCheckerTest and applies one ValueCase to it.
class jDataCheckerValueTest : public jDataCheckerTest, public ::testing::WithParamInterface<ValueCase> {};
}

TEST_P(jDataCheckerValueTest, RefusesWhatTheGameCannotUseAndKeepsWhatIsMeant)
{
    // The body replaces the whole file, so each case must also supply the right number of rows;
    // that is why some carry empty records.
    files[GetParam().file] = GetParam().body;
    EXPECT_EQ(check(), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Values, jDataCheckerValueTest,
    ::testing::Values(
        ValueCase{"NegativeSalePrice",
                  "SaleItemData",
                  R"(<SaleItemData initPrice="-80"/>)"
                  R"(<SaleItemData initPrice="1"/><SaleItemData initPrice="1"/><SaleItemData initPrice="1"/>
<SaleItemData initPrice="1"/><SaleItemData initPrice="1"/>)",
                  {"xml/SaleItemData.xml row 1: initPrice is -80, must be positive (the gold a dough sells for)"}},
        ValueCase{"UpgradeFactorNotANumber",
                  "TableData",
                  tableRows(R"(upgradeFactor="nan")"),
                  {"xml/TableData.xml row 1: upgradeFactor is nan, must be a finite number"}},
        ValueCase{"UpgradeFactorInfinite",
                  "TableData",
                  tableRows(R"(upgradeFactor="inf")"),
                  {"xml/TableData.xml row 1: upgradeFactor is inf, must be a finite number"}},
        ValueCase{"NegativeTablePriceAndUpgradeCost",
                  "TableData",
                  tableRows(R"(purchaseCostGold="-1" upgradeCost_8="-300")"),
                  {"xml/TableData.xml row 1: purchaseCostGold is -1, must not be negative (a price)",
                   "xml/TableData.xml row 1: upgradeCost_8 is -300, must not be negative (a price)"}},
        ValueCase{"WorkTimeBelowZeroBeforeTheLastLevel",
                  "TableUpgradeData",
                  upgradeLines(4, R"(initValue="9" intervalValue="-100" maxLevel="10")"),
                  {"xml/TableUpgradeData.xml row 4: value at level 10 is -891, must be above 0 (a count, a room or "
                   "a time of the table)"}},
        ValueCase{"StorageOfNoRoom",
                  "TableUpgradeData",
                  upgradeLines(2, R"(initValue="0" intervalValue="5" maxLevel="10")"),
                  {"xml/TableUpgradeData.xml row 2: value at level 1 is 0, must be above 0 (a count, a room or a "
                   "time of the table)"}},
        ValueCase{"LineValueInfinite",
                  "TableUpgradeData",
                  upgradeLines(5, R"(initValue="inf" maxLevel="10")"),
                  {"xml/TableUpgradeData.xml row 5: initValue is inf, must be a finite number"}},
        ValueCase{"FactoryPriceFactorNotANumber",
                  "SupplyFactoryData",
                  R"(<SupplyFactoryData upgradeCostFactor="NaN"/><SupplyFactoryData initValue="-5"/>)",
                  {"xml/SupplyFactoryData.xml row 1: upgradeCostFactor is nan, must be a finite number",
                   "xml/SupplyFactoryData.xml row 2: initValue is -5, must not be negative (gold a factory earns)"}},
        ValueCase{"FacilityEffectFallingBelowZero",
                  "InfraItemData",
                  R"(<InfraItemData initValue="10" intervalValue="-5" maxLevel="4"/><InfraItemData/>
<InfraItemData upgradeGold="-20"/><InfraItemData/>)",
                  {"xml/InfraItemData.xml row 1: value at level 4 is -5, must be at least 0 (a facility's effect is "
                   "a bonus)",
                   "xml/InfraItemData.xml row 3: upgradeGold is -20, must not be negative (a price)"}},
        ValueCase{"SkillLosingEffectPerLevel",
                  "PropertyData",
                  R"(<PropertyData intervalValue="-1"/><PropertyData initPoint="-1"/>)"
                  R"(<PropertyData/><PropertyData/><PropertyData/><PropertyData/>
<PropertyData/><PropertyData/><PropertyData/>)",
                  {"xml/PropertyData.xml row 1: intervalValue is -1, must not be negative (a skill's effect is a "
                   "bonus)",
                   "xml/PropertyData.xml row 2: initPoint is -1, must not be negative (a price in skill points)"}},
        ValueCase{"InvestmentOfNoTime",
                  "FundData",
                  R"(<FundData duration="0" immediatelyCost="-1"/>)",
                  {"xml/FundData.xml row 1: duration is 0, must be positive (minutes the investment runs; its "
                   "progress is shown against them)",
                   "xml/FundData.xml row 1: immediatelyCost is -1, must not be negative (a price in gems)"}},
        ValueCase{"NegativePetPrice",
                  "PetItemData",
                  R"(<PetItemData purchaseGem="-80"/><PetItemData/><PetItemData/>)",
                  {"xml/PetItemData.xml row 1: purchaseGem is -80, must not be negative (a price)"}},
        ValueCase{"ShrinkingTimesStayingPositive",
                  "TableUpgradeData",
                  upgradeLines(4, R"(initValue="9" intervalValue="-0.8" maxLevel="10")"),
                  {}},
        ValueCase{"RecycleChanceOfZero",
                  "TableUpgradeData",
                  upgradeLines(6, R"(initValue="0" intervalValue="0" maxLevel="8")"),
                  {}},
        ValueCase{"LossMakingYield", "FundData", R"(<FundData rewardMin="-20" rewardMax="-5" duration="30"/>)", {}},
        ValueCase{"FreeTable", "TableData", tableRows(R"(purchaseCostGold="0" upgradeFactor="0")"), {}},
        ValueCase{"SkillUpgradesGettingShorter",
                  "PropertyData",
                  R"(<PropertyData initDuration="60" intervalDuration="-5"/>)"
                  R"(<PropertyData/><PropertyData/><PropertyData/><PropertyData/>
<PropertyData/><PropertyData/><PropertyData/><PropertyData/>)",
                  {}}),
    [](const ::testing::TestParamInfo<ValueCase>& param) { return std::string(param.param.name); });

TEST_F(jDataCheckerTest, AFileThatLeadsOutOfTheDataFolderIsRefusedAndOneInsideIsRead)
{
    // Writes the plain files first; the two links then take the place of existing ones.
    check();
    // This file lies beside assets and its rows would pass each rule, so the complaint can come
    // only from where it lies.
    const std::filesystem::path outside =
        xml.writeFile("elsewhere/TableData.xml", "<Root>" + tableRows("") + "</Root>");
    const std::filesystem::path tables = xml.dir / "assets/xml/TableData.xml";
    // create_symlink fails if the name is already taken, so the file has to go first.
    std::filesystem::remove(tables);
    std::filesystem::create_symlink(outside, tables);
    const std::filesystem::path story = xml.dir / "assets/xml/Story/StoryData_2.xml";
    std::filesystem::remove(story);
    // The target counts from the link's own folder, which makes it StoryData_1.xml in Story, still
    // inside the data folder.
    std::filesystem::create_symlink("StoryData_1.xml", story);

    // The message names the resolved target, so the expected path goes through canonical() as
    // well; the temporary folder may itself be reached through a link. The linked story is absent
    // from the list, as it was followed and read.
    EXPECT_EQ(jDataChecker::checkDirectory(xml.dir / "assets"),
              std::vector<std::string>{"xml/TableData.xml: file leads outside the data folder, to [" +
                                       std::filesystem::canonical(outside).string() + "]"});
}

// What the reader refuses (an overlong UTF-8 form in CDATA here) the checker names; the game never starts on it.
TEST_F(jDataCheckerTest, TextThatIsNotUtf8IsRefused)
{
    // The byte 0xC0 cannot occur in valid UTF-8. With the two plain rows the file has the three
    // pets it needs, so the text is the only fault put in. The bracket after the second byte also
    // ends the hex escape, which would swallow a hex digit.
    files["PetItemData"] = "<PetItemData><title><![CDATA[\xC0\xB5]]></title></PetItemData>" + rows("PetItemData", 2);
    const std::vector<std::string> problems = check();
    // front() on an empty list is undefined, so the test must stop here if nothing was reported.
    ASSERT_FALSE(problems.empty());
    // Only the file and the mention of UTF-8 are fixed. Row, wording and later complaints are left
    // open.
    EXPECT_EQ(problems.front().rfind("xml/PetItemData.xml", 0), 0u) << problems.front();
    EXPECT_NE(problems.front().find("UTF-8"), std::string::npos) << problems.front();
}
