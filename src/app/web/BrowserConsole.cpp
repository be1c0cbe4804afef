#include "app/web/BrowserConsole.h"

#include "app/Console.h"
#include "app/Json.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// One console for the page's life, so the log cursor carries from line to line as on standard input.
std::unique_ptr<Console> g_console;
bool g_driving = false;
}

bool BrowserConsole::driving() { return g_driving; }

void BrowserConsole::attach(ConsoleHost& host) { g_console = std::make_unique<Console>(host); }

std::string BrowserConsole::answer(const std::string& line)
{
    if (!g_console)
        return Json().field("ok", false).field("error", "the game has not started yet").str();
    g_driving = true;
    // The page stays open: "quit" answers but ends nothing.
    bool quit = false;
    return g_console->execute(line, quit);
}

// Called by the page's script; the caller frees the answer.
extern "C" EMSCRIPTEN_KEEPALIVE char* df_console(const char* line)
{
    const std::string text = BrowserConsole::answer(line ? line : "");
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
