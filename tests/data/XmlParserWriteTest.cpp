/*
 * Checks that XmlParser::write produces files which a general XML parser and XmlParser::read both
 * understand. Two small record types list their members through recordFields; the tests write such
 * records, then walk the resulting tree or read the records back. The third argument of write
 * chooses between replacing a file and adding to it, and much of the code checks what survives in
 * each case. Failed writes must return false, log one error and leave the disk as it was.
 */
#include "data/XmlDocument.h"
#include "data/XmlParser.h"
#include "support/XmlTestEnvironment.h"

#include <gtest/gtest.h>

namespace {
// The smallest record shape: a number and a text.
class Note {
public:
    int32_t index = 0;
    std::string title;
    static const RecordFields<Note>& recordFields()
    {
        // A local static, so the table is built once, on the first call. The name given here is
        // also the element name in the file, and the list around the records is called NoteList
        // after it.
        static const RecordFields<Note> fields("Note", {{"index", &Note::index}, {"title", &Note::title}});
        return fields;
    }
};

// One member of every supported type, to see each survive a write and a read.
class Sample {
public:
    std::string text = "기본";
    bool flag = false;
    char letter = 'a';
    int8_t tiny = 0;
    uint8_t octet = 0;
    int16_t small = 0;
    uint16_t usmall = 0;
    int32_t number = 0;
    uint32_t unumber = 0;
    int64_t big = 0;
    uint64_t ubig = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    DateTime when;

    // Compares every member, including ones added later. A new member must also enter the table
    // below, or it would come back with its default and differ as soon as a test sets it.
    bool operator==(const Sample&) const = default;

    static const RecordFields<Sample>& recordFields()
    {
        static const RecordFields<Sample> fields("Sample",
                                                 {{"text", &Sample::text},
                                                  {"flag", &Sample::flag},
                                                  {"letter", &Sample::letter},
                                                  {"tiny", &Sample::tiny},
                                                  {"octet", &Sample::octet},
                                                  {"small", &Sample::small},
                                                  {"usmall", &Sample::usmall},
                                                  {"number", &Sample::number},
                                                  {"unumber", &Sample::unumber},
                                                  {"big", &Sample::big},
                                                  {"ubig", &Sample::ubig},
                                                  {"ratio", &Sample::ratio},
                                                  {"precise", &Sample::precise},
                                                  {"when", &Sample::when}});
        return fields;
    }
};

std::vector<std::string> childNames(const XmlDocument::Node& node)
{
    std::vector<std::string> names;
    for (const auto& child : node.children) {
        // Comments and text are passed over, so the result shows just the child elements in
        // document order.
        if (child.kind == XmlDocument::Node::Kind::Element)
            names.push_back(child.name);
    }
    return names;
}

std::string childText(XmlDocument::Node& record, const std::string& name)
{
    // Looks at the first child node only, and gives an empty string for a missing element as well
    // as for an empty one.
    XmlDocument::Node* child = record.findElement(name);
    if (!child || child->children.empty())
        return {};
    return child->children.front().text;
}

class XmlParserWriteTest : public ::testing::Test {
protected:
    XmlDocument parseFile(const std::filesystem::path& path)
    {
        std::string error;
        auto document = XmlDocument::parse(XmlTestEnvironment::readFile(path), error);
        // A function that returns a value cannot use the ASSERT macros, so a parse failure is
        // recorded with its message and an empty document is handed back.
        EXPECT_TRUE(document) << error;
        return document ? std::move(*document) : XmlDocument();
    }

    std::string file(const std::string& name) const { return (xml.dir / name).string(); }

    XmlTestEnvironment xml;
};
}

TEST_F(XmlParserWriteTest, NewFileHoldsRootThenListThenOneElementPerRecord)
{
    const std::string path = file("notes.xml");
    // False asks for appending; as the file does not exist yet, it has to be created with its root
    // and list.
    ASSERT_TRUE(XmlParser::write<Note>({{1, "하나"}, {2, "a < b & c"}}, path, false));

    XmlDocument document = parseFile(path);
    ASSERT_TRUE(document.hasRoot());
    EXPECT_EQ(document.root().name, "Root");
    EXPECT_EQ(childNames(document.root()), std::vector<std::string>{"NoteList"});
    XmlDocument::Node& list = *document.root().findElement("NoteList");
    EXPECT_EQ(childNames(list), (std::vector<std::string>{"Note", "Note"}));
    // Members are written as child elements, not attributes, in the order of the field table.
    for (auto& record : list.children)
        EXPECT_EQ(childNames(record), (std::vector<std::string>{"index", "title"}));
    // The children are not filtered by kind here, so index 1 is the second record only while the
    // parsed list holds no text nodes for indentation. The markup characters must come back
    // decoded.
    EXPECT_EQ(childText(list.children[1], "title"), "a < b & c");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(XmlTestEnvironment::readFile(path).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

    const auto back = XmlParser::read<Note>(path);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].title, "하나");
    EXPECT_EQ(back[1].index, 2);
    EXPECT_TRUE(xml.logLines.empty());
}

