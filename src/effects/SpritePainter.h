#pragma once
// Paints every sprite of the game at start-up from one palette: the thirteen lists and the named pictures.
#include "effects/SpriteCounts.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class jSpriteManager;

class SpritePainter {
public:
    // Fills the thirteen lists of `store` and its named pictures; every sprite is named "<list>_<position>"
    // or by its picture name.
    static void paintAll(jSpriteManager& store, const SpriteCounts& counts = {});
    // Starts painting the game's sprites (default counts) once per process on worker threads, so a
    // launch can paint while it opens the window and the save. With `cacheFile` (SpriteCache) they are
    // read from it when these painters made it, else painted and kept there. Calling it again does nothing.
    static void startPainting(const std::filesystem::path& cacheFile = {});
    // The sprites startPainting painted, waiting for them if need be (and starting them if nobody did).
    // The pictures never change, so one painting serves every scene the process builds.
    static const jSpriteManager& painted();
    // One named picture of the line or the interface (see pictureNames), painted anew; null for a name it
    // does not know.
    static SpritePtr paint(std::string_view name);
    // The launch's painting of one named picture, shared by every user (waiting for the painting if need
    // be); null for a name it does not know.
    static SpritePtr picture(std::string_view name);
    // Every name `paint` knows, in painting order.
    static const std::vector<std::string>& pictureNames();
};
