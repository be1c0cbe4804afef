#pragma once
// Makes the scene's plain pieces: panels, pictures, labels and buttons, in the house palette.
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
    // Warm bakery colours.
    static constexpr Color CREAM = Color::rgb(0xFFF4E0);
    static constexpr Color DOUGH = Color::rgb(0xF6D7A7);
    static constexpr Color CRUST = Color::rgb(0xC98B4F);
    static constexpr Color COCOA = Color::rgb(0x6B4226);
    static constexpr Color BERRY = Color::rgb(0xE86A5B);
    static constexpr Color BUTTER = Color::rgb(0xF4D737);
    static constexpr Color MINT = Color::rgb(0x7CC6A4);
    static constexpr Color SKY = Color::rgb(0x8EC5E8);
    static constexpr Color WHITE = Color::rgb(0xFFFFFF);
    static constexpr Color SHADE = Color{40, 24, 12, 150};

    static GameObject* object(GameObject* parent, const std::string& name, Vec2 position, Vec2 size);
    static Image* image(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                        SpritePtr sprite = nullptr);
    static Text* text(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                      int fontSize, Color color = COCOA, TextAlign align = TextAlign::Center);
    // A tappable picture with an optional caption child named "text_<name without button_>".
    static Button* button(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
                          const std::string& caption, std::function<void()> onClick, int fontSize = 28);
    // A rounded panel picture of the given size class, shared by every panel of the same corner radius.
    static SpritePtr roundedPanel(int radius);
};
