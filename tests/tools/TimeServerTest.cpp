/*
 * Runs the time server program as a child process and checks it from outside: its output, its HTTP
 * answers and its exit status. `TimeServerProcess` starts it with a pipe on its standard output,
 * and `port` reads the line that says where it listens. `fetch` then requests a page from that
 * port and `between` cuts the time out of the XML. `finish` ends or awaits the child and gives its
 * exit status; a child still running when the object goes is killed by the destructor.
 */
#include "engine/DateTime.h"
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace std::chrono_literals;

namespace {
// Long enough never to end a test that works; it only stops a broken one from hanging.
constexpr auto GUARD = 20s;
// DF_TOOLS_DIR has to be a string literal from the build, as it is joined to the path at compile
// time.
const char* const TIMESERVER = DF_TOOLS_DIR "/timeserver/timeserver";

// The time server as a child process, its standard output read through a pipe.
class TimeServerProcess {
public:
    // If the pipe or the spawn fails, `pid_` is -1 and `started` tells the test so.
    explicit TimeServerProcess(std::vector<std::string> args)
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, the write end becomes standard output, after which both original
        // descriptors are closed.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        args.insert(args.begin(), TIMESERVER);
        std::vector<char*> argv;
        // `argv` points into the strings of `args`, so `args` must not change from here until the
        // spawn. The list ends with a null pointer, as exec requires.
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, TIMESERVER, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its copy of the write end. While it stayed open, reading would not
        // reach end of file after the child exits, and `firstLine` would wait out the full GUARD.
        close(pipeFds[1]);
        out_ = pipeFds[0];
    }

    ~TimeServerProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            // Waiting after the kill reaps the child, so no zombie stays behind.
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            close(out_);
    }
    TimeServerProcess(const TimeServerProcess&) = delete;
    TimeServerProcess& operator=(const TimeServerProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // Everything the server printed up to the end of its first line (or until it closed its output).
    std::string firstLine()
    {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + GUARD;
        while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{out_, POLLIN, 0};
            // Waiting in slices of 100 ms lets the loop look at the deadline again even when the
            // server prints nothing.
            if (poll(&ready, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t got = read(out_, buffer, sizeof buffer);
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        // Without a newline, find gives npos and substr returns the whole text. Anything read past
        // the newline is dropped, so a second call would not see it.
        return text.substr(0, text.find('\n'));
    }

    // The port from "listening on PORT", 0 when the server did not say so.
    int port()
    {
        const std::string line = firstLine();
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) != 0)
            return 0;
        // "listening on 8080" loses its 13-character prefix and gives 8080.
        return std::stoi(line.substr(prefix.size()));
    }

    // Sends `signal` (none: just waits) and returns the exit status, or -1 if it did not exit normally.
    int finish(std::optional<int> signal = std::nullopt)
    {
        if (signal)
            kill(pid_, *signal);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + GUARD;
        // With WNOHANG, waitpid returns 0 while the child still runs. On a timeout `pid_` is kept,
        // so the destructor can still kill the child.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(5ms);
        }
        // The child has been reaped and its id may be reused, so the destructor must not signal
        // it.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Turns the asynchronous client into a blocking call: it waits up to GUARD, then polls. If the
// callback did not run, the caller gets a default HttpResult.
HttpResult fetch(const std::string& url)
{
    HttpClient client;
    std::optional<HttpResult> result;
    client.get(url, [&](const HttpResult& r) { result = r; });
    EXPECT_TRUE(client.waitForResult(GUARD));
    client.poll();
    return result.value_or(HttpResult{});
}

// In "<time>2026-12-23 06:45:00</time>" the opening tag starts at 0 and the closing one at 25, so
// 25 - 0 - 6 = 19 characters come back. A missing tag gives an empty string.
std::string between(const std::string& text, const std::string& open, const std::string& close)
{
    const auto start = text.find(open);
    if (start == std::string::npos)
        return {};
    const auto end = text.find(close, start + open.size());
    if (end == std::string::npos)
        return {};
    return text.substr(start + open.size(), end - start - open.size());
}

std::string base(int port) { return "http://127.0.0.1:" + std::to_string(port); }

TEST(TimeServer, AnswersItsClockAsXmlAndStopsCleanlyOnTerm)
{
    // Port 0 lets the system pick a free port, which is why the real number is read from the
    // output.
    TimeServerProcess server({"--port", "0", "--clock", "2026-12-23 06:45:00"});
    ASSERT_TRUE(server.started());
    const int port = server.port();
    ASSERT_GT(port, 0);

    HttpResult first = fetch(base(port) + "/API/Time.php?TYPE=XML");
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << first.body;
    const std::string firstText = between(first.body, "<time>", "</time>");
    ASSERT_EQ(firstText.size(), 19u) << first.body;
    const auto firstTime = DateTime::parse(firstText);
    ASSERT_TRUE(firstTime);
    // The server's clock may have moved on before the request came, so the time is compared as a
    // lower bound.
    EXPECT_GE(*firstTime, *DateTime::parse("2026-12-23 06:45:00"));

    HttpResult second = fetch(base(port) + "/API/Time.php?TYPE=XML");
    const auto secondTime = DateTime::parse(between(second.body, "<time>", "</time>"));
    ASSERT_TRUE(secondTime) << second.body;
    EXPECT_GE(*secondTime, *firstTime);

    // A child ended by the signal itself would give -1, so 0 means that it handled SIGTERM and
    // exited normally.
    EXPECT_EQ(server.finish(SIGTERM), 0);
}

TEST(TimeServer, WithoutAClockAnswersTheLocalTime)
{
    TimeServerProcess server({"--host", "127.0.0.1"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    HttpResult result = fetch(base(port) + "/API/Time.php?TYPE=XML");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(DateTime::parse(between(result.body, "<time>", "</time>"))) << result.body;
}

TEST(TimeServer, AnswersNothingElse)
{
    struct Case {
        const char* target;
        int status;
    };
    // A path that doesn't match exactly gets 404, including one with another letter in place of
    // the dot or in lower case. The right path with TYPE missing or other than XML gets 400.
    const Case cases[] = {
        {"/", 404},
        {"/API/Time.php.bak?TYPE=XML", 404},
        {"/API/TimeXphp?TYPE=XML", 404},
        {"/api/time.php?TYPE=XML", 404},
        {"/API/Time.php", 400},
        {"/API/Time.php?TYPE=JSON", 400},
    };
    TimeServerProcess server({"--port", "0"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    for (const Case& c : cases) {
        HttpResult result = fetch(base(port) + c.target);
        EXPECT_FALSE(result.ok) << c.target;
        EXPECT_EQ(result.status, c.status) << c.target;
    }
}

TEST(TimeServer, RefusesBadArgumentsWithoutListening)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--clock", "yesterday"}, {"--clock", "2026-12-23"}, {"--clock", "2026-13-01 00:00:00"},
        {"--port", "70000"},      {"--port", "80x"},         {"--port"},
        {"--verbose", "1"},
    };
    for (const auto& args : cases) {
        TimeServerProcess server(args);
        ASSERT_TRUE(server.started());
        // An empty first line shows that the server never announced a port; reading stops when the
        // exiting child closes its end of the pipe.
        EXPECT_EQ(server.firstLine(), "") << args[0];
        EXPECT_EQ(server.finish(), 2) << args[0];
    }
}
}
