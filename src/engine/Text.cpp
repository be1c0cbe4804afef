#include "engine/Text.h"

#include "engine/Catalogue.h"
#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/IRenderer.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace {

// Room for rounding when a text fits its box exactly.
constexpr float FIT_TOLERANCE = 0.01f;

// How much `need` must shrink to fit `room`: 1 when it fits or the room is unlimited.
float shrinkRatio(float need, float room)
{
    if (room <= 0.0f || need <= room + FIT_TOLERANCE)
        return 1.0f;
    return room / need;
}

bool fits(Vec2 need, Vec2 box) { return shrinkRatio(need.x, box.x) >= 1.0f && shrinkRatio(need.y, box.y) >= 1.0f; }

}

// Every text set on screen is shown in the chosen language; a text already translated passes through.
Text::Text(std::string text) { style_.text = Catalogue::tr(text); }
Text::Text(TextStyle style) : style_(std::move(style)) { style_.text = Catalogue::tr(style_.text); }

void Text::setStyle(TextStyle style)
{
    style.text = Catalogue::tr(style.text);
    if (style == style_)
        return;
    style_ = std::move(style);
    refit_ = true;
}

void Text::setText(std::string source)
{
    std::string text = Catalogue::tr(source);
    if (forms_.empty() && text == style_.text)
        return;
    forms_.clear();
    style_.text = std::move(text);
    refit_ = true;
}

void Text::setForms(std::vector<std::string> forms)
{
    if (forms.empty()) {
        setText(std::string());
        return;
    }
    // A form made without a pattern (a plain sentence) is still shown in the chosen language.
    for (std::string& form : forms)
        form = Catalogue::tr(form);
    if (forms == forms_)
        return;
    style_.text = forms.front();
    forms_ = std::move(forms);
    refit_ = true;
}

void Text::setFontSize(int size)
{
    if (size == style_.fontSize)
        return;
    style_.fontSize = size;
    refit_ = true;
}

// Colour and alignment leave the fitted size as it is.
void Text::setColor(Color color)
{
    style_.color = color;
    fitted_.color = color;
}

void Text::setAlign(TextAlign align)
{
    style_.align = align;
    fitted_.align = align;
}

void Text::setBold(bool bold)
{
    if (bold == style_.bold)
        return;
    style_.bold = bold;
    refit_ = true;
}

void Text::setRichText(bool richText)
{
    if (richText == style_.richText)
        return;
    style_.richText = richText;
    refit_ = true;
}

void Text::setBestFit(bool bestFit, int minFontSize)
{
    if (bestFit == style_.bestFit && minFontSize == style_.minFontSize)
        return;
    style_.bestFit = bestFit;
    style_.minFontSize = minFontSize;
    refit_ = true;
}

Vec2 Text::preferredSize(IRenderer& renderer, float wrapWidth) const
{
    return renderer.measureText(style_, style_.bestFit ? 0.0f : wrapWidth);
}

int Text::fitFontSize(IRenderer& renderer, const TextStyle& style, Vec2 box)
{
    if (style.fontSize <= 1)
        return style.fontSize;
    Vec2 natural = renderer.measureText(style, 0.0f);
    float ratio = std::min(shrinkRatio(natural.x, box.x), shrinkRatio(natural.y, box.y));
    if (ratio >= 1.0f)
        return style.fontSize;
    int minimum = std::clamp(style.minFontSize, 1, style.fontSize);
    // A text grows about in proportion to its size, but hinting, rounding and runs in a size of their
    // own move it a little: from the proportional estimate, step down until it fits, or up while the
    // next size still fits.
    TextStyle probe = style;
    auto fitsAt = [&](int size) {
        probe.fontSize = size;
        return fits(renderer.measureText(probe, 0.0f), box);
    };
    int size = std::clamp(static_cast<int>(std::floor(static_cast<float>(style.fontSize) * ratio)), minimum,
                          std::max(minimum, style.fontSize - 1));
    if (fitsAt(size)) {
        while (size + 1 < style.fontSize && fitsAt(size + 1))
            ++size;
        return size;
    }
    while (size > minimum) {
        --size;
        if (fitsAt(size))
            break;
    }
    return size;
}

std::size_t Text::chooseForm(IRenderer& renderer, const TextStyle& style, const std::vector<std::string>& forms,
                             Vec2 box)
{
    int readable = std::min(READABLE_NUMBER_SIZE, style.fontSize);
    TextStyle probe = style;
    for (std::size_t at = 0; at + 1 < forms.size(); ++at) {
        probe.text = forms[at];
        // A wrapping text keeps its size: a form fits when its wrapped lines fit the box.
        if (style.bestFit ? fitFontSize(renderer, probe, box) >= readable
                          : fits(renderer.measureText(probe, box.x), box))
            return at;
    }
    return forms.empty() ? 0 : forms.size() - 1;
}

void Text::fitTo(IRenderer& renderer, Vec2 box)
{
    if (!refit_ && box == fittedBox_)
        return;
    fitted_ = style_;
    if (!forms_.empty())
        fitted_.text = forms_[chooseForm(renderer, style_, forms_, box)];
    if (style_.bestFit)
        fitted_.fontSize = fitFontSize(renderer, fitted_, box);
    fittedBox_ = box;
    refit_ = false;
}

Rect Text::drawRect() const
{
    // Words are never drawn mirrored: a flipped object still gets readable text.
    Rect rect = gameObject().worldRect();
    rect.size = {std::fabs(rect.size.x), std::fabs(rect.size.y)};
    return rect;
}

const TextStyle& Text::drawnStyle(IRenderer& renderer)
{
    if (!style_.bestFit && forms_.empty())
        return style_;
    fitTo(renderer, drawRect().size);
    return fitted_;
}

void Text::draw(IRenderer& renderer, const DrawContext& context)
{
    if (style_.text.empty() || context.alpha <= 0.0f)
        return;
    renderer.drawText(drawnStyle(renderer), drawRect(), context.alpha, context.clipRect());
}
