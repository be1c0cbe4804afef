#pragma once
// A tappable control: calls its listeners when tapped, or swallows the tap while not interactable.
#include "engine/Component.h"
#include "engine/IClickHandler.h"

#include <functional>
#include <vector>

class Button : public Component, public IClickHandler {
public:
    using Listener = std::function<void()>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // Calls the listeners as a tap would; nothing happens while not interactable.
    void click();
    // A tap on a button is always taken, so it never reaches a button behind or above it; a button
    // that is not interactable takes it without calling anyone.
    bool onClick() override;

    // The object's Image is what taps hit; a button on an object without one is hit by itself.
    bool isRaycastTarget() const override;

private:
    std::vector<Listener> listeners_;
    bool interactable_ = true;
};
