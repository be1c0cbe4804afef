/*
 * Keeps text values in one map where the last writer wins, except that a default only fills a key
 * still missing. The environment pass walks the keys already in the map, so defaults and files
 * must be in before it runs.
 */
#include "engine/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace {
std::string trim(const std::string& s)
{
    // The '\r' matters because the file is opened in binary, so CRLF line ends reach the parser.
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}

void Settings::setDefault(const std::string& key, const std::string& value) { values_.try_emplace(key, value); }

void Settings::set(const std::string& key, const std::string& value) { values_[key] = value; }

std::string Settings::get(const std::string& key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? std::string{} : it->second;
}

bool Settings::loadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Read in bounded pieces: a device or a FIFO named as the file never ends, and none of it is used.
    std::string text;
    char piece[4096];
    // The last read usually falls short and fails the stream, yet gcount still reports its bytes,
    // so the tail is kept.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > MAX_FILE_BYTES)
            return false;
    }
    std::map<std::string, std::string> read;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() > MAX_LINE_BYTES)
            continue;
        std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        // The first '=' splits the line: "a = b=c" gives key "a" and value "b=c".
        std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = trim(line.substr(0, eq));
        if (!key.empty())
            read[key] = trim(line.substr(eq + 1));
    }
    for (auto& [key, value] : read)
        values_[key] = std::move(value);
    return true;
}

void Settings::loadEnvironment()
{
    for (auto& [key, value] : values_) {
        std::string name = "DOUGHFACTORY_";
        // A key "audio.volume" looks up DOUGHFACTORY_AUDIO_VOLUME; the unsigned cast keeps toupper
        // defined for bytes above 127.
        for (char c : key)
            name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const char* env = std::getenv(name.c_str()))
            value = env;
    }
}
