#pragma once
// Paints the story's pictures: the two speakers' portraits for the dialogue boxes and the story list's book icon.
#include "engine/Sprite.h"

#include <string>

class StoryPainter {
public:
    // 192 × 192 bust of zev, the stranger who smells dough from afar: swept violet hair, round dark
    // glasses, a high-collared coat and a long scarf.
    static SpritePtr zev(std::string name);
    // 192 × 192 bust of Moko, the young owner of the factory: two dough-bun hair knots, a strawberry
    // headscarf and a flour-dusted apron.
    static SpritePtr moko(std::string name);
    // 96 × 96 open story book with a ribbon marker.
    static SpritePtr book(std::string name);
};
