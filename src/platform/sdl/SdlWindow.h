#pragma once
// The game's resizable portrait window with its renderer, and the translation of SDL events into Input.
#include "engine/Input.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

class SdlWindow {
public:
    static constexpr const char* TITLE = "반죽 공장";

    // Opens the window sized to fit the screen; null with a log line when no display can be used.
    static std::unique_ptr<SdlWindow> open(float layoutHeight);
    // Whether a video device can be opened at all (false without a display).
    static bool displayAvailable();

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    // The title bar's text (in the browser, the tab's).
    void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

    // Moves every waiting SDL event into `input`; false once the window was asked to close.
    bool pollEvents(Input& input);
    // Sleeps until an event arrives or `seconds` have passed, whichever is first; the event stays queued.
    static void waitForEvent(double seconds);
    // False while the window is hidden or minimised: nothing needs drawing then.
    bool visible() const { return visible_; }
    // True once after the window was uncovered, shown again or resized: its last frame must be drawn anew.
    bool takeRedraw();
    // A position in window coordinates (as mouse events give them) in layout units.
    Vec2 windowToLayout(Vec2 point) const;

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);

    // False for SDL_QUIT.
    bool handle(const SDL_Event& event, Input& input);
    void handleWindowEvent(const SDL_WindowEvent& event, Input& input);
    void handleMouse(const SDL_Event& event, Input& input);
    void handleFinger(const SDL_TouchFingerEvent& event, Input& input);
    void setPaused(bool paused, Input& input);

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool mouseHeld_ = false;
    std::optional<SDL_FingerID> finger_;
    bool paused_ = false;
    bool visible_ = true;
    bool redraw_ = true;
};
