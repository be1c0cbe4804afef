#pragma once
// Makes the scene's plain pieces: panels, pictures, labels and buttons, in the house palette.
#include "effects/BakeryPalette.h"
#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/TextStyle.h"
#include "engine/Vec2.h"

#include <functional>
#include <string>

class Button;
class GameObject;
class Image;
class Text;

class WidgetFactory {
public:
    // The house palette, shared with the sprite painter.
    static constexpr Color CREAM = BakeryPalette::CREAM;
    static constexpr Color DOUGH = BakeryPalette::DOUGH;
    static constexpr Color CRUST = BakeryPalette::CRUST;
    static constexpr Color COCOA = BakeryPalette::COCOA;
    static constexpr Color BERRY = BakeryPalette::BERRY;
    static constexpr Color BUTTER = BakeryPalette::BUTTER;
    static constexpr Color MINT = BakeryPalette::MINT;
    static constexpr Color SKY = BakeryPalette::SKY;
    static constexpr Color WHITE = BakeryPalette::WHITE;
    static constexpr Color SHADE = Color{40, 24, 12, 150};

    static GameObject* object(GameObject* parent, const std::string& name, Vec2 position, Vec2 size);
    static Image* image(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                        SpritePtr sprite = nullptr);
    static Text* text(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                      int fontSize, Color color = COCOA, TextAlign align = TextAlign::Center);
    // A label that shrinks to its box instead of wrapping: numbers never break onto two lines.
    static Text* fittedText(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                            const std::string& text, int fontSize, Color color = COCOA,
                            TextAlign align = TextAlign::Center);
    // A tappable picture with an optional caption child named "text_<name without button_>".
    static Button* button(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                          const std::string& caption, std::function<void()> onClick, int fontSize = 28);
    // A rounded panel picture of the given size class, shared by every panel of the same corner radius.
    static SpritePtr roundedPanel(int radius);
};
