#pragma once
// The options of a headless run of the whole program on `save`: a given seed and the tests' driven clock.
#include "app/Options.h"

#include <cstdint>
#include <filesystem>

inline Options headlessOptions(const std::filesystem::path& save, std::uint64_t seed)
{
    Options options;
    options.headless = true;
    options.seed = seed;
    options.seedGiven = true;
    options.savePath = save.string();
    options.clock = "2026-12-23 09:00:00";
    return options;
}
