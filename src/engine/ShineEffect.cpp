#include "engine/ShineEffect.h"

#include "engine/Clock.h"
#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/IRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Twice as wide as tall: the stripe crosses the middle half, so its halo has died out before the sides.
constexpr int BAND_WIDTH = 128;
constexpr int BAND_HEIGHT = 64;

// A bright core in a wide soft halo, by distance from the stripe's centre line in pixels.
float bandAlpha(float distance)
{
    auto bell = [](float d, float width) { return std::exp(-(d * d) / (2.0f * width * width)); };
    return std::max(0.45f * bell(distance, 7.0f), bell(distance, 2.2f));
}

SpritePtr paintBand()
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "shine_band";
    sprite->width = BAND_WIDTH;
    sprite->height = BAND_HEIGHT;
    sprite->pixels.reserve(static_cast<std::size_t>(BAND_WIDTH * BAND_HEIGHT * 4));
    // The stripe's centre line runs at 45° from (w/4, bottom row) to (3w/4 - 1, top row), rows from the top.
    const auto line = static_cast<float>(BAND_WIDTH / 4 + BAND_HEIGHT - 1);
    for (int y = 0; y < BAND_HEIGHT; ++y) {
        for (int x = 0; x < BAND_WIDTH; ++x) {
            float distance = std::fabs(static_cast<float>(x + y) - line) / std::numbers::sqrt2_v<float>;
            auto alpha = static_cast<uint8_t>(std::lround(bandAlpha(distance) * 255.0f));
            sprite->pixels.append({255, 255, 255, alpha});
        }
    }
    return sprite;
}

float smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }
}

const SpritePtr& ShineEffect::bandSprite()
{
    static const SpritePtr band = paintBand();
    return band;
}

void ShineEffect::setStrength(float strength) { strength_ = std::clamp(strength, 0.0f, 1.0f); }

void ShineEffect::play()
{
    if (!isActiveAndEnabled())
        return;
    playing_ = true;
    elapsed_ = 0.0f;
}

float ShineEffect::progress() const
{
    if (!playing_ || duration_ <= 0.0f)
        return playing_ ? 1.0f : 0.0f;
    return smoothstep(std::clamp(elapsed_ / duration_, 0.0f, 1.0f));
}

void ShineEffect::update()
{
    if (!playing_)
        return;
    elapsed_ += scene().clock().deltaTime();
    if (elapsed_ >= duration_)
        playing_ = false;
}

void ShineEffect::draw(IRenderer& renderer, const DrawContext& context)
{
    if (!playing_)
        return;
    Color tint = color_.withAlpha(strength_ * context.alpha);
    if (tint.a == 0)
        return;
    const Image* image = gameObject().getComponent<Image>();
    Rect target = image ? image->drawRect() : gameObject().worldRect();
    target.size = {std::fabs(target.size.x), std::fabs(target.size.y)};
    Rect clip = context.clipped ? target.intersect(context.clip) : target;
    if (clip.size.x <= 0.0f || clip.size.y <= 0.0f)
        return;
    // The stripe (the middle half of the band) starts with its halo just off the left edge and
    // leaves past the right.
    float height = target.size.y * bandScale_;
    float from = target.left() - height * 0.75f;
    float to = target.right() + height * 0.75f;
    Vec2 centre{from + (to - from) * progress(), target.center.y};
    renderer.drawImage(bandSprite().get(), Rect{centre, {height * 2.0f, height}}, tint, ImageFill{}, &clip);
}
