#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {
// Long enough never to end a test that works; it only stops a broken one from hanging.
constexpr auto GUARD = 20s;

// A real HTTP server on a free loopback port, with a route that holds its answer until released.
class LoopbackServer {
public:
    LoopbackServer()
    {
        server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("hi", "text/plain");
        });
        server_.Get("/bytes/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            res.set_content(std::string(std::stoul(req.matches[1]), 'a'), "text/plain");
        });
        server_.Get("/chunked/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            const std::size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string piece(std::min<std::size_t>(256, total - offset), 'b');
                return sink.write(piece.data(), piece.size());
            });
        });
        // One byte every 50 ms for as long as the client listens: each read is quick, the answer never ends.
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                std::unique_lock lock(mutex_);
                if (changed_.wait_for(lock, 50ms, [this] { return released_; }))
                    return false;
                return sink.write("x", 1);
            });
        });
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            std::unique_lock lock(mutex_);
            held_ = true;
            changed_.notify_all();
            changed_.wait_for(lock, GUARD, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + GUARD;
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }

    ~LoopbackServer()
    {
        release();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int hits() const { return hits_; }

    bool waitUntilHeld()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, GUARD, [this] { return held_; });
    }

    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Asks, waits for the result to be ready, and runs its callback through poll().
    HttpResult fetch(HttpClient& client, const std::string& url)
    {
        std::optional<HttpResult> result;
        client.get(url, [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(client.waitForResult(GUARD));
        client.poll();
        EXPECT_TRUE(result.has_value());
        return result.value_or(HttpResult{});
    }

    LoopbackServer server_;
};

TEST_F(HttpClientTest, GetReturnsTheBodyThroughPollOnTheCallingThread)
{
    HttpClient client;
    bool ran = false;
    std::thread::id ranOn;
    HttpResult result;
    client.get(server_.url("/hello"), [&](const HttpResult& r) {
        ran = true;
        ranOn = std::this_thread::get_id();
        result = r;
    });
    ASSERT_TRUE(client.waitForResult(GUARD));
    EXPECT_FALSE(ran) << "the callback ran before poll()";

    client.poll();
    ASSERT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "hi");
    EXPECT_TRUE(result.error.empty());
}

TEST_F(HttpClientTest, RequestsRunOneAtATimeAndAnswerInTheOrderAsked)
{
    HttpClient client;
    std::vector<std::string> order;
    client.get(server_.url("/bytes/3"), [&](const HttpResult& r) { order.push_back(r.body); });
    client.get("https://127.0.0.1/", [&](const HttpResult&) { order.push_back("refused"); });
    client.get(server_.url("/hello"), [&](const HttpResult& r) { order.push_back(r.body); });

    const auto deadline = std::chrono::steady_clock::now() + GUARD;
    while (order.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        client.waitForResult(10ms);
        client.poll();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"aaa", "refused", "hi"}));
}

// What a scripted frame waits for: every request asked so far, not just the first to finish.
TEST_F(HttpClientTest, WaitingForAnswersCoversEveryRequestAskedAndRunsNoCallback)
{
    HttpClient client;
    EXPECT_TRUE(client.waitForAnswers(0ms)) << "nothing asked, nothing to wait for";
    std::vector<std::string> bodies;
    client.get(server_.url("/hello"), [&](const HttpResult& r) { bodies.push_back(r.body); });
    client.get(server_.url("/held"), [&](const HttpResult& r) { bodies.push_back(r.body); });
    ASSERT_TRUE(server_.waitUntilHeld());
    EXPECT_FALSE(client.waitForAnswers(100ms)) << "the held request has no answer yet";
    server_.release();
    ASSERT_TRUE(client.waitForAnswers(GUARD));
    EXPECT_TRUE(bodies.empty()) << "callbacks run only from poll()";
    client.poll();
    EXPECT_EQ(bodies, (std::vector<std::string>{"hi", "late"}));
    EXPECT_TRUE(client.waitForAnswers(0ms));
}

