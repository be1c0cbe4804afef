#pragma once
// Flies an item along an arc between two objects, following them as they move, then removes the item.
#include "engine/Component.h"
#include "engine/Vec2.h"

class GameObject;
class Image;

class jSlerpItem : public Component {
public:
    GameObject* sunrise = nullptr;
    GameObject* sunset = nullptr;
    float journeyTime = 1.0f;
    // How far below the midpoint of the two ends the arc's centre lies, in world units (100 layout
    // units each, as physics counts); larger is flatter.
    float centerFactor = 0.8f;
    float startTime = 0.0f;
    Image* image_item = nullptr;
    bool useTimer = false;

    // Starts the flight now; the item's object is destroyed `_duration` seconds from now.
    void setSlerp(GameObject* _rise, GameObject* _set, float _duration, float _factor);
    void lateUpdate() override;

    // Where the item stands at `t` (clamped to 0..1) between start `rise` and end `set`, in layout units.
    static Vec2 arcPoint(Vec2 rise, Vec2 set, float factor, float t);
};
