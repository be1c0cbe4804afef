/*
 * Records a frame's draws instead of painting them, compares them with the previous frame's, and
 * repaints the target where they differ. drawScene() runs the scene against this list, then leaves
 * the target alone, redraws the changed areas or redraws everything. Each draw call goes through
 * record(), which drops what cannot be seen; replay() later passes the command on to the target.
 * captureFrame() breaks this pattern: it needs real pixels, so it paints what is recorded and
 * turns the frame live, and later draws are painted as they arrive.
 */
#include "engine/DrawList.h"

#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace {
// Whether `outer` holds all of `inner` (mirrored rectangles cover the same ground as unmirrored ones).
bool holds(const Rect& outer, const Rect& inner)
{
    float halfWidth = std::fabs(outer.size.x) * 0.5f;
    float halfHeight = std::fabs(outer.size.y) * 0.5f;
    return outer.center.x - halfWidth <= inner.left() && inner.right() <= outer.center.x + halfWidth &&
        outer.center.y - halfHeight <= inner.bottom() && inner.top() <= outer.center.y + halfHeight;
}
bool isTop(TextAlign a) { return a == TextAlign::TopLeft || a == TextAlign::Top || a == TextAlign::TopRight; }
bool isBottom(TextAlign a)
{
    return a == TextAlign::BottomLeft || a == TextAlign::Bottom || a == TextAlign::BottomRight;
}
bool isLeft(TextAlign a) { return a == TextAlign::TopLeft || a == TextAlign::Left || a == TextAlign::BottomLeft; }
bool isRight(TextAlign a) { return a == TextAlign::TopRight || a == TextAlign::Right || a == TextAlign::BottomRight; }

bool sameFill(const ImageFill& a, const ImageFill& b)
{
    return a.method == b.method && a.amount == b.amount && a.reversed == b.reversed;
}
}

// Returns false when the frame equals the last one and the target was left untouched.
bool DrawList::drawScene(Scene& scene, Color clear)
{
    scene.render(*this, clear);
    bool drew = true;
    if (live_) {
        target_.endFrame();
        redrawnShare_ = 1.0f;
    } else if (!valid_ || !(clear_ == lastClear_)) {
        drawWhole();
    } else {
        // markChanges() must run first, since changedAreas() reads the tiles it marks. A target
        // that declines a partial frame gets the whole one.
        if (!markChanges())
            drew = false;
        else if (target_.beginPartialFrame())
            drawAreas(changedAreas());
        else
            drawWhole();
    }
    // A live frame is not compared with: the next frame is drawn whole.
    valid_ = !live_;
    live_ = false;
    lastClear_ = clear_;
    // The commands and their texts change over together, because Command::text is an index into
    // the list of the same frame.
    std::swap(commands_, last_);
    std::swap(texts_, lastTexts_);
    return drew;
}

void DrawList::drawWhole()
{
    target_.beginFrame(clear_);
    for (const Command& command : commands_)
        replay(command);
    target_.endFrame();
    redrawnShare_ = 1.0f;
}

// The areas must not overlap: a translucent draw replayed in two areas would be blended twice
// where they do. changedAreas() puts each marked tile in one area only.
void DrawList::drawAreas(const std::vector<Rect>& areas)
{
    float redrawn = 0.0f;
    for (const Rect& area : areas) {
        target_.clearArea(area, clear_);
        redrawn += area.size.x * area.size.y;
    }
    // Commands go in recorded order, so later draws still land on top of earlier ones. Unchanged
    // draws that reach into an area are replayed too, since it was cleared.
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        for (const Rect& area : areas) {
            if (!commands_[i].reach.overlaps(area))
                continue;
            target_.drawInArea(area);
            replay(commands_[i]);
        }
    }
    target_.endFrame();
    const Vec2 layout = target_.layoutSize();
    redrawnShare_ = std::min(1.0f, redrawn / (layout.x * layout.y));
}

// Walks both command lists in step and marks the tiles under each draw left without a partner in
// the other frame. With A B C before and A X B C now, X fails against B, one step ahead B matches
// B, so only X's tiles are marked and the rest pairs up again.
bool DrawList::markChanges()
{
    const Vec2 layout = target_.layoutSize();
    columns_ = static_cast<int>(std::ceil(layout.x / TILE));
    rows_ = static_cast<int>(std::ceil(layout.y / TILE));
    tiles_.assign(static_cast<std::size_t>(columns_ * rows_), false);
    const std::size_t added = commands_.size();
    const std::size_t kept = last_.size();
    // Indexes past either end count as different, so the search ahead needs no bounds checks and
    // leftovers at a list's end are marked as changed.
    const auto same = [&](std::size_t i, std::size_t j) {
        return i < added && j < kept && sameCommand(commands_[i], last_[j]);
    };
    // Equal draws are paired in order, so a picture appearing or going shifts nothing after it; a pixel
    // outside the marked tiles then sees the same draws in the same order in both frames.
    bool changed = false;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < added || j < kept) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        changed = true;
        std::size_t inserted = 0;
        std::size_t removed = 0;
        for (std::size_t d = 1; d <= RESYNC_LOOKAHEAD && inserted == 0 && removed == 0; ++d) {
            if (same(i + d, j))
                inserted = d;
            else if (same(i, j + d))
                removed = d;
        }
        if (inserted > 0) {
            for (; inserted > 0; --inserted)
                markTiles(commands_[i++].reach);
        } else if (removed > 0) {
            for (; removed > 0; --removed)
                markTiles(last_[j++].reach);
        } else {
            // No match close ahead: the draw is taken as altered in place, so both where it was
            // and where it is now need repainting.
            if (i < added)
                markTiles(commands_[i++].reach);
            if (j < kept)
                markTiles(last_[j++].reach);
        }
    }
    return changed;
}

