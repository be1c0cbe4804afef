#pragma once
// The pieces the platform's own full-screen overlays (the ad video, the store's sheet) are built from.
#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

#include <string>

class GameObject;
class Image;
class Scene;
class Text;

class OverlayWidgets {
public:
    // A root over the whole layout, drawn after everything, that swallows every tap below it.
    static GameObject* fullScreenRoot(Scene& scene, const std::string& name, Color shade);
    static GameObject* child(GameObject* parent, const std::string& name, Vec2 position, Vec2 size);
    // An image that takes no taps.
    static Image* image(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                        SpritePtr sprite = nullptr);
    static Text* text(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& content,
                      int fontSize, Color color, bool bold);
};
