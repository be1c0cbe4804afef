/*
 * Stores a whole set of painted sprites as one binary file and maps it back in place of painting.
 * The layout is a magic line, the length-prefixed key, one counted run of sprites per list, then
 * the counted named pictures. Writer and Reader mirror each other field by field, so a change to
 * one needs the same change in the other. Loading fills a scratch store and hands it over only
 * once the whole file has passed; saving goes through a temporary file and a rename.
 */
#include "effects/SpriteCache.h"

#include "effects/PainterSourceHash.h"
#include "effects/jSpriteManager.h"
#include "engine/Log.h"
#include "engine/MappedFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr char MAGIC[] = "doughfactory sprites 1\n";
// No painted picture comes near this; a larger figure means a damaged file.
constexpr uint32_t LARGEST_SIDE = 8192;
constexpr uint32_t MOST_SPRITES = 100000;

// Numbers go out as the four bytes they have in memory, so a file reads back only on a machine of
// the same byte order. A failed write stays in the stream's state, which save tests once at the
// end.
class Writer {
public:
    explicit Writer(std::ofstream& out) : out_(out) {}
    void number(uint32_t value) { out_.write(reinterpret_cast<const char*>(&value), sizeof value); }
    void text(const std::string& value)
    {
        number(static_cast<uint32_t>(value.size()));
        out_.write(value.data(), static_cast<std::streamsize>(value.size()));
    }
    // The pixel bytes carry no length of their own. Reader works it out as width × height × 4, so
    // `pixels` must hold exactly that many, or everything after them is read from the wrong place.
    void sprite(const Sprite& sprite)
    {
        text(sprite.name);
        number(static_cast<uint32_t>(sprite.width));
        number(static_cast<uint32_t>(sprite.height));
        number(static_cast<uint32_t>(sprite.border));
        out_.write(reinterpret_cast<const char*>(sprite.pixels.data()),
                   static_cast<std::streamsize>(sprite.pixels.size()));
    }

private:
    std::ofstream& out_;
};

// Reads what Writer wrote, in place in the mapped file; any short read or figure out of bounds fails the
// whole file. The pixels stay in the file: only the pages a renderer reads take memory.
class Reader {
public:
    explicit Reader(std::shared_ptr<const MappedFile> file) : file_(std::move(file)) {}
    bool bytes(void* into, std::size_t size)
    {
        // Subtracting keeps the test free of overflow: `at_` never passes the end of the file,
        // while `at_ + size` could wrap. On failure nothing is copied and `at_` stays put.
        if (size > file_->size() - at_)
            return false;
        std::memcpy(into, file_->data() + at_, size);
        at_ += size;
        return true;
    }
    bool number(uint32_t& value) { return bytes(&value, sizeof value); }
    bool text(std::string& value)
    {
        uint32_t size = 0;
        if (!number(size) || size > 4096)
            return false;
        value.resize(size);
        return bytes(value.data(), size);
    }
    SpritePtr sprite()
    {
        auto sprite = std::make_shared<Sprite>();
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t border = 0;
        // The figures are compared while still unsigned: a negative int that Writer cast comes
        // back as a huge number and fails here, before the casts to int.
        if (!text(sprite->name) || !number(width) || !number(height) || !number(border) || width == 0 || height == 0 ||
            width > LARGEST_SIDE || height > LARGEST_SIDE || border > width || border > height)
            return nullptr;
        sprite->width = static_cast<int>(width);
        sprite->height = static_cast<int>(height);
        sprite->border = static_cast<int>(border);
        // Widened before multiplying. A 128 × 64 sprite takes 32768 bytes, and the largest
        // allowed, 8192 × 8192, takes 268435456.
        const std::size_t size = static_cast<std::size_t>(width) * height * 4;
        if (size > file_->size() - at_)
            return nullptr;
        sprite->pixels = SpritePixels::mapped(file_, at_, size);
        at_ += size;
        return sprite;
    }
    bool atEnd() const { return at_ == file_->size(); }

private:
    std::shared_ptr<const MappedFile> file_;
    std::size_t at_ = 0;
};

