#pragma once
// The one way the scene shows a currency: every price, reward and counter takes its picture from here.
#include "data/jWallet.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

#include <string>

class GameObject;
class Image;

class CurrencyIcon {
public:
    using Currency = jWallet::Currency;

    // The painted picture of `currency`: the money list's coin and gem, and the skill-point medal.
    static SpritePtr sprite(Currency currency);
    // A square, untinted picture of `currency` that takes no taps.
    static Image* build(GameObject* parent, const std::string& name, Vec2 position, float side, Currency currency);
};
