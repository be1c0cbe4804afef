#pragma once
// Records what a frame would draw, so a frame that paints exactly the pixels the last one painted is not drawn again.
// A draw that can paint no pixel of the layout (cut away by its clip, or off the screen) is not recorded.
// What an opaque picture covering the whole layout hides is dropped from the record: it never shows; so is
// what lies wholly under an opaque still shown over part of it (a dimmer's).
// Where the target keeps its last frame, only the tiles of the layout that a changed draw touches are
// drawn again.
#include "engine/IRenderer.h"

#include <unordered_map>
#include <vector>

class Scene;

class DrawList : public IRenderer {
public:
    explicit DrawList(IRenderer& target) : target_(target) {}

    // Layout units on a side of the tiles redrawn.
    static constexpr float TILE = 16.0f;

    // Walks the scene into the list and, unless it matches the last frame drawn, draws it into the
    // target (beginFrame to endFrame, or only its changed tiles); true when it drew.
    bool drawScene(Scene& scene, Color clear);
    // The share of the layout the last drawn frame redrew (1 for a whole frame).
    float lastRedrawnShare() const { return redrawnShare_; }
    // The next frame is drawn whatever it holds (the window was uncovered, resized or shown again).
    void invalidate() { valid_ = false; }

    Vec2 layoutSize() const override { return target_.layoutSize(); }
    void beginFrame(Color clear) override;
    void drawImage(const Sprite* sprite, const Rect& rect, Color tint, const ImageFill& fill,
                   const Rect* clip) override;
    void drawTiled(const Sprite& sprite, const Rect& area, Vec2 tileSize, Color tint, const Rect* clip) override;
    void drawText(const TextStyle& style, const Rect& rect, float alpha, const Rect* clip) override;
    Vec2 measureText(const TextStyle& style, float width) override { return target_.measureText(style, width); }
    DrawPlace imagePlace(const Sprite* sprite, const Rect& rect, const ImageFill& fill) override
    {
        return target_.imagePlace(sprite, rect, fill);
    }
    DrawPlace tiledPlace(const Rect& area) override { return target_.tiledPlace(area); }
    DrawPlace textPlace(const TextStyle& style, const Rect& rect) override { return target_.textPlace(style, rect); }
    DrawPlace clipPlace(const Rect& clip) override { return target_.clipPlace(clip); }
    // A capture needs the pixels drawn so far: what was recorded is drawn at once, and the rest of
    // the frame goes straight through.
    std::unique_ptr<CapturedFrame> captureFrame() override;
    void drawCapture(const CapturedFrame& frame, const Rect& rect, Color tint, const Rect* clip) override;
    bool canDraw(const CapturedFrame& frame) const override { return target_.canDraw(frame); }
    float pixelSize() const override { return target_.pixelSize(); }
    void endFrame() override;
    bool writePng(const std::string& path) override { return target_.writePng(path); }

private:
    enum class Kind { Image, Tiled, Text, Capture };
    struct Command {
        Kind kind = Kind::Image;
        const Sprite* sprite = nullptr;
        // Told apart by id too: a new sprite may take a freed one's address.
        uint64_t spriteId = 0;
        const CapturedFrame* capture = nullptr;
        Rect rect{};
        Vec2 tileSize{};
        Color tint{};
        ImageFill fill{};
        float alpha = 1.0f;
        bool clipped = false;
        Rect clip{};
        // Texts only: an index into texts_.
        std::size_t text = 0;
        // Where the target puts the draw and its clip: draws that differ by less than the target's
        // rounding are the same draw.
        DrawPlace place{};
        DrawPlace clipPlace{};
        // Holds every pixel the draw may touch (see reachOf).
        Rect reach{};
    };

    // Records `command` unless it can paint no pixel of the layout; `style` for texts only.
    void record(Command command, const Rect* clip, const TextStyle* style = nullptr);
    DrawPlace placeOf(const Command& command, const TextStyle* style);
    // Whether `command` paints every pixel of the layout opaquely, hiding all drawn before it.
    bool coversLayout(const Command& command);
    bool isOpaque(const Sprite& sprite);
    // Drops what was recorded under `command` where it is an opaque still over part of the layout.
    void dropHiddenBy(const Command& command);
    void replay(const Command& command);
    // How far ahead a differing draw is looked for in the other frame before it counts as changed.
    static constexpr std::size_t RESYNC_LOOKAHEAD = 16;

    void drawWhole();
    // Marks the tiles every draw without an equal partner in the other frame touches; false when the
    // frames are the same.
    bool markChanges();
    void markTiles(const Rect& reach);
    // The marked tiles as rectangles that never overlap: runs along each row, stacked where rows repeat them.
    std::vector<Rect> changedAreas() const;
    // Clears the areas, then draws each command in every area it reaches, in order, so each pixel sees
    // the same draws in the same order as in a whole frame.
    void drawAreas(const std::vector<Rect>& areas);
    // A rectangle holding every pixel `command` may touch, grown by two pixels, and empty when it touches
    // none; texts may run past their box.
    Rect reachOf(const Command& command, const TextStyle* style);
    bool showsOnLayout(const Rect& reach) const;
    bool sameCommand(const Command& a, const Command& b) const;

    IRenderer& target_;
    Color clear_;
    Color lastClear_;
    std::vector<Command> commands_;
    std::vector<Command> last_;
    std::vector<TextStyle> texts_;
    std::vector<TextStyle> lastTexts_;
    // Sprite id to whether every pixel is opaque, worked out once per picture.
    std::unordered_map<uint64_t, bool> opaque_;
    bool valid_ = false;
    // The layout's tiles, row by row from the top: whether a change touches each.
    std::vector<bool> tiles_;
    int columns_ = 0;
    int rows_ = 0;
    float redrawnShare_ = 1.0f;
    // After a capture the frame is being drawn into the target as it is recorded.
    bool live_ = false;
};
