#include "ui/jToast.h"

#include "core/jGameEvents.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace {
// Space left between a toast and the box it keeps clear of.
constexpr float GAP = 12.0f;
// A toast moved below the box stays above the tab bar.
constexpr float LOWEST_EDGE = -540.0f;
}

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
    scene().destroy(toast, toastDuration);
}

void jToast::lateUpdate()
{
    if (!transform_Parent_Toast || transform_Parent_Toast->childCount() == 0)
        return;
    if (!homeKnown_) {
        home_ = transform_Parent_Toast->localPosition();
        homeKnown_ = true;
    }
    transform_Parent_Toast->setLocalPosition({home_.x, clearY()});
}

float jToast::clearY()
{
    if (!keepClearOf || !keepClearOf->activeInHierarchy())
        return home_.y;
    const Rect box = keepClearOf->worldRect();
    // The parent's local and world heights differ by where its layer stands.
    const float offset = transform_Parent_Toast->worldPosition().y - transform_Parent_Toast->localPosition().y;
    const float half = transform_Parent_Toast->child(0)->worldRect().size.y * 0.5f;
    const float homeY = home_.y + offset;
    if (homeY - half >= box.top() + GAP || homeY + half <= box.bottom() - GAP)
        return home_.y;
    const float below = box.bottom() - GAP - half;
    if (below - half >= LOWEST_EDGE)
        return below - offset;
    return box.top() + GAP + half - offset;
}
