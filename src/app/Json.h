#pragma once
// A tiny JSON object writer for the console's one-line answers.
#include <cstdint>
#include <string>
#include <string_view>

class Json {
public:
    static std::string quote(std::string_view text);

    Json& field(std::string_view key, std::string_view value);
    Json& field(std::string_view key, const char* value) { return field(key, std::string_view(value)); }
    Json& field(std::string_view key, bool value);
    Json& field(std::string_view key, int64_t value);
    Json& field(std::string_view key, int value) { return field(key, static_cast<int64_t>(value)); }
    Json& field(std::string_view key, double value);
    // Inserts already-written JSON (an array or object).
    Json& raw(std::string_view key, std::string_view json);
    std::string str() const { return "{" + body_ + "}"; }

private:
    void key(std::string_view k);
    std::string body_;
};
