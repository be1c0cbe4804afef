/*
 * Carries one GET from URL text to an HttpResult, blocking its caller in cpp-httplib while the
 * transfer runs. The URL is first cut into host, port and path, and a refused one returns with its
 * error before a connection is tried. The client is then published under the mutex with its
 * request number, so that stop() on another thread can reach it, and withdrawn when the call
 * returns. Two callbacks hold the body to the size limit, once from the headers and again as bytes
 * arrive.
 */
#include "platform/http/HttplibTransport.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace {
struct HttpTarget {
    std::string host;
    int port = 80;
    std::string path;
};

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isHostChar(char c, bool bracketed)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '-' || c == '.' || (bracketed && c == ':');
}

// Only plain http://host[:port][/path][?query]; anything that could smuggle bytes into the request
// line (spaces, control characters) or carry credentials is refused rather than passed on.
std::optional<HttpTarget> parseHttpUrl(std::string_view url, std::string& error)
{
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; })) {
        error = "malformed URL: spaces or control characters";
        return std::nullopt;
    }
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) {
        error = "malformed URL: no scheme";
        return std::nullopt;
    }
    if (lowered(url.substr(0, schemeEnd)) != "http") {
        error = "unsupported URL scheme \"" + std::string(url.substr(0, schemeEnd)) + "\": only http:// is supported";
        return std::nullopt;
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    if (auto fragment = rest.find('#'); fragment != std::string_view::npos)
        rest = rest.substr(0, fragment);
    // npos is the largest size_t, so min picks the first mark present, or npos when there is
    // neither. For host?x=1 the authority is host and the target ?x=1, which gets its slash below
    // to become /?x=1.
    const auto authorityEnd = std::min(rest.find('/'), rest.find('?'));
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) {
        error = "malformed URL: user names in URLs are not supported";
        return std::nullopt;
    }

    HttpTarget parsed;
    std::optional<std::string_view> portText;
    // Brackets mark an IPv6 literal, whose own colons must not be taken for the port's: [::1]:8080
    // gives host ::1 and port text 8080.
    const bool bracketed = !authority.empty() && authority.front() == '[';
    if (bracketed) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "malformed URL: unclosed [ in the host";
            return std::nullopt;
        }
        parsed.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            error = "malformed URL: text after the host";
            return std::nullopt;
        }
        if (!after.empty())
            portText = after.substr(1);
    } else {
        const auto colon = authority.find(':');
        parsed.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos)
            portText = authority.substr(colon + 1);
    }
    if (parsed.host.empty() ||
        !std::all_of(parsed.host.begin(), parsed.host.end(), [&](char c) { return isHostChar(c, bracketed); })) {
        error = "malformed URL: bad host";
        return std::nullopt;
    }
    if (portText) {
        int port = 0;
        const char* last = portText->data() + portText->size();
        auto [end, failure] = std::from_chars(portText->data(), last, port);
        // The whole text must be a number: from_chars stops at the a in 80a, short of the end. A
        // colon with nothing after it is refused too, since the port text then exists but is
        // empty.
        if (portText->empty() || failure != std::errc() || end != last || port < 1 || port > 65535) {
            error = "malformed URL: bad port";
            return std::nullopt;
        }
        parsed.port = port;
    }
    if (target.empty() || target.front() == '?')
        parsed.path = "/";
    parsed.path.append(target);
    return parsed;
}

std::string describe(httplib::Error error)
{
    switch (error) {
    case httplib::Error::Connection: return "could not connect";
    case httplib::Error::ConnectionTimeout: return "connection timed out";
    case httplib::Error::Read: return "no complete answer (read failed or timed out)";
    case httplib::Error::Write: return "could not send the request";
    case httplib::Error::Canceled: return "canceled";
    default: return httplib::to_string(error);
    }
}

// Empty when the header is absent or not a plain number; the size is then checked only as the body
// arrives. A number too big for size_t comes back as the maximum, so it is compared as a huge
// length instead of passing as unknown.
std::optional<std::size_t> contentLength(const httplib::Response& response)
{
    if (!response.has_header("Content-Length"))
        return std::nullopt;
    const std::string text = response.get_header_value("Content-Length");
    std::size_t length = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (failure == std::errc::result_out_of_range)
        return std::numeric_limits<std::size_t>::max();
    if (failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return length;
}
}

std::unique_ptr<IHttpTransport> IHttpTransport::forThisPlatform() { return std::make_unique<HttplibTransport>(); }

HttpResult HttplibTransport::fetch(std::uint64_t request, const std::string& url, const HttpOptions& options)
{
    HttpResult result;
    auto target = parseHttpUrl(url, result.error);
    if (!target)
        return result;

    // Shared so that a copy taken by stop() can outlive this function's own.
    auto client = std::make_shared<httplib::ClientImpl>(target->host, target->port);
    client->set_connection_timeout(options.connectTimeout);
    client->set_read_timeout(options.readTimeout);
    client->set_write_timeout(options.readTimeout);
    client->set_keep_alive(false);
    {
        // Number and client change under one lock, so stop() cannot pair this number with another
        // request's client.
        std::lock_guard lock(mutex_);
        request_ = request;
        client_ = client;
    }

    const std::size_t limit = options.maxResponseBytes;
    bool tooLarge = false;
    std::string body;
    auto response = client->Get(
        target->path, httplib::Headers{},
        [&](const httplib::Response& head) {
            auto length = contentLength(head);
            tooLarge = length && *length > limit;
            return !tooLarge;
        },
        [&](const char* data, std::size_t length) {
            // The body never exceeds the limit, so the subtraction cannot wrap, as adding the two
            // lengths could. With a limit of 10 and 8 bytes held, a chunk of 3 is over the 2 left
            // and ends the transfer.
            tooLarge = length > limit - body.size();
            if (!tooLarge)
                body.append(data, length);
            return !tooLarge;
        });
    {
        std::lock_guard lock(mutex_);
        // From here stop() finds no client even though the number still matches.
        client_.reset();
    }

    // Asked before the response: a callback's refusal also makes Get fail, and that error would
    // read only as canceled.
    if (tooLarge) {
        result.error = "response larger than " + std::to_string(limit) + " bytes";
        return result;
    }
    if (!response) {
        result.error = describe(response.error());
        return result;
    }
    result.status = response->status;
    // The body is kept for failed statuses too: a 404 returns ok false, the error HTTP 404 and
    // whatever the server sent.
    result.body = std::move(body);
    result.ok = result.status >= 200 && result.status < 300;
    if (!result.ok)
        result.error = "HTTP " + std::to_string(result.status);
    return result;
}

void HttplibTransport::stop(std::uint64_t request)
{
    std::shared_ptr<httplib::ClientImpl> client;
    {
        std::lock_guard lock(mutex_);
        // Once a later fetch has registered, an old number no longer matches and the new request
        // is left alone.
        if (request_ == request)
            client = client_;
    }
    // Outside the lock, so a slow stop never holds up the start of the next request.
    if (client)
        client->stop();
}
