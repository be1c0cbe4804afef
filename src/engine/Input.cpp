/*
 * Collects pushed input and turns it into one frame's snapshot; whatever is pushed after
 * beginFrame waits for the next one.
 */
#include "engine/Input.h"

void Input::pushKeyDown(Key key)
{
    if (key == Key::Back)
        backPending_ = true;
}

void Input::beginFrame()
{
    frameEvents_.swap(pending_);
    pending_.clear();
    framePauses_.swap(pauseEvents_);
    pauseEvents_.clear();
    back_ = backPending_;
    backPending_ = false;
    // Replayed in order, so a press and release within one frame end as not held.
    for (const auto& e : frameEvents_) {
        position_ = e.position;
        if (e.kind == PointerEvent::Kind::Down)
            held_ = true;
        else if (e.kind == PointerEvent::Kind::Up)
            held_ = false;
    }
}
