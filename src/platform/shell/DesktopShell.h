#pragma once
// The shell service: opens links with xdg-open (a new tab in the browser) and remembers a quit request.
#include "engine/IShell.h"

#include <string>

class DesktopShell : public IShell {
public:
    // `opener` is the program given the link as its only argument, looked up on PATH.
    explicit DesktopShell(std::string opener = "xdg-open");

    // Only http:, https:, mailto: and market: links are opened; others are refused with a log line.
    // The answer is the opener's exit: xdg-open ends with a failure when no browser can be started.
    LinkOpened openUrl(const std::string& url) override;
    PlatformId platform() const override { return PlatformId::Other; }
    void quit() override { quitRequested_ = true; }

    bool quitRequested() const { return quitRequested_; }
    // Whether openUrl would pass this link on.
    static bool isAllowedUrl(const std::string& url);

private:
    // Hands an allowed link to the opener (the browser's new tab in the web build).
    LinkOpened launch(const std::string& url);

    std::string opener_;
    bool quitRequested_ = false;
};
