/*
 * Shows short messages over the game. showToast stores the text and duration, then a sequence
 * clears what the parent still holds, waits out the delay and builds a strip from the template.
 * The save events subscribed in awake take the same path.
 */
#include "ui/jToast.h"

#include "core/jGameEvents.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"

void jToast::awake()
{
    saveFailingSubscription_ =
        jGameEvents::saveWritesFailing.subscribe([this] { showToast(MESSAGE_SAVE_FAILING, 4.0f); });
    saveWorkingSubscription_ =
        jGameEvents::saveWritesWorking.subscribe([this] { showToast(MESSAGE_SAVE_WORKING, 3.0f); });
}

void jToast::showToast(const std::string& message, float duration, float delay)
{
    toastDuration = duration;
    toastMessage = message;
    startSequence(playShowToast(delay));
}

Sequence jToast::playShowToast(float delay)
{
    if (transform_Parent_Toast && transform_Parent_Toast->childCount() > 0) {
        // Counting down keeps the remaining indices valid even if destroy takes a child out at
        // once.
        for (std::size_t i = transform_Parent_Toast->childCount(); i-- > 0;)
            scene().destroy(transform_Parent_Toast->child(i));
        co_await waitEndOfFrame();
    }
    co_await waitSeconds(delay);
    if (!transform_Parent_Toast || !toastTemplate)
        co_return;
    GameObject* toast = scene().instantiate(toastTemplate, {}, transform_Parent_Toast);
    if (!toast)
        co_return;
    if (auto* text = toast->getComponentInChildren<Text>())
        text->setText(toastMessage);
    // Removal is scheduled at creation, so no later call has to hide the strip.
    scene().destroy(toast, toastDuration);
}
