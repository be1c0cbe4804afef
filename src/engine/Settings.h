#pragma once
// Named text settings with defaults, overridable from a file, the environment and the command line.
#include <map>
#include <string>

class Settings {
public:
    void setDefault(const std::string& key, const std::string& value);
    void set(const std::string& key, const std::string& value);
    std::string get(const std::string& key) const;
    // Reads "key = value" lines; '#' starts a comment. False when the file cannot be read.
    bool loadFile(const std::string& path);
    // DOUGHFACTORY_<KEY> in the environment overrides a known key (key upper-cased, '.' as '_').
    void loadEnvironment();

private:
    std::map<std::string, std::string> values_;
};
