#pragma once
// A soft diagonal glint that sweeps once across its object's image, left to right, kept inside it.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

class ShineEffect : public Component {
public:
    // A warm white: a glint on wood and paint, not a cold flash.
    static constexpr Color DEFAULT_COLOR{255, 248, 225, 255};

    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // How bright the glint is at most, 0 to 1.
    float strength() const { return strength_; }
    void setStrength(float strength);
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // The band's height as a share of the image's height: larger makes a wider glint.
    float bandScale() const { return bandScale_; }
    void setBandScale(float scale) { bandScale_ = scale; }

    // Starts a sweep from the left edge, over any sweep under way; nothing while hidden.
    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // How far the sweep has come, 0 to 1, eased.
    float progress() const;

    void update() override;
    void draw(IRenderer& renderer, const DrawContext& context) override;
    void onDisable() override { stop(); }

    // The band picture shared by every shine: a soft 45° stripe across its middle half, clear at the sides.
    static const SpritePtr& bandSprite();

private:
    float duration_ = 0.8f;
    float strength_ = 0.75f;
    Color color_ = DEFAULT_COLOR;
    float bandScale_ = 1.2f;
    bool playing_ = false;
    float elapsed_ = 0.0f;
};
