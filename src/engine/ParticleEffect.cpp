/*
 * Simulates bursts of particles in a pool sized once from the settings. play makes room and emits
 * a burst at the end of the live range, update ages and moves the particles and closes the gaps
 * left by dead ones, and draw derives fade and scale from each one's age. They all rely on the
 * live particles filling the first alive_ places, oldest first.
 */
#include "engine/ParticleEffect.h"

#include "engine/Clock.h"
#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/IRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;
}

ParticleEffect::ParticleEffect(ParticleSettings settings) { setSettings(std::move(settings)); }

void ParticleEffect::setSettings(ParticleSettings settings)
{
    settings_ = std::move(settings);
    // A negative count becomes zero, which leaves the pool empty and makes play do nothing.
    settings_.count = std::max(0, settings_.count);
    settings_.maxBursts = std::max(1, settings_.maxBursts);
    // The one allocation: bursts only ever reuse these places.
    pool_.assign(static_cast<std::size_t>(settings_.count) * static_cast<std::size_t>(settings_.maxBursts), Particle{});
    // Particles point at sprites held by the settings, so they must not outlive the settings they
    // were emitted from.
    alive_ = 0;
}

void ParticleEffect::play()
{
    if (!isActiveAndEnabled() || pool_.empty())
        return;
    auto count = static_cast<std::size_t>(settings_.count);
    // One burst never exceeds the pool, since maxBursts is at least 1, so after this the loop
    // below stays within it.
    makeRoom(count);
    Vec2 origin = gameObject().worldPosition();
    for (std::size_t i = 0; i < count; ++i)
        emit(pool_[alive_++], origin);
}

void ParticleEffect::makeRoom(std::size_t needed)
{
    if (alive_ + needed <= pool_.size())
        return;
    // With 48 places, 40 alive and 16 needed, the first 8 are dropped, the other 32 move to the
    // front and the burst fills the pool exactly.
    std::size_t dropped = alive_ + needed - pool_.size();
    std::move(pool_.begin() + static_cast<std::ptrdiff_t>(dropped), pool_.begin() + static_cast<std::ptrdiff_t>(alive_),
              pool_.begin());
    alive_ -= dropped;
}

void ParticleEffect::emit(Particle& particle, Vec2 origin)
{
    Random& random = scene().random();
    const ParticleSettings& s = settings_;
    float angle = (s.direction + random.range(-s.spread * 0.5f, s.spread * 0.5f)) * DEGREES;
    float speed = random.range(s.speed.min, s.speed.max);
    particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // Kept above zero because draw divides by the lifetime.
    particle.lifetime = std::max(1e-3f, random.range(s.lifetime.min, s.lifetime.max));
    particle.age = 0.0f;
    particle.width = random.range(s.size.min, s.size.max);
    particle.sprite = s.sprites.empty()
        ? nullptr
        : s.sprites[static_cast<std::size_t>(random.range(0, static_cast<int>(s.sprites.size())))].get();
    // The width is a divisor below. A 64x32 sprite drawn 30 wide becomes 15 high; without a usable
    // width the particle is square.
    bool proportional = particle.sprite && particle.sprite->width > 0;
    particle.height = proportional
        ? particle.width * static_cast<float>(particle.sprite->height) / static_cast<float>(particle.sprite->width)
        : particle.width;
    particle.position = origin;
    if (s.startRadius > 0.0f) {
        // The square root spreads starts evenly over the disc instead of crowding the centre.
        float distance = s.startRadius * std::sqrt(random.value());
        float around = random.range(0.0f, 360.0f) * DEGREES;
        particle.position += Vec2{std::cos(around), std::sin(around)} * distance;
    }
}

void ParticleEffect::update()
{
    if (alive_ == 0)
        return;
    float dt = scene().clock().deltaTime();
    // Drag 2 over a 0.1 s frame keeps 0.8 of the velocity. The floor at zero stops a long frame
    // from reversing the motion.
    float keep = settings_.drag > 0.0f ? std::max(0.0f, 1.0f - settings_.drag * dt) : 1.0f;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < alive_; ++i) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime)
            continue;
        p.velocity.y -= settings_.gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        // Survivors slide down over the dead in their old order, which makeRoom needs to find the
        // oldest at the front.
        if (kept != i)
            pool_[kept] = p;
        ++kept;
    }
    alive_ = kept;
}

void ParticleEffect::draw(IRenderer& renderer, const DrawContext& context)
{
    const ImageFill whole;
    for (std::size_t i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        float t = p.age / p.lifetime;
        // With fadeStart 0.6, a particle at 0.8 of its life is at half strength. A fadeStart of 1
        // never reaches the division, because update removes particles before t gets to 1.
        float fade = t <= settings_.fadeStart ? 1.0f : 1.0f - (t - settings_.fadeStart) / (1.0f - settings_.fadeStart);
        Color tint = settings_.tint.withAlpha(fade * context.alpha);
        if (tint.a == 0)
            continue;
        float scale = settings_.scaleStart + (settings_.scaleEnd - settings_.scaleStart) * t;
        renderer.drawImage(p.sprite, Rect{p.position, {p.width * scale, p.height * scale}}, tint, whole,
                           context.clipRect());
    }
}
