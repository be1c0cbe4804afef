/*
 * Fills lines greedily, one rich line at a time. Text is cut into UTF-8 characters, then into
 * alternating tokens of spaces and words. Spaces wait until the next word shows whether the line
 * goes on, so a wrap can drop them. Committed characters gather in the current line, which is
 * regrouped by run and measured again when it ends. The breaker keeps references to its inputs and
 * gives its result away, so an object serves one rich line and one call of run.
 */
#include "platform/sdl/TextWrapper.h"

#include <string>

namespace {

// Room for rounding when a text fits the width exactly.
constexpr float FIT_TOLERANCE = 0.01f;

// One character of a rich line: where its bytes are and whether a line may break at it.
struct Cell {
    std::size_t run;
    std::size_t offset;
    std::size_t length;
    bool space;
};

// The lead byte tells the length: 0xEB gives 3. A stray continuation byte counts as a character of
// its own.
std::size_t utf8Length(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

std::vector<Cell> cellsOf(const RichLine& line)
{
    std::vector<Cell> cells;
    for (std::size_t r = 0; r < line.runs.size(); ++r) {
        const std::string& text = line.runs[r].text;
        for (std::size_t i = 0; i < text.size();) {
            // A character cut short at the end of the text is clamped to the bytes that are there.
            std::size_t length = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
            // Only the plain space and the tab allow a break; other Unicode spaces stay part of
            // the word.
            cells.push_back({r, i, length, text[i] == ' ' || text[i] == '\t'});
            i += length;
        }
    }
    return cells;
}

using CellSpan = std::vector<Cell>;

// Greedy line filling for one rich line.
class LineBreaker {
public:
    LineBreaker(const RichLine& line, const TextWrapper::Measure& measure, float maxWidth)
        : line_(line), measure_(measure), maxWidth_(maxWidth)
    {
    }

    std::vector<WrappedLine> run()
    {
        CellSpan token;
        for (const Cell& cell : cellsOf(line_)) {
            // A change of run does not end a token, so a word that is half bold is wrapped as one.
            if (!token.empty() && token.back().space != cell.space) {
                take(token);
                token.clear();
            }
            token.push_back(cell);
        }
        if (!token.empty())
            take(token);
        if (!pendingSpaces_.empty() && fits(width_ + widthOf(pendingSpaces_)))
            commit(pendingSpaces_);
        finishLine();
        return std::move(out_);
    }

private:
    void take(const CellSpan& token)
    {
        if (token.front().space) {
            if (!(cells_.empty() && wrapped_))
                pendingSpaces_.insert(pendingSpaces_.end(), token.begin(), token.end());
            return;
        }
        placeWord(token);
    }

    void placeWord(CellSpan word)
    {
        float wordWidth = widthOf(word);
        float spacesWidth = widthOf(pendingSpaces_);
        // With a limit of 100, 60 used and a space of 5, a word of 30 fits and brings width_ to
        // 95; a word of 40 would reach 105, so the space is dropped and the word starts the next
        // line.
        if (fits(width_ + spacesWidth + wordWidth)) {
            commit(pendingSpaces_);
            commit(word);
            width_ += spacesWidth + wordWidth;
            return;
        }
        pendingSpaces_.clear();
        // With nothing committed yet, a break would leave a blank line before the word.
        if (!cells_.empty())
            breakLine();
        // A word wider than a whole line is cut into full lines; the remainder stays open, so the
        // next word can follow it. A single character is placed even if it is too wide.
        while (word.size() > 1 && !fits(wordWidth)) {
            std::size_t count = longestFittingPrefix(word);
            commit(CellSpan(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(count)));
            word.erase(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(count));
            breakLine();
            wordWidth = widthOf(word);
        }
        commit(word);
        width_ = wordWidth;
    }

    // At least one character, so an impossibly narrow width still makes progress.
    std::size_t longestFittingPrefix(const CellSpan& word) const
    {
        std::size_t count = 1;
        while (count < word.size() &&
               fits(widthOf(CellSpan(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(count) + 1))))
            ++count;
        return count;
    }

    bool fits(float width) const { return maxWidth_ <= 0.0f || width <= maxWidth_ + FIT_TOLERANCE; }

    float widthOf(const CellSpan& cells) const
    {
        float total = 0.0f;
        forEachFragment(cells,
                        [&](std::size_t run, std::string_view text) { total += measure_(text, line_.runs[run]); });
        return total;
    }

    // Calls `f` for each stretch of cells that lie in one run.
    template <typename F>
    void forEachFragment(const CellSpan& cells, F f) const
    {
        std::size_t i = 0;
        while (i < cells.size()) {
            std::size_t j = i;
            std::size_t end = cells[i].offset;
            // Offsets must join up as well as the runs, since the cells go out as one slice of the
            // run's text.
            while (j < cells.size() && cells[j].run == cells[i].run && cells[j].offset == end) {
                end += cells[j].length;
                ++j;
            }
            f(cells[i].run,
              std::string_view(line_.runs[cells[i].run].text).substr(cells[i].offset, end - cells[i].offset));
            i = j;
        }
    }

    void commit(const CellSpan& cells)
    {
        // `cells` may be pendingSpaces_ itself, so it is copied before the clear.
        cells_.insert(cells_.end(), cells.begin(), cells.end());
        pendingSpaces_.clear();
    }

    void breakLine()
    {
        finishLine();
        wrapped_ = true;
    }

    // Turns the committed cells into pieces, one per run, measured whole so kerning is counted.
    void finishLine()
    {
        WrappedLine line;
        forEachFragment(cells_, [&](std::size_t run, std::string_view text) {
            RichRun piece = line_.runs[run];
            piece.text = std::string(text);
            float width = measure_(piece.text, piece);
            line.pieces.push_back({std::move(piece), width});
            line.width += width;
        });
        if (line.pieces.empty()) {
            RichRun blank = line_.runs.empty() ? RichRun{} : line_.runs.front();
            blank.text.clear();
            line.pieces.push_back({std::move(blank), 0.0f});
        }
        out_.push_back(std::move(line));
        cells_.clear();
        width_ = 0.0f;
    }

    const RichLine& line_;
    const TextWrapper::Measure& measure_;
    float maxWidth_;
    CellSpan cells_;
    CellSpan pendingSpaces_;
    // Running sum of separately measured spaces and words, used to test the fit; finishLine
    // measures the final width afresh.
    float width_ = 0.0f;
    bool wrapped_ = false;
    std::vector<WrappedLine> out_;
};

}

TextWrapper::TextWrapper(Measure measure) : measure_(std::move(measure)) {}

std::vector<WrappedLine> TextWrapper::wrap(const std::vector<RichLine>& lines, float maxWidth) const
{
    std::vector<WrappedLine> out;
    for (const RichLine& line : lines) {
        // An empty rich line still yields one wrapped line, so blank lines keep their place.
        auto wrapped = LineBreaker(line, measure_, maxWidth).run();
        out.insert(out.end(), std::make_move_iterator(wrapped.begin()), std::make_move_iterator(wrapped.end()));
    }
    return out;
}
