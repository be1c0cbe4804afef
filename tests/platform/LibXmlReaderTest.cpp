#include "platform/xml/LibXmlReader.h"
#include "platform/xml/LibXmlWriter.h"
#include "support/XmlTestEnvironment.h"

#include <gtest/gtest.h>

namespace {
// One node as the reader reports it, flattened for comparison.
std::string describe(const LibXmlReader& reader)
{
    switch (reader.nodeKind()) {
    case XmlNodeKind::Element: {
        std::string text = "<" + reader.name();
        for (const auto& attribute : reader.attributes())
            text += " " + attribute.name + "(" + attribute.localName + ")=" + attribute.value;
        return text + (reader.isEmptyElement() ? "/>" : ">") + "@" + std::to_string(reader.lineNumber());
    }
    case XmlNodeKind::EndElement: return "</" + reader.localName() + ">";
    case XmlNodeKind::Text: return "text:" + reader.value();
    case XmlNodeKind::CData: return "cdata:" + reader.value();
    case XmlNodeKind::Whitespace: return "space";
    case XmlNodeKind::Comment: return "comment:" + reader.value();
    case XmlNodeKind::Other: return "other";
    }
    return {};
}

std::vector<std::string> readAll(LibXmlReader& reader)
{
    std::vector<std::string> nodes;
    while (reader.read())
        nodes.push_back(describe(reader));
    return nodes;
}

// Every text the reader hands out, joined.
std::string allText(LibXmlReader& reader)
{
    std::string text;
    while (reader.read())
        text += reader.value();
    return text;
}
}

TEST(LibXmlReaderTest, ReportsEachNodeWithKindNameValueAttributesAndLine)
{
    LibXmlReader reader(R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <!-- 주석 -->
  <a:TableData xmlns:a="urn:df" a:group="1" title="x &amp; y"/>
  <ment>안녕<![CDATA[<b>]]></ment>
</Root>)");
    EXPECT_EQ(readAll(reader),
              (std::vector<std::string>{"<Root>@2", "space", "comment: 주석 ", "space",
                                        "<a:TableData xmlns:a(a)=urn:df a:group(group)=1 title(title)=x & y/>@4",
                                        "space", "<ment>@5", "text:안녕", "cdata:<b>", "</ment>", "space", "</Root>"}));
    EXPECT_EQ(reader.error(), "");
}

TEST(LibXmlReaderTest, MalformedDocumentDeliversEveryNodeBeforeTheFault)
{
    // Few records put the fault in the first block of input, many put it in a later one.
    for (int records : {1, 300}) {
        std::string document = "<Root>\n";
        for (int i = 1; i <= records; ++i)
            document += "<TableData group=\"" + std::to_string(i) + "\"/>\n";
        document += "<TableData group=\"last\">\n</Root>";
        LibXmlReader reader(document);
        std::vector<std::string> elements;
        while (reader.read()) {
            if (reader.nodeKind() == XmlNodeKind::Element)
                elements.push_back(describe(reader));
        }
        ASSERT_EQ(elements.size(), static_cast<std::size_t>(records) + 2) << records;
        EXPECT_EQ(elements[1], "<TableData group(group)=1/>@2");
        EXPECT_EQ(elements.back(), "<TableData group(group)=last>@" + std::to_string(records + 2));
        EXPECT_PRED_FORMAT2(::testing::IsSubstring, "(line " + std::to_string(records + 3) + ")", reader.error());
        EXPECT_FALSE(reader.read());
    }
}

TEST(LibXmlReaderTest, TextSplitByACommentComesAsWholePiecesAlsoWhenReadAgainAfterAFault)
{
    // Before a fault in a later block the reader parses again in single bytes; a text node must still
    // come whole, or joining the pieces of an element would not give its text back.
    const std::string longText(5000, 'a');
    for (const std::string& tail : {std::string("</Root>"), std::string("<ment></Root>")}) {
        LibXmlReader reader("<Root><ment>" + longText + "<!-- c -->b</ment>" + tail);
        std::vector<std::string> nodes = readAll(reader);
        ASSERT_GE(nodes.size(), 5u) << tail;
        EXPECT_EQ(std::vector<std::string>(nodes.begin() + 1, nodes.begin() + 5),
                  (std::vector<std::string>{"<ment>@1", "text:" + longText, "comment: c ", "text:b"}))
            << tail;
        EXPECT_EQ(reader.error().empty(), tail == "</Root>") << reader.error();
    }
}

