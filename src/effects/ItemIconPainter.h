#pragma once
// Paints the smaller item icons: recycle items, exchange offers, investments and pets.
#include "engine/Sprite.h"

#include <string>
#include <string_view>

class ItemIconPainter {
public:
    static constexpr int SIZE = 128;

    // Recycle kind − 1: plastic cap, can lid, bottle cap.
    static SpritePtr recycle(int index, std::string name);
    // Exchange − 1: supply, production, sale and all-in-one buffs, then gold, experience and gems.
    static SpritePtr exchange(int index, std::string name);
    // Investment − 1, in the order of the shipped investment table.
    static SpritePtr fund(int index, std::string name);
    // Pet − 1: cheese-yellow cat, walnut-brown dog, acorn hedgehog.
    static SpritePtr pet(int index, std::string name);

    // Words the titles in the data hold, so each picture can be checked against its row.
    static std::string_view recycleKeyword(int index);
    static std::string_view exchangeKeyword(int index);
    static std::string_view fundKeyword(int index);
    static std::string_view petKeyword(int index);
};
