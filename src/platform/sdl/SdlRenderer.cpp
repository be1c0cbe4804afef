/*
 * Draws sprites, tiles, texts and captured frames through SDL, turning layout rectangles into
 * viewport pixels with a letterbox. A frame opens with beginFrame(), or with beginPartialFrame()
 * and clearArea() when only parts change, and closes with endFrame(). A window normally draws into
 * a texture that survives from frame to frame; a software window draws directly, and an offscreen
 * renderer uses its own surface. Drawing calls set a clip, draw and reset it, and most images end
 * in drawPart(). The place functions at the end repeat the same rounding without drawing.
 */
#include "platform/sdl/SdlRenderer.h"

#include "engine/Log.h"
#include "platform/sdl/PngWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

// Larger tiled areas are drawn tile by tile rather than composed.
constexpr int LARGEST_COMPOSED = 4096;

SDL_FRect toFRect(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

bool isTinted(Color tint) { return tint.r != 255 || tint.g != 255 || tint.b != 255; }

// What is left of a tint once its colour is in the composed picture.
Color alphaOnly(Color tint) { return Color{255, 255, 255, tint.a}; }

// Whole-pixel edges, so neighbouring parts meet without gaps or overlaps.
SDL_FRect snapped(const SDL_FRect& r)
{
    // A part at 10.4 with width 5.2 gets the edges 10 and 16, so its width is 6. Rounding the
    // width by itself would give 5 and leave a gap before a neighbour that starts at 15.6.
    float left = std::round(r.x);
    float top = std::round(r.y);
    return {left, top, std::round(r.x + r.w) - left, std::round(r.y + r.h) - top};
}

SDL_FRect intersect(const SDL_FRect& a, const SDL_FRect& b)
{
    // Rectangles that do not overlap give a size of zero, never a negative one, so callers test
    // only the width and height.
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.x + a.w, b.x + b.w);
    float bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// `part` reflected inside `whole`, for pictures drawn with a negative size.
SDL_FRect mirrored(SDL_FRect part, const SDL_FRect& whole, bool flipX, bool flipY)
{
    // With `whole` at 100 and 200 wide, a part at 100 that is 50 wide moves to 250: the left
    // quarter becomes the right quarter.
    if (flipX)
        part.x = 2.0f * whole.x + whole.w - part.x - part.w;
    if (flipY)
        part.y = 2.0f * whole.y + whole.h - part.y - part.h;
    return part;
}

SDL_RendererFlip flipOf(bool flipX, bool flipY)
{
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    return static_cast<SDL_RendererFlip>(flip);
}

// The share of `dest` a horizontal or vertical fill shows, before mirroring (pixels, y down).
SDL_FRect filledPart(const SDL_FRect& dest, const ImageFill& fill, float amount)
{
    SDL_FRect part = dest;
    // Any method other than Horizontal is handled as vertical, so drawImage() takes radial fills
    // out beforehand. With y pointing down, a plain vertical fill grows from the bottom: a quarter
    // of a box at y 20 and 100 high starts at y 95 and is 25 high.
    if (fill.method == FillMethod::Horizontal) {
        part.w = dest.w * amount;
        if (fill.reversed)
            part.x = dest.x + dest.w - part.w;
    } else {
        part.h = dest.h * amount;
        if (!fill.reversed)
            part.y = dest.y + dest.h - part.h;
    }
    return part;
}

bool isSliced(const Sprite& sprite)
{
    // At least one pixel must remain between the borders in both directions. A border of 8 on a
    // sprite 16 wide leaves none, so that sprite is stretched as a whole.
    return sprite.border > 0 && sprite.border * 2 < sprite.width && sprite.border * 2 < sprite.height;
}

bool isTop(TextAlign a) { return a == TextAlign::TopLeft || a == TextAlign::Top || a == TextAlign::TopRight; }
bool isBottom(TextAlign a)
{
    return a == TextAlign::BottomLeft || a == TextAlign::Bottom || a == TextAlign::BottomRight;
}
bool isLeft(TextAlign a) { return a == TextAlign::TopLeft || a == TextAlign::Left || a == TextAlign::BottomLeft; }
bool isRight(TextAlign a) { return a == TextAlign::TopRight || a == TextAlign::Right || a == TextAlign::BottomRight; }

// Where a point at `angle` (clockwise from straight up) meets the edge of a box of half size hw × hh.
SDL_FPoint edgePoint(float angle, float hw, float hh)
{
    // Sine gives x and cosine gives y because the angle starts at the top; the result has y
    // pointing up.
    float dx = std::sin(angle);
    float dy = std::cos(angle);
    // An axis the ray does not move along can never be the one it hits, so its distance is
    // infinite. For a box of half size 20 × 10 at 45 degrees, the distances are about 28.3 and
    // 14.1; the shorter one wins and gives the point (10, 10).
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : INFINITY;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : INFINITY;
    float t = std::min(tx, ty);
    return {dx * t, dy * t};
}

// OpenGL drawn by the processor costs far more than SDL's software renderer doing the same.
bool rasterisesOnTheCpu(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    // The search for "opengl" also matches SDL's OpenGL ES renderers. Any other backend, or one
    // that cannot be queried, counts as not drawn by the processor here.
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).find("opengl") == std::string_view::npos)
        return false;
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // The name can be asked for only while a GL context is current, so this runs right after SDL
    // has created the renderer. Without an answer the renderer is kept.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name)
        return false;
    std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string_view::npos || text.find("softpipe") != std::string_view::npos ||
        text.find("SwiftShader") != std::string_view::npos;
}

