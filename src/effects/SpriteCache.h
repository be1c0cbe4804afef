#pragma once
// Keeps the painted sprites in a file of the user's cache folder, so a start whose painters have not
// changed reads them instead of painting them again.
#include <filesystem>
#include <string>

class jSpriteManager;

class SpriteCache {
public:
    // $XDG_CACHE_HOME/doughfactory (else ~/.cache/doughfactory)/sprites-<key>.bin, the key being a hash
    // the build makes of the painters' sources and compiler; empty when there is no cache folder.
    static std::filesystem::path defaultFile();

    // Fills `store` from `file` when it holds a whole, sound painting made under `key`; false otherwise,
    // leaving `store` untouched. The pixels are read in place from the file mapped into memory, so only
    // the pictures drawn take memory, and a renderer can give their pages back once it holds a copy.
    static bool load(jSpriteManager& store, const std::filesystem::path& file, const std::string& key);
    // Writes every list and named picture of `store` to `file` under `key` (a whole file or none), and
    // removes the files other keys left beside it. False, with a log line, when it cannot.
    static bool save(const jSpriteManager& store, const std::filesystem::path& file, const std::string& key);
    // The key this build's painters paint under.
    static std::string buildKey();
};
