/*
 * Gives an XML test a folder of its own and a record of what was logged while it lived. The
 * constructor routes log lines into `logLines`, which `lines` filters by level, and the destructor
 * undoes the routing and deletes the folder.
 */
#pragma once
// For XML tests: installs the libxml2 reader and writer, records log lines by level, owns a temp folder.
#include "engine/Log.h"
#include "platform/xml/LibXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class XmlTestEnvironment {
public:
    XmlTestEnvironment()
    {
        LibXml::install();
        Log::setSink([this](LogLevel level, std::string_view line) { logLines.emplace_back(level, line); });
        std::string pattern = (std::filesystem::temp_directory_path() / "df-xml-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot make a temp folder";
        dir = pattern;
    }
    ~XmlTestEnvironment()
    {
        // The sink captured `this`, so it has to go before `logLines` does.
        Log::setSink({});
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(dir, ignored);
    }
    // A copy would delete the same folder a second time, and the sink would still write to the
    // first object.
    XmlTestEnvironment(const XmlTestEnvironment&) = delete;
    XmlTestEnvironment& operator=(const XmlTestEnvironment&) = delete;

    // Writes `text` to `relative` under the temp folder, creating folders on the way.
    std::filesystem::path writeFile(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string readFile(const std::filesystem::path& path)
    {
        // A file that can't be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> lines(LogLevel level) const
    {
        std::vector<std::string> result;
        for (const auto& [lineLevel, line] : logLines) {
            if (lineLevel == level)
                result.push_back(line);
        }
        return result;
    }
    std::vector<std::string> allLines() const
    {
        std::vector<std::string> result;
        for (const auto& entry : logLines)
            result.push_back(entry.second);
        return result;
    }
    void clearLog() { logLines.clear(); }

    std::filesystem::path dir;
    std::vector<std::pair<LogLevel, std::string>> logLines;
};
