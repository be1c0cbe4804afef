#pragma once
// What the operating system does for the game: open a link, tell the platform.
#include <string>

enum class PlatformId { Android, IPhone, Other };

class IShell {
public:
    virtual ~IShell() = default;
    virtual bool openUrl(const std::string& url) = 0;
    virtual PlatformId platform() const = 0;
    virtual void quit() = 0;
};
