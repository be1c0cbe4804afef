/*
 * Walks an in-memory XML document node by node, handing libxml2 the text through a read callback
 * in small pieces. Each successful read() leaves the parser on one node, which the accessors then
 * query live, so their answers change with the next read(). Parser messages collect in
 * lastParserError_ and reach the caller's error_ only once read() gives up. On a fault the
 * document is parsed again in single bytes to get at the nodes just before it. At the end or after
 * a failure the parser is freed, and the accessors fall back to empty results.
 */
#include "platform/xml/LibXmlReader.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace {
// Never XML_PARSE_NOENT or XML_PARSE_DTDLOAD: a data file must not pull in other files or hosts.
constexpr int READER_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOWARNING;
constexpr std::size_t BLOCK_BYTES = 4096;
// libxml2 detects the encoding from the first four bytes, so they always go in together.
constexpr std::size_t ENCODING_PROBE_BYTES = 4;

// Copies the characters, because libxml2 owns the strings behind its Const getters and may drop
// them when the reader moves on. A null pointer becomes an empty string.
std::string text(const xmlChar* chars)
{
    return chars ? std::string(reinterpret_cast<const char*>(chars)) : std::string();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no cut-off sequence. libxml2
// lets an overlong form through inside CDATA, and what it lets through its writer cannot read back.
bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // `length` is the whole sequence's size in bytes; `low` and `high` bound its second byte,
        // the only one whose range depends on the lead.
        std::size_t length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out since they could only start overlong forms of ASCII; a stray
        // continuation byte such as 0x80 falls through to the refusal too.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 a second byte below A0 would be overlong, so E0 80 80 is refused; after ED
            // one above 9F would encode a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 needs at least 90 to avoid an overlong form, and F4 at most 8F to stay within
            // U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // `i` is below the size here, so the subtraction cannot wrap. E2 82 at the very end leaves
        // 2 bytes where 3 are needed.
        if (text.size() - i < length)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// libxml2 ends its messages with a line break, which would push the appended line number onto a
// line of its own.
std::string withoutTrailingNewlines(std::string message)
{
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}
}

LibXmlReader::LibXmlReader(std::string_view document) : document_(document) { open(BLOCK_BYTES); }

LibXmlReader::~LibXmlReader() { close(); }

bool LibXmlReader::open(std::size_t pieceBytes)
{
    close();
    // The feeding state is reset before the reader is made, because libxml2 may call feed() from
    // then on. error_ is not cleared here, so a reported failure stays.
    fed_ = 0;
    pieceBytes_ = pieceBytes;
    nodesRead_ = 0;
    lastParserError_.clear();
    reader_ = xmlReaderForIO(&LibXmlReader::feed, nullptr, this, nullptr, nullptr, READER_OPTIONS);
    if (!reader_) {
        fail("cannot start the XML reader");
        return false;
    }
    xmlTextReaderSetStructuredErrorHandler(reader_, &LibXmlReader::recordError, this);
    return true;
}

void LibXmlReader::close()
{
    if (reader_)
        xmlFreeTextReader(reader_);
    reader_ = nullptr;
    positioned_ = false;
}

// Returning 0 tells libxml2 that the input has ended. A 10-byte document read in large blocks goes
// out as 4, 6 and then 0 bytes, given room in the buffer.
int LibXmlReader::feed(void* self, char* buffer, int length)
{
    auto* reader = static_cast<LibXmlReader*>(self);
    const std::size_t piece = reader->fed_ < ENCODING_PROBE_BYTES ? ENCODING_PROBE_BYTES : reader->pieceBytes_;
    const std::size_t bytes =
        std::min({piece, static_cast<std::size_t>(std::max(length, 0)), reader->document_.size() - reader->fed_});
    std::memcpy(buffer, reader->document_.data() + reader->fed_, bytes);
    reader->fed_ += bytes;
    return static_cast<int>(bytes);
}

void LibXmlReader::recordError(void* self, _xmlError* error)
{
    // Warnings rank below XML_ERR_ERROR and must not be taken for the reason a read failed.
    if (!error || error->level < XML_ERR_ERROR)
        return;
    auto* reader = static_cast<LibXmlReader*>(self);
    std::string message = withoutTrailingNewlines(error->message ? error->message : "malformed XML");
    if (error->line > 0)
        message += " (line " + std::to_string(error->line) + ")";
    reader->lastParserError_ = std::move(message);
}

// Final for this object: with error_ set and the parser freed, each later read() returns false.
void LibXmlReader::fail(std::string reason)
{
    error_ = std::move(reason);
    close();
}

bool LibXmlReader::reopenForExactFault()
{
    // Saved first because open() sets the count back to zero.
    const std::size_t alreadyRead = nodesRead_;
    if (!open(1))
        return false;
    // With 5 nodes handed out, 5 are skipped here and the caller's next read yields the sixth or
    // the fault itself. Their text was already checked in the first pass.
    for (std::size_t i = 0; i < alreadyRead; ++i) {
        if (xmlTextReaderRead(reader_) != 1)
            return false;
    }
    nodesRead_ = alreadyRead;
    return true;
}

