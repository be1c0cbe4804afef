#pragma once
// Desktop notifications through libnotify; without the library's daemon it says so once and shows nothing.
#include "engine/INotifier.h"

class DesktopNotifier final : public INotifier {
public:
    DesktopNotifier();
    ~DesktopNotifier() override;
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    bool notify(const std::string& title, const std::string& body) override;

private:
    void warnOnce(const std::string& why);

    bool initialised_ = false;
    bool warned_ = false;
};
