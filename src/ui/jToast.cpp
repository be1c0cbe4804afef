/*
 * Queues short messages and shows them one at a time. A request first takes any news off the
 * screen, waits out its delay and joins waiting_. lateUpdate then puts up the next notice once the
 * parent has no children, so the child count is what tells whether a toast is showing. shown_
 * holds the notice last put up and decides whether a new request may cut it short. lateUpdate also
 * places the parent each frame, to keep the toast off the box.
 */
#include "ui/jToast.h"

#include "core/jGameEvents.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <algorithm>
#include <utility>

namespace {
// Space left between a toast and the box it keeps clear of.
constexpr float GAP = 12.0f;
// A toast moved below the box stays above the tab bar.
constexpr float LOWEST_EDGE = -540.0f;
}

void jToast::awake()
{
    saveFailingSubscription_ =
        jGameEvents::saveWritesFailing.subscribe([this] { showWarning(MESSAGE_SAVE_FAILING, 4.0f); });
    // A warning too, so it never shows before a failing warning that came first.
    saveWorkingSubscription_ =
        jGameEvents::saveWritesWorking.subscribe([this] { showWarning(MESSAGE_SAVE_WORKING, 3.0f); });
}

void jToast::showToast(const std::string& message, float duration, float delay)
{
    request({message, duration, Kind::News, {}}, delay);
}

void jToast::showToast(std::vector<std::string> forms, float duration, float delay)
{
    if (forms.empty())
        return;
    // The first form stands for the whole message: repeats are compared by it and its line breaks
    // are counted.
    std::string message = forms.front();
    request({std::move(message), duration, Kind::News, std::move(forms)}, delay);
}

void jToast::showWarning(const std::string& message, float duration, float delay)
{
    request({message, duration, Kind::Warning, {}}, delay);
}

void jToast::request(Notice notice, float delay)
{
    toastDuration = notice.duration;
    toastMessage = notice.message;
    startSequence(playShowToast(std::move(notice), delay));
}

Sequence jToast::playShowToast(Notice notice, float delay)
{
    // Done before the delay, so old news makes way even when its successor comes later; a warning
    // is left alone.
    if (onScreen() && shown_.kind == Kind::News) {
        for (std::size_t i = transform_Parent_Toast->childCount(); i-- > 0;)
            scene().destroy(transform_Parent_Toast->child(i));
        co_await waitEndOfFrame();
    }
    co_await waitSeconds(delay);
    if (!transform_Parent_Toast || !toastTemplate)
        co_return;
    // Shown from the late update, so every request of this frame is in line before one is chosen.
    enqueue(std::move(notice));
}

bool jToast::onScreen() const { return transform_Parent_Toast && transform_Parent_Toast->childCount() > 0; }

void jToast::enqueue(Notice notice)
{
    if (onScreen() && shown_.kind == Kind::Warning && shown_.message == notice.message)
        return;
    // A repeat merges into the notice already waiting: news of 2 seconds followed by a warning of
    // 4 with the same text becomes one warning of 4 seconds, in the old place.
    for (Notice& waiting : waiting_) {
        if (waiting.message != notice.message)
            continue;
        waiting.duration = std::max(waiting.duration, notice.duration);
        if (notice.kind == Kind::Warning)
            waiting.kind = Kind::Warning;
        return;
    }
    waiting_.push_back(std::move(notice));
}

jToast::Notice jToast::takeNext()
{
    // Needs at least one notice waiting, as the fallback is the front of the queue; lateUpdate
    // checks this before calling showNext.
    auto next = std::find_if(waiting_.begin(), waiting_.end(), [](const Notice& n) { return n.kind == Kind::Warning; });
    if (next == waiting_.end())
        next = waiting_.begin();
    Notice notice = std::move(*next);
    waiting_.erase(next);
    return notice;
}

void jToast::showNext()
{
    shown_ = takeNext();
    GameObject* toast = scene().instantiate(toastTemplate, {}, transform_Parent_Toast);
    if (!toast)
        return;
    fitLines(*toast, shown_.message);
    if (auto* text = toast->getComponentInChildren<Text>()) {
        if (shown_.forms.empty())
            text->setText(shown_.message);
        else
            text->setForms(shown_.forms);
    }
    // This timed removal is what frees the screen for the next notice.
    scene().destroy(toast, shown_.duration);
}

void jToast::fitLines(GameObject& toast, const std::string& message)
{
    const auto lines = static_cast<int>(std::count(message.begin(), message.end(), '\n')) + 1;
    // Three lines grow the strip by 42, one or two by nothing. Lines wrapped by width are not
    // counted.
    const float grow = static_cast<float>(std::max(lines - STRIP_LINES, 0)) * LINE_HEIGHT;
    if (grow <= 0.0f)
        return;
    toast.setSize({toast.size().x, toast.size().y + grow});
    if (auto* text = toast.getComponentInChildren<Text>())
        text->gameObject().setSize({text->gameObject().size().x, text->gameObject().size().y + grow});
}

void jToast::lateUpdate()
{
    if (!transform_Parent_Toast)
        return;
    if (!onScreen() && !waiting_.empty() && toastTemplate)
        showNext();
    if (!onScreen())
        return;
    // Read once, before the first move below; read later, a shifted position could be taken for
    // home.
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
    // Needs a toast on screen to measure, which lateUpdate has made sure of.
    const float half = transform_Parent_Toast->child(0)->worldRect().size.y * 0.5f;
    const float homeY = home_.y + offset;
    // With home at 0, a half height of 40 and a box from -100 to 100, home overlaps. The place
    // below is -100 - 12 - 40 = -152, whose lower edge of -192 is still above LOWEST_EDGE, so the
    // toast goes there. With the box's bottom at -480 that edge would be -572, and the toast goes
    // above the box instead.
    if (homeY - half >= box.top() + GAP || homeY + half <= box.bottom() - GAP)
        return home_.y;
    const float below = box.bottom() - GAP - half;
    if (below - half >= LOWEST_EDGE)
        return below - offset;
    return box.top() + GAP + half - offset;
}
