#pragma once
// A component that takes taps (buttons); the tap goes to the nearest one at or above the object hit.
class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    // True when the tap was taken.
    virtual bool onClick() = 0;
};