// Takes only absolute paths: an unset, empty or relative XDG_CACHE_HOME falls through to HOME, and
// if that fails the same test the result is an empty path.
std::filesystem::path cacheFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::filesystem::path(cache) / "doughfactory";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "doughfactory";
    return {};
}

}

std::string SpriteCache::buildKey() { return PAINTER_SOURCE_HASH; }

std::filesystem::path SpriteCache::defaultFile()
{
    std::filesystem::path folder = cacheFolder();
    if (folder.empty())
        return {};
    return folder / ("sprites-" + buildKey().substr(0, 16) + ".bin");
}

bool SpriteCache::load(jSpriteManager& store, const std::filesystem::path& file, const std::string& key)
{
    std::shared_ptr<const MappedFile> mapped = MappedFile::open(file);
    if (!mapped)
        return false;
    Reader reader(mapped);
    std::string magic(sizeof MAGIC - 1, '\0');
    std::string savedKey;
    if (!reader.bytes(magic.data(), magic.size()) || magic != MAGIC || !reader.text(savedKey) || savedKey != key)
        return false;
    jSpriteManager loaded;
    // The file holds a count for each list but no list names, so editableLists() here and lists()
    // in save must go through them in the same order.
    for (const auto& list : loaded.editableLists()) {
        uint32_t count = 0;
        if (!reader.number(count) || count > MOST_SPRITES)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            SpritePtr sprite = reader.sprite();
            if (!sprite)
                return false;
            list.sprites->push_back(std::move(sprite));
        }
    }
    uint32_t named = 0;
    if (!reader.number(named) || named > MOST_SPRITES)
        return false;
    for (uint32_t i = 0; i < named; ++i) {
        SpritePtr sprite = reader.sprite();
        if (!sprite)
            return false;
        std::string name = sprite->name;
        loaded.namedSprites[name] = std::move(sprite);
    }
    // Nothing may follow: a file with more in it is not one this writer wrote.
    if (!reader.atEnd())
        return false;
    // Reading the names and sizes brought most of the file's pages in; a picture's come back when it is drawn.
    mapped->release(mapped->data(), mapped->size());
    store.copyListsFrom(loaded);
    return true;
}

bool SpriteCache::save(const jSpriteManager& store, const std::filesystem::path& file, const std::string& key)
{
    std::error_code error;
    // The result is left untested: if the folder cannot be made, the stream below fails to open
    // and the check after the writing catches it.
    std::filesystem::create_directories(file.parent_path(), error);
    // A file of its own per process, renamed over the cache whole: a reader never sees half of one.
    const std::filesystem::path part = file.string() + "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        Writer writer(out);
        out.write(MAGIC, sizeof MAGIC - 1);
        writer.text(key);
        for (const auto& list : store.lists()) {
            writer.number(static_cast<uint32_t>(list.sprites->size()));
            for (const SpritePtr& sprite : *list.sprites)
                writer.sprite(*sprite);
        }
        writer.number(static_cast<uint32_t>(store.namedSprites.size()));
        // The map key is not written. load files each picture under its sprite's own name, so the
        // two must be equal for it to come back under the same key.
        for (const auto& [name, sprite] : store.namedSprites)
            writer.sprite(*sprite);
        // Pushes the buffered bytes out first, so that a full disk shows up in the test below.
        out.flush();
        if (!out) {
            std::filesystem::remove(part, error);
            Log::warning("sprite cache: could not write " + part.string());
            return false;
        }
    }
    std::filesystem::rename(part, file, error);
    if (error) {
        std::filesystem::remove(part, error);
        Log::warning("sprite cache: could not keep " + file.string());
        return false;
    }
    // Paintings of older painters are never read again.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        // Another process's unfinished file ends in ".part", so this sweep passes over it.
        const std::string name = entry.path().filename().string();
        if (entry.path() != file && name.starts_with("sprites-") && name.ends_with(".bin"))
            std::filesystem::remove(entry.path(), error);
    }
    return true;
}
