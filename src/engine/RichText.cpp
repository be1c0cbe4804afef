/*
 * Scans the text once, gathering plain characters in a pending buffer that becomes a styled run
 * when a tag changes the style or the line ends. The open tags are kept apart from the lines, so a
 * style opened on one line carries over to the next. A tag that cannot be applied falls back to
 * literal text.
 */
#include "engine/RichText.h"

#include <charconv>
#include <optional>

namespace {

constexpr int MAX_TAG_SIZE = 999;

std::optional<int> parseSize(std::string_view digits)
{
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole string must be the number: 28 passes, while 28px, 0, 1000 and an empty string give
    // nothing.
    if (error != std::errc{} || end != digits.data() + digits.size() || value <= 0 || value > MAX_TAG_SIZE)
        return std::nullopt;
    return value;
}

// Walks the text once, keeping the open tags as stacks so each kind closes on its own.
class Parser {
public:
    explicit Parser(const RichText::Base& base) : base_(base) {}

    std::vector<RichLine> run(std::string_view text, bool richText)
    {
        // readTag returns the last index it used, so the loop's increment moves on to the
        // character after it.
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\n')
                endLine();
            else if (c == '\r')
                continue;
            else if (c == '<' && richText)
                i = readTag(text, i);
            else
                pending_ += c;
        }
        // The last line has no break to end it, so empty text still gives one line.
        endLine();
        return std::move(lines_);
    }

private:
    // Applies the tag starting at `open` if it is one we know; returns the index of the last character used.
    std::size_t readTag(std::string_view text, std::size_t open)
    {
        std::size_t close = text.find_first_of(">\n", open + 1);
        if (close == std::string_view::npos || text[close] != '>' ||
            !applyTag(text.substr(open + 1, close - open - 1))) {
            // Only the bracket becomes text and the scan resumes right after it, so a valid tag
            // directly behind a stray bracket is still found.
            pending_ += '<';
            return open;
        }
        return close;
    }

    bool applyTag(std::string_view tag)
    {
        if (tag == "b") {
            // Flush before changing the style: flush reads the current style, and the pending text
            // belongs to the old one.
            flush();
            ++boldDepth_;
            return true;
        }
        if (tag == "/b")
            return closeBold();
        if (tag == "/color")
            return closeTag(colors_);
        if (tag == "/size")
            return closeTag(sizes_);
        if (tag.starts_with("color=#")) {
            auto color = Color::parseHex(tag.substr(6));
            if (!color)
                return false;
            flush();
            colors_.push_back(*color);
            return true;
        }
        if (tag.starts_with("size=")) {
            auto size = parseSize(tag.substr(5));
            if (!size)
                return false;
            flush();
            sizes_.push_back(*size);
            return true;
        }
        return false;
    }

    bool closeBold()
    {
        // Only tags are counted, so a closing tag cannot switch off a bold base.
        if (boldDepth_ == 0)
            return false;
        flush();
        --boldDepth_;
        return true;
    }

    template <typename T>
    bool closeTag(std::vector<T>& stack)
    {
        if (stack.empty())
            return false;
        flush();
        stack.pop_back();
        return true;
    }

    RichRun currentStyle() const
    {
        return {{},
                colors_.empty() ? base_.color : colors_.back(),
                sizes_.empty() ? base_.size : sizes_.back(),
                base_.bold || boldDepth_ > 0};
    }

    // Ends the current run; a run in the same style as the one before it joins that one.
    void flush()
    {
        if (pending_.empty())
            return;
        RichRun style = currentStyle();
        auto& runs = line_.runs;
        if (!runs.empty() && runs.back().color == style.color && runs.back().size == style.size &&
            runs.back().bold == style.bold) {
            runs.back().text += pending_;
        } else {
            style.text = std::move(pending_);
            runs.push_back(std::move(style));
        }
        // A moved-from string has no specified content, so it is emptied explicitly.
        pending_.clear();
    }

    void endLine()
    {
        flush();
        if (line_.runs.empty())
            line_.runs.push_back(currentStyle());
        lines_.push_back(std::move(line_));
        line_ = {};
    }

    RichText::Base base_;
    std::vector<Color> colors_;
    std::vector<int> sizes_;
    int boldDepth_ = 0;
    std::string pending_;
    RichLine line_;
    std::vector<RichLine> lines_;
};

}

std::vector<RichLine> RichText::parse(std::string_view text, const Base& base, bool richText)
{
    return Parser(base).run(text, richText);
}
