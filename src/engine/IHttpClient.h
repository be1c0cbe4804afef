#pragma once
// HTTP GET, one request at a time; results are handed back on the main thread by poll().
#include <functional>
#include <string>

struct HttpResult {
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;
};

class IHttpClient {
public:
    using Done = std::function<void(const HttpResult&)>;
    virtual ~IHttpClient() = default;

    // Queues a GET of `url`; `done` runs later on the main thread, from poll().
    virtual void get(const std::string& url, Done done) = 0;
    // Called once per frame on the main thread: runs the callbacks of finished requests.
    virtual void poll() = 0;
};
