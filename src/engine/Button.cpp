#include "engine/Button.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"

#include <algorithm>

void Button::click()
{
    if (!interactable_) {
        if (!refusedListener_)
            return;
        press();
        Listener refused = refusedListener_;
        refused();
        return;
    }
    // Pressed first: a listener may hide or remove this button, which ends the press at rest.
    press();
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

void Button::onDisable() { gameObject().setDrawScale(1.0f); }

void Button::press()
{
    stopSequence(press_);
    press_ = startSequence(playPress());
}

Sequence Button::playPress()
{
    GameObject& object = gameObject();
    object.setDrawScale(PRESSED_SCALE);
    float elapsed = 0.0f;
    while (elapsed < PRESS_SECONDS) {
        co_await waitSeconds(0.0f);
        elapsed += scene().clock().deltaTime();
        float grown = std::min(elapsed / PRESS_SECONDS, 1.0f);
        object.setDrawScale(PRESSED_SCALE + (1.0f - PRESSED_SCALE) * grown);
    }
}
