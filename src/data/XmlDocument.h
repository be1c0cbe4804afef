#pragma once
// A whole XML document held as a tree, so records can be added to a file that already holds some.
#include "engine/IXmlReader.h"
#include "engine/IXmlWriter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class XmlDocument {
public:
    struct Node {
        enum class Kind { Element, Text, Comment };

        Kind kind = Kind::Element;
        // Element name as written.
        std::string name;
        // Content of a text or comment node.
        std::string text;
        std::vector<XmlAttribute> attributes;
        std::vector<Node> children;

        // The first child element called exactly `childName`, or none.
        Node* findElement(std::string_view childName);
        Node& appendElement(std::string childName);
        void appendText(std::string content);
    };

    // Reads `document` with the installed XML reader; none, with `error` set, when that fails.
    // Only white space (or nothing) gives a document without a root element.
    static std::optional<XmlDocument> parse(std::string_view document, std::string& error);

    bool hasRoot() const { return root_.has_value(); }
    // Only when hasRoot().
    Node& root() { return *root_; }
    void setRoot(Node root) { root_ = std::move(root); }

    // The document as text with the installed XML writer; none, with `error` set, when that fails.
    std::optional<std::string> toText(std::string& error) const;

private:
    static bool writeNode(const Node& node, IXmlWriter& writer);

    std::optional<Node> root_;
};
