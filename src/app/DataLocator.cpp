#include "app/DataLocator.h"

#include <cstdlib>
#include <system_error>

std::filesystem::path DataLocator::dataDir()
{
    std::error_code error;
    // Linux names the running program here whatever folder it was started from or through which link.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return dataDir(std::getenv("DOUGHFACTORY_ASSETS"), error ? std::filesystem::path{} : program);
}

std::filesystem::path DataLocator::dataDir(const char* assetsVariable, const std::filesystem::path& program)
{
    if (assetsVariable && *assetsVariable)
        return assetsVariable;
    if (!program.empty()) {
        // The install keeps the data at the same place relative to the binary under any prefix, so an
        // install anywhere, or an unpacked package, runs as it is.
        std::error_code error;
        const std::filesystem::path installed = (program.parent_path() / DF_DATA_FROM_BIN).lexically_normal();
        if (std::filesystem::is_directory(installed, error))
            return installed;
    }
    return DF_SOURCE_ASSETS;
}

std::filesystem::path DataLocator::localeDir(const std::filesystem::path& dataDir)
{
    std::error_code error;
    const std::filesystem::path installed = dataDir / "locale";
    if (std::filesystem::is_directory(installed, error))
        return installed;
    return DF_BUILD_LOCALE;
}
