#pragma once
// Finds the folder of the game's data tables: the one DOUGHFACTORY_ASSETS names, else the data installed
// beside the program (../share/doughfactory from its bin folder), else the source tree's for a build.
#include <filesystem>

class DataLocator {
public:
    // For this process: its environment and the program file it runs from.
    static std::filesystem::path dataDir();
    // `assetsVariable` is DOUGHFACTORY_ASSETS (null or empty when unset), `program` the running program's file.
    static std::filesystem::path dataDir(const char* assetsVariable, const std::filesystem::path& program);
};
