#pragma once
// HTTP GET on one worker thread, one request at a time, each within its deadline; results come back through
// poll() in the order asked. The platform's transport carries each request.
#include "engine/IHttpClient.h"
#include "platform/http/HttpOptions.h"
#include "platform/http/IHttpTransport.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class HttpClient final : public IHttpClient {
public:
    using Options = HttpOptions;

    HttpClient();
    explicit HttpClient(Options options);
    // Stops a request in flight and joins the worker; callbacks not yet polled never run.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Applies to requests that start after the call.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read);
    void setMaxResponseBytes(std::size_t bytes);
    void setDeadline(std::chrono::milliseconds deadline);

    void get(const std::string& url, Done done) override;
    // Runs, on the calling thread, the callbacks of every finished request in the order they were asked.
    void poll() override;
    // Blocks until a finished result waits for poll() or `timeout` passes; runs no callback.
    // For start-up waits and tests; frames poll, or first wait with waitForAnswers.
    bool waitForResult(std::chrono::milliseconds timeout);
    // Blocks until every request asked so far has its result waiting for poll() (true), or until `patience`
    // passes with none of them finishing (false); runs no callback. For frames that must not depend on how
    // long an answer takes: the console's and the tests'.
    bool waitForAnswers(std::chrono::milliseconds patience);
    // The longest one request may take, as set for requests that start from now on.
    std::chrono::milliseconds deadline();

private:
    struct Request {
        std::string url;
        Done done;
    };
    struct Finished {
        HttpResult result;
        Done done;
    };

    void run();
    // Stops the request in flight once its deadline has passed.
    void watch();
    HttpResult fetch(const std::string& url, const Options& options);
    // The transport's answer, or a failed result should carrying it run out of memory.
    HttpResult carry(std::uint64_t request, const std::string& url, const Options& options);

    std::unique_ptr<IHttpTransport> transport_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finishedReady_;
    Options options_;
    std::deque<Request> queue_;
    std::deque<Finished> finished_;
    // Asked for and not yet in finished_: queued or in flight.
    std::size_t unanswered_ = 0;
    // The request the transport carries now (0: none); numbered from 1.
    std::uint64_t inFlight_ = 0;
    std::uint64_t lastRequest_ = 0;
    std::chrono::steady_clock::time_point inFlightDeadline_;
    bool deadlinePassed_ = false;
    std::condition_variable inFlightChanged_;
    bool stopping_ = false;
    bool workerDone_ = false;
    std::thread worker_;
    std::thread watchdog_;
};
