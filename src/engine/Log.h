#pragma once
// Plain-line log of the whole program: stderr by default, a sink can be swapped in by tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // Replaces where lines go; an empty sink restores stderr.
    static void setSink(Sink sink);
    // Every line written since the last clear, kept so tests and the console can inspect them.
    static const std::vector<std::string>& history();
    static void clearHistory();
};