bool savePng(SDL_Surface* surface, const std::string& path)
{
    std::string error;
    if (!PngWriter::write(surface, path, error)) {
        Log::error("renderer: could not write " + path + ": " + error);
        return false;
    }
    return true;
}

}

// A captured frame's texture; the renderer takes it along when it goes first.
class SdlRenderer::Capture : public CapturedFrame {
public:
    Capture(SdlRenderer& owner, SDL_Texture* texture, Vec2 layoutSize)
        : owner_(&owner), texture_(texture), layoutSize_(layoutSize)
    {
    }
    ~Capture() override
    {
        // An orphaned capture has lost its texture already and must not touch the renderer, which
        // is gone or going.
        if (!owner_)
            return;
        owner_->captures_.erase(this);
        SDL_DestroyTexture(texture_);
    }
    Vec2 layoutSize() const override { return layoutSize_; }
    // Null for another renderer's capture and also after orphan(), since the owner is then null
    // and matches no renderer.
    SDL_Texture* textureFor(const SdlRenderer& renderer) const { return owner_ == &renderer ? texture_ : nullptr; }
    // Called by the renderer's destructor while it walks captures_, so it leaves that set alone;
    // erasing itself there would break the loop.
    void orphan()
    {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        owner_ = nullptr;
    }

private:
    SdlRenderer* owner_;
    SDL_Texture* texture_;
    Vec2 layoutSize_;
};

