#pragma once
// A label on screen: its text (rich tags allowed), size, colour and alignment inside the object's rectangle.
#include "engine/Component.h"
#include "engine/TextStyle.h"
#include "engine/Vec2.h"

#include <string>

class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string text);
    explicit Text(TextStyle style) : style_(std::move(style)) {}

    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style) { style_ = std::move(style); }
    const std::string& text() const { return style_.text; }
    void setText(std::string text) { style_.text = std::move(text); }
    void setFontSize(int size) { style_.fontSize = size; }
    void setColor(Color color) { style_.color = color; }
    void setAlign(TextAlign align) { style_.align = align; }
    void setBold(bool bold) { style_.bold = bold; }
    void setRichText(bool richText) { style_.richText = richText; }

    // Labels let taps through unless asked otherwise.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }
    bool isRaycastTarget() const override { return raycastTarget_; }

    // The size the text needs, wrapped at `wrapWidth` layout units (0: one line per line break).
    Vec2 preferredSize(IRenderer& renderer, float wrapWidth = 0.0f) const;

    void draw(IRenderer& renderer, const DrawContext& context) override;

private:
    TextStyle style_;
    bool raycastTarget_ = false;
};
