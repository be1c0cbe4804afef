#include "platform/shell/DesktopShell.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace {

struct Scheme {
    std::string_view name;
    // http and https need "//host" after the colon; the others only need something.
    bool needsAuthority;
};

constexpr std::array<Scheme, 4> ALLOWED_SCHEMES{
    {{"http", true}, {"https", true}, {"mailto", false}, {"market", false}}};

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Spaces and control characters never belong in a link; refusing them keeps odd input out of the opener.
bool hasForbiddenCharacter(std::string_view url)
{
    return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// A refused link is logged without its control characters so it cannot fake further log lines.
std::string printable(std::string_view url)
{
    constexpr std::size_t MAX_LOGGED = 200;
    std::string out;
    for (unsigned char c : url.substr(0, MAX_LOGGED))
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return out;
}

}

DesktopShell::DesktopShell(std::string opener) : opener_(std::move(opener)) {}

bool DesktopShell::isAllowedUrl(const std::string& url)
{
    if (url.empty() || hasForbiddenCharacter(url))
        return false;
    auto colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = lowerCase(std::string_view(url).substr(0, colon));
    std::string_view rest = std::string_view(url).substr(colon + 1);
    for (const auto& allowed : ALLOWED_SCHEMES) {
        if (scheme != allowed.name)
            continue;
        if (allowed.needsAuthority)
            return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/';
        return !rest.empty();
    }
    return false;
}

IShell::LinkOpened DesktopShell::openUrl(const std::string& url)
{
    if (!isAllowedUrl(url)) {
        Log::warning("shell: refused to open a link that is not http, https, mailto or market: " + printable(url));
        return answered(false);
    }
    return launch(url);
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens the link in a new tab, cut off from the game's page.
IShell::LinkOpened DesktopShell::launch(const std::string& url)
{
    // With noopener the browser hands back no window even when it opened one, so there is nothing to check.
    MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return answered(true);
}
#else
namespace {
// The opener may run as long as the browser it starts, so its exit is collected off the main thread;
// the link counts as shown when it ends well.
IShell::LinkOpened reapInBackground(pid_t pid)
{
    std::promise<bool> promise;
    IShell::LinkOpened opened = promise.get_future().share();
    std::thread([pid, promise = std::move(promise)]() mutable {
        int status = 0;
        pid_t reaped = 0;
        while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {}
        promise.set_value(reaped == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }).detach();
    return opened;
}
}

IShell::LinkOpened DesktopShell::launch(const std::string& url)
{
    // The link is its own argument: no shell ever sees it.
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::error("shell: could not start " + opener_ + ": " + std::strerror(error));
        return answered(false);
    }
    return reapInBackground(pid);
}
#endif
