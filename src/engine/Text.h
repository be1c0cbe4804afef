#pragma once
// A label on screen: its text (rich tags allowed), size, colour and alignment inside the object's rectangle.
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/TextStyle.h"
#include "engine/Vec2.h"

#include <string>
#include <vector>

class Text : public Component {
public:
    // The smallest size a popup's text is laid out to be drawn at: 12 pixels in a 540 × 960 window.
    static constexpr int MIN_READABLE_SIZE = 16;
    // The smallest size a best-fit number is drawn at while a shorter form of it would fit larger.
    static constexpr int READABLE_NUMBER_SIZE = MIN_READABLE_SIZE;

    Text() = default;
    explicit Text(std::string text);
    explicit Text(TextStyle style);

    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style);
    const std::string& text() const { return style_.text; }
    void setText(std::string text);
    // One number written several ways, widest first (`Format::forms`): a best-fit text shows the first
    // that fits at `READABLE_NUMBER_SIZE` or above, a wrapping text the first whose lines fit its box at
    // its own size; else the last. `text()` is the widest.
    void setForms(std::vector<std::string> forms);
    // The forms set, none when the text was set plainly.
    const std::vector<std::string>& forms() const { return forms_; }
    void setFontSize(int size);
    void setColor(Color color);
    void setAlign(TextAlign align);
    void setBold(bool bold);
    void setRichText(bool richText);
    // Shrinks a text too big for its box, down to `minFontSize`, instead of wrapping it.
    void setBestFit(bool bestFit, int minFontSize = TextStyle::DEFAULT_MIN_FONT_SIZE);

    // Labels let taps through unless asked otherwise.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }
    bool isRaycastTarget() const override { return raycastTarget_; }

    // The size the text needs, wrapped at `wrapWidth` layout units (0: one line per line break).
    // A best-fit text is measured unwrapped at its full size.
    Vec2 preferredSize(IRenderer& renderer, float wrapWidth = 0.0f) const;

    // The largest size from the style's font size down to its minimum at which the unwrapped text
    // fits `box` (a side of 0 sets no limit); the minimum when even that does not fit.
    static int fitFontSize(IRenderer& renderer, const TextStyle& style, Vec2 box);

    // Which of `forms` a text in `box` shows: for a best-fit text the first that fits at the readable size
    // (or its own size when that is smaller), for a wrapping one the first whose lines fit; else the last.
    static std::size_t chooseForm(IRenderer& renderer, const TextStyle& style, const std::vector<std::string>& forms,
                                  Vec2 box);

    // What the text draws in its object's rectangle: a best-fit text in the form and size fitted to it.
    const TextStyle& drawnStyle(IRenderer& renderer);

    void draw(IRenderer& renderer, const DrawContext& context) override;

private:
    // The object's rectangle, never mirrored.
    Rect drawRect() const;
    void fitTo(IRenderer& renderer, Vec2 box);

    TextStyle style_;
    std::vector<std::string> forms_;
    // What a best-fit text draws: the style at the size fitted to `fittedBox_`. Measuring happens
    // only when the text, a size or the box changed, never on an unchanged frame.
    TextStyle fitted_;
    Vec2 fittedBox_;
    bool refit_ = true;
    bool raycastTarget_ = false;
};
