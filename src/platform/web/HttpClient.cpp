/*
 * Queues GET requests for a single worker thread and hands the answers back on whichever thread
 * calls poll. get adds to queue_, run takes the oldest request, fetches it and adds the result to
 * finished_, and poll calls the callbacks. One mutex guards both queues, the options, the
 * unanswered count and the stop flag; it is released during a fetch and during a callback. The
 * owner has to keep calling poll, since callbacks run nowhere else.
 */
#include "platform/http/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string_view>

// The browser's HTTP: each request is a synchronous fetch on the worker thread (browsers allow those off
// the page's own thread), so the queue, the order of answers and the waits are the desktop's. The page
// answers only its own origin's time service; the browser enforces that, not this class.
namespace {

bool isHttpUrl(std::string_view url)
{
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    return url.starts_with("http://") || url.starts_with("https://");
}

struct FetchDeleter {
    void operator()(emscripten_fetch_t* fetch) const { emscripten_fetch_close(fetch); }
};

}

HttpClient::HttpClient() : HttpClient(Options{}) {}

// The thread may enter run before this constructor returns, so worker_ must be declared after
// every member that run uses.
HttpClient::HttpClient(Options options) : options_(options), worker_([this] { run(); }) {}

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot check the flag, miss the wake-up and then sleep
        // for good. Requests still queued are dropped without their callbacks being called.
        stopping_ = true;
    }
    wake_.notify_all();
    // A fetch in flight ends by its own deadline at the latest.
    worker_.join();
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read)
{
    std::lock_guard lock(mutex_);
    options_.connectTimeout = connect;
    options_.readTimeout = read;
}

void HttpClient::setMaxResponseBytes(std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    options_.maxResponseBytes = bytes;
}

void HttpClient::setDeadline(std::chrono::milliseconds deadline)
{
    std::lock_guard lock(mutex_);
    options_.deadline = deadline;
}

void HttpClient::get(const std::string& url, Done done)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({url, std::move(done)});
        ++unanswered_;
    }
    wake_.notify_all();
}

void HttpClient::poll()
{
    std::size_t count = 0;
    {
        std::lock_guard lock(mutex_);
        // Only answers present now are handled; those that finish during the callbacks wait for
        // the next poll, so the loop is bounded.
        count = finished_.size();
    }
    for (; count > 0; --count) {
        Finished item;
        {
            std::lock_guard lock(mutex_);
            item = std::move(finished_.front());
            finished_.pop_front();
        }
        // Called without the lock, so a callback may call get without deadlocking.
        if (item.done)
            item.done(item.result);
    }
}

bool HttpClient::waitForResult(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // True means poll has something to deliver; nothing is taken here.
    return finishedReady_.wait_for(lock, timeout, [this] { return !finished_.empty(); });
}

bool HttpClient::waitForAnswers(std::chrono::milliseconds patience)
{
    std::unique_lock lock(mutex_);
    while (unanswered_ > 0) {
        const std::size_t waiting = unanswered_;
        // Patience restarts with each answer: with 3 unanswered and 2 seconds of patience, the
        // wait can last nearly 6 seconds and still succeed.
        if (!finishedReady_.wait_for(lock, patience, [&] { return unanswered_ < waiting; }))
            return false;
    }
    return true;
}

std::chrono::milliseconds HttpClient::deadline()
{
    std::lock_guard lock(mutex_);
    return options_.deadline;
}

void HttpClient::run()
{
    for (;;) {
        Request request;
        Options options;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                break;
            request = std::move(queue_.front());
            queue_.pop_front();
            // Copied per request, so a setter affects requests taken afterwards but not the one in
            // flight.
            options = options_;
        }
        HttpResult result = fetch(request.url, options);
        {
            std::lock_guard lock(mutex_);
            // An answer that arrives during shutdown is discarded, and its callback is not called.
            if (stopping_)
                break;
            finished_.push_back({std::move(result), std::move(request.done)});
            // Counted as answered once stored, before poll delivers it; waitForAnswers returning
            // true therefore does not mean the callbacks have run.
            --unanswered_;
        }
        finishedReady_.notify_all();
    }
    {
        std::lock_guard lock(mutex_);
        workerDone_ = true;
    }
    finishedReady_.notify_all();
}

HttpResult HttpClient::fetch(const std::string& url, const Options& options)
{
    HttpResult result;
    if (!isHttpUrl(url)) {
        result.error = "malformed URL: only http:// and https:// without spaces are supported";
        return result;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(options.deadline.count());
    std::unique_ptr<emscripten_fetch_t, FetchDeleter> fetched(emscripten_fetch(&attr, url.c_str()));
    if (!fetched) {
        result.error = "could not start the request";
        return result;
    }
    result.status = fetched->status;
    // Status 0 means no HTTP answer came at all, so it is told apart from error statuses such as
    // 404, which keep their body.
    if (result.status == 0) {
        result.error = "could not connect, or no complete answer within " +
            std::to_string(options.deadline.count()) + " ms";
        return result;
    }
    if (fetched->numBytes > options.maxResponseBytes) {
        result.error = "response larger than " + std::to_string(options.maxResponseBytes) + " bytes";
        return result;
    }
    // Copied because the fetch's own buffer is freed when fetched closes it on return.
    result.body.assign(fetched->data, static_cast<std::size_t>(fetched->numBytes));
    result.ok = result.status >= 200 && result.status < 300;
    if (!result.ok)
        result.error = "HTTP " + std::to_string(result.status);
    return result;
}
