#pragma once
// A burst of sprites flung from the object's centre, kept in a fixed pool and idle between bursts.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

#include <vector>

// A range drawn uniformly, both ends included.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

// What one burst looks like. Lengths are layout units, times seconds, angles degrees.
struct ParticleSettings {
    // Each particle takes one of these at random; none draws plain squares in the tint.
    std::vector<SpritePtr> sprites;
    int count = 16;
    // How many bursts may be in the air at once; a later one takes the places of the oldest particles.
    int maxBursts = 3;
    FloatRange lifetime{0.6f, 0.9f};
    FloatRange speed{250.0f, 450.0f};
    // Counter-clockwise from the right: 90 flings straight up.
    float direction = 90.0f;
    // The full width of the cone particles leave in, centred on `direction`; 360 is every way.
    float spread = 120.0f;
    // Pulls down, in units per second per second.
    float gravity = 900.0f;
    // The share of speed lost per second (0: none).
    float drag = 0.0f;
    // The width of a particle; its height keeps the sprite's proportions.
    FloatRange size{24.0f, 36.0f};
    // Particles start anywhere within this distance of the centre.
    float startRadius = 0.0f;
    // Size multipliers at birth and at death, in between linearly.
    float scaleStart = 1.0f;
    float scaleEnd = 1.0f;
    // The share of its life after which a particle fades linearly to nothing.
    float fadeStart = 0.6f;
    Color tint;
};

class ParticleEffect : public Component {
public:
    ParticleEffect() : ParticleEffect(ParticleSettings{}) {}
    explicit ParticleEffect(ParticleSettings settings);

    const ParticleSettings& settings() const { return settings_; }
    // Replaces the settings and the pool; particles in the air are dropped.
    void setSettings(ParticleSettings settings);

    // Starts a burst at the object's centre, drawn from the scene's random source. Earlier bursts
    // go on; nothing happens while the object is hidden.
    void play();
    // Drops every particle in the air.
    void clear() { alive_ = 0; }
    bool isPlaying() const { return alive_ > 0; }
    std::size_t aliveCount() const { return alive_; }
    std::size_t capacity() const { return pool_.size(); }

    void update() override;
    void draw(IRenderer& renderer, const DrawContext& context) override;
    // A hidden effect does not pick up where it was when shown again.
    void onDisable() override { clear(); }

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float width = 0.0f;
        float height = 0.0f;
        const Sprite* sprite = nullptr;
    };

    void emit(Particle& particle, Vec2 origin);
    void makeRoom(std::size_t needed);

    ParticleSettings settings_;
    // Live particles first, oldest first; the order is kept so overlapping ones never swap places.
    std::vector<Particle> pool_;
    std::size_t alive_ = 0;
};
