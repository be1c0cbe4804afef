/*
 * Builds one JSON object piece by piece: each field call adds a key and a value to the shared
 * body_ text, and str() puts the braces around it. Fields keep the order of the calls, and a
 * repeated key is written twice.
 */
#include "app/Json.h"

#include <cmath>
#include <cstdio>

std::string Json::quote(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast keeps UTF-8 bytes, negative where char is signed, out of this branch; they
            // pass through unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void Json::key(std::string_view k)
{
    if (!body_.empty())
        body_ += ",";
    body_ += quote(k) + ":";
}

Json& Json::field(std::string_view k, std::string_view value)
{
    key(k);
    body_ += quote(value);
    return *this;
}

Json& Json::field(std::string_view k, bool value)
{
    key(k);
    body_ += value ? "true" : "false";
    return *this;
}

Json& Json::field(std::string_view k, int64_t value)
{
    key(k);
    body_ += std::to_string(value);
    return *this;
}

Json& Json::field(std::string_view k, double value)
{
    key(k);
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(value)) {
        body_ += "null";
        return *this;
    }
    char buf[32];
    // Six significant digits: 1234567.0 becomes 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    body_ += buf;
    return *this;
}

Json& Json::raw(std::string_view k, std::string_view json)
{
    key(k);
    body_ += json;
    return *this;
}
