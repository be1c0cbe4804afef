#pragma once
// Streaming writer of one XML document into text; the platform supplies the implementation.
#include <optional>
#include <string>
#include <string_view>

class IXmlWriter {
public:
    virtual ~IXmlWriter() = default;

    // Each call returns false when the writer has failed; later calls then do nothing useful.
    virtual bool startElement(std::string_view name) = 0;
    virtual bool writeAttribute(std::string_view name, std::string_view value) = 0;
    virtual bool writeText(std::string_view text) = 0;
    virtual bool writeComment(std::string_view text) = 0;
    virtual bool endElement() = 0;

    // Closes what is still open and returns the whole document (with its XML declaration),
    // or none when writing failed.
    virtual std::optional<std::string> finish() = 0;
    // What went wrong; empty while all is well.
    virtual std::string error() const = 0;
};
