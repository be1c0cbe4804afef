#include "engine/Button.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

void Button::click()
{
    if (!interactable_)
        return;
    // A listener may add or remove listeners, or remove this button: call a copy, touch nothing after.
    std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners)
        listener();
}

bool Button::onClick()
{
    click();
    return true;
}

bool Button::isRaycastTarget() const { return gameObject().getComponent<Image>() == nullptr; }
