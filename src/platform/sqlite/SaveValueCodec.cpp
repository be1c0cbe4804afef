/*
 * Turns save values into a type name with an INTEGER or TEXT column, and reads such pairs back
 * strictly. encode() chooses the form by the alternative the value holds, while decode() chooses
 * the parser by type name, so the two must be extended together. On the way in, readColumn() first
 * lifts the SQLite column into a Column. Nothing is coerced after that: a column of the wrong
 * kind, a number out of range or text left over after an array gives none instead of a near value.
 */
#include "platform/sqlite/SaveValueCodec.h"

#include <sqlite3.h>

#include <charconv>
#include <limits>
#include <type_traits>
#include <vector>

namespace {
// These names are written into the rows, so changing one makes values already stored under it
// undecodable.
constexpr std::string_view TYPE_BOOL = "bool";
constexpr std::string_view TYPE_INT32 = "int32";
constexpr std::string_view TYPE_INT64 = "int64";
constexpr std::string_view TYPE_DATETIME = "datetime";
constexpr std::string_view TYPE_BOOL_ARRAY = "bool[]";
constexpr std::string_view TYPE_INT32_ARRAY = "int32[]";
constexpr std::string_view TYPE_INT64_ARRAY = "int64[]";

template <class T>
std::string toJsonArray(const std::vector<T>& values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        // Flags are written as digits, so {true, false} becomes "[1,0]"; the reader takes these as
        // well as the words. An empty vector gives "[]".
        if constexpr (std::is_same_v<T, bool>)
            text += values[i] ? '1' : '0';
        else
            text += std::to_string(values[i]);
    }
    text += ']';
    return text;
}

// A small cursor over JSON text that only knows flat arrays of integers (and, for flags, true/false).
class ArrayReader {
public:
    // Only a view is kept, so the string must outlive the reader; decodeArray() reads while its
    // column still holds the text.
    explicit ArrayReader(std::string_view text) : text_(text) {}

    template <class T>
    std::optional<std::vector<T>> read()
    {
        std::vector<T> values;
        skipSpace();
        if (!take('['))
            return std::nullopt;
        skipSpace();
        // The empty array is settled here, so that inside the loop an element is required after
        // each comma. That is why "[]" is accepted and "[1,]" is not.
        if (!take(']')) {
            for (;;) {
                auto element = readElement<T>();
                if (!element)
                    return std::nullopt;
                values.push_back(*element);
                skipSpace();
                if (take(']'))
                    break;
                if (!take(','))
                    return std::nullopt;
                skipSpace();
            }
        }
        skipSpace();
        // Only white space may follow the closing bracket: "[1] " reads, "[1] 2" gives none.
        if (pos_ != text_.size())
            return std::nullopt;
        return values;
    }

private:
    template <class T>
    std::optional<T> readElement()
    {
        if constexpr (std::is_same_v<T, bool>) {
            // A word that does not match leaves pos_ where it was, so the next attempt starts at
            // the same character. Numbers other than 0 and 1 are refused, not taken as true.
            if (takeWord("true"))
                return true;
            if (takeWord("false"))
                return false;
            auto number = readInteger<int64_t>();
            if (!number || (*number != 0 && *number != 1))
                return std::nullopt;
            return *number == 1;
        } else {
            return readInteger<T>();
        }
    }

