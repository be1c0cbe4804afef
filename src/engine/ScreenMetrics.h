#pragma once
// The screen and its safe area in pixels, as the platform reports them.

struct ScreenMetrics {
    // The layout is this many units wide whatever the screen; its height follows the safe area.
    static constexpr float LAYOUT_WIDTH = 720.0f;

    float width = 720.0f;
    float height = 1280.0f;
    float safeWidth = 720.0f;
    float safeHeight = 1280.0f;
    // Pixels at the bottom of the safe area that a banner takes while it shows; the game lays itself
    // out above them.
    float bannerHeight = 0.0f;
};
