#pragma once
// Carries one GET to its answer for the request queue: cpp-httplib on the desktop, the browser's fetch there.
#include "engine/IHttpClient.h"
#include "platform/http/HttpOptions.h"

#include <cstdint>
#include <memory>
#include <string>

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;

    // The transport of the platform this program is built for.
    static std::unique_ptr<IHttpTransport> forThisPlatform();

    // Runs on the queue's worker thread and blocks until the answer, a fault, or stop(request).
    // `request` names this fetch for stop(); each one is new.
    virtual HttpResult fetch(std::uint64_t request, const std::string& url, const HttpOptions& options) = 0;
    // From another thread: ends fetch `request` soon if it is still running, and touches no later one.
    // A stop that lands before the fetch has its connection may find nothing to end: callers repeat it.
    virtual void stop(std::uint64_t request) = 0;
};
