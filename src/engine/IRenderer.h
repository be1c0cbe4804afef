#pragma once
// Draws the scene's widgets in layout units (720 wide, origin at the centre, y up).
#include "engine/CapturedFrame.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/TextStyle.h"

#include <array>
#include <memory>
#include <string>

// How much of an image shows: horizontal or vertical fill from one side, or radial from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };

struct ImageFill {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;
    // Horizontal: from the left unless reversed; vertical: from the bottom unless reversed.
    bool reversed = false;
};

// Where a draw lands, as far as its pixels depend on its rectangles: two draws of the same picture, tint,
// fill and text at equal places paint the same pixels.
struct DrawPlace {
    std::array<float, 14> values{};
    bool operator==(const DrawPlace&) const = default;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual Vec2 layoutSize() const = 0;
    virtual void beginFrame(Color clear) = 0;
    // A null sprite draws a plain rectangle in `tint`. A negative size mirrors the picture.
    virtual void drawImage(const Sprite* sprite, const Rect& rect, Color tint, const ImageFill& fill,
                           const Rect* clip) = 0;
    // Repeats `sprite` across `area` (positive size) in tiles of `tileSize` from its top-left corner,
    // cutting the last row and column at the edge. By default each tile that meets the clip is one
    // drawImage; a renderer may compose the whole area once instead.
    virtual void drawTiled(const Sprite& sprite, const Rect& area, Vec2 tileSize, Color tint, const Rect* clip);
    virtual void drawText(const TextStyle& style, const Rect& rect, float alpha, const Rect* clip) = 0;
    // Size in layout units the text needs when laid out in `width` (0: no wrapping).
    virtual Vec2 measureText(const TextStyle& style, float width) = 0;
    // Copies what this frame shows so far (the whole layout) into a picture the renderer keeps;
    // null with a log line when it cannot. Dropping the picture frees it, before or after the renderer.
    virtual std::unique_ptr<CapturedFrame> captureFrame() = 0;
    // Draws a picture this renderer captured over `rect`, its colours multiplied by `tint`;
    // a picture taken by another renderer draws nothing.
    virtual void drawCapture(const CapturedFrame& frame, const Rect& rect, Color tint, const Rect* clip) = 0;
    // Whether drawCapture would show `frame`: this renderer took it and still holds its picture.
    virtual bool canDraw(const CapturedFrame& /*frame*/) const { return false; }
    virtual void endFrame() = 0;
    // Starts a frame that keeps the last one's pixels and draws only inside the areas it is given;
    // false when this renderer cannot (it keeps no frame, or its size changed): draw a whole frame then.
    virtual bool beginPartialFrame() { return false; }
    // In a partial frame: fills `area` with `clear` (whole pixels: its edges rounded to the nearest pixel).
    virtual void clearArea(const Rect& /*area*/, Color /*clear*/) {}
    // In a partial frame: until the next area or endFrame, draws only inside `area`, rounded the same way.
    virtual void drawInArea(const Rect& /*area*/) {}
    // The places of a picture, a tiled area, a text and a clip. A renderer that rounds to whole pixels gives
    // the rounded edges, so a draw moved by less than a pixel is no change; by default the rectangle itself.
    virtual DrawPlace imagePlace(const Sprite* /*sprite*/, const Rect& rect, const ImageFill& /*fill*/)
    {
        return exactPlace(rect);
    }
    virtual DrawPlace tiledPlace(const Rect& area) { return exactPlace(area); }
    virtual DrawPlace textPlace(const TextStyle& /*style*/, const Rect& rect) { return exactPlace(rect); }
    virtual DrawPlace clipPlace(const Rect& clip) { return exactPlace(clip); }
    static DrawPlace exactPlace(const Rect& rect) { return {{rect.center.x, rect.center.y, rect.size.x, rect.size.y}}; }
    // How many layout units one pixel of the output spans.
    virtual float pixelSize() const { return 1.0f; }
    // Writes the last drawn frame as a PNG; false with a log line on failure.
    virtual bool writePng(const std::string& path) = 0;
};
