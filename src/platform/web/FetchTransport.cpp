/*
 * Performs one blocking GET per call and turns every outcome into an HttpResult: a refused URL, a
 * failed start, no answer, an oversized body or an HTTP status. Failures are told through error
 * with ok left unset, not by exceptions of its own. It keeps no state between calls, and the
 * request number is ignored.
 */
#include "platform/web/FetchTransport.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

bool isHttpUrl(std::string_view url)
{
    // The cast keeps bytes from 0x80 up, negative where char is signed, from passing as control
    // characters.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    return url.starts_with("http://") || url.starts_with("https://");
}

struct FetchDeleter {
    // Closing frees the response data too, so the body must be copied before the handle goes.
    void operator()(emscripten_fetch_t* fetch) const { emscripten_fetch_close(fetch); }
};

}

std::unique_ptr<IHttpTransport> IHttpTransport::forThisPlatform() { return std::make_unique<FetchTransport>(); }

HttpResult FetchTransport::fetch(std::uint64_t, const std::string& url, const HttpOptions& options)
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
    if (result.status == 0) {
        result.error = "could not connect, or no complete answer within " +
            std::to_string(options.deadline.count()) + " ms";
        return result;
    }
    // A body of exactly the limit is accepted.
    if (fetched->numBytes > options.maxResponseBytes) {
        result.error = "response larger than " + std::to_string(options.maxResponseBytes) + " bytes";
        return result;
    }
    result.body.assign(fetched->data, static_cast<std::size_t>(fetched->numBytes));
    // A 404 keeps its body but has ok false and error "HTTP 404".
    result.ok = result.status >= 200 && result.status < 300;
    if (!result.ok)
        result.error = "HTTP " + std::to_string(result.status);
    return result;
}

void FetchTransport::stop(std::uint64_t) {}
