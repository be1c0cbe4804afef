#pragma once
// The game's texts in the chosen language: a Korean source text maps to its translation from a compiled .mo file.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

class Catalogue {
public:
    // Reads a compiled gettext catalogue (.mo, either byte order). False, and the catalogue left empty,
    // when the file cannot be read or is not one.
    bool load(const std::filesystem::path& file);
    // Takes the catalogue's bytes as they stand in a .mo file.
    bool loadBytes(std::string_view bytes);
    void clear();

    // The translation of `source`, or `source` itself when the catalogue has none (Korean passes through).
    const std::string& translate(const std::string& source) const;
    std::size_t size() const { return texts_.size(); }

    // The catalogue every text on screen goes through; empty (Korean) until a language is chosen.
    static Catalogue& current();
    // The language `current()` holds, "ko" or "en".
    static const std::string& language();
    // Loads `language`'s catalogue from `<localeDir>/<language>.mo`; "ko" empties it. False, and Korean
    // chosen, for an unknown language or a missing catalogue.
    static bool choose(const std::string& language, const std::filesystem::path& localeDir);
    // "en" for an English locale ("en_US.UTF-8", "en"), else "ko": the language a first start takes.
    static std::string languageOfLocale(const char* locale);
    // The short form of `source` for the catalogue: its translation, else itself.
    static std::string tr(std::string_view source);

private:
    std::unordered_map<std::string, std::string> texts_;
};
