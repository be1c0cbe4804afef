// A painting kept in the cache reads back as it was painted, and anything but a whole file of the same
// painters is refused, so the game paints anew.
#include "effects/SpriteCache.h"
#include "effects/jSpriteManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

SpritePtr picture(const std::string& name, int width, int height, int border, uint8_t seed)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = width;
    sprite->height = height;
    sprite->border = border;
    sprite->pixels.resize(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < sprite->pixels.size(); ++i)
        sprite->pixels[i] = static_cast<uint8_t>(seed + i * 7);
    return sprite;
}

// Every sprite of a store, in its lists' order and then by name, as (list, sprite).
std::vector<std::pair<std::string, const Sprite*>> contents(const jSpriteManager& store)
{
    std::vector<std::pair<std::string, const Sprite*>> all;
    for (const auto& list : store.lists())
        for (const SpritePtr& sprite : *list.sprites)
            all.emplace_back(std::string(list.name), sprite.get());
    for (const auto& [name, sprite] : store.namedSprites)
        all.emplace_back("named", sprite.get());
    return all;
}

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
            ("df-sprite-cache-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        painted.moneyIcons = {picture("moneyIcons_0", 3, 2, 0, 1), picture("moneyIcons_1", 2, 5, 1, 2)};
        painted.interiorTiles = {picture("interiorTiles_0", 4, 4, 0, 3)};
        painted.namedSprites["worker_sale"] = picture("worker_sale", 6, 3, 1, 4);
        painted.namedSprites["lock"] = picture("lock", 1, 1, 0, 5);
        file = dir / "cache" / "sprites-abc.bin";
    }
    void TearDown() override { fs::remove_all(dir); }

    void expectSameAsPainted(const jSpriteManager& loaded) const
    {
        const auto expected = contents(painted);
        const auto found = contents(loaded);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(expected[i].second->name);
            EXPECT_EQ(found[i].first, expected[i].first);
            EXPECT_EQ(found[i].second->name, expected[i].second->name);
            EXPECT_EQ(found[i].second->width, expected[i].second->width);
            EXPECT_EQ(found[i].second->height, expected[i].second->height);
            EXPECT_EQ(found[i].second->border, expected[i].second->border);
            EXPECT_EQ(found[i].second->pixels, expected[i].second->pixels);
        }
    }

    fs::path dir;
    fs::path file;
    jSpriteManager painted;
};

TEST_F(SpriteCacheTest, APaintingReadsBackAsItWasPainted)
{
    ASSERT_TRUE(SpriteCache::save(painted, file, "key-1"));
    jSpriteManager loaded;
    ASSERT_TRUE(SpriteCache::load(loaded, file, "key-1"));
    expectSameAsPainted(loaded);
    // Read pictures are new sprites: a renderer must not mistake them for the painted ones.
    EXPECT_NE(loaded.moneyIcons[0]->id, painted.moneyIcons[0]->id);
}

// The pictures are read in place from the mapped file: a renderer gives their pages back once it holds a
// copy, and they read the same afterwards; a picture written to (a recoloured copy) gets bytes of its own.
TEST_F(SpriteCacheTest, ReadPicturesGiveTheirMemoryBackAndStayReadable)
{
    // Large enough to span many pages and the system's read-around windows.
    painted.namedSprites["floor"] = picture("floor", 300, 200, 0, 6);
    ASSERT_TRUE(SpriteCache::save(painted, file, "key-1"));
    jSpriteManager loaded;
    ASSERT_TRUE(SpriteCache::load(loaded, file, "key-1"));
    for (const auto& [list, sprite] : contents(loaded))
        sprite->pixels.release();
    expectSameAsPainted(loaded);

    Sprite recoloured = *loaded.namedSprites.at("floor");
    recoloured.pixels[0] = static_cast<uint8_t>(recoloured.pixels[0] + 1);
    loaded.namedSprites.at("floor")->pixels.release();
    EXPECT_NE(recoloured.pixels, loaded.namedSprites.at("floor")->pixels);
    expectSameAsPainted(loaded);
    jSpriteManager again;
    ASSERT_TRUE(SpriteCache::load(again, file, "key-1"));
    expectSameAsPainted(again);
}

TEST_F(SpriteCacheTest, AnythingButAWholeFileOfTheSamePaintersIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(SpriteCache::save(painted, file, "key-1"));
    const auto size = fs::file_size(file);
    const std::vector<std::pair<const char*, std::function<void()>>> faults{
        {"other painters", [] {}},
        {"cut short", [&] { fs::resize_file(file, size - 5); }},
        {"cut inside the header", [&] { fs::resize_file(file, 10); }},
        {"empty", [&] { fs::resize_file(file, 0); }},
        {"more after the end", [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "x"; }},
        {"a size beyond any picture",
         [&] {
             // The first list's count, right after the magic line and the key.
             std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(static_cast<std::streamoff>(std::string("doughfactory sprites 1\n").size() + 4 + 5));
             out.write("\xff\xff\xff\x7f", 4);
         }},
        {"missing", [&] { fs::remove(file); }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SpriteCache::save(painted, file, "key-1"));
        fault();
        jSpriteManager loaded;
        loaded.namedSprites["kept"] = picture("kept", 1, 1, 0, 9);
        EXPECT_FALSE(SpriteCache::load(loaded, file, std::string(name) == "other painters" ? "key-2" : "key-1"));
        ASSERT_EQ(loaded.namedSprites.size(), 1u);
        EXPECT_TRUE(loaded.namedSprites.contains("kept"));
        EXPECT_TRUE(loaded.moneyIcons.empty());
    }
}

TEST_F(SpriteCacheTest, AnotherPaintersFilesAreRemovedWhenANewOneIsKept)
{
    fs::create_directories(file.parent_path());
    const fs::path old = file.parent_path() / "sprites-old.bin";
    const fs::path other = file.parent_path() / "notes.txt";
    std::ofstream(old) << "old";
    std::ofstream(other) << "mine";
    ASSERT_TRUE(SpriteCache::save(painted, file, "key-1"));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(file));
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
}

// Sets an environment variable for the test's length.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = old ? old : "";
        setenv(name, value, 1);
    }
    ~Variable()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    std::string old_;
};

TEST(SpriteCacheFile, LivesInTheUsersCacheFolderUnderThisBuildsKey)
{
    Variable cache("XDG_CACHE_HOME", "/somewhere/cache");
    Variable home("HOME", "/home/player");
    const fs::path file = SpriteCache::defaultFile();
    EXPECT_EQ(file.parent_path(), fs::path("/somewhere/cache/doughfactory"));
    EXPECT_EQ(file.filename(), "sprites-" + SpriteCache::buildKey().substr(0, 16) + ".bin");
    // A relative cache folder counts as none, as the desktop's folder rules say; the home's is used.
    Variable relative("XDG_CACHE_HOME", "relative");
    EXPECT_EQ(SpriteCache::defaultFile().parent_path(), fs::path("/home/player/.cache/doughfactory"));
}

}
