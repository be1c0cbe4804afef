#pragma once
// The desktop's transport: plain http:// through cpp-httplib, one connection per request.
#include "platform/http/IHttpTransport.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace httplib {
class ClientImpl;
}

class HttplibTransport final : public IHttpTransport {
public:
    HttpResult fetch(std::uint64_t request, const std::string& url, const HttpOptions& options) override;
    // Shuts the request's socket down, which ends its blocking call at once.
    void stop(std::uint64_t request) override;

private:
    std::mutex mutex_;
    std::uint64_t request_ = 0;
    std::shared_ptr<httplib::ClientImpl> client_;
};
