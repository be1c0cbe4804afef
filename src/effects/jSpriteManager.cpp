#include "effects/jSpriteManager.h"

SpritePtr jSpriteManager::named(std::string_view name) const
{
    auto found = namedSprites.find(name);
    if (found != namedSprites.end())
        return found->second;
    Log::warning("jSpriteManager: no sprite named " + std::string(name));
    return nullptr;
}
