/*
 * Passes each notification to libnotify and reports whether it was shown, logging only the first
 * failure in the object's life.
 */
#include "platform/notify/DesktopNotifier.h"

#include "engine/Log.h"

#include <libnotify/notify.h>

DesktopNotifier::DesktopNotifier() : initialised_(notify_init("반죽 공장") != FALSE) {}

DesktopNotifier::~DesktopNotifier()
{
    // Paired with a successful notify_init only.
    if (initialised_)
        notify_uninit();
}

bool DesktopNotifier::notify(const std::string& title, const std::string& body)
{
    if (!initialised_) {
        warnOnce("libnotify could not start");
        return false;
    }
    NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error) != FALSE;
    // The message belongs to the error object, so it is used before that is freed; a failure may
    // also leave no message.
    if (!shown)
        warnOnce(error && error->message ? error->message : "no notification service answered");
    if (error)
        g_error_free(error);
    g_object_unref(G_OBJECT(notification));
    return shown;
}

void DesktopNotifier::warnOnce(const std::string& why)
{
    // Every later notification would fail the same way; one line is enough to explain the silence.
    if (warned_)
        return;
    // Start-up and delivery failures share this flag; later notifications are still attempted.
    warned_ = true;
    Log::warning("notifications: " + why + "; the game goes on without them");
}
