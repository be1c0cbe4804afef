// A headless start loads none of the libraries only a sound device or a notification needs: SDL2_mixer
// brings a dozen codec libraries and libnotify the GLib and GIO stack, which the start would wait for.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(StartLibraries, AHeadlessStartLoadsNeitherTheMixerNorLibnotify)
{
    const fs::path dir = fs::temp_directory_path() / ("df-start-libraries-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The dynamic loader names every library it opens, at start and later, on the standard error.
    const std::string run = std::string("LD_DEBUG=files ") + DF_BINARY +
        " --headless --frames 60 --seed 1 --clock '2026-12-23 09:00:00' --save " + (dir / "save.db").string() +
        " --screenshot " + (dir / "frame.png").string() + " 2>&1 >/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> output(popen(run.c_str(), "r"), pclose);
    ASSERT_TRUE(output);
    std::string loaded;
    std::array<char, 4096> chunk{};
    while (std::size_t read = std::fread(chunk.data(), 1, chunk.size(), output.get()))
        loaded.append(chunk.data(), read);
    EXPECT_EQ(pclose(output.release()), 0);
    fs::remove_all(dir);
    ASSERT_NE(loaded.find("file=libSDL2-2.0.so.0"), std::string::npos) << "the loader named nothing";
    EXPECT_EQ(loaded.find("file=libSDL2_mixer"), std::string::npos);
    EXPECT_EQ(loaded.find("file=libnotify"), std::string::npos);
}

}
