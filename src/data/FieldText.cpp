/*
 * Turns text into typed values and back, one overload per supported type, so the compiler picks
 * the conversion from the argument. Numbers share one template in each direction, and booleans and
 * date-times are trimmed before matching. Strings and single characters skip trimming, because
 * white space can be their value. A parse assigns its output after the whole text has been
 * accepted. No state is kept between calls, and number conversion does not depend on the locale.
 */
#include "data/FieldText.h"

#include <array>
#include <charconv>
#include <system_error>

namespace {
constexpr std::string_view WHITE_SPACE = " \t\r\n\v\f";

// Returns a view into the caller's characters, not a copy, so it must not outlive them.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(WHITE_SPACE);
    // The search for the last character cannot fail once a first one was found. For " 42\n", first
    // is 1 and last is 2, giving two characters: "42".
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading '+', which the data files may use.
std::string_view withoutPlusSign(std::string_view number)
{
    // "+5" becomes "5". "+-5" keeps its plus so that from_chars rejects it; stripped, it would
    // read as -5. A lone "+" also stays and is rejected.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-' && number[1] != '+')
        number.remove_prefix(1);
    return number;
}

template <class V>
bool parseNumber(std::string_view text, V& out)
{
    const std::string_view number = withoutPlusSign(trimmed(text));
    if (number.empty())
        return false;
    // Parsed into a local, since "12abc" yields 12 before the trailing letters are noticed, and
    // the caller's value must survive that.
    V value{};
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // An error covers no digits and out of range, such as "300" for uint8_t; stopping before the
    // end catches leftovers such as "12abc".
    if (error != std::errc() || stop != end)
        return false;
    out = value;
    return true;
}

template <class V>
std::string formatNumber(V value)
{
    std::array<char, 64> buffer{};
    // Without a precision argument, floating-point values get the shortest text that reads back
    // exactly, so 0.1f gives "0.1".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc())
        return {};
    return std::string(buffer.data(), end);
}

// Only `text` is lowered, so `word` must be passed in lower case; "True" matches "true", but a
// word given as "True" would match nothing.
bool equalsIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char lower = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (lower != word[i])
            return false;
    }
    return true;
}
}

bool FieldText::parse(std::string_view text, std::string& out)
{
    out.assign(text);
    return true;
}

bool FieldText::parse(std::string_view text, bool& out)
{
    const std::string_view word = trimmed(text);
    if (equalsIgnoringCase(word, "true"))
        out = true;
    else if (equalsIgnoringCase(word, "false"))
        out = false;
    else
        return false;
    return true;
}

// Untrimmed, so a single space is a valid value.
bool FieldText::parse(std::string_view text, char& out)
{
    if (text.size() != 1)
        return false;
    out = text.front();
    return true;
}

// int8_t and uint8_t are read as numbers, unlike char: "7" gives 7, not the character code of '7'.
bool FieldText::parse(std::string_view text, int8_t& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, uint8_t& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, int16_t& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, uint16_t& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, int32_t& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, uint32_t& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, int64_t& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, uint64_t& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, float& out) { return parseNumber(text, out); }
bool FieldText::parse(std::string_view text, double& out) { return parseNumber(text, out); }

bool FieldText::parse(std::string_view text, DateTime& out)
{
    const auto value = DateTime::parse(trimmed(text));
    if (!value)
        return false;
    out = *value;
    return true;
}

std::string FieldText::format(const std::string& value) { return value; }
std::string FieldText::format(bool value) { return value ? "True" : "False"; }
std::string FieldText::format(char value) { return std::string(1, value); }
std::string FieldText::format(int8_t value) { return formatNumber(value); }
std::string FieldText::format(uint8_t value) { return formatNumber(value); }
std::string FieldText::format(int16_t value) { return formatNumber(value); }
std::string FieldText::format(uint16_t value) { return formatNumber(value); }
std::string FieldText::format(int32_t value) { return formatNumber(value); }
std::string FieldText::format(uint32_t value) { return formatNumber(value); }
std::string FieldText::format(int64_t value) { return formatNumber(value); }
std::string FieldText::format(uint64_t value) { return formatNumber(value); }
std::string FieldText::format(float value) { return formatNumber(value); }
std::string FieldText::format(double value) { return formatNumber(value); }
std::string FieldText::format(const DateTime& value) { return value.toString(); }

// The argument's value is ignored; its type selects the overload. The views point at string
// literals, so they stay valid for the whole run.
std::string_view FieldText::typeName(const std::string&) { return "text"; }
std::string_view FieldText::typeName(bool) { return "bool"; }
std::string_view FieldText::typeName(char) { return "char"; }
std::string_view FieldText::typeName(int8_t) { return "int8"; }
std::string_view FieldText::typeName(uint8_t) { return "uint8"; }
std::string_view FieldText::typeName(int16_t) { return "int16"; }
std::string_view FieldText::typeName(uint16_t) { return "uint16"; }
std::string_view FieldText::typeName(int32_t) { return "int32"; }
std::string_view FieldText::typeName(uint32_t) { return "uint32"; }
std::string_view FieldText::typeName(int64_t) { return "int64"; }
std::string_view FieldText::typeName(uint64_t) { return "uint64"; }
std::string_view FieldText::typeName(float) { return "float"; }
std::string_view FieldText::typeName(double) { return "double"; }
std::string_view FieldText::typeName(const DateTime&) { return "date-time"; }
