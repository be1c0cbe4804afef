/*
 * Builds basic widgets as children of a given parent. Images and texts start from object(), which
 * places and sizes a new child, and then add their component; button() puts a Button on an image
 * and may hang a caption under it. Callers get back the component rather than its object, and
 * reach the object through gameObject(). The default button picture comes from roundedPanel(),
 * which draws a white shape once per radius and lends the same sprite to later callers.
 */
#include "scene/WidgetFactory.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

GameObject* WidgetFactory::object(GameObject* parent, const std::string& name, Vec2 position, Vec2 size)
{
    GameObject* o = parent->createChild(name);
    o->setLocalPosition(position);
    o->setSize(size);
    return o;
}

Image* WidgetFactory::image(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                            SpritePtr sprite)
{
    GameObject* o = object(parent, name, position, size);
    auto* img = o->addComponent<Image>(std::move(sprite), tint);
    return img;
}

Text* WidgetFactory::text(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                          const std::string& content, int fontSize, Color color, TextAlign align)
{
    GameObject* o = object(parent, name, position, size);
    TextStyle style;
    style.text = content;
    style.fontSize = fontSize;
    style.color = color;
    style.align = align;
    return o->addComponent<Text>(style);
}

Text* WidgetFactory::fittedText(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                                const std::string& content, int fontSize, Color color, TextAlign align)
{
    Text* label = text(parent, name, position, size, content, fontSize, color, align);
    label->setBestFit(true);
    return label;
}

Button* WidgetFactory::button(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                              const std::string& caption, std::function<void()> onClick, int fontSize)
{
    Image* img = image(parent, name, position, size, tint, roundedPanel(18));
    GameObject* o = &img->gameObject();
    auto* b = o->addComponent<Button>();
    // An empty function adds no listener, so a builder can pass nullptr and attach its handler
    // later.
    if (onClick)
        b->addListener(std::move(onClick));
    if (!caption.empty()) {
        // "button_Boost" gives the caption child "text_Boost"; a name without that prefix is kept
        // whole, so "object_ReceiptButton" gives "text_object_ReceiptButton".
        std::string role = name.rfind("button_", 0) == 0 ? name.substr(7) : name;
        Text* label = text(o, "text_" + role, {0, 0}, size, caption, fontSize, WHITE);
        label->setBold(true);
    }
    return b;
}

SpritePtr WidgetFactory::roundedPanel(int radius)
{
    // The cached sprite is shared, so changing its pixels or border would alter every panel of
    // that radius.
    static std::map<int, SpritePtr> cache;
    auto& slot = cache[radius];
    if (slot)
        return slot;
    auto sprite = std::make_shared<Sprite>();
    // Two pixels remain between the borders: radius 18 gives a 38 pixel square with an 18 pixel
    // border on each side.
    int size = radius * 2 + 2;
    sprite->name = "panel_round_" + std::to_string(radius);
    sprite->width = size;
    sprite->height = size;
    sprite->border = radius;
    sprite->pixels.resize(static_cast<std::size_t>(size * size * 4));
    float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded corner, softened over one pixel for smooth edges.
            float cx = std::clamp(static_cast<float>(x) + 0.5f, r, static_cast<float>(size) - r);
            float cy = std::clamp(static_cast<float>(y) + 0.5f, r, static_cast<float>(size) - r);
            float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Clamping to the corner centres makes d zero in the middle. With radius 18, pixel (0,
            // 0) has d of about 24.7 and coverage 0, while (18, 0) has d 17.5 and coverage 1, so
            // straight edges stay solid.
            float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            std::size_t i = static_cast<std::size_t>((y * size + x) * 4);
            // Colour stays white and only alpha carries the shape, leaving the colour to the
            // image's tint.
            sprite->pixels[i] = 255;
            sprite->pixels[i + 1] = 255;
            sprite->pixels[i + 2] = 255;
            sprite->pixels[i + 3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    slot = sprite;
    return slot;
}
