/*
 * Builds the game objects that overlays are assembled from. A root covers the whole layout with a
 * shade and a blocker, and children are then placed under it by local position and size. The image
 * and text helpers both go through child() and return the component, so callers can change it
 * later.
 */
#include "platform/overlay/OverlayWidgets.h"

#include "engine/Blocker.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScreenMetrics.h"
#include "engine/Text.h"

namespace {
constexpr float LAYOUT_HEIGHT = 1280.0f;
}

GameObject* OverlayWidgets::fullScreenRoot(Scene& scene, const std::string& name, Color shade)
{
    GameObject* root = scene.createRoot(name);
    // Sized in layout units, not screen pixels.
    root->setSize({ScreenMetrics::LAYOUT_WIDTH, LAYOUT_HEIGHT});
    root->addComponent<Image>(nullptr, shade);
    root->addComponent<Blocker>();
    return root;
}

GameObject* OverlayWidgets::child(GameObject* parent, const std::string& name, Vec2 position, Vec2 size)
{
    GameObject* object = parent->createChild(name);
    object->setLocalPosition(position);
    object->setSize(size);
    return object;
}

Image* OverlayWidgets::image(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                             SpritePtr sprite)
{
    auto* picture = child(parent, name, position, size)->addComponent<Image>(std::move(sprite), tint);
    // Taps pass a picture by, so one lying over a button does not take the button's taps.
    picture->setRaycastTarget(false);
    return picture;
}

Text* OverlayWidgets::text(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                           const std::string& content, int fontSize, Color color, bool bold)
{
    // Style fields not set here keep their defaults.
    TextStyle style;
    style.text = content;
    style.fontSize = fontSize;
    style.color = color;
    style.bold = bold;
    return child(parent, name, position, size)->addComponent<Text>(style);
}
