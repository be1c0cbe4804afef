#pragma once
// The player's notifications: libnotify on the desktop, the browser's own in the web build; it says once when none can show.
#include "engine/INotifier.h"

#include <memory>

class DesktopNotifier final : public INotifier {
public:
    DesktopNotifier();
    ~DesktopNotifier() override;
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    bool notify(const std::string& title, const std::string& body) override;

private:
    struct Library;

    void warnOnce(const std::string& why);

    // Loaded at the first notification.
    std::unique_ptr<Library> library_;
    bool loaded_ = false;
    bool warned_ = false;
};
