#pragma once
// Breaks lines of rich runs to a width: at spaces, and inside a word (between syllables) only when
// the word alone is wider than the line.
#include "engine/RichText.h"

#include <functional>
#include <string_view>
#include <vector>

// A run placed on a wrapped line, with its measured width.
struct TextPiece {
    RichRun run;
    float width = 0.0f;
};

// Never empty: a blank line holds one empty piece whose size gives the line its height.
struct WrappedLine {
    std::vector<TextPiece> pieces;
    float width = 0.0f;
};

class TextWrapper {
public:
    // Width of `text` drawn in the run's size and weight, in the same unit as the wrap width.
    using Measure = std::function<float(std::string_view text, const RichRun& style)>;

    explicit TextWrapper(Measure measure);

    // `maxWidth` <= 0 keeps every line whole. Spaces at a wrap are dropped.
    std::vector<WrappedLine> wrap(const std::vector<RichLine>& lines, float maxWidth) const;

private:
    Measure measure_;
};
