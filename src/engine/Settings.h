#pragma once
// Named text settings with defaults, overridable from a file, the environment and the command line.
#include <cstddef>
#include <map>
#include <string>

class Settings {
public:
    void setDefault(const std::string& key, const std::string& value);
    void set(const std::string& key, const std::string& value);
    std::string get(const std::string& key) const;
    // A settings file is a few lines typed by hand; anything larger is not one.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_LINE_BYTES = 4096;

    // Reads "key = value" lines; '#' starts a comment; a line longer than MAX_LINE_BYTES is skipped.
    // False, and nothing of it used, when the file cannot be read or is longer than MAX_FILE_BYTES.
    bool loadFile(const std::string& path);
    // DOUGHFACTORY_<KEY> in the environment overrides a known key (key upper-cased, '.' as '_').
    void loadEnvironment();

private:
    std::map<std::string, std::string> values_;
};