TEST_F(XmlParserWriteTest, EverySupportedTypeSurvivesWriteAndRead)
{
    // Many values would not survive a neighbouring type: 60000 exceeds the int16 limit of 32767,
    // 4000000000 exceeds the int32 limit, and 18000000000000000000 exceeds the int64 limit.
    Sample sample;
    sample.text = "<color=#FFFFFFFF>줄\n바꿈</color>";
    sample.flag = true;
    sample.letter = 'Z';
    sample.tiny = -100;
    sample.octet = 250;
    sample.small = -30000;
    sample.usmall = 60000;
    sample.number = -2000000000;
    sample.unumber = 4000000000u;
    sample.big = -9000000000000000000;
    sample.ubig = 18000000000000000000u;
    // The comparison further down is exact, so the file needs enough digits to restore the same
    // binary value, up to 9 for a float and 17 for a double.
    sample.ratio = 2.4f;
    sample.precise = 1.0 / 3.0;
    sample.when = *DateTime::parse("2026-12-24 23:59:58.125");
    const std::string path = file("samples.xml");
    ASSERT_TRUE(XmlParser::write<Sample>({sample, Sample{}}, path, true));

    const auto back = XmlParser::read<Sample>(path, true);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], sample);
    // A default record placed after a full one shows that no value carries over from the record
    // before it.
    EXPECT_EQ(back[1], Sample{});
    EXPECT_TRUE(xml.logLines.empty());
}

TEST_F(XmlParserWriteTest, AppendingKeepsEarlierRecordsAndOverwritingDropsThem)
{
    const std::string path = file("notes.xml");
    ASSERT_TRUE(XmlParser::write<Note>({{1, "first"}}, path, false));
    ASSERT_TRUE(XmlParser::write<Note>({{2, "second"}}, path, false));
    // Reads the file anew at each call, so the same helper serves before and after the overwrite.
    auto titles = [&] {
        std::vector<std::string> result;
        for (const Note& note : XmlParser::read<Note>(path))
            result.push_back(note.title);
        return result;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"first", "second"}));
    // The second write must add to the existing list instead of starting another NoteList beside
    // it.
    EXPECT_EQ(childNames(parseFile(path).root()), std::vector<std::string>{"NoteList"});

    ASSERT_TRUE(XmlParser::write<Note>({{3, "third"}}, path, true));
    EXPECT_EQ(titles(), std::vector<std::string>{"third"});
}

TEST_F(XmlParserWriteTest, AppendingKeepsWhatElseTheFileHolds)
{
    // Nothing here comes from the parser's own layout: the root has another name and an attribute,
    // and holds a comment and a foreign element. Appending must keep all of it and put the new
    // list last.
    const auto path = xml.writeFile("mixed.xml", R"(<Data version="2"><!-- keep me --><Other>x</Other></Data>)");
    ASSERT_TRUE(XmlParser::write<Note>({{1, "n"}}, path.string(), false));

    XmlDocument document = parseFile(path);
    EXPECT_EQ(document.root().name, "Data");
    ASSERT_EQ(document.root().attributes.size(), 1u);
    EXPECT_EQ(document.root().attributes[0].value, "2");
    EXPECT_EQ(document.root().children.at(0).kind, XmlDocument::Node::Kind::Comment);
    EXPECT_EQ(childNames(document.root()), (std::vector<std::string>{"Other", "NoteList"}));
}

TEST_F(XmlParserWriteTest, EmptyExistingFileGetsARootElement)
{
    // A lone line break has no root element, yet it counts as an empty file and not as a broken
    // one, so appending succeeds.
    const auto path = xml.writeFile("empty.xml", "\n");
    ASSERT_TRUE(XmlParser::write<Note>({{1, "n"}}, path.string(), false));
    EXPECT_EQ(parseFile(path).root().name, "Root");
}

TEST_F(XmlParserWriteTest, FailureLogsAndLeavesAnExistingFileAsItWas)
{
    // Two elements are left open, so the file cannot be parsed for appending. The write has to
    // give up before touching it.
    const std::string broken = "<Root><NoteList>";
    const auto path = xml.writeFile("broken.xml", broken);
    EXPECT_FALSE(XmlParser::write<Note>({{1, "n"}}, path.string(), false));
    EXPECT_EQ(XmlTestEnvironment::readFile(path), broken);
    ASSERT_EQ(xml.lines(LogLevel::Error).size(), 1u);
    EXPECT_EQ(xml.lines(LogLevel::Error)[0].rfind("XmlParser: Error encountered: ", 0), 0u);

    xml.clearLog();
    // Overwriting needs no earlier content, so the failure comes from the writing itself. Missing
    // folders are not created along the way.
    EXPECT_FALSE(XmlParser::write<Note>({{1, "n"}}, file("no/such/folder/notes.xml"), true));
    ASSERT_EQ(xml.lines(LogLevel::Error).size(), 1u);
    EXPECT_EQ(xml.lines(LogLevel::Error)[0].rfind("XmlParser: Error encountered: could not write", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(file("no/such/folder")));
}

TEST_F(XmlParserWriteTest, DebugLoggingNamesEveryElementWritten)
{
    const std::string path = file("notes.xml");
    ASSERT_TRUE(XmlParser::write<Note>({{7, "칠"}}, path, false, true));
    // Lines appear for the record and for each member in field order; the Root and NoteList
    // elements, though newly created, get none.
    EXPECT_EQ(xml.lines(LogLevel::Info),
              (std::vector<std::string>{"XmlParser: Starting XML file writing for type [Note] to file [" + path + "]",
                                        "Writing new element [Note]", "Writing child node [index] with value [7]",
                                        "Writing child node [title] with value [칠]",
                                        "XmlParser: Finished writing XML file."}));
}
