#pragma once
// The player's input of one frame: pointer presses, moves and releases in layout units, and keys.
#include "engine/Vec2.h"

#include <vector>

enum class Key { Back, Other };

struct PointerEvent {
    enum class Kind { Down, Move, Up, Wheel } kind;
    Vec2 position;
    // Wheel notches, positive away from the player (scroll up).
    float wheel = 0.0f;
};

class Input {
public:
    // Backends push what happened since the last frame.
    void pushPointer(PointerEvent::Kind kind, Vec2 position) { pending_.push_back({kind, position}); }
    void pushWheel(Vec2 position, float notches) { pending_.push_back({PointerEvent::Kind::Wheel, position, notches}); }
    // Escape and Backspace both arrive as Key::Back.
    void pushKeyDown(Key key);
    void pushPause(bool paused) { pauseEvents_.push_back(paused); }

    // Called by the scene at the start of a frame: makes what was pushed this frame's input.
    void beginFrame();

    bool backPressed() const { return back_; }
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    const std::vector<bool>& pauseEvents() const { return framePauses_; }
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }

private:
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<bool> pauseEvents_;
    std::vector<bool> framePauses_;
    bool backPending_ = false;
    bool back_ = false;
    bool held_ = false;
    Vec2 position_;
};
