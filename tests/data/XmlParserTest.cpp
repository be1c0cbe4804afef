/*
 * Checks how XmlParser turns XML into typed records and how it finds the document to read. Tests
 * of the format pass text through readText(), while tests of names and paths write files into the
 * folder of XmlTestEnvironment and call read() or resolveResource(). The environment also collects
 * the log, which is half of the contract: a fault does not throw but ends reading with an error
 * line, and what was read before it is still returned. The resource root is static state of the
 * parser, so tests set it before they use resource names and the fixture's destructor clears it.
 */
#include "data/XmlParser.h"
#include "data/DialogueData.h"
#include "data/FundData.h"
#include "data/SupplyFactoryData.h"
#include "data/TableData.h"
#include "data/TutorialData.h"
#include "support/XmlTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
class XmlParserTest : public ::testing::Test {
protected:
    // The root outlives a test because it is static; left set, it would point the next test at
    // this test's folder. The body of a destructor runs before members are destroyed, so the root
    // is cleared while xml still exists.
    ~XmlParserTest() override { XmlParser::setResourceRoot({}); }

    // Takes the document itself, not a name: the last argument passed on is what tells
    // readInternal() so. T decides which element name counts as a record.
    template <class T>
    std::vector<T> readText(const std::string& document, bool caseSensitive = false, bool logging = false)
    {
        return XmlParser::readInternal<T>(document, caseSensitive, logging, true);
    }

    XmlTestEnvironment xml;
};
}

TEST_F(XmlParserTest, SelfClosingRecordTakesItsAttributesAndKeepsEveryOtherDefault)
{
    // The record is the root element here; no enclosing element is needed.
    const auto tables = readText<TableData>(R"(<TableData group="2"/>)");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].group, 2);
    EXPECT_EQ(tables[0].purchaseCostGold, 0);
    EXPECT_EQ(tables[0].upgradeCost_8, 0);
    EXPECT_EQ(tables[0].upgradeFactor, 0.0f);

    const auto funds = readText<FundData>(R"(<Root><FundData title="적금" minFund="500"/></Root>)");
    ASSERT_EQ(funds.size(), 1u);
    EXPECT_EQ(funds[0].title, "적금");
    EXPECT_EQ(funds[0].minFund, 500);
    // These three come from the defaults of FundData, as the document does not mention them. A
    // default need not be zero, so a reader that cleared the members would fail here.
    EXPECT_EQ(funds[0].rewardMin, -5);
    EXPECT_EQ(funds[0].rewardMax, 20);
    EXPECT_EQ(funds[0].immediatelyCost, 10);

    const auto factories = readText<SupplyFactoryData>(R"(<Root><SupplyFactoryData initValue="60"/></Root>)");
    ASSERT_EQ(factories.size(), 1u);
    EXPECT_EQ(factories[0].initValue, 60);
    EXPECT_EQ(factories[0].maxLevel, 5);
    EXPECT_FLOAT_EQ(factories[0].upgradeCostFactor, 2.4f);
    EXPECT_TRUE(xml.logLines.empty());
}