SDL_Renderer* SdlRenderer::createWindowRenderer(SDL_Window* window)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    std::string why = "accelerated";
    if (renderer && rasterisesOnTheCpu(renderer)) {
        // A window holds only one renderer at a time, so this one has to go before the software
        // one can be created.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        why = "OpenGL runs on the processor";
    } else if (!renderer) {
        why = "no accelerated renderer";
    }
    if (!renderer) {
        // Left to itself SDL backs the software window surface with an OpenGL texture, which the same
        // processor then draws again: the plain window surface presents the pixels as they are.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        Log::info(std::string("renderer: ") + info.name + " (" + why + ")");
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, float layoutHeight)
{
    SDL_Renderer* renderer = createWindowRenderer(window);
    if (!renderer) {
        Log::error(std::string("renderer: could not create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, window, nullptr, layoutHeight));
    SDL_RendererInfo info;
    // A software renderer on a window draws into the window's own surface. That surface keeps its
    // pixels, so no frame texture is made and present() can send just the areas that changed.
    made->direct_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, float layoutHeight)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::error(std::string("renderer: could not create an offscreen picture: ") + SDL_GetError());
        // Covers both failures: the surface is null when it could not be made, and still ours when
        // only the renderer failed.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The new object owns both the renderer and the surface from here on.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, surface, layoutHeight));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, float layoutHeight)
    : renderer_(renderer),
      window_(window),
      surface_(surface),
      layoutHeight_(layoutHeight),
      text_(std::make_unique<SdlTextRenderer>(renderer)),
      pictures_(std::make_unique<SdlPictureCache>(renderer))
{
    // Runs in the body because a changed scale clears text_, which must exist by then.
    refreshOutputSize();
}

SdlRenderer::~SdlRenderer()
{
    // Every texture belongs to the renderer and must go before it.
    text_.reset();
    pictures_.reset();
    // Captures are owned by whoever asked for them and may live longer, so only their textures are
    // taken away here.
    for (Capture* capture : captures_)
        capture->orphan();
    for (auto& [id, entry] : sprites_)
        SDL_DestroyTexture(entry.picture.texture);
    if (frame_)
        SDL_DestroyTexture(frame_);
    // An offscreen renderer draws into surface_, so it is destroyed before the surface is freed.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SdlRenderer::refreshOutputSize()
{
    int width = 0;
    int height = 0;
    if (surface_) {
        width = surface_->w;
        height = surface_->h;
    } else if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        // When the size cannot be read, the last known letterbox stays in use.
        return;
    }
    if (width == letterbox_.outputWidth() && height == letterbox_.outputHeight())
        return;
    // Read before the letterbox is replaced. A resize that leaves the scale alone keeps the
    // rendered texts.
    float oldScale = letterbox_.scale();
    letterbox_ = Letterbox({LAYOUT_WIDTH, layoutHeight_}, width, height);
    // Texts are rendered at the device's pixel size, so a new scale makes every cached block stale.
    if (letterbox_.scale() != oldScale)
        text_->clear();
}

void SdlRenderer::ensureFrameTexture()
{
    int width = letterbox_.outputWidth();
    int height = letterbox_.outputHeight();
    // A texture of the right size is kept along with its contents, which beginPartialFrame()
    // depends on. After a failed creation frame_ is null, so the next full frame tries again.
    if (frame_ && frameWidth_ == width && frameHeight_ == height)
        return;
    if (frame_)
        SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    frameWidth_ = width;
    frameHeight_ = height;
    if (!frame_)
        Log::warning(std::string("renderer: drawing straight to the window; screenshots may show an older frame: ") +
                     SDL_GetError());
    else
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
}

void SdlRenderer::beginFrame(Color clear)
{
    refreshOutputSize();
    // Dropped first, so an area left from earlier cannot limit the full frame.
    area_.reset();
    partial_ = false;
    if (window_ && !direct_)
        ensureFrameTexture();
    targetViewport();
    // The bars stay black; without bars the viewport's fill below is the only write.
    if (letterbox_.viewportWidth() != letterbox_.outputWidth() ||
        letterbox_.viewportHeight() != letterbox_.outputHeight()) {
        // The viewport is widened to the whole output for the black fill and then narrowed again,
        // so the clear colour below stays between the bars.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        targetViewport();
    }
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    // With no rectangle this fills the viewport. targetViewport() has switched blending off, so
    // the colour replaces the old pixels even when its alpha is below 255.
    SDL_RenderFillRect(renderer_, nullptr);
    // Records the size this full frame was drawn at, which beginPartialFrame() compares with the
    // current one.
    keptWidth_ = letterbox_.outputWidth();
    keptHeight_ = letterbox_.outputHeight();
}

void SdlRenderer::targetViewport()
{
    // SDL keeps a viewport and a clip for the target in use, so the target is chosen before either
    // is set.
    if (frame_)
        SDL_SetRenderTarget(renderer_, frame_);
    SDL_Rect viewport{letterbox_.viewportX(), letterbox_.viewportY(), letterbox_.viewportWidth(),
                      letterbox_.viewportHeight()};
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

bool SdlRenderer::beginPartialFrame()
{
    // The size is refreshed first so that a resize since the last frame is noticed. On false
    // nothing has been drawn and the caller has to draw a full frame with beginFrame().
    refreshOutputSize();
    // The frame kept must be the one shown: drawn at this size, into the texture that still holds it.
    if (keptWidth_ != letterbox_.outputWidth() || keptHeight_ != letterbox_.outputHeight() ||
        (window_ && !direct_ && (!frame_ || frameWidth_ != keptWidth_ || frameHeight_ != keptHeight_)))
        return false;
    targetViewport();
    partial_ = true;
    // Holds the areas of this partial frame alone; clearArea() fills it and present() sends it.
    shownAreas_.clear();
    return true;
}

void SdlRenderer::drawInArea(const Rect& area)
{
    SDL_FRect edges = snapped(toFRect(letterbox_.rectToViewport(area.center, area.size)));
    SDL_FRect viewport{0.0f, 0.0f, static_cast<float>(letterbox_.viewportWidth()),
                       static_cast<float>(letterbox_.viewportHeight())};
    // Cut to the viewport, so an area lying wholly outside ends with a size of zero. area_ then
    // limits every clip until endFrame() or the next area.
    edges = intersect(edges, viewport);
    area_ = SDL_Rect{static_cast<int>(edges.x), static_cast<int>(edges.y), static_cast<int>(edges.w),
                     static_cast<int>(edges.h)};
    resetClip();
}

void SdlRenderer::clearArea(const Rect& area, Color clear)
{
    drawInArea(area);
    // Areas are kept relative to the viewport while the window wants its own coordinates: with a
    // bar 100 pixels wide, an area at x 20 is recorded at 120. Only areas recorded here reach a
    // software window in a partial frame, so calling drawInArea() alone does not show new pixels.
    if (area_->w > 0 && area_->h > 0)
        shownAreas_.push_back({area_->x + letterbox_.viewportX(), area_->y + letterbox_.viewportY(), area_->w,
                               area_->h});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, &*area_);
}

void SdlRenderer::endFrame()
{
    pictures_->endFrame();
    area_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The target goes back to the window before its viewport is opened to full size, so the copy
    // includes the bars. frame_ keeps its pixels, ready for a partial frame or a screenshot.
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    present();
}

void SdlRenderer::present()
{
    // The flag is cleared before any return, so a later present does not take a full frame for a
    // partial one.
    const bool partial = partial_;
    partial_ = false;
    if (!direct_ || !partial) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The software renderer draws into the window's surface; its present would send all of it.
    SDL_RenderFlush(renderer_);
    if (!shownAreas_.empty() &&
        SDL_UpdateWindowSurfaceRects(window_, shownAreas_.data(), static_cast<int>(shownAreas_.size())) != 0)
        SDL_RenderPresent(renderer_);
}

std::vector<uint8_t> SdlRenderer::offscreenPixels() const
{
    if (!surface_)
        return {};
    // Runs the queued drawing, without which the surface could still lack the latest calls.
    SDL_RenderFlush(renderer_);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(surface_->w) * static_cast<std::size_t>(surface_->h) * 4);
    const auto* rows = static_cast<const uint8_t*>(surface_->pixels);
    const auto rowBytes = static_cast<std::size_t>(surface_->w) * 4;
    // Rows are copied one at a time because the surface's pitch may be larger than its pixels
    // need, while the result is packed: a width of 100 takes exactly 400 bytes a row.
    for (int y = 0; y < surface_->h; ++y)
        std::copy_n(rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch), rowBytes,
                    pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
    return pixels;
}

bool SdlRenderer::writePng(const std::string& path)
{
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return savePng(surface_, path);
    }
    // The kept frame is preferred over the window's own buffer, since it still holds the picture
    // after endFrame().
    int width = frame_ ? frameWidth_ : letterbox_.outputWidth();
    int height = frame_ ? frameHeight_ : letterbox_.outputHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::error(std::string("renderer: no memory for a screenshot: ") + SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (frame_)
        SDL_SetRenderTarget(renderer_, frame_);
    // The viewport belongs to the current target, so it is saved after the switch and put back
    // before switching away. In between it is opened to the full size, since reading without a
    // rectangle covers just the viewport.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_SetRenderTarget(renderer_, previous);
    bool saved = false;
    if (!read)
        Log::error(std::string("renderer: could not read the frame: ") + SDL_GetError());
    else
        saved = savePng(shot, path);
    SDL_FreeSurface(shot);
    return saved;
}

bool SdlRenderer::isValid(const Sprite& sprite)
{
    // Four bytes for each pixel: a sprite of 16 × 16 must have exactly 1024. Both sizes are tested
    // first, so the conversion to an unsigned type cannot turn a negative one into a huge number.
    if (sprite.width > 0 && sprite.height > 0 &&
        sprite.pixels.size() == static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4)
        return true;
    // insert() reports true only for a new id, so each bad sprite is logged once and not in every
    // frame. textureFor() shares this set for its own failures.
    if (invalidSprites_.insert(sprite.id).second)
        Log::error("renderer: sprite '" + sprite.name + "' has no pixels matching its size; it is not drawn");
    return false;
}

SdlRenderer::SpriteTexture* SdlRenderer::textureFor(const Sprite& sprite)
{
    auto it = sprites_.find(sprite.id);
    // An entry counts only while the size matches; the same id with another size gets a new
    // texture.
    if (it != sprites_.end() && it->second.width == sprite.width && it->second.height == sprite.height)
        return &it->second;
    if (!isValid(sprite))
        return nullptr;
    SDL_Texture* texture =
        SdlPictureCache::texture(renderer_, sprite.pixels.data(), sprite.width, sprite.height, sprite.width * 4);
    if (!texture) {
        if (invalidSprites_.insert(sprite.id).second)
            Log::error("renderer: could not make a texture for sprite '" + sprite.name + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    bool opaque = true;
    // Starts at the first alpha byte, steps from pixel to pixel and stops at the first one that is
    // not 255.
    for (std::size_t i = 3; i < sprite.pixels.size() && opaque; i += 4)
        opaque = sprite.pixels[i] == 255;
    // Released only after both the upload and the alpha scan have read the pixels.
    sprite.pixels.release();
    // The old texture goes only once its replacement exists, so a failed creation leaves the entry
    // usable.
    if (it != sprites_.end())
        SDL_DestroyTexture(it->second.picture.texture);
    SpriteTexture& entry = sprites_[sprite.id];
    entry = {{texture, opaque}, sprite.width, sprite.height, SDL_ScaleModeLinear};
    return &entry;
}

void SdlRenderer::setScaleMode(SpriteTexture& entry, bool oneToOne)
{
    // At its own size a sprite needs no smoothing, so its pixels are copied exactly.
    SDL_ScaleMode mode = oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode == entry.scaleMode)
        return;
    // Queued copies read the texture's mode when they run, not when they were queued.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(entry.picture.texture, mode);
    entry.scaleMode = mode;
}

bool SdlRenderer::isVisible(const SDL_FRect& dest, const Rect* clip) const
{
    SDL_FRect area{0.0f, 0.0f, static_cast<float>(letterbox_.viewportWidth()),
                   static_cast<float>(letterbox_.viewportHeight())};
    if (area_)
        area = {static_cast<float>(area_->x), static_cast<float>(area_->y), static_cast<float>(area_->w),
                static_cast<float>(area_->h)};
    if (clip)
        area = intersect(area, toFRect(letterbox_.rectToViewport(clip->center, clip->size)));
    // A rectangle that only touches the area's edge has an overlap of zero and counts as hidden.
    // Callers ask this before they make a texture or a composed picture, so images outside a
    // redrawn area cost little.
    SDL_FRect shown = intersect(area, dest);
    return shown.w > 0.0f && shown.h > 0.0f;
}

bool SdlRenderer::setClip(const Rect* clip, const SDL_FRect* extra)
{
    // With neither limit the clip falls back to the redrawn area, or to none.
    if (!clip && !extra) {
        resetClip();
        return true;
    }
    // Each edge rounded on its own, so the pixels cut depend only on the clip's place.
    SDL_FRect edges{0.0f, 0.0f, static_cast<float>(letterbox_.viewportWidth()),
                    static_cast<float>(letterbox_.viewportHeight())};
    if (clip)
        edges = intersect(edges, snapped(toFRect(letterbox_.rectToViewport(clip->center, clip->size))));
    if (extra)
        edges = intersect(edges, snapped(*extra));
    // The area redrawn has whole-pixel edges already, so this cuts the same pixels the clip alone would.
    if (area_)
        edges = intersect(edges,
                          {static_cast<float>(area_->x), static_cast<float>(area_->y), static_cast<float>(area_->w),
                           static_cast<float>(area_->h)});
    SDL_Rect pixels{static_cast<int>(edges.x), static_cast<int>(edges.y), static_cast<int>(edges.w),
                    static_cast<int>(edges.h)};
    // False means no pixel is left to draw. SDL's clip is then unchanged, so the caller must skip
    // its drawing and still call resetClip().
    if (pixels.w <= 0 || pixels.h <= 0)
        return false;
    SDL_RenderSetClipRect(renderer_, &pixels);
    return true;
}

// Returns to the redrawn area when there is one, so later drawing in a partial frame stays inside
// it.
void SdlRenderer::resetClip() { SDL_RenderSetClipRect(renderer_, area_ ? &*area_ : nullptr); }

void SdlRenderer::drawImage(const Sprite* sprite, const Rect& rect, Color tint, const ImageFill& fill, const Rect* clip)
{
    float amount = fill.method == FillMethod::None ? 1.0f : std::min(fill.amount, 1.0f);
    // A negative size means mirrored and is allowed; only zero is refused. Writing the test as
    // "not above zero" also turns away an amount that is not a number.
    if (tint.a == 0 || rect.size.x == 0.0f || rect.size.y == 0.0f || !(amount > 0.0f))
        return;
    if (sprite && !isValid(*sprite))
        return;
    SDL_FRect dest = toFRect(letterbox_.rectToViewport(rect.center, rect.size));
    if (!isVisible(dest, clip))
        return;
    bool flipX = rect.size.x < 0.0f;
    bool flipY = rect.size.y < 0.0f;
    bool sliced = sprite && isSliced(*sprite);
    bool partial = amount < 1.0f;
    // Radial comes first, so a sprite with a border is drawn as a plain stretched fan while it is
    // partly filled.
    if (partial && fill.method == FillMethod::Radial) {
        SpriteTexture* entry = sprite ? textureFor(*sprite) : nullptr;
        // Without a sprite the shape is drawn in plain colour; a sprite whose texture could not be
        // made draws nothing.
        if ((!sprite || entry) && setClip(clip, nullptr))
            drawRadial(entry ? entry->picture.texture : nullptr, dest, flipX, flipY, tint, fill);
    } else if (partial && sliced) {
        // A sliced picture keeps its corners whole; the fill only hides part of it.
        SDL_FRect shown = mirrored(filledPart(dest, fill, amount), dest, flipX, flipY);
        // The whole sliced picture is drawn behind a narrower clip. For a box 200 wide filled
        // halfway from the left, the clip ends at 100 and the corners keep their size.
        if (setClip(clip, &shown))
            drawSliced(*sprite, dest, flipX, flipY, tint);
    } else if (partial) {
        SpriteTexture* entry = sprite ? textureFor(*sprite) : nullptr;
        if ((!sprite || entry) && setClip(clip, nullptr))
            drawCropped(entry, sprite, dest, flipX, flipY, tint, fill);
    } else if (setClip(clip, nullptr)) {
        if (sliced)
            drawSliced(*sprite, dest, flipX, flipY, tint);
        else
            drawWhole(sprite, dest, flipX, flipY, tint);
    }
    resetClip();
}

void SdlRenderer::drawTiled(const Sprite& sprite, const Rect& area, Vec2 tileSize, Color tint, const Rect* clip)
{
    if (tint.a == 0 || !isValid(sprite))
        return;
    SDL_FRect dest = snapped(toFRect(letterbox_.rectToViewport(area.center, area.size)));
    // The edges are whole numbers already, so the cast loses nothing.
    auto width = static_cast<int>(dest.w);
    auto height = static_cast<int>(dest.h);
    if (width <= 0 || height <= 0)
        return;
    if (!isVisible(dest, clip))
        return;
    if (width > LARGEST_COMPOSED || height > LARGEST_COMPOSED) {
        IRenderer::drawTiled(sprite, area, tileSize, tint, clip);
        return;
    }
    float scale = letterbox_.scale();
    // Tile sizes come in layout units: 32 units at a scale of 1.5 make tiles of 48 pixels. The
    // tint goes into the picture, so only its alpha remains for the copy below.
    SdlPicture picture = pictures_->tiled(sprite, width, height, tileSize.x * scale, tileSize.y * scale, tint);
    if (picture.texture && setClip(clip, nullptr))
        drawPart(picture, nullptr, dest, false, false, alphaOnly(tint));
    resetClip();
}

void SdlRenderer::drawWhole(const Sprite* sprite, const SDL_FRect& dest, bool flipX, bool flipY, Color tint)
{
    if (!sprite) {
        // An empty picture makes drawPart() fill the rectangle with the tint.
        drawPart({}, nullptr, dest, flipX, flipY, tint);
        return;
    }
    SDL_FRect where = snapped(dest);
    auto width = static_cast<int>(where.w);
    auto height = static_cast<int>(where.h);
    bool oneToOne = width == sprite->width && height == sprite->height;
    // A stretched or tinted copy is made once at the size and colour it is drawn and from then on copied
    // whole; the sprite's own texture is made only where it is drawn as it is (a scaled window never needs it).
    SdlPicture picture;
    // A sprite drawn at its own size without a tint skips the cache; its alpha alone does not call
    // for a composed copy.
    if ((!oneToOne || isTinted(tint)) && width > 0 && height > 0)
        picture = pictures_->scaled(*sprite, width, height, tint);
    if (picture.texture) {
        drawPart(picture, nullptr, where, flipX, flipY, alphaOnly(tint));
        return;
    }
    // Also reached when composing failed. The sprite's own texture carries no tint, so the full
    // tint is passed on here and not just its alpha.
    SpriteTexture* entry = textureFor(*sprite);
    if (!entry)
        return;
    setScaleMode(*entry, oneToOne);
    drawPart(entry->picture, nullptr, where, flipX, flipY, tint);
}

void SdlRenderer::drawPart(SdlPicture picture, const SDL_Rect* source, const SDL_FRect& dest, bool flipX, bool flipY,
                           Color tint)
{
    SDL_FRect where = snapped(dest);
    // A rectangle thinner than a pixel can round to nothing and is skipped.
    if (where.w <= 0.0f || where.h <= 0.0f)
        return;
    SDL_Texture* texture = picture.texture;
    // Opaque pixels need no blending, which the software renderer copies much faster.
    bool opaque = tint.a == 255 && (!texture || picture.opaque);
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer_, &where);
        return;
    }
    // Textures are shared between draws, so blending, colour and alpha are set every time;
    // otherwise the last user's values would remain.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // The plain copy skips the software renderer's slower flip path when nothing is mirrored.
    if (!flipX && !flipY)
        SDL_RenderCopyF(renderer_, texture, source, &where);
    else
        SDL_RenderCopyExF(renderer_, texture, source, &where, 0.0, nullptr, flipOf(flipX, flipY));
}

void SdlRenderer::drawCropped(SpriteTexture* entry, const Sprite* sprite, const SDL_FRect& dest, bool flipX, bool flipY,
                              Color tint, const ImageFill& fill)
{
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    SDL_FRect shown = filledPart(dest, fill, amount);
    if (!sprite || !entry) {
        drawPart({}, nullptr, mirrored(shown, dest, flipX, flipY), flipX, flipY, tint);
        return;
    }
    SDL_Rect source{0, 0, sprite->width, sprite->height};
    if (fill.method == FillMethod::Horizontal) {
        // A sprite 64 wide at 0.3 gives 19 columns. At least one is kept, so a tiny amount still
        // has pixels to stretch over the part shown.
        source.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite->width) * amount)));
        if (fill.reversed)
            source.x = sprite->width - source.w;
    } else {
        source.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite->height) * amount)));
        // Takes the lower rows, matching filledPart(), which places a plain vertical fill at the
        // bottom.
        if (!fill.reversed)
            source.y = sprite->height - source.h;
    }
    // Only the destination is mirrored. The source stays in the sprite's own direction, and the
    // flip passed along turns the copied piece around.
    drawPart(entry->picture, &source, mirrored(shown, dest, flipX, flipY), flipX, flipY, tint);
}

