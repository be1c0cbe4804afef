/*
 * Walks the arguments once from left to right, filling a local Options that is handed back only if
 * every argument is accepted. The first bad argument ends the walk with a reason in `error`, so a
 * caller never sees half-filled options. Rules that join two flags are applied after the walk,
 * which lets the flags come in either order.
 */
#include "app/Options.h"

#include <charconv>

namespace {
// The whole text must be one number: "12" passes, while "12x", "", " 12" and "+12" fail, as does a
// value too large for int64_t. `out` may already be written when this returns false ("12x" leaves
// 12), so test the result first.
bool parseInt(const std::string& text, int64_t& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}

// A repeated flag overwrites its earlier value. --help does not end the walk, so a bad flag after
// it still fails the parse.
std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the value so the loop does not read it as a flag. The next argument is
        // taken whatever it looks like: "--save --headless" saves to a file named "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--console") {
            o.console = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--check-data") {
            // An empty string means the check was asked for without a directory; an unset optional
            // means it was not asked for.
            o.checkDataDir = std::string{};
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.checkDataDir = args[++i];
        } else if (a == "--seed") {
            int64_t n = 0;
            if (!value(text))
                return std::nullopt;
            if (!parseInt(text, n) || n < 0) {
                error = "--seed needs a non-negative whole number, got '" + text + "'";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
            // Tells "--seed 0" apart from no seed at all.
            o.seedGiven = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(text))
                return std::nullopt;
            // The upper bound also keeps the cast to int below from overflowing.
            if (!parseInt(text, n) || n < 1 || n > 100000000) {
                error = "--frames needs a positive whole number, got '" + text + "'";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--save") {
            if (!value(o.savePath))
                return std::nullopt;
        } else if (a == "--clock") {
            if (!value(o.clock))
                return std::nullopt;
        } else if (a == "--time-service") {
            if (!value(o.timeService))
                return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot))
                return std::nullopt;
        } else if (a == "--frame-rate") {
            int64_t n = 0;
            if (!value(text))
                return std::nullopt;
            if (!parseInt(text, n) || (n != 30 && n != 60)) {
                error = "--frame-rate needs 30 or 60, got '" + text + "'";
                return std::nullopt;
            }
            o.frameRate = static_cast<int>(n);
        } else if (a == "--lang") {
            if (!value(o.language))
                return std::nullopt;
            if (o.language != "ko" && o.language != "en") {
                error = "--lang needs ko or en, got '" + o.language + "'";
                return std::nullopt;
            }
        } else if (a == "--settings") {
            if (!value(o.settingsFile))
                return std::nullopt;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Zero can only mean that --frames was absent, since the walk refuses "--frames 0".
    if (!o.screenshot.empty() && o.frames == 0)
        o.frames = 1;
    if (o.console && !o.headless) {
        error = "--console runs only with --headless";
        return std::nullopt;
    }
    return o;
}

std::string Options::usage()
{
    return "usage: doughfactory [options]\n"
           "  (no options)              play in a window\n"
           "  --headless                no window; with --frames N runs N frames and exits\n"
           "  --headless --console      automation console: one command per line on stdin (docs/console.md)\n"
           "  --screenshot FILE         after --frames N frames (default 1), write the frame as PNG and exit\n"
           "  --check-data [DIR]        check the data tables (default: the shipped ones) and exit\n"
           "  --seed N                  seed of the random source\n"
           "  --save PATH               save file (default $XDG_DATA_HOME/doughfactory/save.db)\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  what the device clock reads at start\n"
           "  --time-service URL        base address of the time service\n"
           "  --settings FILE           settings file (key = value lines)\n"
           "  --lang ko|en              the texts' language (default: the saved choice, else LANG; Korean)\n"
           "  --frame-rate 30|60        frames per second the window draws (default: the saved setting, 60)\n"
           "  --version                 print the version and exit\n";
}

// The std::string comes first because two C strings cannot be joined with +.
std::string Options::versionLine() { return std::string("doughfactory ") + DF_VERSION; }