bool LibXmlReader::read()
{
    // False means the end or a failure; error() is empty only for the end.
    if (!reader_ || !error_.empty())
        return false;
    int result = xmlTextReaderRead(reader_);
    // A fault stops libxml2 before it hands out the nodes of the same input block; a second pass
    // with the smallest blocks hands out every node before the fault, as a streaming reader should.
    if (result < 0 && pieceBytes_ > 1) {
        // Reopening clears the message, so it is kept in case the second pass fails without one.
        // pieceBytes_ stays 1 afterwards, which keeps this branch from running twice.
        const std::string fault = lastParserError_;
        result = reopenForExactFault() ? xmlTextReaderRead(reader_) : -1;
        if (lastParserError_.empty())
            lastParserError_ = fault;
    }
    if (result == 1) {
        ++nodesRead_;
        // Must be set before the check below: until then nodeKind() answers Other, and the check
        // would see only empty strings.
        positioned_ = true;
        if (holdsValidText())
            return true;
        // The line number is taken while the node is still current; fail() then closes the reader.
        fail("text that is not valid UTF-8 (line " + std::to_string(lineNumber()) + ")");
        return false;
    }
    if (result < 0)
        fail(lastParserError_.empty() ? std::string("malformed XML") : lastParserError_);
    else
        close();
    return false;
}

XmlNodeKind LibXmlReader::nodeKind() const
{
    if (!positioned_)
        return XmlNodeKind::Other;
    switch (xmlTextReaderNodeType(reader_)) {
    case XML_READER_TYPE_ELEMENT: return XmlNodeKind::Element;
    case XML_READER_TYPE_END_ELEMENT: return XmlNodeKind::EndElement;
    case XML_READER_TYPE_TEXT: return XmlNodeKind::Text;
    case XML_READER_TYPE_CDATA: return XmlNodeKind::CData;
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: return XmlNodeKind::Whitespace;
    case XML_READER_TYPE_COMMENT: return XmlNodeKind::Comment;
    default: return XmlNodeKind::Other;
    }
}

// Nodes of kind Other pass unchecked, as name() and value() return nothing for them.
bool LibXmlReader::holdsValidText() const
{
    if (!isValidUtf8(name()) || !isValidUtf8(value()))
        return false;
    const std::vector<XmlAttribute> found = attributes();
    return std::all_of(found.begin(), found.end(),
                       [](const XmlAttribute& attribute) { return isValidUtf8(attribute.name) && isValidUtf8(attribute.value); });
}

bool LibXmlReader::onElementOrEnd() const
{
    const XmlNodeKind kind = nodeKind();
    return kind == XmlNodeKind::Element || kind == XmlNodeKind::EndElement;
}

std::string LibXmlReader::name() const
{
    return onElementOrEnd() ? text(xmlTextReaderConstName(reader_)) : std::string();
}

std::string LibXmlReader::localName() const
{
    return onElementOrEnd() ? text(xmlTextReaderConstLocalName(reader_)) : std::string();
}

std::string LibXmlReader::value() const
{
    const XmlNodeKind kind = nodeKind();
    if (kind == XmlNodeKind::Element || kind == XmlNodeKind::EndElement || kind == XmlNodeKind::Other)
        return {};
    return text(xmlTextReaderConstValue(reader_));
}

bool LibXmlReader::isEmptyElement() const
{
    return nodeKind() == XmlNodeKind::Element && xmlTextReaderIsEmptyElement(reader_) == 1;
}

std::vector<XmlAttribute> LibXmlReader::attributes() const
{
    std::vector<XmlAttribute> result;
    if (nodeKind() != XmlNodeKind::Element)
        return result;
    while (xmlTextReaderMoveToNextAttribute(reader_) == 1)
        result.push_back({text(xmlTextReaderConstName(reader_)), text(xmlTextReaderConstLocalName(reader_)),
                          text(xmlTextReaderConstValue(reader_))});
    // Listing the attributes moves the parser's cursor onto them. Without this step back,
    // nodeKind() would see an attribute and report Other for the element.
    xmlTextReaderMoveToElement(reader_);
    return result;
}

int LibXmlReader::lineNumber() const
{
    if (!positioned_)
        return 0;
    xmlNodePtr node = xmlTextReaderCurrentNode(reader_);
    const long line = node ? xmlGetLineNo(node) : -1;
    if (line > 0 && line <= INT_MAX)
        return static_cast<int>(line);
    // Fallback when the node has no usable line; the parser may already have read past the node,
    // so this can be a later line.
    const int parserLine = xmlTextReaderGetParserLineNumber(reader_);
    return parserLine > 0 ? parserLine : 0;
}

std::string LibXmlReader::error() const { return error_; }
