/*
 * Opens the SDL window with its renderer, then translates SDL's event queue into calls on Input.
 * Polling drains the queue through one dispatcher, which hands mouse, touch and window events to
 * their own handlers; pointer positions become layout units on the way. The held button, the
 * leading finger and the pause state persist between events and filter out repeats and rivals.
 * Teardown runs in reverse of opening: renderer, window, then the video subsystem.
 */
#include "platform/sdl/SdlWindow.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PREFERRED_HEIGHT = 960;
// Leaves room for panels and the title bar.
constexpr float SCREEN_SHARE = 0.9f;
constexpr int MIN_WIDTH = 180;
constexpr int MIN_HEIGHT = 320;

struct WindowSize {
    int width;
    int height;
};

// The largest window up to 960 pixels high with the layout's shape that fits the usable screen.
WindowSize initialSize(float layoutHeight)
{
    float aspect = SdlRenderer::LAYOUT_WIDTH / layoutHeight;
    float height = PREFERRED_HEIGHT;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Both limits apply and the tighter one wins. With 1920 by 1040 usable and an aspect of
        // 0.5625, the height limit gives 936 and the width limit 3072, so the window is 527 by
        // 936.
        height = std::min(height, static_cast<float>(usable.h) * SCREEN_SHARE);
        height = std::min(height, static_cast<float>(usable.w) * SCREEN_SHARE / aspect);
    }
    // Applied last, so on a very small screen the minimum height wins over the screen share. The
    // width is still derived from the height, which keeps the shape.
    height = std::max(height, static_cast<float>(MIN_HEIGHT));
    return {static_cast<int>(std::lround(height * aspect)), static_cast<int>(std::lround(height))};
}

bool isBackKey(SDL_Scancode code)
{
    return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_BACKSPACE || code == SDL_SCANCODE_AC_BACK;
}

}

