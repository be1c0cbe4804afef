/*
 * Builds the two kinds of problem that reading reports, each with a full line for the log and a
 * shorter detail, plus the row and line it concerns.
 */
#include "data/XmlProblem.h"

XmlProblem XmlProblem::readError(std::string detail, std::size_t row, int line)
{
    // Must come before `detail` is moved from below.
    std::string logLine = "XmlParserXml: Error encountered: " + detail;
    return XmlProblem{LogLevel::Error, std::move(logLine), std::move(detail), row, line};
}

XmlProblem XmlProblem::unknownMember(std::string_view typeName, std::string_view name, bool caseSensitive,
                                     std::size_t row, int line)
{
    const std::string type(typeName);
    const std::string member(name);
    std::string logLine = "XmlParser: Type [" + type + "] does not contain a Property or a Field with name [" + member +
        "], perhaps a spelling error";
    // Case can only be the cause when names were compared exactly.
    if (caseSensitive)
        logLine += " (or case sensitivity error)";
    return XmlProblem{LogLevel::Warning, std::move(logLine), "[" + type + "] has no member named [" + member + "]", row,
                      line};
}
