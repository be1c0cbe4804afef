#pragma once
// XML pull reader on libxml2's xmlTextReader: no network, no entity expansion, no DTD loading.
#include "engine/IXmlReader.h"

#include <cstddef>
#include <string>
#include <string_view>

struct _xmlTextReader;
struct _xmlError;

class LibXmlReader : public IXmlReader {
public:
    explicit LibXmlReader(std::string_view document);
    ~LibXmlReader() override;
    LibXmlReader(const LibXmlReader&) = delete;
    LibXmlReader& operator=(const LibXmlReader&) = delete;

    bool read() override;
    XmlNodeKind nodeKind() const override;
    std::string name() const override;
    std::string localName() const override;
    std::string value() const override;
    bool isEmptyElement() const override;
    std::vector<XmlAttribute> attributes() const override;
    int lineNumber() const override;
    std::string error() const override;

private:
    static int feed(void* self, char* buffer, int length);
    static void recordError(void* self, _xmlError* error);

    // (Re)starts libxml2 on the document from its first byte, handing it `pieceBytes` at a time.
    bool open(std::size_t pieceBytes);
    void close();
    // Parses again in single bytes, skipping the nodes already handed out, to reach those a fault
    // in the same block of input hid.
    bool reopenForExactFault();
    void fail(std::string reason);
    bool onElementOrEnd() const;
    // Whether the node's name, value and attributes are all valid UTF-8.
    bool holdsValidText() const;

    std::string document_;
    _xmlTextReader* reader_ = nullptr;
    std::size_t fed_ = 0;
    std::size_t pieceBytes_ = 0;
    std::size_t nodesRead_ = 0;
    bool positioned_ = false;
    std::string lastParserError_;
    std::string error_;
};