void DrawList::markTiles(const Rect& reach)
{
    const Vec2 layout = target_.layoutSize();
    const float left = -layout.x * 0.5f;
    const float top = layout.y * 0.5f;
    if (reach.size.x <= 0.0f || reach.size.y <= 0.0f || reach.right() < left || reach.left() > -left ||
        reach.top() < -top || reach.bottom() > top)
        return;
    const auto column = [&](float x) { return std::clamp(static_cast<int>(std::floor(x)), 0, columns_ - 1); };
    const auto row = [&](float y) { return std::clamp(static_cast<int>(std::floor(y)), 0, rows_ - 1); };
    // An edge lying exactly on a tile border marks the tile beyond as well: a reach from 1.5 to 3
    // tiles marks columns 1, 2 and 3.
    const int firstColumn = column((reach.left() - left) / TILE);
    const int lastColumn = column((reach.right() - left) / TILE);
    const int firstRow = row((top - reach.top()) / TILE);
    const int lastRow = row((top - reach.bottom()) / TILE);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            tiles_[static_cast<std::size_t>(r * columns_ + c)] = true;
}

// Joins the marked tiles into rectangles: neighbours in a row form a run, and a run with the same
// first and last column as one in the row above extends it. Columns 2 to 4 marked in rows 0 and 1
// give one rectangle; if row 1 had 2 to 5, there would be two.
std::vector<Rect> DrawList::changedAreas() const
{
    const Vec2 layout = target_.layoutSize();
    const float left = -layout.x * 0.5f;
    const float top = layout.y * 0.5f;
    struct Run {
        int first;
        int last;
        int topRow;
        int bottomRow;
    };
    std::vector<Run> open;
    std::vector<Run> done;
    for (int row = 0; row < rows_; ++row) {
        std::vector<Run> runs;
        for (int column = 0; column < columns_; ++column) {
            if (!tiles_[static_cast<std::size_t>(row * columns_ + column)])
                continue;
            if (!runs.empty() && runs.back().last == column - 1)
                runs.back().last = column;
            else
                runs.push_back({column, column, row, row});
        }
        // A run the row above had too grows down; the others are finished.
        for (Run& run : runs)
            for (const Run& above : open)
                if (above.first == run.first && above.last == run.last)
                    run.topRow = above.topRow;
        for (const Run& above : open) {
            bool continues = std::any_of(runs.begin(), runs.end(), [&](const Run& run) {
                return run.first == above.first && run.last == above.last;
            });
            if (!continues)
                done.push_back(above);
        }
        open = std::move(runs);
    }
    done.insert(done.end(), open.begin(), open.end());
    std::vector<Rect> areas;
    for (const Run& run : done) {
        // The last column and row stop at the layout's edge.
        float l = left + static_cast<float>(run.first) * TILE;
        float r = std::min(-left, left + static_cast<float>(run.last + 1) * TILE);
        float t = top - static_cast<float>(run.topRow) * TILE;
        float b = std::max(-top, top - static_cast<float>(run.bottomRow + 1) * TILE);
        areas.push_back(Rect::fromEdges(l, b, r, t));
    }
    return areas;
}

// The ground a command may paint, grown by a margin and cut by its clip; empty if nothing is left.
// Comparing, redrawing and dropping hidden draws all rely on it being no smaller than what is
// painted.
Rect DrawList::reachOf(const Command& command, const TextStyle* style)
{
    Rect box{command.rect.center, {std::fabs(command.rect.size.x), std::fabs(command.rect.size.y)}};
    if (command.kind == Kind::Text) {
        // Text can overflow its rectangle, so the box takes in both. Top-aligned text 30 high in a
        // rectangle from 10 to 20 spans -10 to 20, and the bottom moves down to -10.
        const Vec2 size = target_.measureText(*style, box.size.x);
        // Placed as the renderer places it.
        const float x = isLeft(style->align) ? box.left() + size.x * 0.5f
            : isRight(style->align)          ? box.right() - size.x * 0.5f
                                             : box.center.x;
        const float y = isTop(style->align) ? box.top() - size.y * 0.5f
            : isBottom(style->align)        ? box.bottom() + size.y * 0.5f
                                            : box.center.y;
        const Rect text{{x, y}, size};
        box = Rect::fromEdges(std::min(box.left(), text.left()), std::min(box.bottom(), text.bottom()),
                              std::max(box.right(), text.right()), std::max(box.top(), text.top()));
    }
    if (box.size.x <= 0.0f || box.size.y <= 0.0f)
        return {};
    // Whatever a pixel's rounding, anything it reaches lies inside. The clip is grown too before they are
    // cut, so a draw that only grazes its clip, which rounding may still let through, keeps a reach.
    const Vec2 margin = Vec2{1.0f, 1.0f} * (4.0f * target_.pixelSize());
    // The size grows by four pixels about the same centre, so two on each side: at a pixelSize of
    // 0.5, a box 10 wide becomes 12.
    box.size = box.size + margin;
    if (command.clipped)
        box = box.intersect({command.clip.center, command.clip.size + margin});
    if (box.size.x <= 0.0f || box.size.y <= 0.0f)
        return {};
    return box;
}

