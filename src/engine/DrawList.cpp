#include "engine/DrawList.h"

#include "engine/Scene.h"

#include <cmath>

namespace {
bool sameRect(const Rect& a, const Rect& b) { return a.center == b.center && a.size == b.size; }
// Whether `outer` holds all of `inner` (mirrored rectangles cover the same ground as unmirrored ones).
bool holds(const Rect& outer, const Rect& inner)
{
    float halfWidth = std::fabs(outer.size.x) * 0.5f;
    float halfHeight = std::fabs(outer.size.y) * 0.5f;
    return outer.center.x - halfWidth <= inner.left() && inner.right() <= outer.center.x + halfWidth &&
        outer.center.y - halfHeight <= inner.bottom() && inner.top() <= outer.center.y + halfHeight;
}
bool sameFill(const ImageFill& a, const ImageFill& b)
{
    return a.method == b.method && a.amount == b.amount && a.reversed == b.reversed;
}
}

bool DrawList::drawScene(Scene& scene, Color clear)
{
    scene.render(*this, clear);
    bool drew = live_ || !valid_ || !sameAsLast();
    if (drew && !live_) {
        target_.beginFrame(clear_);
        for (const Command& command : commands_)
            replay(command);
    }
    if (drew)
        target_.endFrame();
    live_ = false;
    valid_ = true;
    lastClear_ = clear_;
    std::swap(commands_, last_);
    std::swap(texts_, lastTexts_);
    return drew;
}

void DrawList::beginFrame(Color clear)
{
    clear_ = clear;
    commands_.clear();
    texts_.clear();
    live_ = false;
}

void DrawList::endFrame() {}

void DrawList::record(Command command, const Rect* clip)
{
    command.clipped = clip != nullptr;
    if (clip)
        command.clip = *clip;
    // Once drawn live the hidden pictures are in the target already; otherwise they are never drawn.
    if (!live_ && coversLayout(command)) {
        commands_.clear();
        texts_.clear();
    }
    commands_.push_back(command);
    if (live_)
        replay(commands_.back());
}

bool DrawList::coversLayout(const Command& command)
{
    const Rect layout{{0, 0}, target_.layoutSize()};
    if (command.tint.a != 255 || !holds(command.rect, layout) || (command.clipped && !holds(command.clip, layout)))
        return false;
    switch (command.kind) {
    // A capture is a copy of a whole frame, which is opaque.
    case Kind::Capture: return true;
    case Kind::Image:
        return command.fill.method == FillMethod::None && (!command.sprite || isOpaque(*command.sprite));
    case Kind::Tiled:
    case Kind::Text: return false;
    }
    return false;
}

bool DrawList::isOpaque(const Sprite& sprite)
{
    auto [place, added] = opaque_.try_emplace(sprite.id, false);
    if (added) {
        bool opaque = !sprite.pixels.empty();
        for (std::size_t i = 3; opaque && i < sprite.pixels.size(); i += 4)
            opaque = sprite.pixels[i] == 255;
        place->second = opaque;
    }
    return place->second;
}

void DrawList::drawImage(const Sprite* sprite, const Rect& rect, Color tint, const ImageFill& fill, const Rect* clip)
{
    record({.kind = Kind::Image,
            .sprite = sprite,
            .spriteId = sprite ? sprite->id : 0,
            .rect = rect,
            .tint = tint,
            .fill = fill},
           clip);
}

void DrawList::drawTiled(const Sprite& sprite, const Rect& area, Vec2 tileSize, Color tint, const Rect* clip)
{
    record({.kind = Kind::Tiled,
            .sprite = &sprite,
            .spriteId = sprite.id,
            .rect = area,
            .tileSize = tileSize,
            .tint = tint},
           clip);
}

void DrawList::drawText(const TextStyle& style, const Rect& rect, float alpha, const Rect* clip)
{
    texts_.push_back(style);
    record({.kind = Kind::Text, .rect = rect, .alpha = alpha, .text = texts_.size() - 1}, clip);
}

void DrawList::drawCapture(const CapturedFrame& frame, const Rect& rect, Color tint, const Rect* clip)
{
    record({.kind = Kind::Capture, .capture = &frame, .rect = rect, .tint = tint}, clip);
}

std::unique_ptr<CapturedFrame> DrawList::captureFrame()
{
    if (!live_) {
        target_.beginFrame(clear_);
        for (const Command& command : commands_)
            replay(command);
        live_ = true;
    }
    return target_.captureFrame();
}

void DrawList::replay(const Command& command)
{
    const Rect* clip = command.clipped ? &command.clip : nullptr;
    switch (command.kind) {
    case Kind::Image: target_.drawImage(command.sprite, command.rect, command.tint, command.fill, clip); break;
    case Kind::Tiled: target_.drawTiled(*command.sprite, command.rect, command.tileSize, command.tint, clip); break;
    case Kind::Text: target_.drawText(texts_[command.text], command.rect, command.alpha, clip); break;
    case Kind::Capture: target_.drawCapture(*command.capture, command.rect, command.tint, clip); break;
    }
}

bool DrawList::sameAsLast() const
{
    if (!(clear_ == lastClear_) || commands_.size() != last_.size())
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& a = commands_[i];
        const Command& b = last_[i];
        bool same = a.kind == b.kind && a.spriteId == b.spriteId && a.capture == b.capture &&
            sameRect(a.rect, b.rect) && a.tileSize == b.tileSize && a.tint == b.tint && sameFill(a.fill, b.fill) &&
            a.alpha == b.alpha && a.clipped == b.clipped && (!a.clipped || sameRect(a.clip, b.clip)) &&
            (a.kind != Kind::Text || texts_[a.text] == lastTexts_[b.text]);
        if (!same)
            return false;
    }
    return true;
}
