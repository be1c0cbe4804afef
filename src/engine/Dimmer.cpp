/*
 * Draws the shade once over what is already on the renderer, captures the result, and shows that
 * still in later draws. draw() compares the current Look and the shared counter shownChanges_ with
 * the values saved beside the still; a difference in either makes it shade and capture afresh.
 * onEnable() and onDisable() move the counter for all dimmers at once.
 */
#include "engine/Dimmer.h"

#include "engine/DrawContext.h"
#include "engine/IRenderer.h"

namespace {
bool sameRect(const Rect& a, const Rect& b) { return a.center == b.center && a.size == b.size; }
bool isEmpty(const Rect& r) { return r.size.x <= 0.0f || r.size.y <= 0.0f; }
}

bool Dimmer::Look::operator==(const Look& o) const
{
    return sameRect(rect, o.rect) && sameRect(hole, o.hole) && tint == o.tint && clipped == o.clipped &&
        (!clipped || sameRect(clip, o.clip)) && pixelSize == o.pixelSize;
}

void Dimmer::onEnable() { ++shownChanges_; }

void Dimmer::onDisable()
{
    ++shownChanges_;
    still_.reset();
}

std::vector<Rect> Dimmer::shadedParts(const Rect& rect, const Rect& hole)
{
    const Rect cut = hole.intersect(rect);
    if (isEmpty(cut))
        return {rect};
    // For a 20 by 20 rect with a 4 by 4 hole in its centre: two bands of 20 by 8 and two sides of
    // 8 by 4, which with the hole make up the 400.
    std::vector<Rect> parts{Rect::fromEdges(rect.left(), cut.top(), rect.right(), rect.top()),
                            Rect::fromEdges(rect.left(), rect.bottom(), rect.right(), cut.bottom()),
                            Rect::fromEdges(rect.left(), cut.bottom(), cut.left(), cut.top()),
                            Rect::fromEdges(cut.right(), cut.bottom(), rect.right(), cut.top())};
    std::erase_if(parts, isEmpty);
    return parts;
}

void Dimmer::draw(IRenderer& renderer, const DrawContext& context)
{
    Color tint = color().withAlpha(context.alpha);
    if (sprite() || fill().method != FillMethod::None || tint.a == 0) {
        Image::draw(renderer, context);
        return;
    }
    const Rect rect = context.place(drawRect());
    const Rect hole = isEmpty(hole_) ? Rect{} : context.place(hole_);
    const Rect* clip = context.clipRect();
    const Look look{rect, hole, tint, clip != nullptr, clip ? *clip : Rect{}, renderer.pixelSize()};
    const std::vector<Rect> parts = shadedParts(rect, hole);
    if (still_ && look == look_ && stillChanges_ == shownChanges_ && renderer.canDraw(*still_)) {
        // The still holds the whole layout; only what the shade covers is shown of it.
        for (const Rect& part : parts) {
            const Rect shown = clip ? part.intersect(*clip) : part;
            // The still keeps its full-layout place and the part acts as the clip, so the pixels
            // land where they were captured.
            renderer.drawCapture(*still_, Rect{{0, 0}, still_->layoutSize()}, Color{}, &shown);
        }
        return;
    }
    for (const Rect& part : parts)
        renderer.drawImage(nullptr, part, tint, {}, clip);
    // Captured after the parts are drawn, so the still already contains the shade.
    still_ = renderer.captureFrame();
    look_ = look;
    stillChanges_ = shownChanges_;
}
