#pragma once
// What the command line asked for: the run mode and the flags every mode shares.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    bool console = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> checkDataDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string savePath;
    std::string clock;
    std::string timeService;
    std::string screenshot;
    int frames = 0;
    std::string settingsFile;
    // Frames per second the window draws, 30 or 60; 0 takes the saved setting.
    int frameRate = 0;
    // "ko" or "en"; empty takes the saved choice, else the locale.
    std::string language;

    // Parses argv; on a bad flag returns none and fills `error` with a one-line reason.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    // What --version prints and the log's first line says: "doughfactory <version>".
    static std::string versionLine();
};