void SdlRenderer::sliceEdges(const Sprite& sprite, const SDL_FRect& dest, std::array<float, 4>& xs,
                             std::array<float, 4>& ys) const
{
    // One sprite pixel is one layout unit; borders shrink evenly when the picture is drawn smaller than them.
    float border = static_cast<float>(sprite.border) * letterbox_.scale();
    // A border of 12 at scale 2 takes 24 pixels, but in a box 30 wide it is held to 15. The middle
    // part then has no width and place() skips it.
    float bx = std::min(border, dest.w * 0.5f);
    float by = std::min(border, dest.h * 0.5f);
    xs = {dest.x, dest.x + bx, dest.x + dest.w - bx, dest.x + dest.w};
    ys = {dest.y, dest.y + by, dest.y + dest.h - by, dest.y + dest.h};
    // Rounded here once for both users, so drawSliced() and imagePlace() agree on every edge.
    for (std::size_t i = 0; i < 4; ++i) {
        xs[i] = std::round(xs[i]);
        ys[i] = std::round(ys[i]);
    }
}

void SdlRenderer::drawSliced(const Sprite& sprite, const SDL_FRect& dest, bool flipX, bool flipY, Color tint)
{
    std::array<float, 4> xs{};
    std::array<float, 4> ys{};
    sliceEdges(sprite, dest, xs, ys);
    // The parts' edges counted from the picture's corner: the picture is composed once at that size and
    // then drawn as one copy.
    std::array<int, 4> px{};
    std::array<int, 4> py{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Edges at 10, 22, 98 and 110 become 0, 12, 88 and 100. The same picture drawn elsewhere
        // gives the same numbers and is found in the cache.
        px[i] = static_cast<int>(xs[i] - xs[0]);
        py[i] = static_cast<int>(ys[i] - ys[0]);
    }
    if (px[3] <= 0 || py[3] <= 0)
        return;
    SdlPicture picture = pictures_->sliced(sprite, px, py, tint);
    if (!picture.texture)
        return;
    // Starts from the rounded edges, so drawPart() rounds them again without moving them.
    SDL_FRect where{xs[0], ys[0], static_cast<float>(px[3]), static_cast<float>(py[3])};
    drawPart(picture, nullptr, where, flipX, flipY, alphaOnly(tint));
}

