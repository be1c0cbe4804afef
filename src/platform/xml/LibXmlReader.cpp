/*
 * Feeds a private copy of the document to libxml2 through a callback and hands out one node per
 * read. The accessors describe the node the reader stands on, and give empty or neutral values
 * before the first read and after the end. On a fault, read parses the document once more in small
 * pieces to reach the nodes in front of it, then stores the error and closes. A false from read
 * therefore means either the end or a fault, and error() tells which.
 */
#include "platform/xml/LibXmlReader.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {
// Never XML_PARSE_NOENT or XML_PARSE_DTDLOAD: a data file must not pull in other files or hosts.
constexpr int READER_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOWARNING;
constexpr std::size_t BLOCK_BYTES = 4096;
// libxml2 detects the encoding from the first four bytes, so they always go in together.
constexpr std::size_t ENCODING_PROBE_BYTES = 4;

// A null from libxml2 becomes an empty string, so callers cannot tell a missing value from an
// empty one.
std::string text(const xmlChar* chars)
{
    return chars ? std::string(reinterpret_cast<const char*>(chars)) : std::string();
}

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
    fed_ = 0;
    pieceBytes_ = pieceBytes;
    nodesRead_ = 0;
    lastParserError_.clear();
    // libxml2 keeps this pointer for feed and recordError, so the object must stay at its address
    // while the reader is open.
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

// Returns 0 once the document is used up, which libxml2 takes as the end of input. A 10-byte
// document fed in pieces of 1 goes in as 4 bytes, then six single bytes, then 0.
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
    // Warnings are ignored. Of several errors the last one is kept.
    if (!error || error->level < XML_ERR_ERROR)
        return;
    auto* reader = static_cast<LibXmlReader*>(self);
    std::string message = withoutTrailingNewlines(error->message ? error->message : "malformed XML");
    if (error->line > 0)
        message += " (line " + std::to_string(error->line) + ")";
    reader->lastParserError_ = std::move(message);
}

void LibXmlReader::fail(std::string reason)
{
    // A stored error makes each later read return false, and closing puts the accessors back to
    // their neutral answers.
    error_ = std::move(reason);
    close();
}

bool LibXmlReader::reopenForExactFault()
{
    // Saved first because open resets the count. After three nodes were handed out, the replay
    // skips three and the caller's next read yields the fourth.
    const std::size_t alreadyRead = nodesRead_;
    if (!open(1))
        return false;
    for (std::size_t i = 0; i < alreadyRead; ++i) {
        if (xmlTextReaderRead(reader_) != 1)
            return false;
    }
    nodesRead_ = alreadyRead;
    return true;
}

bool LibXmlReader::read()
{
    if (!reader_ || !error_.empty())
        return false;
    int result = xmlTextReaderRead(reader_);
    // A fault stops libxml2 before it hands out the nodes of the same input block; a second pass
    // with the smallest blocks hands out every node before the fault, as a streaming reader should.
    if (result < 0 && pieceBytes_ > 1) {
        // Reopening clears the recorded message, so the first one is kept in case the second pass
        // brings none. The piece size is 1 from then on, which stops this branch from running
        // again.
        const std::string fault = lastParserError_;
        result = reopenForExactFault() ? xmlTextReaderRead(reader_) : -1;
        if (lastParserError_.empty())
            lastParserError_ = fault;
    }
    if (result == 1) {
        ++nodesRead_;
        positioned_ = true;
        return true;
    }
    // At a normal end the reader is closed with error() left empty.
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
    // Processing instructions, document types and the like land here, and value() returns nothing
    // for them.
    default: return XmlNodeKind::Other;
    }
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
    // libxml2 answers -1 on failure, which counts as not empty. An element written with separate
    // start and end tags is not empty either, even with nothing between them.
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
    // Walking the attributes moves the reader off the element although this method is const.
    // Without the step back, nodeKind() would see an attribute and answer Other, and name() would
    // come back empty.
    xmlTextReaderMoveToElement(reader_);
    return result;
}

int LibXmlReader::lineNumber() const
{
    if (!positioned_)
        return 0;
    // The node's own line is preferred because the parser may already have read past it. The
    // parser's line is the fallback, and 0 means unknown.
    xmlNodePtr node = xmlTextReaderCurrentNode(reader_);
    const long line = node ? xmlGetLineNo(node) : -1;
    if (line > 0 && line <= INT_MAX)
        return static_cast<int>(line);
    const int parserLine = xmlTextReaderGetParserLineNumber(reader_);
    return parserLine > 0 ? parserLine : 0;
}

std::string LibXmlReader::error() const { return error_; }
