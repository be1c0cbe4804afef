#pragma once
// Paints the booster's pictures: the HUD badge with its lightning bolt, the timer ring and the video mark.
#include "engine/Sprite.h"

#include <string>

class BoostPainter {
public:
    // 88 × 88 round honey badge with a white lightning bolt.
    static SpritePtr badge(std::string name);
    // 88 × 88 band around the badge's rim, filled radially as the booster's time runs out.
    static SpritePtr timerRing(std::string name);
    // 48 × 36 small screen with a play triangle: this button plays a video.
    static SpritePtr videoMark(std::string name);
};
