/*
 * Builds an XML document in memory through libxml2 and hands it out as a string. The constructor
 * opens the document, the write calls add to it in document order, and finish() closes it and
 * copies out the bytes. Their results go through check(), which keeps the first failure in error_;
 * from then on the write calls and finish() do nothing but report failure.
 */
#include "platform/xml/LibXmlWriter.h"

#include <libxml/xmlwriter.h>

#include <string>

namespace {
// libxml2 wants NUL-terminated strings; the views we get need not be.
std::string terminated(std::string_view text) { return std::string(text); }

// The pointer borrows the string's storage, so callers keep the string in a named local until
// libxml2 returns.
const xmlChar* chars(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }
}

LibXmlWriter::LibXmlWriter()
{
    buffer_ = xmlBufferCreate();
    writer_ = buffer_ ? xmlNewTextWriterMemory(buffer_, 0) : nullptr;
    // Catches a failed buffer as well as a failed writer; with error_ set, the other methods
    // return before they touch the null writer_.
    if (!writer_) {
        error_ = "cannot start the XML writer";
        return;
    }
    xmlTextWriterSetIndent(writer_, 1);
    xmlTextWriterSetIndentString(writer_, BAD_CAST "  ");
    check(xmlTextWriterStartDocument(writer_, "1.0", "utf-8", nullptr), "start the document");
}

LibXmlWriter::~LibXmlWriter()
{
    // The writer goes first because its output still leads into buffer_.
    if (writer_)
        xmlFreeTextWriter(writer_);
    if (buffer_)
        xmlBufferFree(buffer_);
}

bool LibXmlWriter::check(int result, const char* what)
{
    // libxml2 returns a negative number on failure and otherwise a byte count, so 0 is a success.
    if (result < 0 && error_.empty())
        error_ = std::string("cannot ") + what;
    return error_.empty();
}

bool LibXmlWriter::startElement(std::string_view name)
{
    if (!error_.empty())
        return false;
    const std::string element = terminated(name);
    return check(xmlTextWriterStartElement(writer_, chars(element)), "start an element");
}

bool LibXmlWriter::writeAttribute(std::string_view name, std::string_view value)
{
    if (!error_.empty())
        return false;
    const std::string attribute = terminated(name);
    const std::string content = terminated(value);
    // libxml2 takes attributes only while the start tag is open; one written after text or a child
    // element fails and stops the document.
    return check(xmlTextWriterWriteAttribute(writer_, chars(attribute), chars(content)), "write an attribute");
}

bool LibXmlWriter::writeText(std::string_view text)
{
    if (!error_.empty())
        return false;
    const std::string content = terminated(text);
    return check(xmlTextWriterWriteString(writer_, chars(content)), "write text");
}

bool LibXmlWriter::writeComment(std::string_view text)
{
    if (!error_.empty())
        return false;
    const std::string content = terminated(text);
    return check(xmlTextWriterWriteComment(writer_, chars(content)), "write a comment");
}

bool LibXmlWriter::endElement()
{
    if (!error_.empty())
        return false;
    return check(xmlTextWriterEndElement(writer_), "end an element");
}

std::optional<std::string> LibXmlWriter::finish()
{
    if (!error_.empty())
        return std::nullopt;
    // Ending the document also closes elements still open; the flush then moves pending output
    // into buffer_, so it must come before the read.
    if (!check(xmlTextWriterEndDocument(writer_), "end the document") ||
        !check(xmlTextWriterFlush(writer_), "flush the document"))
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                       static_cast<std::size_t>(xmlBufferLength(buffer_)));
}

std::string LibXmlWriter::error() const { return error_; }
