#pragma once
// A popup's own entry in the step that clears the screen for a lesson: how it closes, or that the lesson waits for it.
#include "engine/Component.h"

#include <functional>

class jPopupEntry : public Component {
public:
    // A closable popup is closed for a lesson; one the player must finish (a story, a question, a reward left
    // only by collecting, the level-up news) makes the lesson wait until it is gone.
    enum class Kind { Closable, HoldsLessons };

    Kind kind = Kind::Closable;
    // The manager's own hide, when closing takes more than hiding the popup.
    std::function<void()> close;

    bool isOpen() const;
    void closePopup();
};
