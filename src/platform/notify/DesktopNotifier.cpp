#include "platform/notify/DesktopNotifier.h"

#include "engine/Log.h"

#include <dlfcn.h>
#include <libnotify/notify.h>

// libnotify and the GLib and GIO libraries under it take a megabyte of memory and part of the start-up to
// load, for a notification most sessions never show: they are loaded when the first one is.
struct DesktopNotifier::Library {
    void* handle = nullptr;
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_notification_new) create = nullptr;
    decltype(&notify_notification_show) show = nullptr;
    decltype(&g_object_unref) release = nullptr;
    decltype(&g_error_free) freeError = nullptr;

    // The library's functions, or false (and a reason) when it is missing or would not start.
    bool load(std::string& why)
    {
        handle = dlopen("libnotify.so.4", RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            why = "libnotify is not installed";
            return false;
        }
        // The GLib functions come from libnotify's own dependencies, which dlsym searches too.
        init = reinterpret_cast<decltype(init)>(dlsym(handle, "notify_init"));
        uninit = reinterpret_cast<decltype(uninit)>(dlsym(handle, "notify_uninit"));
        create = reinterpret_cast<decltype(create)>(dlsym(handle, "notify_notification_new"));
        show = reinterpret_cast<decltype(show)>(dlsym(handle, "notify_notification_show"));
        release = reinterpret_cast<decltype(release)>(dlsym(handle, "g_object_unref"));
        freeError = reinterpret_cast<decltype(freeError)>(dlsym(handle, "g_error_free"));
        if (!init || !uninit || !create || !show || !release || !freeError || init("반죽 공장") == FALSE) {
            why = "libnotify could not start";
            return false;
        }
        return true;
    }
};

DesktopNotifier::DesktopNotifier() = default;

DesktopNotifier::~DesktopNotifier()
{
    if (library_ && library_->uninit && library_->handle)
        library_->uninit();
}

bool DesktopNotifier::notify(const std::string& title, const std::string& body)
{
    if (!library_) {
        library_ = std::make_unique<Library>();
        std::string why;
        loaded_ = library_->load(why);
        if (!loaded_)
            warnOnce(why);
    }
    if (!loaded_)
        return false;
    NotifyNotification* notification = library_->create(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    const bool shown = library_->show(notification, &error) != FALSE;
    if (!shown)
        warnOnce(error && error->message ? error->message : "no notification service answered");
    if (error)
        library_->freeError(error);
    library_->release(notification);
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
