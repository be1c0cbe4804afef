#pragma once
// How a text widget asks to be drawn: its source text (rich tags allowed), size, colour and alignment.
#include "engine/Color.h"

#include <string>

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
    std::string text;
    int fontSize = 28;
    Color color{60, 40, 30, 255};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1.0f;

    bool operator==(const TextStyle&) const = default;
};
