#pragma once
// Finds the data tables: DOUGHFACTORY_ASSETS, else the data installed beside the program, else the source tree's.
#include <filesystem>

class DataLocator {
public:
    // For this process: its environment and the program file it runs from.
    static std::filesystem::path dataDir();
    // `assetsVariable` is DOUGHFACTORY_ASSETS (null or empty when unset), `program` the running program's file.
    static std::filesystem::path dataDir(const char* assetsVariable, const std::filesystem::path& program);
    // The compiled text catalogues: the data folder's locale/ when it has one (an install), else the build's.
    static std::filesystem::path localeDir(const std::filesystem::path& dataDir);
};
