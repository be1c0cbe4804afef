#include "platform/web/BrowserPage.h"

#include "engine/Log.h"

#include <emscripten.h>

namespace {
// Lives as long as the page: the browser calls it after the call that set it has long returned.
std::function<bool()> g_frame;

void runOne()
{
    if (!g_frame())
        emscripten_cancel_main_loop();
}
}

void BrowserPage::runFrames(std::function<bool()> frame)
{
    g_frame = std::move(frame);
    emscripten_set_main_loop(runOne, 0, 1);
}

void BrowserPage::offerDownload(const std::string& path)
{
    const int offered = MAIN_THREAD_EM_ASM_INT(
        {
            if (!Module.offerDownload)
                return 0;
            Module.offerDownload(UTF8ToString($0));
            return 1;
        },
        path.c_str());
    if (!offered)
        Log::warning("page: no download could be offered for " + path);
}