void SdlRenderer::drawRadial(SDL_Texture* texture, const SDL_FRect& dest, bool flipX, bool flipY, Color tint,
                             const ImageFill& fill)
{
    constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
    float hw = dest.w * 0.5f;
    float hh = dest.h * 0.5f;
    float sweep = std::clamp(fill.amount, 0.0f, 1.0f) * TURN;
    // The angle from straight up to the top right corner: 45 degrees for a square, more for a wide
    // box.
    float corner = std::atan2(hw, hh);
    // The fan needs a point at every corner it passes, so its outline follows the box exactly.
    std::vector<float> angles{0.0f};
    // Listed in rising order, and only those before the end of the sweep, so the outline runs
    // clockwise without going back.
    for (float c : {corner, TURN * 0.5f - corner, TURN * 0.5f + corner, TURN - corner})
        if (c < sweep)
            angles.push_back(c);
    angles.push_back(sweep);

    // (x, y) is a point of the clockwise fan around the centre, y up. Counter-clockwise is that fan
    // mirrored inside the picture; a picture drawn mirrored takes its fan along.
    SDL_FPoint centre{dest.x + hw, dest.y + hh};
    SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    auto vertexAt = [&](float x, float y) {
        // The reversed x goes into both the position and the texture coordinate, so the picture
        // stays upright while the fan turns the other way. The flips change the position alone,
        // which mirrors the picture with it.
        float px = fill.reversed ? -x : x;
        SDL_Vertex v;
        v.position = {centre.x + (flipX ? -px : px), centre.y + (flipY ? y : -y)};
        v.color = color;
        // SDL refuses the whole fan if rounding puts a coordinate a hair outside 0…1.
        v.tex_coord = {std::clamp((px + hw) / dest.w, 0.0f, 1.0f), std::clamp((hh - y) / dest.h, 0.0f, 1.0f)};
        return v;
    };
    // Vertex 0 is the centre that all the triangles share. Half a turn in a square has outline
    // points at 0, 45, 135 and 180 degrees, so five vertices and three triangles.
    std::vector<SDL_Vertex> vertices{vertexAt(0.0f, 0.0f)};
    for (float angle : angles) {
        SDL_FPoint p = edgePoint(angle, hw, hh);
        vertices.push_back(vertexAt(p.x, p.y));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    if (texture) {
        // The tint travels in the vertices, so the modulation an earlier drawPart() may have left
        // on the texture is set back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::drawText(const TextStyle& style, const Rect& rect, float alpha, const Rect* clip)
{
    if (!(alpha > 0.0f) || style.text.empty())
        return;
    // Measured and rendered in device pixels; the width loses its sign because a mirrored box
    // wraps like a plain one.
    const TextBlock* block = text_->block(style, std::fabs(rect.size.x), letterbox_.scale());
    if (!block)
        return;
    SDL_FPoint corner = textCorner(style, rect, block->width, block->height);
    SDL_FRect where{corner.x, corner.y, static_cast<float>(block->width), static_cast<float>(block->height)};
    if (setClip(clip, nullptr)) {
        // The fade is applied to the copy, so one cached block serves every alpha: 0.5 becomes
        // 128.
        SDL_SetTextureColorMod(block->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(block->texture,
                               static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
        SDL_RenderCopyF(renderer_, block->texture, nullptr, &where);
    }
    resetClip();
}

SDL_FPoint SdlRenderer::textCorner(const TextStyle& style, const Rect& rect, int width, int height) const
{
    PixelRect box = letterbox_.rectToViewport(rect.center, rect.size);
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    // A block wider than its box sticks out equally on both sides when centred: 120 pixels in a
    // box of 100 start 10 pixels to its left.
    float x = isLeft(style.align) ? box.x
        : isRight(style.align)    ? box.x + box.w - w
                                  : box.x + (box.w - w) * 0.5f;
    float y = isTop(style.align) ? box.y
        : isBottom(style.align)  ? box.y + box.h - h
                                 : box.y + (box.h - h) * 0.5f;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    return {std::round(x), std::round(y)};
}

std::unique_ptr<CapturedFrame> SdlRenderer::captureFrame()
{
    int width = letterbox_.viewportWidth();
    int height = letterbox_.viewportHeight();
    // A viewport without pixels has nothing to capture; the caller gets null, as it does when
    // reading or creating the texture fails.
    if (width <= 0 || height <= 0)
        return nullptr;
    // Three bytes and an unused one per pixel: a capture is opaque whatever the target's alpha holds.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // With no rectangle SDL reads the viewport, which is the layout without the bars.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) {
        Log::error(std::string("renderer: could not read the frame to capture it: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::error(std::string("renderer: could not make a texture for a captured frame: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto capture = std::make_unique<Capture>(*this, texture, letterbox_.layoutSize());
    // The set holds a plain pointer and does not own the capture. The capture removes itself when
    // it is destroyed, and the renderer orphans those still listed when it goes first.
    captures_.insert(capture.get());
    return capture;
}

void SdlRenderer::drawCapture(const CapturedFrame& frame, const Rect& rect, Color tint, const Rect* clip)
{
    const auto* capture = dynamic_cast<const Capture*>(&frame);
    // A capture made by another renderer, or one whose renderer is gone, gives null and draws
    // nothing; canDraw() makes the same test beforehand.
    SDL_Texture* texture = capture ? capture->textureFor(*this) : nullptr;
    if (!texture || tint.a == 0 || rect.size.x == 0.0f || rect.size.y == 0.0f)
        return;
    SDL_FRect dest = toFRect(letterbox_.rectToViewport(rect.center, rect.size));
    // A capture is opaque: at full tint it is copied, not blended.
    if (setClip(clip, nullptr))
        drawPart({texture, true}, nullptr, dest, rect.size.x < 0.0f, rect.size.y < 0.0f, tint);
    resetClip();
}

bool SdlRenderer::canDraw(const CapturedFrame& frame) const
{
    const auto* capture = dynamic_cast<const Capture*>(&frame);
    return capture && capture->textureFor(*this);
}

Vec2 SdlRenderer::measureText(const TextStyle& style, float width)
{
    float scale = letterbox_.scale();
    Vec2 pixels = text_->measure(style, std::fabs(width), scale);
    // Turned back into layout units: 150 pixels at a scale of 1.5 are 100 units.
    return {pixels.x / scale, pixels.y / scale};
}

DrawPlace SdlRenderer::imagePlace(const Sprite* sprite, const Rect& rect, const ImageFill& fill)
{
    // As drawImage and its parts round: the flip, the filled part, then the picture's edges.
    DrawPlace place;
    // The slots are fixed: 0 and 1 hold the flips, 2 to 5 the fan's box or the filled part, and
    // from 6 on the picture's edges. Slots that do not apply are left as they were created.
    auto& v = place.values;
    SDL_FRect dest = toFRect(letterbox_.rectToViewport(rect.center, rect.size));
    const bool flipX = rect.size.x < 0.0f;
    const bool flipY = rect.size.y < 0.0f;
    v[0] = flipX ? 1.0f : 0.0f;
    v[1] = flipY ? 1.0f : 0.0f;
    const float amount = fill.method == FillMethod::None ? 1.0f : std::min(fill.amount, 1.0f);
    if (amount < 1.0f && fill.method == FillMethod::Radial) {
        // The fan is drawn from unrounded corners.
        v[2] = dest.x;
        v[3] = dest.y;
        v[4] = dest.w;
        v[5] = dest.h;
        return place;
    }
    if (amount < 1.0f) {
        // The same steps in the same order as drawing takes, with the rounding last; rounding
        // before mirroring could land on another pixel.
        SDL_FRect shown = snapped(mirrored(filledPart(dest, fill, amount), dest, flipX, flipY));
        v[2] = shown.x;
        v[3] = shown.y;
        v[4] = shown.w;
        v[5] = shown.h;
    }
    if (sprite && isSliced(*sprite)) {
        std::array<float, 4> xs{};
        std::array<float, 4> ys{};
        sliceEdges(*sprite, dest, xs, ys);
        // The columns' edges take slots 6 to 9 and the rows' edges 10 to 13, so the array needs at
        // least 14 values.
        std::copy(xs.begin(), xs.end(), v.begin() + 6);
        std::copy(ys.begin(), ys.end(), v.begin() + 10);
        return place;
    }
    SDL_FRect where = snapped(dest);
    v[6] = where.x;
    v[7] = where.y;
    v[8] = where.w;
    v[9] = where.h;
    return place;
}

DrawPlace SdlRenderer::tiledPlace(const Rect& area)
{
    SDL_FRect dest = snapped(toFRect(letterbox_.rectToViewport(area.center, area.size)));
    // The same limit as in drawTiled(): above it the area is drawn tile by tile, so the rounded
    // rectangle alone would not describe the result.
    if (dest.w > static_cast<float>(LARGEST_COMPOSED) || dest.h > static_cast<float>(LARGEST_COMPOSED))
        return exactPlace(area);
    return {{dest.x, dest.y, dest.w, dest.h}};
}

DrawPlace SdlRenderer::textPlace(const TextStyle& style, const Rect& rect)
{
    // The block is laid out for the width of its box, then placed on whole pixels.
    const float wrapWidth = std::fabs(rect.size.x);
    // Only measured, at the scale drawText() uses, so that the alignment in textCorner() gives the
    // corner it would draw at.
    Vec2 size = text_->measure(style, wrapWidth, letterbox_.scale());
    SDL_FPoint corner =
        textCorner(style, rect, static_cast<int>(size.x), static_cast<int>(size.y));
    // The width is part of the place because two boxes can share a corner and still wrap the text
    // differently.
    return {{corner.x, corner.y, wrapWidth}};
}

DrawPlace SdlRenderer::clipPlace(const Rect& clip)
{
    // Rounded just as setClip() rounds a clip, but not cut to the viewport or the redrawn area.
    SDL_FRect edges = snapped(toFRect(letterbox_.rectToViewport(clip.center, clip.size)));
    return {{edges.x, edges.y, edges.w, edges.h}};
}
