/*
 * Records each line in a bounded history, then passes it to the sink if one is set, or else to
 * stderr with a level prefix. The sink gets the level separately and the line without a prefix.
 */
#include "engine/Log.h"

#include <cstdio>

namespace {
Log::Sink& sink()
{
    // Built on first use, so logging also works while other static objects are being constructed.
    static Log::Sink s;
    return s;
}
std::vector<std::string>& lines()
{
    static std::vector<std::string> l;
    return l;
}
constexpr std::size_t MAX_HISTORY = 2000;
const char* prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
}

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, std::string_view line)
{
    auto& history = lines();
    // At 2000 lines the oldest 1000 go at once, so the costly shift happens only once per 1000
    // lines.
    if (history.size() >= MAX_HISTORY)
        history.erase(history.begin(), history.begin() + MAX_HISTORY / 2);
    history.emplace_back(line);
    if (sink()) {
        sink()(level, line);
        return;
    }
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::setSink(Sink s) { sink() = std::move(s); }
const std::vector<std::string>& Log::history() { return lines(); }
void Log::clearHistory() { lines().clear(); }
