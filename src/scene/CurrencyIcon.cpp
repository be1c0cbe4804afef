/*
 * Finds the picture for a currency in the sprite store, gem and gold by position in the money list
 * and property points by name, and wraps it in an image widget.
 */
#include "scene/CurrencyIcon.h"

#include "effects/SpritePainter.h"
#include "effects/jSpriteManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scene/WidgetFactory.h"

namespace {

// The game's store when the scene has one; otherwise the process's painted one, so no place is ever
// left with a stand-in.
const jSpriteManager& store()
{
    if (const jSpriteManager* sprites = jSpriteManager::instance())
        return *sprites;
    return SpritePainter::painted();
}

SpritePtr money(const jSpriteManager& sprites, std::size_t position)
{
    // A list too short for the position gives no picture instead of a read past its end.
    return position < sprites.moneyIcons.size() ? sprites.moneyIcons[position] : nullptr;
}

}

SpritePtr CurrencyIcon::sprite(Currency currency)
{
    const jSpriteManager& sprites = store();
    switch (currency) {
    case Currency::Type_Gem: return money(sprites, 0);
    case Currency::Type_PropertyPoint: return sprites.named("skill_point");
    // Gold leaves the switch for the final return, so a value outside the listed ones would also
    // get the coin.
    case Currency::Type_Gold: break;
    }
    return money(sprites, 1);
}

Image* CurrencyIcon::build(GameObject* parent, const std::string& name, Vec2 position, float side, Currency currency)
{
    Image* image = WidgetFactory::image(parent, name, position, {side, side}, WidgetFactory::WHITE, sprite(currency));
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
    return image;
}