    template <class T>
    std::optional<T> readInteger()
    {
        T value{};
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        // from_chars checks the range of T, so 3000000000 in an int32 array gives none. It stops
        // at the first character that is no digit: "1.5" yields 1, and read() then refuses the "."
        // because it expects a comma or bracket.
        auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end == first)
            return std::nullopt;
        pos_ += static_cast<std::size_t>(end - first);
        return value;
    }

    bool take(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool takeWord(std::string_view word)
    {
        // Near the end substr() returns fewer characters, which simply do not match. It would
        // throw if pos_ lay beyond the text.
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    void skipSpace()
    {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    std::string_view text_;
    // Index of the next unread character. It moves only past characters already matched, so it
    // does not exceed text_.size().
    std::size_t pos_ = 0;
};

template <class T>
std::optional<SaveValue> decodeArray(const SaveValueCodec::Column& column)
{
    const auto* text = std::get_if<std::string>(&column);
    if (!text)
        return std::nullopt;
    auto values = ArrayReader(*text).read<T>();
    if (!values)
        return std::nullopt;
    return SaveValue(std::move(*values));
}

std::optional<SaveValue> decodeInteger(std::string_view type, const SaveValueCodec::Column& column)
{
    const auto* number = std::get_if<int64_t>(&column);
    if (!number)
        return std::nullopt;
    if (type == TYPE_INT64)
        return SaveValue(*number);
    if (type == TYPE_INT32) {
        // Tested before the cast, so 3000000000 is refused instead of wrapping to a negative
        // number.
        if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return SaveValue(static_cast<int32_t>(*number));
    }
    // Only bool is left at this point, as decode() sends just three type names here. A further
    // integer type needs its own branch above, or it would be held to 0 and 1.
    if (*number != 0 && *number != 1)
        return std::nullopt;
    return SaveValue(*number == 1);
}

std::optional<SaveValue> decodeDateTime(const SaveValueCodec::Column& column)
{
    const auto* text = std::get_if<std::string>(&column);
    if (!text)
        return std::nullopt;
    auto when = DateTime::parse(*text);
    if (!when)
        return std::nullopt;
    return SaveValue(*when);
}
}

SaveValueCodec::Stored SaveValueCodec::encode(const SaveValue& value)
{
    struct Encoder {
        // Bools and both integer widths share the int64_t column, so only the type name tells a
        // stored true from the number 1. The name is a view of a constant and stays valid after
        // the value is gone.
        Stored operator()(bool v) const { return {TYPE_BOOL, int64_t{v ? 1 : 0}}; }
        Stored operator()(int32_t v) const { return {TYPE_INT32, int64_t{v}}; }
        Stored operator()(int64_t v) const { return {TYPE_INT64, v}; }
        Stored operator()(const DateTime& v) const { return {TYPE_DATETIME, v.toString()}; }
        Stored operator()(const std::vector<bool>& v) const { return {TYPE_BOOL_ARRAY, toJsonArray(v)}; }
        Stored operator()(const std::vector<int32_t>& v) const { return {TYPE_INT32_ARRAY, toJsonArray(v)}; }
        Stored operator()(const std::vector<int64_t>& v) const { return {TYPE_INT64_ARRAY, toJsonArray(v)}; }
    };
    return std::visit(Encoder{}, value);
}

std::optional<SaveValue> SaveValueCodec::decode(std::string_view type, const Column& column)
{
    if (type == TYPE_BOOL || type == TYPE_INT32 || type == TYPE_INT64)
        return decodeInteger(type, column);
    if (type == TYPE_DATETIME)
        return decodeDateTime(column);
    if (type == TYPE_BOOL_ARRAY)
        return decodeArray<bool>(column);
    if (type == TYPE_INT32_ARRAY)
        return decodeArray<int32_t>(column);
    if (type == TYPE_INT64_ARRAY)
        return decodeArray<int64_t>(column);
    // An unknown type name is not an error of its own; SaveFileCheck reports such a row as a value
    // that cannot be read.
    return std::nullopt;
}

SaveValueCodec::Column SaveValueCodec::readColumn(sqlite3_stmt* statement, int index)
{
    // The type is asked for before the value is fetched, because a fetch may convert the column
    // and leave its type undefined.
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        // Built with the byte count, so a zero byte inside the text does not cut it short.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
    }
    // NULL, REAL and BLOB hold neither alternative the decoders look for, so decode() gives none
    // for them.
    default: return std::monostate{};
    }
}
