// Fuzz target: a stored type name and column value, decoded; whatever decodes must encode to a row
// that decodes to the same value again.
//
// Input: the type name, a newline, then the column: "int:" and a decimal number, "text:" and the
// text, or anything else for a NULL (or REAL, or BLOB) column.
#include "FuzzLog.h"
#include "platform/sqlite/SaveValueCodec.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
constexpr std::string_view INTEGER_TAG = "int:";
constexpr std::string_view TEXT_TAG = "text:";

SaveValueCodec::Column column(std::string_view rest)
{
    if (rest.starts_with(INTEGER_TAG)) {
        rest.remove_prefix(INTEGER_TAG.size());
        int64_t number = 0;
        std::from_chars(rest.data(), rest.data() + rest.size(), number);
        return number;
    }
    if (rest.starts_with(TEXT_TAG)) {
        rest.remove_prefix(TEXT_TAG.size());
        return std::string(rest);
    }
    return std::monostate{};
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLog::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos)
        return 0;
    auto value = SaveValueCodec::decode(input.substr(0, newline), column(input.substr(newline + 1)));
    if (!value)
        return 0;
    const SaveValueCodec::Stored stored = SaveValueCodec::encode(*value);
    auto again = SaveValueCodec::decode(stored.type, stored.value);
    if (!again || *again != *value) {
        std::fprintf(stderr, "a decoded %.*s value does not survive encoding\n", static_cast<int>(stored.type.size()),
                     stored.type.data());
        std::abort();
    }
    return 0;
}
