#pragma once
// Splits a widget text with <color>, <size> and <b> tags and line breaks into lines of styled runs.
#include "engine/Color.h"

#include <string>
#include <string_view>
#include <vector>

// A stretch of text drawn in one colour, size and weight.
struct RichRun {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;

    bool operator==(const RichRun&) const = default;
};

// One line of the text. Never empty: a blank line holds one empty run that still gives it a height.
struct RichLine {
    std::vector<RichRun> runs;

    bool operator==(const RichLine&) const = default;
};

class RichText {
public:
    // The style outside every tag.
    struct Base {
        Color color;
        int size = 28;
        bool bold = false;
    };

    // With `richText` false tags are ordinary characters. Unknown or malformed tags, and closing
    // tags without an opening one, stay in the text as written; a tag left open lasts to the end.
    static std::vector<RichLine> parse(std::string_view text, const Base& base, bool richText = true);
};
