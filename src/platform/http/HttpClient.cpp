#include "platform/http/HttpClient.h"

#include <exception>
#include <string>

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options)
    : transport_(IHttpTransport::forThisPlatform()), options_(options), worker_([this] { run(); }),
      watchdog_([this] { watch(); })
{
}

HttpClient::~HttpClient()
{
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    // A request in flight sits in a blocking call; stopping it is the only prompt way out. Repeat until
    // the worker is gone, since a stop that lands just before the request takes its connection has
    // nothing to end.
    while (!workerDone_) {
        if (const std::uint64_t request = inFlight_) {
            lock.unlock();
            transport_->stop(request);
            lock.lock();
        }
        finishedReady_.wait_for(lock, std::chrono::milliseconds(10), [this] { return workerDone_; });
    }
    inFlightChanged_.notify_all();
    lock.unlock();
    worker_.join();
    watchdog_.join();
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

void HttpClient::watch()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!inFlight_) {
            inFlightChanged_.wait(lock, [this] { return stopping_ || inFlight_; });
            continue;
        }
        if (std::chrono::steady_clock::now() < inFlightDeadline_) {
            inFlightChanged_.wait_until(lock, inFlightDeadline_);
            continue;
        }
        // A stop that lands before the request has its connection finds nothing to end; repeat until it is over.
        deadlinePassed_ = true;
        const std::uint64_t request = inFlight_;
        lock.unlock();
        transport_->stop(request);
        lock.lock();
        inFlightChanged_.wait_for(lock, std::chrono::milliseconds(10),
                                  [&] { return stopping_ || inFlight_ != request; });
    }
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
    // Only what had finished when the poll began, so a callback that asks again cannot keep this going.
    std::size_t count = 0;
    {
        std::lock_guard lock(mutex_);
        count = finished_.size();
    }
    for (; count > 0; --count) {
        // Moved out under the lock but called without it: a callback may call get(), which locks
        // the same non-recursive mutex.
        Finished item;
        {
            std::lock_guard lock(mutex_);
            item = std::move(finished_.front());
            finished_.pop_front();
        }
        if (item.done)
            item.done(item.result);
    }
}

bool HttpClient::waitForResult(std::chrono::milliseconds timeout)
{
    // Returns false on a timeout; the result stays queued for poll().
    std::unique_lock lock(mutex_);
    return finishedReady_.wait_for(lock, timeout, [this] { return !finished_.empty(); });
}

bool HttpClient::waitForAnswers(std::chrono::milliseconds patience)
{
    std::unique_lock lock(mutex_);
    // The patience starts again with every answer, so a queue of slow requests is not cut short.
    while (unanswered_ > 0) {
        const std::size_t waiting = unanswered_;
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
            options = options_;
        }
        HttpResult result = fetch(request.url, options);
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            finished_.push_back({std::move(result), std::move(request.done)});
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
    std::uint64_t request = 0;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return {};
        request = ++lastRequest_;
        inFlight_ = request;
        inFlightDeadline_ = std::chrono::steady_clock::now() + options.deadline;
        deadlinePassed_ = false;
    }
    inFlightChanged_.notify_all();
    HttpResult result = carry(request, url, options);
    bool late = false;
    {
        std::lock_guard lock(mutex_);
        inFlight_ = 0;
        late = deadlinePassed_;
    }
    inFlightChanged_.notify_all();
    if (late)
        return HttpResult{false, 0, {}, "no complete answer within " + std::to_string(options.deadline.count()) + " ms"};
    return result;
}

HttpResult HttpClient::carry(std::uint64_t request, const std::string& url, const Options& options)
{
    // Our transports throw only for want of memory; cpp-httplib is not ours to vouch for. Either way the
    // request has failed, and says so.
    try {
        return transport_->fetch(request, url, options);
    } catch (const std::exception& e) {
        return HttpResult{false, 0, {}, std::string("request failed: ") + e.what()};
    }
}
