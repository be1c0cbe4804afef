// A start that reads its sprites from the cache shows the same first frame as one that paints them, and a
// damaged cache file is painted over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SpriteCacheStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("df-cache-start-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The first frame of a new game written to `png`, with `cache` as the cache folder.
    void firstFrame(const fs::path& cache, const std::string& png) const
    {
        fs::remove(dir / "save.db");
        const std::string run = "XDG_CACHE_HOME=" + cache.string() + " " + DF_BINARY +
            " --headless --frames 1 --seed 1 --clock '2026-12-23 09:00:00' --save " + (dir / "save.db").string() +
            " --screenshot " + (dir / png).string() + " 2>/dev/null";
        ASSERT_EQ(std::system(run.c_str()), 0);
    }

    // The one painting the cache folder holds.
    fs::path cacheFile(const fs::path& cache) const
    {
        fs::path found;
        for (const auto& entry : fs::directory_iterator(cache / "doughfactory"))
            found = entry.path();
        return found;
    }

    fs::path dir;
};

TEST_F(SpriteCacheStartTest, ReadSpritesDrawTheFramePaintedOnesDraw)
{
    const fs::path cache = dir / "cache";
    firstFrame(cache, "painted.png");
    const fs::path kept = cacheFile(cache);
    ASSERT_FALSE(kept.empty());
    const auto written = fs::last_write_time(kept);
    firstFrame(cache, "read.png");
    EXPECT_EQ(fs::last_write_time(kept), written) << "a sound cache is read, not written again";
    EXPECT_EQ(contents(dir / "read.png"), contents(dir / "painted.png"));

    const auto whole = fs::file_size(kept);
    fs::resize_file(kept, whole / 2);
    firstFrame(cache, "repainted.png");
    EXPECT_EQ(contents(dir / "repainted.png"), contents(dir / "painted.png"));
    EXPECT_EQ(fs::file_size(cacheFile(cache)), whole) << "painted over whole";
}

}
