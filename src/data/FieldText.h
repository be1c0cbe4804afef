#pragma once
// Converts the values of data record members to and from their text form in the data files.
#include "engine/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

class FieldText {
public:
    // Each parse stores the converted value and returns true, or leaves `out` as it was and returns
    // false when `text` is not a value of that type (bad digits, out of range, unknown word).
    // Numbers and words may carry surrounding white space; text is taken exactly as it is.
    static bool parse(std::string_view text, std::string& out);
    // "True" or "False" in any letter case.
    static bool parse(std::string_view text, bool& out);
    // Exactly one character.
    static bool parse(std::string_view text, char& out);
    static bool parse(std::string_view text, int8_t& out);
    static bool parse(std::string_view text, uint8_t& out);
    static bool parse(std::string_view text, int16_t& out);
    static bool parse(std::string_view text, uint16_t& out);
    static bool parse(std::string_view text, int32_t& out);
    static bool parse(std::string_view text, uint32_t& out);
    static bool parse(std::string_view text, int64_t& out);
    static bool parse(std::string_view text, uint64_t& out);
    // Decimal point ".", optional exponent.
    static bool parse(std::string_view text, float& out);
    static bool parse(std::string_view text, double& out);
    // "YYYY-MM-DD HH:MM:SS" with optional ".fff", on the local clock.
    static bool parse(std::string_view text, DateTime& out);

    // The text form that parse reads back to the same value.
    static std::string format(const std::string& value);
    static std::string format(bool value);
    static std::string format(char value);
    static std::string format(int8_t value);
    static std::string format(uint8_t value);
    static std::string format(int16_t value);
    static std::string format(uint16_t value);
    static std::string format(int32_t value);
    static std::string format(uint32_t value);
    static std::string format(int64_t value);
    static std::string format(uint64_t value);
    static std::string format(float value);
    static std::string format(double value);
    static std::string format(const DateTime& value);

    // The type's name as problem lines show it ("int64", "float", ...).
    static std::string_view typeName(const std::string&);
    static std::string_view typeName(bool);
    static std::string_view typeName(char);
    static std::string_view typeName(int8_t);
    static std::string_view typeName(uint8_t);
    static std::string_view typeName(int16_t);
    static std::string_view typeName(uint16_t);
    static std::string_view typeName(int32_t);
    static std::string_view typeName(uint32_t);
    static std::string_view typeName(int64_t);
    static std::string_view typeName(uint64_t);
    static std::string_view typeName(float);
    static std::string_view typeName(double);
    static std::string_view typeName(const DateTime&);
};
