/*
 * Parses the bytes of a .mo file into a map and answers lookups from it, handing back the source
 * text when there is no entry. choose() fills or empties the shared catalogue and keeps the
 * language name in step with it. The new map is put in place after the whole table has been read,
 * so a broken file leaves the catalogue empty, not half filled.
 */
#include "engine/Catalogue.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

constexpr uint32_t MO_MAGIC = 0x950412de;
// The magic as word() sees it in a big-endian file: the bytes 95 04 12 de, put together lowest
// first, give 0xde120495.
constexpr uint32_t MO_MAGIC_SWAPPED = 0xde120495;
// A catalogue of the game's size is well under this; a larger file is not ours.
constexpr std::size_t MAX_MO_BYTES = 16 * 1024 * 1024;

struct MoReader {
    std::string_view bytes;
    bool swapped = false;

    bool word(std::size_t at, uint32_t& out) const
    {
        if (at + 4 > bytes.size())
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        out = swapped ? (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3])
                      : (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
        return true;
    }
    // The string the table entry at `at` names: its length, then its offset.
    bool text(std::size_t at, std::string& out) const
    {
        uint32_t length = 0;
        uint32_t offset = 0;
        // The offset is widened before the addition, so with a 64-bit size_t the sum cannot wrap
        // round and pass the bound.
        if (!word(at, length) || !word(at + 4, offset) || std::size_t{offset} + length > bytes.size())
            return false;
        out.assign(bytes.substr(offset, length));
        return true;
    }
};

std::string& currentLanguage()
{
    static std::string language = "ko";
    return language;
}

}

bool Catalogue::load(const std::filesystem::path& file)
{
    clear();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string all = bytes.str();
    return all.size() <= MAX_MO_BYTES && loadBytes(all);
}

bool Catalogue::loadBytes(std::string_view bytes)
{
    clear();
    // The reader starts in little-endian order; the magic decides whether the later words are read
    // the other way.
    MoReader reader{bytes};
    uint32_t magic = 0;
    if (!reader.word(0, magic))
        return false;
    if (magic == MO_MAGIC_SWAPPED)
        reader.swapped = true;
    else if (magic != MO_MAGIC)
        return false;
    uint32_t count = 0;
    uint32_t originals = 0;
    uint32_t translations = 0;
    if (!reader.word(8, count) || !reader.word(12, originals) || !reader.word(16, translations))
        return false;
    std::unordered_map<std::string, std::string> texts;
    for (uint32_t i = 0; i < count; ++i) {
        std::string source;
        std::string translation;
        if (!reader.text(std::size_t{originals} + 8u * i, source) ||
            !reader.text(std::size_t{translations} + 8u * i, translation))
            return false;
        // The header (empty source) and untranslated entries leave the Korean as it is.
        if (!source.empty() && !translation.empty())
            texts.emplace(std::move(source), std::move(translation));
    }
    texts_ = std::move(texts);
    return true;
}

void Catalogue::clear() { texts_.clear(); }

// The result refers either to `source` or to an entry of the map, so it must not outlive the one
// it came from, nor a reload.
const std::string& Catalogue::translate(const std::string& source) const
{
    if (texts_.empty())
        return source;
    auto found = texts_.find(source);
    return found == texts_.end() ? source : found->second;
}

Catalogue& Catalogue::current()
{
    static Catalogue catalogue;
    return catalogue;
}

const std::string& Catalogue::language() { return currentLanguage(); }

bool Catalogue::choose(const std::string& language, const std::filesystem::path& localeDir)
{
    if (language != "en") {
        current().clear();
        currentLanguage() = "ko";
        return language == "ko";
    }
    // A failed load has already emptied the catalogue, so naming the language "ko" again keeps the
    // two in agreement.
    if (!current().load(localeDir / (language + ".mo"))) {
        currentLanguage() = "ko";
        return false;
    }
    currentLanguage() = language;
    return true;
}

std::string Catalogue::languageOfLocale(const char* locale)
{
    // A string_view must not be built from a null pointer, so null counts as an empty name and
    // gives "ko".
    const std::string_view name = locale ? locale : "";
    return name.substr(0, 2) == "en" ? "en" : "ko";
}

std::string Catalogue::tr(std::string_view source) { return current().translate(std::string(source)); }
