#pragma once
// How a text widget asks to be drawn: its source text (rich tags allowed), size, colour and alignment.
#include "engine/Color.h"

#include <string>

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
    static constexpr int DEFAULT_MIN_FONT_SIZE = 10;

    std::string text;
    int fontSize = 28;
    Color color{60, 40, 30, 255};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1.0f;
    // Best fit: the text widget draws a text too big for its box smaller, down to `minFontSize`,
    // instead of wrapping it. A best-fit text never wraps; only its own line breaks start a line.
    bool bestFit = false;
    int minFontSize = DEFAULT_MIN_FONT_SIZE;

    bool operator==(const TextStyle&) const = default;
};
