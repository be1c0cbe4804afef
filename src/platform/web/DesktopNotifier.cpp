#include "platform/notify/DesktopNotifier.h"

#include "engine/Log.h"

#include <emscripten.h>

// The browser's notifications: the page asks the player's permission at the first tap (a browser asks
// only then), and until it is given the game shows none.
// The browser's own notifications need no library.
struct DesktopNotifier::Library {};

DesktopNotifier::DesktopNotifier() = default;

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::notify(const std::string& title, const std::string& body)
{
    const int shown = MAIN_THREAD_EM_ASM_INT(
        {
            if (typeof Notification === 'undefined' || Notification.permission !== 'granted')
                return 0;
            new Notification(UTF8ToString($0), {body : UTF8ToString($1)});
            return 1;
        },
        title.c_str(), body.c_str());
    if (!shown)
        warnOnce("the browser has not allowed them");
    return shown != 0;
}

void DesktopNotifier::warnOnce(const std::string& why)
{
    // Every later notification would fail the same way; one line is enough to explain the silence.
    if (warned_)
        return;
    warned_ = true;
    Log::warning("notifications: " + why + "; the game goes on without them");
}
