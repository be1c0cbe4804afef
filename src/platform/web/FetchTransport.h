#pragma once
// The browser's transport: a synchronous fetch on the queue's worker thread (browsers allow those off the
// page's own thread). The page answers only its own origin's time service; the browser enforces that.
#include "platform/http/IHttpTransport.h"

class FetchTransport final : public IHttpTransport {
public:
    HttpResult fetch(std::uint64_t request, const std::string& url, const HttpOptions& options) override;
    // A synchronous fetch cannot be ended from another thread; it ends at the deadline it was given.
    void stop(std::uint64_t request) override;
};