TEST_F(XmlParserTest, RecordsComeFromAttributesChildElementsOrBothAtAnyDepth)
{
    // The first record lies one element deeper than the second. Its text is CDATA, so the angle
    // brackets of the color tag stay text, while &amp; in the second record is turned into a plain
    // ampersand.
    const std::string document = R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <!-- a comment between records -->
  <DialogueDataList>
    <Chapter>
      <DialogueData index="5" imageIndex="2"><ment><![CDATA[<color=#FF0000FF>빨강</color>]]></ment></DialogueData>
    </Chapter>
    <DialogueData index="1">
      <ment>첫 줄
둘째 줄 &amp; 셋</ment>
      <sequenceIndex> 2 </sequenceIndex>
    </DialogueData>
  </DialogueDataList>
</Root>)";
    const auto lines = readText<DialogueData>(document);
    ASSERT_EQ(lines.size(), 2u);
    // File order decides the row; the index attribute is only carried.
    EXPECT_EQ(lines[0].index, 5);
    EXPECT_EQ(lines[0].imageIndex, 2);
    // The first record gives no sequenceIndex, so this is the default of the type.
    EXPECT_EQ(lines[0].sequenceIndex, 1);
    EXPECT_EQ(lines[0].ment, "<color=#FF0000FF>빨강</color>");
    EXPECT_EQ(lines[1].index, 1);
    // The line break inside the text is part of the value and must survive.
    EXPECT_EQ(lines[1].ment, "첫 줄\n둘째 줄 & 셋");
    // The document has blanks around this number, which do not spoil the conversion.
    EXPECT_EQ(lines[1].sequenceIndex, 2);
    EXPECT_TRUE(xml.logLines.empty());
}

TEST_F(XmlParserTest, MemberNamesIgnoreLetterCaseUnlessAskedTo)
{
    // The element is Group while the member is group, so the two differ by one letter's case.
    const std::string document = "<Root><TableData><Group>3</Group></TableData></Root>";

    EXPECT_EQ(readText<TableData>(document, false).at(0).group, 3);
    EXPECT_TRUE(xml.logLines.empty());

    // Now Group matches nothing: the member keeps its 0 and the record is still returned. The
    // warning also gets a longer ending that points to letter case, which the other mode leaves
    // out.
    EXPECT_EQ(readText<TableData>(document, true).at(0).group, 0);
    EXPECT_EQ(xml.lines(LogLevel::Warning),
              std::vector<std::string>{"XmlParser: Type [TableData] does not contain a Property or a Field with name "
                                       "[Group], perhaps a spelling error (or case sensitivity error)"});
}

TEST_F(XmlParserTest, RecordElementNameAlwaysCountsLetterCase)
{
    // The flag covers member names only. Even with false, neither spelling is taken for a
    // TableData record, so both passes give an empty list.
    for (bool caseSensitive : {false, true}) {
        EXPECT_TRUE(
            readText<TableData>(R"(<Root><tabledata group="1"/><TABLEDATA group="2"/></Root>)", caseSensitive).empty());
    }
}

TEST_F(XmlParserTest, UnknownNameIsWarnedAndDroppedAndReadingGoesOn)
{
    // One unknown name is an attribute and the other a child element. purchaseCost is also the
    // beginning of two real member names, so a match by prefix would put the 5 into one of them.
    const auto tables = readText<TableData>(R"(<Root>
  <TableData grup="9" group="1"><purchaseCost>5</purchaseCost><purchaseCostGem>7</purchaseCostGem></TableData>
  <TableData group="2"/>
</Root>)");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].group, 1);
    EXPECT_EQ(tables[0].purchaseCostGold, 0);
    EXPECT_EQ(tables[0].purchaseCostGem, 7);
    EXPECT_EQ(tables[1].group, 2);
    // Warnings come in document order, and the member names that follow an unknown one are still
    // read.
    EXPECT_EQ(xml.lines(LogLevel::Warning),
              (std::vector<std::string>{"XmlParser: Type [TableData] does not contain a Property or a Field with name "
                                        "[grup], perhaps a spelling error",
                                        "XmlParser: Type [TableData] does not contain a Property or a Field with name "
                                        "[purchaseCost], perhaps a spelling error"}));
    EXPECT_TRUE(xml.lines(LogLevel::Error).empty());
}

TEST_F(XmlParserTest, BadValueStopsReadingAndKeepsWhatWasReadBeforeIt)
{
    // Reading ends at abc in the second record. Its group was set before that and is kept, its
    // purchaseCostGem comes after and is not read, and the third record is never reached, hence
    // two rows.
    const auto tables = readText<TableData>(R"(<Root>
  <TableData group="1" purchaseCostGold="100" purchaseCostGem="3"/>
  <TableData group="1" purchaseCostGold="abc" purchaseCostGem="4"/>
  <TableData group="1" purchaseCostGold="300"/>
</Root>)");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].purchaseCostGold, 100);
    EXPECT_EQ(tables[0].purchaseCostGem, 3);
    // The record cut short stays in the list, half filled: the caller sees group 1 beside
    // untouched defaults, and only the log tells that the row is incomplete.
    EXPECT_EQ(tables[1].group, 1);
    EXPECT_EQ(tables[1].purchaseCostGold, 0);
    EXPECT_EQ(tables[1].purchaseCostGem, 0);
    EXPECT_EQ(xml.lines(LogLevel::Error),
              std::vector<std::string>{"XmlParserXml: Error encountered: value [abc] of [purchaseCostGold] is not a "
                                       "valid int64 (line 3)"});
}

TEST_F(XmlParserTest, OverflowAndMalformedDocumentsStopLikeABadValue)
{
    // 2147483648 is one more than an int32 can hold. The value must be refused, not wrapped to a
    // negative cost; the record it belongs to is still counted.
    const auto overflow = readText<TableData>(
        R"(<Root><TableData group="1"/><TableData><purchaseCostGem>2147483648</purchaseCostGem></TableData></Root>)");
    EXPECT_EQ(overflow.size(), 2u);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "[2147483648] of [purchaseCostGem] is not a valid int32",
                        xml.lines(LogLevel::Error).at(0));

    // Without this, the error of the overflow above would be counted with the next one.
    xml.clearLog();
    const auto malformed = readText<TableData>("<Root>\n<TableData group=\"1\"/>\n<TableData group=\"2\">\n</Root>");
    ASSERT_EQ(malformed.size(), 2u);
    EXPECT_EQ(malformed[1].group, 2);
    ASSERT_EQ(xml.lines(LogLevel::Error).size(), 1u);
    // rfind with start 0 can match only at the beginning, so this tests the prefix. The middle of
    // the message is left open, and the check below looks for the line number alone.
    EXPECT_EQ(xml.lines(LogLevel::Error)[0].rfind("XmlParserXml: Error encountered: ", 0), 0u);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "(line 4)", xml.lines(LogLevel::Error)[0]);
}

