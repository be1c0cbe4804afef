#include "engine/Text.h"

#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/IRenderer.h"

#include <cmath>

Text::Text(std::string text) { style_.text = std::move(text); }

Vec2 Text::preferredSize(IRenderer& renderer, float wrapWidth) const { return renderer.measureText(style_, wrapWidth); }

void Text::draw(IRenderer& renderer, const DrawContext& context)
{
    if (style_.text.empty() || context.alpha <= 0.0f)
        return;
    // Words are never drawn mirrored: a flipped object still gets readable text.
    Rect rect = gameObject().worldRect();
    rect.size = {std::fabs(rect.size.x), std::fabs(rect.size.y)};
    renderer.drawText(style_, rect, context.alpha, context.clipRect());
}
