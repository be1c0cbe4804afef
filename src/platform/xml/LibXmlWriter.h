#pragma once
// XML writer on libxml2's xmlTextWriter: UTF-8, indented, into memory.
#include "engine/IXmlWriter.h"

struct _xmlBuffer;
struct _xmlTextWriter;

class LibXmlWriter : public IXmlWriter {
public:
    LibXmlWriter();
    ~LibXmlWriter() override;
    LibXmlWriter(const LibXmlWriter&) = delete;
    LibXmlWriter& operator=(const LibXmlWriter&) = delete;

    bool startElement(std::string_view name) override;
    bool writeAttribute(std::string_view name, std::string_view value) override;
    bool writeText(std::string_view text) override;
    bool writeComment(std::string_view text) override;
    bool endElement() override;
    std::optional<std::string> finish() override;
    std::string error() const override;

private:
    // Turns libxml2's result code into ours, remembering the first failure.
    bool check(int result, const char* what);

    _xmlBuffer* buffer_ = nullptr;
    _xmlTextWriter* writer_ = nullptr;
    std::string error_;
};