TEST_F(XmlParserTest, MissingResourceOrFileGivesAnEmptyListAfterTheError)
{
    XmlParser::setResourceRoot(xml.dir);
    // A folder whose name ends in .xml exists, but cannot be read as a document.
    std::filesystem::create_directories(xml.dir / "folder.xml");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything is read.
    std::ofstream(xml.dir / "words.txt") << "words";
    // Beside plain absence: names on which the file system fails otherwise (too long, through a file, a
    // folder), where its throwing calls would throw.
    const std::string tooLong(5000, 'n');
    // The names cover each way of naming a document: as a resource, as a plain path and as a file
    // URI. All must end in the same error and an empty list.
    const std::vector<std::string> names = {
        "Xml/NoSuchTable",
        (xml.dir / "missing.xml").string(),
        (xml.dir / tooLong).string(),
        "file://" + (xml.dir / tooLong).string(),
        "Xml/" + tooLong,
        (xml.dir / "words.txt" / "inner.xml").string(),
        (xml.dir / "folder.xml").string(),
    };
    for (const std::string& name : names) {
        // Cut to 80 characters, as some names are over 5000 long and would flood the output of a
        // failure.
        SCOPED_TRACE(name.substr(0, 80));
        xml.clearLog();
        EXPECT_TRUE(XmlParser::read<TableData>(name).empty());
        // Exactly one error line per name: a lookup that fails in several places must not report
        // several times.
        ASSERT_EQ(xml.lines(LogLevel::Error).size(), 1u);
        EXPECT_EQ(
            xml.lines(LogLevel::Error)[0].rfind("XmlParserXml: Error encountered: could not find resource or file", 0),
            0u);
    }
}

TEST_F(XmlParserTest, ResourcePathsResolveUnderTheXmlFolderOfTheRoot)
{
    // The root set below is assets, the parent of the xml folder. A name such as Xml/TableData
    // becomes assets/xml/TableData.xml: the first part stands for the folder in either letter
    // case, and the extension is added.
    xml.writeFile("assets/xml/TableData.xml", R"(<Root><TableData group="1"/></Root>)");
    xml.writeFile("assets/xml/Story/StoryData_3.xml", R"(<Root><DialogueData ment="셋"/></Root>)");
    xml.writeFile("assets/xml/Tutorial/TutorialData_1.xml", R"(<Root><TutorialData ment="하나"/></Root>)");
    XmlParser::setResourceRoot(xml.dir / "assets");

    EXPECT_EQ(XmlParser::read<TableData>("Xml/TableData").size(), 1u);
    EXPECT_EQ(XmlParser::read<DialogueData>("Xml/Story/StoryData_3").at(0).ment, "셋");
    EXPECT_EQ(XmlParser::read<TutorialData>("xml/Tutorial/TutorialData_1").at(0).ment, "하나");
    // The rest of the path is matched exactly.
    EXPECT_FALSE(XmlParser::resolveResource("Xml/story/StoryData_3"));
    // The resolveResource() call that found nothing leaves no error behind; it answers through its
    // result alone.
    EXPECT_TRUE(xml.lines(LogLevel::Error).empty());
}

