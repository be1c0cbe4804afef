#pragma once
// Turns a save value into its stored row form (type name and column value) and back.
#include "engine/ISaveStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3_stmt;

class SaveValueCodec {
public:
    // A column as SQLite hands it over: INTEGER, TEXT, or anything else (NULL, REAL, BLOB).
    using Column = std::variant<std::monostate, int64_t, std::string>;

    struct Stored {
        std::string_view type;
        Column value;
    };

    // The column of a stepped statement.
    static Column readColumn(sqlite3_stmt* statement, int index);

    // Scalars become INTEGER (bools 0/1), date-times TEXT on the local clock, arrays JSON text.
    static Stored encode(const SaveValue& value);
    // The value when `type` is known and `column` is a well-formed value of it; none otherwise.
    static std::optional<SaveValue> decode(std::string_view type, const Column& column);
};
