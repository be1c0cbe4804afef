#pragma once
// One thing the XML reader met in a document: a name that matched no member, or the fault that stopped it.
#include "engine/Log.h"

#include <cstddef>
#include <string>
#include <string_view>

struct XmlProblem {
    LogLevel level = LogLevel::Error;
    // The line exactly as the log receives it.
    std::string logLine;
    // What happened, without the reader's prefix, for the data checker.
    std::string detail;
    // Records read so far, the one being filled included; 0 before the first record.
    std::size_t row = 0;
    // Line in the document, counting from 1; 0 when unknown.
    int line = 0;

    // The fault that stops reading a document.
    static XmlProblem readError(std::string detail, std::size_t row, int line);
    // A node name that matches no member of the record type.
    static XmlProblem unknownMember(std::string_view typeName, std::string_view name, bool caseSensitive,
                                    std::size_t row, int line);
};