bool SdlWindow::displayAvailable()
{
    // SDL counts subsystem starts, so this start and the quit below balance and leave the video of
    // an already open window running.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    bool available = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

std::unique_ptr<SdlWindow> SdlWindow::open(float layoutHeight)
{
    // From here each failing path must quit the subsystem again; after success the destructor does
    // it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("window: no display: ") + SDL_GetError());
        return nullptr;
    }
    WindowSize size = initialSize(layoutHeight);
    SDL_Window* window = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::error(std::string("window: could not open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
    auto renderer = SdlRenderer::createForWindow(window, layoutHeight);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // An idle game is watched more than it is touched.
    SDL_DisableScreenSaver();
    // The constructor is private, so std::make_unique cannot reach it. The new object takes over
    // the window and the subsystem.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(renderer)));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer))
{
}

SdlWindow::~SdlWindow()
{
    // Reset by hand because members are destroyed only after this body, when the window the
    // renderer draws to would already be gone.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::windowToLayout(Vec2 point) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Letterbox& box = renderer_->letterbox();
    // On high-density screens the renderer has more pixels than the window has coordinates.
    float sx = width > 0 ? static_cast<float>(box.outputWidth()) / static_cast<float>(width) : 1.0f;
    // A window size of 0 falls back to a factor of 1 instead of dividing by zero.
    float sy = height > 0 ? static_cast<float>(box.outputHeight()) / static_cast<float>(height) : 1.0f;
    // In a window 400 wide with an 800-pixel output, x = 150 becomes output pixel 300 before the
    // letterbox maps it to layout units.
    return box.outputToLayout({point.x * sx, point.y * sy});
}

bool SdlWindow::pollEvents(Input& input)
{
    bool open = true;
    SDL_Event event;
    // The handler stands before the && so that events queued after a quit are still delivered,
    // while the result stays false.
    while (SDL_PollEvent(&event))
        open = handle(event, input) && open;
    return open;
}

void SdlWindow::waitForEvent(double seconds)
{
    // Whole milliseconds, rounded down: waking a little early costs a check, waking late costs a frame.
    const auto milliseconds = static_cast<int>(seconds * 1000.0);
    // Times under a millisecond become 0 and return at once. Negative ones must not pass either,
    // since SDL takes -1 as a wait without end.
    if (milliseconds > 0)
        SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool SdlWindow::handle(const SDL_Event& event, Input& input)
{
    switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
        // A held key sends repeats; only the first press counts, so holding Back does not go back
        // several times.
        if (!event.key.repeat)
            input.pushKeyDown(isBackKey(event.key.keysym.scancode) ? Key::Back : Key::Other);
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The scroll is aimed at the spot under the mouse, read here in window coordinates.
        SDL_GetMouseState(&x, &y);
        input.pushWheel(windowToLayout({static_cast<float>(x), static_cast<float>(y)}), event.wheel.preciseY);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(event, input); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: handleFinger(event.tfinger, input); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window, input); break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(true, input); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false, input); break;
    default: break;
    }
    return true;
}

void SdlWindow::handleMouse(const SDL_Event& event, Input& input)
{
    // Touches arrive on their own as finger events; their mouse copies would count twice.
    if (event.type == SDL_MOUSEMOTION) {
        // Moves with no button held are dropped, so Input gets drags but no hovering.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_)
            return;
        input.pushPointer(PointerEvent::Kind::Move,
                          windowToLayout({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Drops a release whose press was not taken here and a second press in a row, so the mouse's
    // Down and Up events strictly alternate.
    if (down == mouseHeld_)
        return;
    mouseHeld_ = down;
    input.pushPointer(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                      windowToLayout({static_cast<float>(button.x), static_cast<float>(button.y)}));
}

void SdlWindow::handleFinger(const SDL_TouchFingerEvent& event, Input& input)
{
    // One pointer at a time: the first finger down leads until it lifts.
    if (event.type == SDL_FINGERDOWN) {
        if (finger_)
            return;
        finger_ = event.fingerId;
    } else if (!finger_ || *finger_ != event.fingerId) {
        return;
    }
    const Letterbox& box = renderer_->letterbox();
    // SDL gives finger positions as fractions of the window, so they scale straight to output
    // pixels: 0.5 of an 800-pixel output is 400. The window size is not needed.
    Vec2 position = box.outputToLayout(
        {event.x * static_cast<float>(box.outputWidth()), event.y * static_cast<float>(box.outputHeight())});
    PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
        : event.type == SDL_FINGERUP                       ? PointerEvent::Kind::Up
                                                           : PointerEvent::Kind::Move;
    // Frees the lead for the next finger that goes down. A finger already resting on the screen
    // does not take over; its moves stay ignored.
    if (kind == PointerEvent::Kind::Up)
        finger_.reset();
    input.pushPointer(kind, position);
}

bool SdlWindow::takeRedraw()
{
    // The flag starts out true, so the first call asks for the first frame.
    bool redraw = redraw_;
    redraw_ = false;
    return redraw;
}

void SdlWindow::handleWindowEvent(const SDL_WindowEvent& event, Input& input)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        visible_ = false;
        setPaused(true, input);
        break;
    // Losing focus pauses but leaves the window visible, so it is still drawn behind others.
    case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true, input); break;
    case SDL_WINDOWEVENT_RESTORED:
        visible_ = true;
        redraw_ = true;
        setPaused(false, input);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false, input); break;
    case SDL_WINDOWEVENT_HIDDEN: visible_ = false; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
        visible_ = true;
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The renderer must pick up the new size before the requested redraw.
        renderer_->refreshOutputSize();
        redraw_ = true;
        break;
    default: break;
    }
}

void SdlWindow::setPaused(bool paused, Input& input)
{
    // Several events can ask for the same state, such as a minimise along with a focus loss; only
    // a real change reaches Input.
    if (paused == paused_)
        return;
    paused_ = paused;
    input.pushPause(paused);
}
