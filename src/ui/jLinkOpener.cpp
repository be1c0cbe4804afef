#include "ui/jLinkOpener.h"

#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/Services.h"
#include "ui/jToast.h"

#include <chrono>

namespace {
// Long enough to copy the address by hand.
constexpr float FAILURE_SECONDS = 6.0f;
}

void jLinkOpener::open(const std::string& url)
{
    IShell* shell = Services::shell();
    if (!shell) {
        tellFailure(url);
        return;
    }
    IShell::LinkOpened opened = shell->openUrl(url);
    if (!answered(opened)) {
        startSequence(awaitAnswer(url, std::move(opened)));
        return;
    }
    if (!opened.get())
        tellFailure(url);
}

Sequence jLinkOpener::awaitAnswer(std::string url, IShell::LinkOpened opened)
{
    double waited = 0.0;
    while (!answered(opened)) {
        if (waited >= PATIENCE_SECONDS)
            co_return;
        co_await waitSeconds(0.0f);
        waited += scene().clock().deltaTime();
    }
    if (!opened.get())
        tellFailure(url);
}

bool jLinkOpener::answered(const IShell::LinkOpened& opened)
{
    return opened.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::string jLinkOpener::failureText(const std::string& url)
{
    return Format::format("브라우저를 열 수 없습니다. 아래 주소로 접속해 주세요.\n{0}", url);
}

void jLinkOpener::tellFailure(const std::string& url)
{
    if (jToast* toast = jToast::instance())
        toast->showWarning(failureText(url), FAILURE_SECONDS);
}
