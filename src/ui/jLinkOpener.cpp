#include "ui/jLinkOpener.h"

#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/Services.h"
#include "ui/jPopupManager.h"
#include "ui/jToast.h"

#include <chrono>

namespace {
constexpr float TOAST_SECONDS = 6.0f;
}

void jLinkOpener::open(const std::string& url)
{
    IShell* shell = Services::shell();
    startSequence(awaitAnswer(url, shell ? shell->openUrl(url) : IShell::answered(false)));
}

Sequence jLinkOpener::awaitAnswer(std::string url, IShell::LinkOpened opened)
{
    // Told from the next frame at the earliest: a link opened from the question popup's own OK would
    // otherwise have its failure closed with it.
    double waited = 0.0;
    do {
        co_await waitSeconds(0.0f);
        waited += scene().clock().deltaTime();
    } while (!answered(opened) && waited < PATIENCE_SECONDS);
    if (answered(opened) && !opened.get())
        tellFailure(url);
}

bool jLinkOpener::answered(const IShell::LinkOpened& opened)
{
    return opened.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::string jLinkOpener::failureText(const std::string& url)
{
    return Format::format("브라우저를 열 수 없습니다.\n아래 주소로 접속해 주세요.\n\n{0}", url);
}

void jLinkOpener::tellFailure(const std::string& url)
{
    // The question popup keeps the address on screen until it is read; one already asking keeps its question.
    jPopupManager* popup = jPopupManager::instance();
    if (popup && !popup->isActive()) {
        popup->showPopup("", failureText(url));
        popup->showButton(jPopupManager::Button_Count::Type_Single);
        return;
    }
    if (jToast* toast = jToast::instance())
        toast->showWarning(failureText(url), TOAST_SECONDS);
}