TEST_F(XmlParserTest, ResourcePathsCannotLeaveTheResourceFolder)
{
    // The two files named secret lie just where Xml/../secret and Xml/../../secret would lead. A
    // refusal below therefore comes from the form of the name, not from a file that is absent.
    xml.writeFile("assets/xml/TableData.xml", "<Root/>");
    xml.writeFile("secret.xml", R"(<Root><TableData group="9"/></Root>)");
    xml.writeFile("assets/secret.xml", R"(<Root><TableData group="9"/></Root>)");
    XmlParser::setResourceRoot(xml.dir / "assets");

    // Shows that the root works, without which each refusal below would prove nothing.
    ASSERT_TRUE(XmlParser::resolveResource("Xml/TableData"));
    // Given without .xml, as resource names are.
    const std::string absolute = (xml.dir / "secret").string();
    // Some of these, such as xml/./TableData and Xml//TableData, would reach the existing file if
    // they were tidied first. They are refused as written all the same.
    for (const std::string path : {"Xml/../secret", "Xml/../../secret", "xml/./TableData", "Xml//TableData",
                                   "Xml\\TableData", "../secret", absolute.c_str(), "", "Xml/"}) {
        EXPECT_FALSE(XmlParser::resolveResource(path)) << path;
    }
    // Named like a resource but unsafe: refused outright, not tried as a plain file either.
    EXPECT_TRUE(XmlParser::read<TableData>("Xml/../secret").empty());
    ASSERT_EQ(xml.lines(LogLevel::Error).size(), 1u);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "is not allowed", xml.lines(LogLevel::Error)[0]);
}

TEST_F(XmlParserTest, AResourceThatLinksOutOfTheFolderIsRefusedAndALinkInsideIsFollowed)
{
    // The content is a valid record, so it would show up in the result if the link were followed.
    const auto secret = xml.writeFile("secret.xml", R"(<Root><TableData group="9"/></Root>)");
    xml.writeFile("assets/xml/Story/StoryData_1.xml", R"(<Root><DialogueData ment="하나"/></Root>)");
    // The link has a proper resource name and place, so checking the name is not enough: its
    // target has to be looked at.
    std::filesystem::create_symlink(secret, xml.dir / "assets/xml/TableData.xml");
    // A relative target counts from the folder of the link, so this one points to its neighbor in
    // Story.
    std::filesystem::create_symlink("StoryData_1.xml", xml.dir / "assets/xml/Story/StoryData_2.xml");
    XmlParser::setResourceRoot(xml.dir / "assets");

    EXPECT_FALSE(XmlParser::resolveResource("Xml/TableData"));
    EXPECT_TRUE(XmlParser::read<TableData>("Xml/TableData").empty());
    ASSERT_EQ(xml.lines(LogLevel::Error).size(), 1u);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "leads outside the data folder", xml.lines(LogLevel::Error)[0]);
    EXPECT_EQ(XmlParser::read<DialogueData>("Xml/Story/StoryData_2").at(0).ment, "하나");
}

namespace {
// An element's text as the data may split it: around comments, processing instructions and CDATA.
struct SplitText {
    const char* name;
    std::string document;
    std::string ment;
    // Converted from the joined text like ment is; 0 where the document does not give it.
    int32_t imageIndex;
};

// Built on XmlParserTest for readText() and the log, with one split document per test.
class XmlParserSplitTextTest : public XmlParserTest, public ::testing::WithParamInterface<SplitText> {};

// Text longer than a block of input, so that the fault after it makes the reader parse again byte by byte.
const std::string LONG_TEXT(5000, 'a');
}

