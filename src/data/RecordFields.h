#pragma once
// The named members of one data record type: what the XML reader assigns and the writer reads back.
#include "data/FieldText.h"
#include "engine/DateTime.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

template <class T>
class RecordFields {
public:
    // A member of T of one of the supported types; any other type does not compile.
    using Member =
        std::variant<std::string T::*, bool T::*, char T::*, int8_t T::*, uint8_t T::*, int16_t T::*, uint16_t T::*,
                     int32_t T::*, uint32_t T::*, int64_t T::*, uint64_t T::*, float T::*, double T::*, DateTime T::*>;

    struct Field {
        std::string_view name;
        Member member;
    };

    // `typeName` is the record's element name in the data files; fields are listed in writing order.
    RecordFields(std::string_view typeName, std::vector<Field> fields) : typeName_(typeName), fields_(std::move(fields))
    {
    }

    std::string_view typeName() const { return typeName_; }
    const std::vector<Field>& fields() const { return fields_; }

    // The field called `name`, matched ignoring letter case unless `caseSensitive`; none when absent.
    const Field* find(std::string_view name, bool caseSensitive) const
    {
        for (const Field& field : fields_) {
            if (caseSensitive ? field.name == name : sameIgnoringCase(field.name, name))
                return &field;
        }
        return nullptr;
    }

    // Converts `text` to the field's type and stores it; false (record untouched) when it does not convert.
    static bool assign(T& record, const Field& field, std::string_view text)
    {
        return std::visit([&](auto member) { return FieldText::parse(text, record.*member); }, field.member);
    }

    static std::string text(const T& record, const Field& field)
    {
        return std::visit([&](auto member) { return FieldText::format(record.*member); }, field.member);
    }

    static std::string_view memberTypeName(const T& record, const Field& field)
    {
        return std::visit([&](auto member) { return FieldText::typeName(record.*member); }, field.member);
    }

private:
    static char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    static bool sameIgnoringCase(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (lowered(a[i]) != lowered(b[i]))
                return false;
        }
        return true;
    }

    std::string_view typeName_;
    std::vector<Field> fields_;
};

// A record type the XML reader can fill: an empty record from its default constructor, plus its member table.
template <class T>
concept XmlRecord = std::default_initializable<T> && requires
{
    {
        T::recordFields()
        } -> std::same_as<const RecordFields<T>&>;
};
