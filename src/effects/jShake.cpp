/*
 * Offsets the object from a remembered place each frame until the shake runs out. While enabled it
 * rewrites the local position every update, even at rest, so another mover's changes are
 * overwritten.
 */
#include "effects/jShake.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"

void jShake::awake() { originalPos = gameObject().localPosition(); }

void jShake::onEnable() { originalPos = gameObject().localPosition(); }

void jShake::update()
{
    if (shake > 0.0f) {
        gameObject().setLocalPosition(originalPos + randomInsideUnitSphere() * shakeAmount);
        shake -= scene().clock().deltaTime() * decreaseFactor;
    } else {
        shake = 0.0f;
        gameObject().setLocalPosition(originalPos);
    }
}

Vec2 jShake::randomInsideUnitSphere() const
{
    Random& random = scene().random();
    // Draws from the cube until a point falls inside the sphere.
    while (true) {
        float x = random.range(-1.0f, 1.0f);
        float y = random.range(-1.0f, 1.0f);
        float z = random.range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f)
            return {x, y};
    }
}
