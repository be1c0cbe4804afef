#pragma once
// Slides an item in a straight line between two objects at a set speed, following them, then removes the item.
#include "engine/Component.h"

class GameObject;
class Image;

class jLerpItem : public Component {
public:
    GameObject* startMarker = nullptr;
    GameObject* endMarker = nullptr;
    // World units (100 layout units each, as physics counts) per second.
    float speed = 1.0f;
    float startTime = 0.0f;
    // Straight distance between the two ends when the trip started, in world units.
    float journeyLength = 0.0f;
    Image* image_item = nullptr;
    bool useTimer = false;

    // Starts the trip now and returns its duration, after which the item's object is destroyed.
    // A speed of zero or less cannot arrive: the item is put on the end and removed at the end of the frame.
    float setLerp(GameObject* _start, GameObject* _end, float _speed);
    void lateUpdate() override;
};