TEST(LibXmlReaderTest, EmptyAndNonXmlInputsFailWithAReason)
{
    for (const std::string document : {"", "just text", "<a></b>", "<a/><b/>"}) {
        LibXmlReader reader(document);
        while (reader.read()) {}
        EXPECT_NE(reader.error(), "") << document;
    }
}

TEST(LibXmlReaderTest, NeverLoadsExternalEntitiesOrExpandsDeclaredOnes)
{
    XmlTestEnvironment xml;
    const auto secret = xml.writeFile("secret.txt", "SECRET-CONTENT");
    LibXmlReader external("<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret.string() + "\">]><r>&e;</r>");
    EXPECT_PRED_FORMAT2(::testing::IsNotSubstring, "SECRET", allText(external));

    LibXmlReader declared(R"(<!DOCTYPE r [<!ENTITY word "EXPANDED">]><r>&word;</r>)");
    EXPECT_PRED_FORMAT2(::testing::IsNotSubstring, "EXPANDED", allText(declared));

    // Nested entities that would grow to gigabytes if they were expanded.
    std::string bomb = "<!DOCTYPE r [<!ENTITY l0 \"laughlaughlaughlaugh\">";
    for (int i = 1; i < 10; ++i) {
        std::string level = "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            level += "&l" + std::to_string(i - 1) + ";";
        bomb += level + "\">";
    }
    bomb += "]><r>&l9;</r>";
    LibXmlReader laughs(bomb);
    EXPECT_LT(allText(laughs).size(), 1000u);
}

TEST(LibXmlReaderTest, WriterOutputReadsBackWithEscapesAndHangul)
{
    LibXmlWriter writer;
    ASSERT_TRUE(writer.startElement("Root"));
    ASSERT_TRUE(writer.writeAttribute("note", "\"따옴표\" & <꺾쇠>"));
    ASSERT_TRUE(writer.writeComment("주석"));
    ASSERT_TRUE(writer.startElement("ment"));
    ASSERT_TRUE(writer.writeText("줄\n바꿈 <color=#FF0000FF>&</color>"));
    const auto document = writer.finish();
    ASSERT_TRUE(document) << writer.error();
    EXPECT_EQ(document->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

    LibXmlReader reader(*document);
    EXPECT_EQ(readAll(reader),
              (std::vector<std::string>{"<Root note(note)=\"따옴표\" & <꺾쇠>>@2", "space", "comment:주석", "space",
                                        "<ment>@4", "text:줄\n바꿈 <color=#FF0000FF>&</color>", "</ment>", "space",
                                        "</Root>"}));
}

// Text that is not valid UTF-8 is refused wherever it stands, CDATA included, which libxml2 itself
// lets through: the nodes before it are handed out, the bad one never is.
TEST(LibXmlReaderTest, RefusesInvalidUtf8WhereverTextStands)
{
    const struct {
        const char* name;
        std::string bytes;
    } forms[] = {
        {"overlong two bytes", "\xC0\xB5"},   {"overlong three bytes", "\xE0\x80\xB5"},
        {"overlong four bytes", "\xF0\x80\x80\xB5"}, {"surrogate", "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"}, {"cut off", "\xE2\x82"},
        {"lone continuation", "\x80"},          {"cut off before the end", "\xEC\x95"},
    };
    for (const auto& form : forms) {
        for (const std::string& document :
             {"<r><ok/><a><![CDATA[x" + form.bytes + "y]]></a></r>", "<r><ok/><a>x" + form.bytes + "y</a></r>",
              "<r><ok/><a b=\"x" + form.bytes + "\"/></r>", "<r><ok/><!--x" + form.bytes + "--></r>",
              "<r><ok/><![CDATA[" + form.bytes + "]]></r>"}) {
            SCOPED_TRACE(std::string(form.name) + ": " + document);
            LibXmlReader reader(document);
            const std::vector<std::string> nodes = readAll(reader);
            ASSERT_GE(nodes.size(), 2u);
            EXPECT_EQ(nodes[1], "<ok/>@1");
            for (const std::string& node : nodes)
                EXPECT_EQ(node.find(form.bytes), std::string::npos) << node;
            EXPECT_NE(reader.error(), "");
        }
    }
    LibXmlReader valid("<r><a b=\"\xF4\x8F\xBF\xBF\"><![CDATA[\xEF\xBF\xBD\xED\x9F\xBF\xC2\x80]]></a></r>");
    EXPECT_EQ(readAll(valid).size(), 5u);
    EXPECT_EQ(valid.error(), "");
}
