#pragma once
// What the operating system does for the game: open a link, tell the platform.
#include <future>
#include <string>

enum class PlatformId { Android, IPhone, Other };

class IShell {
public:
    // Whether a link was shown: true once the opener has shown it, false when it could not. A refused link or
    // an opener that does not start is answered at once; a started opener answers when it ends.
    using LinkOpened = std::shared_future<bool>;

    virtual ~IShell() = default;
    virtual LinkOpened openUrl(const std::string& url) = 0;
    virtual PlatformId platform() const = 0;
    virtual void quit() = 0;

    // An answer that is known already.
    static LinkOpened answered(bool opened)
    {
        std::promise<bool> promise;
        promise.set_value(opened);
        return promise.get_future().share();
    }
};
