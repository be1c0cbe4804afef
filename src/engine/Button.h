#pragma once
// A tappable control: calls its listeners when tapped, or swallows the tap while not interactable.
#include "engine/Component.h"
#include "engine/IClickHandler.h"

#include <functional>
#include <vector>

// Every tap that does something is shown by a short press: the button is drawn at PRESSED_SCALE and
// grows back within PRESS_SECONDS. The press is a draw scale, so taps, layouts and colliders never see
// it, and it is a sequence that runs only while pressed: idle buttons cost nothing.
class Button : public Component, public IClickHandler {
public:
    using Listener = std::function<void()>;

    static constexpr float PRESSED_SCALE = 0.93f;
    static constexpr float PRESS_SECONDS = 0.1f;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    // Called instead of the listeners when a tap reaches the button while it is not interactable,
    // for a greyed button that explains why it does nothing (a price the wallet cannot pay).
    void setRefusedListener(Listener listener) { refusedListener_ = std::move(listener); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // Calls the listeners as a tap would; while not interactable only the refused listener, if any.
    void click();
    // A tap on a button is always taken, so it never reaches a button behind or above it; a button
    // that is not interactable takes it without calling its listeners.
    bool onClick() override;

    // The object's Image is what taps hit; a button on an object without one is hit by itself.
    bool isRaycastTarget() const override;

    // A button hidden mid-press is shown again at rest.
    void onDisable() override;

private:
    void press();
    Sequence playPress();

    std::vector<Listener> listeners_;
    Listener refusedListener_;
    bool interactable_ = true;
    SequenceHandle press_;
};
