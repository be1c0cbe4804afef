#pragma once
// The limits one HTTP request runs under, as the request queue hands them to its transport.
#include <chrono>
#include <cstddef>

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds readTimeout{5000};
    // A larger body ends the request with an error result.
    std::size_t maxResponseBytes = 1024 * 1024;
    // The whole request, however slowly the answer trickles in; the read timeout only bounds each wait.
    std::chrono::milliseconds deadline{15000};
};
