#pragma once
// Draws the layout with an SDL_Renderer, either into a window or into an offscreen RGBA picture.
#include "engine/IRenderer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlPictureCache.h"
#include "platform/sdl/SdlTextRenderer.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SdlRenderer : public IRenderer {
public:
    static constexpr float LAYOUT_WIDTH = 720.0f;

    // Draws into `window` (accelerated if possible, else software); null with a log line on failure.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, float layoutHeight);
    // The SDL renderer the window uses: accelerated on a real GPU, software when there is none or when
    // OpenGL itself runs on the CPU (llvmpipe and the like), where SDL's own software renderer is cheaper.
    static SDL_Renderer* createWindowRenderer(SDL_Window* window);
    // Draws into a picture of `width` × `height` pixels with the software renderer; needs no display.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, float layoutHeight);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vec2 layoutSize() const override { return letterbox_.layoutSize(); }
    void beginFrame(Color clear) override;
    void drawImage(const Sprite* sprite, const Rect& rect, Color tint, const ImageFill& fill,
                   const Rect* clip) override;
    // Composes the tiles into one picture of the area's pixel size, kept while it is drawn.
    void drawTiled(const Sprite& sprite, const Rect& area, Vec2 tileSize, Color tint, const Rect* clip) override;
    void drawText(const TextStyle& style, const Rect& rect, float alpha, const Rect* clip) override;
    Vec2 measureText(const TextStyle& style, float width) override;
    // Whole-pixel edges, worked out as each draw rounds them.
    DrawPlace imagePlace(const Sprite* sprite, const Rect& rect, const ImageFill& fill) override;
    DrawPlace tiledPlace(const Rect& area) override;
    DrawPlace textPlace(const TextStyle& style, const Rect& rect) override;
    DrawPlace clipPlace(const Rect& clip) override;
    // Reads the layout's pixels back (a stall on a GPU; captures are rare) into a texture of its own.
    std::unique_ptr<CapturedFrame> captureFrame() override;
    void drawCapture(const CapturedFrame& frame, const Rect& rect, Color tint, const Rect* clip) override;
    bool canDraw(const CapturedFrame& frame) const override;
    void endFrame() override;
    // Possible once a whole frame was drawn at the present size.
    bool beginPartialFrame() override;
    void clearArea(const Rect& area, Color clear) override;
    void drawInArea(const Rect& area) override;
    float pixelSize() const override { return 1.0f / letterbox_.scale(); }
    bool writePng(const std::string& path) override;

    // The offscreen picture's RGBA bytes, row by row (empty for a window).
    std::vector<uint8_t> offscreenPixels() const;
    // Re-fits the layout after the window changed size; beginFrame does it too.
    void refreshOutputSize();
    const Letterbox& letterbox() const { return letterbox_; }
    // An output pixel (a mouse or touch position in renderer pixels) in layout units.
    Vec2 outputToLayout(Vec2 pixel) const { return letterbox_.outputToLayout(pixel); }
    // Whether frames go straight into the window's pixels, a partial one showing only what it redrew.
    bool drawsIntoWindow() const { return direct_; }
    // The window pixels the last partial frame sent to the display.
    const std::vector<SDL_Rect>& shownAreas() const { return shownAreas_; }
    // How many text blocks were rendered to textures; a cached text is rendered once.
    std::size_t textTexturesRendered() const { return text_ ? text_->texturesRendered() : 0; }
    // Captured frames still held somewhere.
    std::size_t liveCaptures() const { return captures_.size(); }
    // Nine-slice and tiled pictures composed and still kept.
    std::size_t composedPictures() const { return pictures_ ? pictures_->size() : 0; }
    // Sprites kept as textures at their own size (only those drawn as they are, unscaled and untinted).
    std::size_t spriteTextures() const { return sprites_.size(); }

private:
    class Capture;

    struct SpriteTexture {
        SdlPicture picture;
        int width = 0;
        int height = 0;
        SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, float layoutHeight);

    // Shows the frame: a whole one, or the areas a partial one redrew.
    void present();

    SpriteTexture* textureFor(const Sprite& sprite);
    // Whole-pixel copies need no filtering; the mode is switched only between queued copies.
    void setScaleMode(SpriteTexture& entry, bool oneToOne);
    bool isValid(const Sprite& sprite);
    void ensureFrameTexture();
    // Draws go to the frame texture (window) inside the letterbox's viewport, unblended by default.
    void targetViewport();
    // Whether any of `dest` (viewport pixels) falls inside the viewport and the clip.
    bool isVisible(const SDL_FRect& dest, const Rect* clip) const;
    bool setClip(const Rect* clip, const SDL_FRect* extra);
    void resetClip();

    void drawWhole(const Sprite* sprite, const SDL_FRect& dest, bool flipX, bool flipY, Color tint);
    // The whole pixels where a text's block goes: its top-left corner.
    SDL_FPoint textCorner(const TextStyle& style, const Rect& rect, int width, int height) const;
    // A sliced picture's part edges over `dest`, in whole viewport pixels.
    void sliceEdges(const Sprite& sprite, const SDL_FRect& dest, std::array<float, 4>& xs,
                    std::array<float, 4>& ys) const;
    void drawSliced(const Sprite& sprite, const SDL_FRect& dest, bool flipX, bool flipY, Color tint);
    void drawCropped(SpriteTexture* entry, const Sprite* sprite, const SDL_FRect& dest, bool flipX, bool flipY,
                     Color tint, const ImageFill& fill);
    void drawRadial(SDL_Texture* texture, const SDL_FRect& dest, bool flipX, bool flipY, Color tint,
                    const ImageFill& fill);
    // A picture without a texture is a plain rectangle in `tint`.
    void drawPart(SdlPicture picture, const SDL_Rect* source, const SDL_FRect& dest, bool flipX, bool flipY,
                  Color tint);

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    // Offscreen only: the picture drawn into.
    SDL_Surface* surface_;
    // Window only: each frame is drawn here first so it can still be read after it was shown.
    SDL_Texture* frame_ = nullptr;
    // Software window only: frames are drawn straight into the window's own pixels, which keep the last
    // frame, and only the areas a partial frame redrew are sent to the display.
    bool direct_ = false;
    bool partial_ = false;
    std::vector<SDL_Rect> shownAreas_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    float layoutHeight_;
    Letterbox letterbox_;
    std::unordered_map<uint64_t, SpriteTexture> sprites_;
    std::unordered_set<uint64_t> invalidSprites_;
    std::unique_ptr<SdlTextRenderer> text_;
    std::unique_ptr<SdlPictureCache> pictures_;
    std::unordered_set<Capture*> captures_;
    // The output size the last whole frame was drawn at (0 before the first): a partial frame keeps it.
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    // In a partial frame, the viewport pixels being redrawn: every draw is clipped to them.
    std::optional<SDL_Rect> area_;
};