TEST_F(HttpClientTest, NotFoundIsAnErrorResultWithItsStatus)
{
    HttpClient client;
    HttpResult result = fetch(client, server_.url("/nowhere"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.error, "HTTP 404");
}

TEST_F(HttpClientTest, SilentServerEndsInATimeoutError)
{
    HttpClient client;
    client.setTimeouts(1000ms, 200ms);
    HttpResult result = fetch(client, server_.url("/held"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, ATricklingAnswerEndsAtTheDeadlineWhateverTheReadTimeout)
{
    HttpClient client;
    // Neither timeout can end this fetch, however slow the machine: the trickle never ends and never pauses
    // for an hour, so the deadline is the one thing that ends it, and the answer names it.
    client.setTimeouts(1h, 1h);
    client.setDeadline(400ms);
    HttpResult result = fetch(client, server_.url("/trickle"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "no complete answer within 400 ms");

    // The worker is free again for the next request, which gets its own deadline.
    EXPECT_EQ(fetch(client, server_.url("/hello")).body, "hi");
}

TEST_F(HttpClientTest, NobodyListeningIsAConnectError)
{
    // A port that was free a moment ago: bound without listening, then closed.
    int closedPort = 0;
    {
        const int sock = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length), 0);
        closedPort = ntohs(address.sin_port);
        close(sock);
    }
    HttpClient client;
    HttpResult result = fetch(client, "http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, BodiesAreLimitedWithOrWithoutAStatedLength)
{
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"/bytes/1000", true},
        {"/bytes/1001", false},
        {"/chunked/1000", true},
        {"/chunked/5000", false},
    };
    HttpClient client;
    client.setMaxResponseBytes(1000);
    for (const Case& c : cases) {
        HttpResult result = fetch(client, server_.url(c.path));
        EXPECT_EQ(result.ok, c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(result.body.size(), 1000u) << c.path;
        } else {
            EXPECT_TRUE(result.body.empty()) << c.path;
            EXPECT_EQ(result.error, "response larger than 1000 bytes") << c.path;
        }
    }
}

TEST_F(HttpClientTest, DefaultLimitIsOneMebibyte)
{
    HttpClient client;
    EXPECT_TRUE(fetch(client, server_.url("/bytes/1048576")).ok);
    EXPECT_FALSE(fetch(client, server_.url("/bytes/1048577")).ok);
}

TEST_F(HttpClientTest, OnlyWellFormedPlainHttpUrlsAreAsked)
{
    const std::string port = server_.url("").substr(std::string("http://127.0.0.1:").size());
    const std::string refused[] = {
        "https://127.0.0.1:" + port + "/hello",
        "ftp://127.0.0.1:" + port + "/hello",
        "127.0.0.1:" + port + "/hello",
        "http://",
        "http://:" + port + "/hello",
        "http://127.0.0.1:99999/hello",
        "http://127.0.0.1:/hello",
        "http://127.0.0.1:" + port + "/hel lo",
        "http://127.0.0.1:" + port + "/hello\r\nX-Injected: 1",
        "http://user:secret@127.0.0.1:" + port + "/hello",
        "http://127.0.0.1_:" + port + "/hello",
    };
    HttpClient client;
    for (const std::string& url : refused) {
        HttpResult result = fetch(client, url);
        EXPECT_FALSE(result.ok) << url;
        EXPECT_EQ(result.status, 0) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
    EXPECT_EQ(server_.hits(), 0);
    EXPECT_EQ(fetch(client, "HTTP://127.0.0.1:" + port + "/hello#part").body, "hi");
}

TEST_F(HttpClientTest, DestroyingWithARequestInFlightStopsItAndNeverCallsBack)
{
    bool called = false;
    {
        HttpClient client;
        client.get(server_.url("/held"), [&](const HttpResult&) { called = true; });
        client.get(server_.url("/hello"), [&](const HttpResult&) { called = true; });
        ASSERT_TRUE(server_.waitUntilHeld());
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(server_.hits(), 1);
}
}
