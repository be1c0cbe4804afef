#pragma once
// HTTP GET over plain http:// on one worker thread, one request at a time; results come back through poll().
#include "engine/IHttpClient.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class ClientImpl;
}

class HttpClient final : public IHttpClient {
public:
    struct Options {
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds readTimeout{5000};
        // A larger body ends the request with an error result.
        std::size_t maxResponseBytes = 1024 * 1024;
        // The whole request, however slowly the answer trickles in; the read timeout only bounds each wait.
        std::chrono::milliseconds deadline{15000};
    };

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

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finishedReady_;
    Options options_;
    std::deque<Request> queue_;
    std::deque<Finished> finished_;
    // Asked for and not yet in finished_: queued or in flight.
    std::size_t unanswered_ = 0;
    std::shared_ptr<httplib::ClientImpl> inFlight_;
    std::chrono::steady_clock::time_point inFlightDeadline_;
    bool deadlinePassed_ = false;
    std::condition_variable inFlightChanged_;
    bool stopping_ = false;
    bool workerDone_ = false;
    std::thread worker_;
    std::thread watchdog_;
};
