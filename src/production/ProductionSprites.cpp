/*
 * Fetches production pictures from the sprite store by number and puts them on images. The four
 * lookups differ only in the store list they name; numbered() does the work for them, and show()
 * accepts its result even when it is null.
 */
#include "production/ProductionSprites.h"

#include "core/Numbered.h"
#include "effects/jSpriteManager.h"
#include "engine/Image.h"

#include <vector>

namespace {
using SpriteList = std::vector<SpritePtr> jSpriteManager::*;

// `list` is a pointer to member, so the caller names a list without needing the store, which may
// be null here.
SpritePtr numbered(SpriteList list, int32_t number)
{
    const jSpriteManager* store = jSpriteManager::instance();
    return store ? Numbered::valueOr(store->*list, number, SpritePtr{}) : nullptr;
}
}

SpritePtr ProductionSprites::saleProduct(int32_t tableIndex)
{
    return numbered(&jSpriteManager::saleProductIcons, tableIndex);
}

SpritePtr ProductionSprites::supplyItem(int32_t groupIndex)
{
    return numbered(&jSpriteManager::supplyItemIcons, groupIndex);
}

SpritePtr ProductionSprites::recycleItem(int32_t kind) { return numbered(&jSpriteManager::recycleItemIcons, kind); }

SpritePtr ProductionSprites::factoryThumbNail(int32_t groupIndex)
{
    return numbered(&jSpriteManager::factoryThumbNails, groupIndex);
}

void ProductionSprites::show(Image* image, const SpritePtr& sprite)
{
    if (image && sprite)
        image->setSprite(sprite);
}
