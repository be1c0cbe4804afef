#pragma once
// Walks an XML document node by node and fills records of type T from the elements named like T.
#include "data/RecordFields.h"
#include "data/XmlProblem.h"
#include "engine/IXmlReader.h"
#include "engine/Log.h"

#include <functional>
#include <string>
#include <vector>

template <XmlRecord T>
class XmlRecordReader {
public:
    using ProblemSink = std::function<void(const XmlProblem&)>;
    using Field = typename RecordFields<T>::Field;

    XmlRecordReader(bool caseSensitive, bool showDebugLogging, ProblemSink onProblem)
        : caseSensitive_(caseSensitive), logging_(showDebugLogging), onProblem_(std::move(onProblem))
    {
    }

    // Reads the whole document into records(); false when a fault stopped it (reported to the sink),
    // and records() then holds what was read before, the record being filled included.
    bool readAll(IXmlReader& reader)
    {
        while (reader.read()) {
            if (!readNode(reader))
                return false;
        }
        // Text read before a fault still belongs to its member, as it would have without the fault.
        if (!assignPendingText())
            return false;
        if (!reader.error().empty()) {
            reportError(reader.error(), 0);
            return false;
        }
        return true;
    }

    std::vector<T>& records() { return records_; }

    void reportError(std::string detail, int line)
    {
        onProblem_(XmlProblem::readError(std::move(detail), records_.size(), line));
    }

private:
    void debug(const std::string& line) const
    {
        if (logging_)
            Log::info(line);
    }

    bool readNode(IXmlReader& reader)
    {
        switch (reader.nodeKind()) {
        case XmlNodeKind::Element: return assignPendingText() && startElement(reader);
        case XmlNodeKind::Text:
        case XmlNodeKind::CData: collectText(reader, true); return true;
        case XmlNodeKind::Whitespace: collectText(reader, false); return true;
        case XmlNodeKind::EndElement:
            if (!assignPendingText())
                return false;
            endElement(reader);
            return true;
        default: return true;
        }
    }

    bool startElement(IXmlReader& reader)
    {
        const std::string name = reader.localName();
        debug("XmlParser: Parsing <" + name + ">");
        // The record element's name always counts letter case; only member names may ignore it.
        if (name == T::recordFields().typeName())
            return startRecord(reader);
        if (recordOpen_)
            member_ = findMember(name, reader.lineNumber());
        return true;
    }

    bool startRecord(IXmlReader& reader)
    {
        records_.emplace_back();
        recordOpen_ = true;
        member_ = nullptr;
        const int line = reader.lineNumber();
        for (const XmlAttribute& attribute : reader.attributes()) {
            debug("XmlParser: Parsing @ <" + attribute.localName + ">");
            const Field* field = findMember(attribute.localName, line);
            if (field && !assign(*field, attribute.value, line))
                return false;
        }
        if (reader.isEmptyElement())
            closeRecord();
        return true;
    }

    // A comment or processing instruction splits an element's text into several nodes; the pieces
    // between two element boundaries are joined and assigned once. Blank pieces only join others:
    // on their own they are the indentation between elements.
    void collectText(IXmlReader& reader, bool holdsText)
    {
        const std::string value = reader.value();
        if (holdsText)
            debug("XmlParser: Parsing [" + value + "]");
        if (pendingText_.empty() && !pendingHoldsText_)
            pendingLine_ = reader.lineNumber();
        pendingText_ += value;
        pendingHoldsText_ = pendingHoldsText_ || holdsText;
    }

    bool assignPendingText()
    {
        const bool holdsText = pendingHoldsText_;
        std::string text = std::move(pendingText_);
        pendingText_.clear();
        pendingHoldsText_ = false;
        if (!holdsText || !recordOpen_ || !member_)
            return true;
        return assign(*member_, text, pendingLine_);
    }

    void endElement(IXmlReader& reader)
    {
        const std::string name = reader.localName();
        debug("XmlParser: Parsing </" + name + ">");
        if (name == T::recordFields().typeName())
            closeRecord();
    }

    void closeRecord()
    {
        recordOpen_ = false;
        member_ = nullptr;
    }

    const Field* findMember(const std::string& name, int line)
    {
        const Field* field = T::recordFields().find(name, caseSensitive_);
        if (!field)
            reportUnknownMember(name, line);
        return field;
    }

    bool assign(const Field& field, const std::string& value, int line)
    {
        T& record = records_.back();
        if (RecordFields<T>::assign(record, field, value))
            return true;
        reportError("value [" + value + "] of [" + std::string(field.name) + "] is not a valid " +
                        std::string(RecordFields<T>::memberTypeName(record, field)) + lineSuffix(line),
                    line);
        return false;
    }

    void reportUnknownMember(const std::string& name, int line)
    {
        onProblem_(
            XmlProblem::unknownMember(T::recordFields().typeName(), name, caseSensitive_, records_.size(), line));
    }

    static std::string lineSuffix(int line) { return line > 0 ? " (line " + std::to_string(line) + ")" : ""; }

    bool caseSensitive_;
    bool logging_;
    ProblemSink onProblem_;
    std::vector<T> records_;
    bool recordOpen_ = false;
    const Field* member_ = nullptr;
    std::string pendingText_;
    bool pendingHoldsText_ = false;
    int pendingLine_ = 0;
};
