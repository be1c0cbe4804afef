// timeserver: the small time service the game asks for the current date and time over HTTP.
//
//   timeserver [--host ADDRESS] [--port N] [--clock "YYYY-MM-DD HH:MM:SS"] [--web-root DIR]
//
// GET /API/Time.php?TYPE=XML answers <root><time>YYYY-MM-DD HH:MM:SS</time></root> on the local clock,
// or on a clock that starts at --clock and runs on from there. With --web-root, every other path is a
// file of that folder (the browser build of the game); without it, or for a file not there, 404.
#include "WebRoot.h"
#include "engine/DateTime.h"

#include <httplib.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {
constexpr int EXIT_USAGE = 2;

struct Arguments {
    std::string host = "127.0.0.1";
    int port = 0;
    std::optional<DateTime> clockStart;
    std::string webRoot;
};

// The time the service tells: the wall clock, or a fixed start moved on by the time since launch.
class ServiceClock {
public:
    explicit ServiceClock(std::optional<DateTime> start) : start_(start), launched_(std::chrono::steady_clock::now()) {}

    DateTime now() const
    {
        using namespace std::chrono;
        if (!start_)
            return DateTime::fromMilliseconds(
                duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
        const auto elapsed = duration_cast<milliseconds>(steady_clock::now() - launched_).count();
        return DateTime::fromMilliseconds(start_->milliseconds() + elapsed);
    }

private:
    std::optional<DateTime> start_;
    std::chrono::steady_clock::time_point launched_;
};

void printUsage()
{
    std::fprintf(stderr,
                 "usage: timeserver [--host ADDRESS] [--port N] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--web-root DIR]\n"
                 "  --port 0 (the default) takes any free port; the port is printed once listening\n"
                 "  --web-root serves the files of DIR beside the time service\n");
}

std::optional<int> parsePort(std::string_view text)
{
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
        return std::nullopt;
    return port;
}

std::optional<Arguments> parseArguments(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h")
            return std::nullopt;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "timeserver: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        if (flag == "--host") {
            args.host = std::string(value);
        } else if (flag == "--port") {
            auto port = parsePort(value);
            if (!port) {
                std::fprintf(stderr, "timeserver: bad port \"%s\"\n", argv[i]);
                return std::nullopt;
            }
            args.port = *port;
        } else if (flag == "--clock") {
            // Exactly "YYYY-MM-DD HH:MM:SS": the form the service answers in.
            args.clockStart = value.size() == 19 ? DateTime::parse(value) : std::nullopt;
            if (!args.clockStart) {
                std::fprintf(stderr, "timeserver: bad clock \"%s\", expected \"YYYY-MM-DD HH:MM:SS\"\n", argv[i]);
                return std::nullopt;
            }
        } else if (flag == "--web-root") {
            args.webRoot = std::string(value);
        } else {
            std::fprintf(stderr, "timeserver: unknown option %s\n", argv[i]);
            return std::nullopt;
        }
    }
    return args;
}

std::string timeDocument(DateTime now)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><time>" + now.toStringSeconds() + "</time></root>";
}

// The headers that let the page share memory with its threads (cross-origin isolation).
void isolate(httplib::Response& response)
{
    response.set_header("Cross-Origin-Opener-Policy", "same-origin");
    response.set_header("Cross-Origin-Embedder-Policy", "require-corp");
}

void addFiles(httplib::Server& server, WebRoot& files)
{
    server.Get(".*", [&files](const httplib::Request& request, httplib::Response& response) {
        const bool acceptsGzip = request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
        isolate(response);
        auto file = files.find(request.path, acceptsGzip);
        if (!file) {
            response.status = 404;
            response.set_content("not found\n", "text/plain; charset=UTF-8");
            return;
        }
        if (file->gzipped)
            response.set_header("Content-Encoding", "gzip");
        response.set_header("Vary", "Accept-Encoding");
        response.set_header("Cache-Control", "no-cache");
        response.set_content(std::move(file->body), file->contentType);
    });
}

void addRoutes(httplib::Server& server, const ServiceClock& clock)
{
    server.Get("/API/Time\\.php", [&clock](const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("TYPE") != "XML") {
            response.status = 400;
            response.set_content("TYPE=XML is the only answer type\n", "text/plain; charset=UTF-8");
            return;
        }
        response.set_header("Cache-Control", "no-store");
        isolate(response);
        response.set_content(timeDocument(clock.now()), "text/xml; charset=UTF-8");
    });
}

bool bind(httplib::Server& server, const Arguments& args, int& port)
{
    if (args.port == 0) {
        port = server.bind_to_any_port(args.host);
        return port > 0;
    }
    port = args.port;
    return server.bind_to_port(args.host, args.port);
}
}

int main(int argc, char** argv)
{
    auto args = parseArguments(argc, argv);
    if (!args) {
        printUsage();
        return EXIT_USAGE;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server, so it ends cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<WebRoot> files;
    if (!args->webRoot.empty()) {
        files = WebRoot::open(args->webRoot);
        if (!files) {
            std::fprintf(stderr, "timeserver: --web-root \"%s\" is not a folder\n", args->webRoot.c_str());
            return EXIT_USAGE;
        }
    }
    const ServiceClock clock(args->clockStart);
    httplib::Server server;
    addRoutes(server, clock);
    if (files)
        addFiles(server, *files);
    int port = 0;
    if (!bind(server, *args, port)) {
        std::fprintf(stderr, "timeserver: cannot listen on %s:%d\n", args->host.c_str(), args->port);
        return 1;
    }

    std::atomic<bool> finished{false};
    std::thread stopper([&server, &finished, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        // A signal that lands before the server runs would find nothing to stop; keep at it until it ends.
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    std::printf("listening on %d\n", port);
    std::fflush(stdout);
    const bool listened = server.listen_after_bind();

    // The server may also end on its own; wake the stopper so it can be joined.
    finished = true;
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return listened ? 0 : 1;
}
