#pragma once
// The fuzz targets' log: silent while fuzzing, the game's own lines when DF_FUZZ_LOG is set to replay an input.
#include "engine/Log.h"

#include <cstdlib>

class FuzzLog {
public:
    static void install()
    {
        if (!std::getenv("DF_FUZZ_LOG"))
            Log::setSink([](LogLevel, std::string_view) {});
    }
};