bool DrawList::showsOnLayout(const Rect& reach) const
{
    return reach.size.x > 0.0f && reach.size.y > 0.0f && reach.overlaps({{0, 0}, target_.layoutSize()});
}

void DrawList::beginFrame(Color clear)
{
    clear_ = clear;
    commands_.clear();
    texts_.clear();
    live_ = false;
}

void DrawList::endFrame() {}

void DrawList::record(Command command, const Rect* clip, const TextStyle* style)
{
    command.clipped = clip != nullptr;
    if (clip)
        command.clip = *clip;
    command.reach = reachOf(command, style);
    // It paints nothing the layout shows: placing, comparing and drawing it would all be for nothing.
    if (!showsOnLayout(command.reach))
        return;
    if (clip)
        command.clipPlace = target_.clipPlace(*clip);
    command.place = placeOf(command, style);
    if (style) {
        // The style is copied, so the caller's need not last until the command is replayed.
        // Sprites and captures are held by pointer and have to live until then.
        texts_.push_back(*style);
        command.text = texts_.size() - 1;
    }
    // Once drawn live the hidden pictures are in the target already; otherwise they are never drawn.
    if (!live_ && coversLayout(command)) {
        // The covering command is never a text, so clearing the styles leaves it no stale index.
        commands_.clear();
        texts_.clear();
    } else if (!live_) {
        dropHiddenBy(command);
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
    case Kind::Image: return command.fill.method == FillMethod::None && (!command.sprite || isOpaque(*command.sprite));
    case Kind::Tiled:
    case Kind::Text: return false;
    }
    return false;
}

// Erases commands but leaves texts_ alone, so that the indexes held by the remaining text commands
// stay right. Each capture is tested by itself: a draw spanning two bands around a dimmer's hole
// is kept.
void DrawList::dropHiddenBy(const Command& command)
{
    // Only a still copied opaquely over part of the layout (a dimmer's) is looked behind: few draws are.
    if (command.kind != Kind::Capture || command.tint.a != 255)
        return;
    Rect hidden{command.rect.center, {std::fabs(command.rect.size.x), std::fabs(command.rect.size.y)}};
    if (command.clipped)
        hidden = hidden.intersect(command.clip);
    if (hidden.size.x <= 0.0f || hidden.size.y <= 0.0f)
        return;
    // A draw whose reach (grown past its pixels) lies inside the still paints no pixel the still leaves.
    std::erase_if(commands_, [&](const Command& drawn) { return holds(hidden, drawn.reach); });
}

// Checks every fourth byte from index 3, the alpha, and remembers the answer by sprite id; pixels
// changed later under the same id are not looked at again. A sprite without pixels counts as not
// opaque.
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

// Where the target would put the draw. sameCommand() compares this instead of the rectangle, so a
// shift that leaves the place equal does not cause a repaint.
DrawPlace DrawList::placeOf(const Command& command, const TextStyle* style)
{
    switch (command.kind) {
    case Kind::Image: return target_.imagePlace(command.sprite, command.rect, command.fill);
    case Kind::Tiled: return target_.tiledPlace(command.rect);
    case Kind::Text: return target_.textPlace(*style, command.rect);
    case Kind::Capture: return target_.imagePlace(nullptr, command.rect, {});
    }
    return {};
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
    record({.kind = Kind::Text, .rect = rect, .alpha = alpha}, clip, &style);
}

void DrawList::drawCapture(const CapturedFrame& frame, const Rect& rect, Color tint, const Rect* clip)
{
    record({.kind = Kind::Capture, .capture = &frame, .rect = rect, .tint = tint}, clip);
}

std::unique_ptr<CapturedFrame> DrawList::captureFrame()
{
    // Only the first capture of a frame replays the list; after that record() has kept the target
    // up to date.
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

// `a` must come from this frame and `b` from the last, as each text index is resolved in its own
// list. Sprites are compared by id, not by pointer; captures by address.
bool DrawList::sameCommand(const Command& a, const Command& b) const
{
    return a.kind == b.kind && a.spriteId == b.spriteId && a.capture == b.capture && a.place == b.place &&
        a.tileSize == b.tileSize && a.tint == b.tint && sameFill(a.fill, b.fill) && a.alpha == b.alpha &&
        a.clipped == b.clipped && (!a.clipped || a.clipPlace == b.clipPlace) &&
        (a.kind != Kind::Text || texts_[a.text] == lastTexts_[b.text]);
}
