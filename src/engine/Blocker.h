#pragma once
// An invisible tap catcher: whatever lies under it gets no taps (tutorial panels, popup dimmers).
#include "engine/Component.h"
#include "engine/IClickHandler.h"

class Blocker : public Component, public IClickHandler {
public:
    bool isRaycastTarget() const override { return true; }
    // Taken and dropped, so the tap reaches no button above the blocker either.
    bool onClick() override { return true; }
};
