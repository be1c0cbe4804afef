/*
 * Turns XML text into a tree of nodes and back. Parsing pulls nodes from a reader one at a time
 * and hangs each below the innermost open element, tracked on a stack; writing walks the finished
 * tree depth first. Both directions report failure as an empty result with the error text filled
 * in.
 */
#include "data/XmlDocument.h"

#include "engine/XmlReaderFactory.h"
#include "engine/XmlWriterFactory.h"

namespace {
// Also true for empty text, where the search finds nothing and gives npos.
bool onlyWhiteSpace(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Adds the reader's current node below the open elements; returns the new element if it stays open.
XmlDocument::Node* addNode(IXmlReader& reader, std::vector<XmlDocument::Node*>& open,
                           std::optional<XmlDocument::Node>& root)
{
    using Node = XmlDocument::Node;
    // With no element open, an element becomes the root, while text and comments are dropped.
    XmlDocument::Node* parent = open.empty() ? nullptr : open.back();
    switch (reader.nodeKind()) {
    case XmlNodeKind::Element: {
        Node element{Node::Kind::Element, reader.name(), {}, reader.attributes(), {}};
        Node* added = nullptr;
        if (parent) {
            parent->children.push_back(std::move(element));
            // The address is taken after push_back, which may move the siblings to new storage.
            added = &parent->children.back();
        } else {
            root = std::move(element);
            added = &*root;
        }
        // An element without content is not handed back, so parse never pushes it and the next
        // sibling keeps the right parent.
        return reader.isEmptyElement() ? nullptr : added;
    }
    case XmlNodeKind::Text:
    // CDATA becomes an ordinary text node and is later written through writeText.
    case XmlNodeKind::CData:
        if (parent)
            parent->appendText(reader.value());
        return nullptr;
    case XmlNodeKind::Comment:
        if (parent)
            parent->children.push_back(Node{Node::Kind::Comment, {}, reader.value(), {}, {}});
        return nullptr;
    // Other node kinds are not kept, so a file that is read and rewritten loses them.
    default: return nullptr;
    }
}
}

XmlDocument::Node* XmlDocument::Node::findElement(std::string_view childName)
{
    for (Node& child : children) {
        if (child.kind == Kind::Element && child.name == childName)
            return &child;
    }
    return nullptr;
}

XmlDocument::Node& XmlDocument::Node::appendElement(std::string childName)
{
    // The returned reference holds only until `children` grows again.
    children.push_back(Node{Kind::Element, std::move(childName), {}, {}, {}});
    return children.back();
}

void XmlDocument::Node::appendText(std::string content)
{
    // An empty value adds no node, leaving its element without children.
    if (!content.empty())
        children.push_back(Node{Kind::Text, {}, std::move(content), {}, {}});
}

std::optional<XmlDocument> XmlDocument::parse(std::string_view document, std::string& error)
{
    XmlDocument result;
    // Blank text succeeds before a reader is even asked for.
    if (onlyWhiteSpace(document))
        return result;
    auto reader = XmlReaderFactory::create(document);
    if (!reader) {
        error = "no XML reader is installed";
        return std::nullopt;
    }
    // Open elements are only ever the last child of their parent, so these pointers stay valid.
    std::vector<Node*> open;
    while (reader->read()) {
        if (reader->nodeKind() == XmlNodeKind::EndElement) {
            if (!open.empty())
                open.pop_back();
        } else if (Node* element = addNode(*reader, open, result.root_)) {
            open.push_back(element);
        }
    }
    // The loop also ends when reading fails, so only this check tells a broken document from a
    // finished one.
    if (!reader->error().empty()) {
        error = reader->error();
        return std::nullopt;
    }
    return result;
}

bool XmlDocument::writeNode(const Node& node, IXmlWriter& writer)
{
    switch (node.kind) {
    case Node::Kind::Text: return writer.writeText(node.text);
    case Node::Kind::Comment: return writer.writeComment(node.text);
    case Node::Kind::Element: break;
    }
    bool ok = writer.startElement(node.name);
    // Once a call fails, `ok` stops all further writer calls for this element and its children.
    for (const XmlAttribute& attribute : node.attributes)
        ok = ok && writer.writeAttribute(attribute.name, attribute.value);
    for (const Node& child : node.children)
        ok = ok && writeNode(child, writer);
    return ok && writer.endElement();
}

std::optional<std::string> XmlDocument::toText(std::string& error) const
{
    auto writer = XmlWriterFactory::create();
    if (!writer) {
        error = "no XML writer is installed";
        return std::nullopt;
    }
    if (root_)
        writeNode(*root_, *writer);
    auto text = writer->finish();
    if (!text)
        error = writer->error();
    return text;
}
