#pragma once
// Pull reader over one XML document, node by node; the platform supplies the implementation.
#include <string>
#include <vector>

enum class XmlNodeKind { Element, EndElement, Text, CData, Whitespace, Comment, Other };

struct XmlAttribute {
    std::string name; // as written, with any namespace prefix
    std::string localName; // without the prefix
    std::string value;
};

class IXmlReader {
public:
    virtual ~IXmlReader() = default;

    // Moves to the next node; false at the end of the document or when reading failed (see error()).
    virtual bool read() = 0;

    virtual XmlNodeKind nodeKind() const = 0;
    // Name of an element or end of element as written, with any namespace prefix; empty for other nodes.
    virtual std::string name() const = 0;
    // The same name without its namespace prefix.
    virtual std::string localName() const = 0;
    // Text of a text, character-data, whitespace or comment node; empty for elements.
    virtual std::string value() const = 0;
    // True for an element written as a single self-closing tag (no end-of-element node follows).
    virtual bool isEmptyElement() const = 0;
    // The current element's attributes in document order; empty for other nodes.
    virtual std::vector<XmlAttribute> attributes() const = 0;
    // Line of the current node, counting from 1; 0 when unknown.
    virtual int lineNumber() const = 0;
    // Why reading stopped before the end of the document; empty while all is well.
    virtual std::string error() const = 0;
};