TEST_P(XmlParserSplitTextTest, EveryTextPieceOfTheElementIsJoined)
{
    const auto lines = readText<DialogueData>(GetParam().document);
    // The number of rows is not compared, because in the case with a fault a second record is
    // begun before reading stops.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].ment, GetParam().ment);
    EXPECT_EQ(lines[0].imageIndex, GetParam().imageIndex);
}

// Pieces are joined as they stand: the blank on each side of a comment is kept, which gives two in
// "first  second", and a piece that is a single blank counts too, giving "a b". Numbers are
// converted after joining, so 1 and 2 around a comment make 12. Blank text between child elements
// belongs to no member. In the last case the long text must come out once, although the reader
// parses the input twice.
INSTANTIATE_TEST_SUITE_P(
    Pieces, XmlParserSplitTextTest,
    ::testing::Values(
        SplitText{"AroundAComment", "<DialogueData><ment>first <!-- c --> second</ment></DialogueData>",
                  "first  second", 0},
        SplitText{"AroundAProcessingInstruction", "<DialogueData><ment>안<?note x?>녕</ment></DialogueData>", "안녕",
                  0},
        SplitText{"TextAndCData", "<DialogueData><ment><![CDATA[<b>]]>굵게<![CDATA[</b>]]></ment></DialogueData>",
                  "<b>굵게</b>", 0},
        SplitText{"BlankBetweenTwoComments", "<DialogueData><ment>a<!--c--> <!--d-->b</ment></DialogueData>", "a b", 0},
        SplitText{"NumberAroundAComment",
                  "<DialogueData><imageIndex>1<!-- c -->2</imageIndex><ment>x</ment></DialogueData>", "x", 12},
        SplitText{"IndentationBetweenElementsIsNoValue",
                  "<DialogueData>\n  <imageIndex>3</imageIndex>\n  <!-- c -->\n  <ment>x</ment>\n</DialogueData>", "x",
                  3},
        SplitText{"LongTextBeforeAFault",
                  "<Root><DialogueData><ment>" + LONG_TEXT + "<!-- c -->b</ment></DialogueData><DialogueData></Root>",
                  LONG_TEXT + "b", 0}),
    [](const ::testing::TestParamInfo<SplitText>& param) { return std::string(param.param.name); });

TEST_F(XmlParserTest, NonResourceNamesAreReadAsFilePathsOrFileUris)
{
    const auto path = xml.writeFile("plain.xml", R"(<Root><TableData group="4"/></Root>)");
    EXPECT_EQ(XmlParser::read<TableData>(path.string()).at(0).group, 4);
    EXPECT_EQ(XmlParser::read<TableData>("file://" + path.string()).at(0).group, 4);
}

TEST_F(XmlParserTest, DebugLoggingWritesEveryStepAndNothingWithoutIt)
{
    const auto path =
        xml.writeFile("story.xml", R"(<Root><DialogueData index="1"><ment>안녕</ment></DialogueData></Root>)");
    // The third argument turns the step log on; the second is the letter case flag.
    XmlParser::read<DialogueData>(path.string(), false, true);
    // Attributes are logged with an @ as soon as their element is opened, before its children. The
    // last line carries the number of records.
    EXPECT_EQ(xml.lines(LogLevel::Info),
              (std::vector<std::string>{
                  "XmlParser: Starting XML file reading for type [DialogueData] from file [" + path.string() + "]",
                  "XmlParser: Parsing <Root>", "XmlParser: Parsing <DialogueData>", "XmlParser: Parsing @ <index>",
                  "XmlParser: Parsing <ment>", "XmlParser: Parsing [안녕]", "XmlParser: Parsing </ment>",
                  "XmlParser: Parsing </DialogueData>", "XmlParser: Parsing </Root>",
                  "XmlParser: Finished reading XML file. Objects returned: 1"}));

    xml.clearLog();
    // Text has no file name to log, so the first line calls its source downloaded data.
    readText<DialogueData>("<Root/>", false, true);
    EXPECT_EQ(xml.allLines().front(),
              "XmlParser: Starting XML file reading for type [DialogueData] from downloaded data");

    xml.clearLog();
    // The same file with logging off leaves the log empty.
    XmlParser::read<DialogueData>(path.string());
    EXPECT_TRUE(xml.logLines.empty());
}
