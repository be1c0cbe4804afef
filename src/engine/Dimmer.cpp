#include "engine/Dimmer.h"

#include "engine/DrawContext.h"
#include "engine/IRenderer.h"

namespace {
bool sameRect(const Rect& a, const Rect& b) { return a.center == b.center && a.size == b.size; }
}

bool Dimmer::Look::operator==(const Look& o) const
{
    return sameRect(rect, o.rect) && tint == o.tint && clipped == o.clipped && (!clipped || sameRect(clip, o.clip)) &&
        pixelSize == o.pixelSize;
}

void Dimmer::draw(IRenderer& renderer, const DrawContext& context)
{
    Color tint = color().withAlpha(context.alpha);
    if (sprite() || fill().method != FillMethod::None || tint.a == 0) {
        Image::draw(renderer, context);
        return;
    }
    const Rect rect = context.place(drawRect());
    const Rect* clip = context.clipRect();
    const Look look{rect, tint, clip != nullptr, clip ? *clip : Rect{}, renderer.pixelSize()};
    if (still_ && look == look_ && renderer.canDraw(*still_)) {
        // The still holds the whole layout; only what the shade covers is shown of it.
        const Rect shown = clip ? rect.intersect(*clip) : rect;
        renderer.drawCapture(*still_, Rect{{0, 0}, still_->layoutSize()}, Color{}, &shown);
        return;
    }
    renderer.drawImage(nullptr, rect, tint, {}, clip);
    still_ = renderer.captureFrame();
    look_ = look;
}
