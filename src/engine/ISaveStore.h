#pragma once
// The typed key-value save store the game's saved state lives in.
#include "engine/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using SaveValue = std::variant<bool, int32_t, int64_t, DateTime, std::vector<bool>, std::vector<int32_t>,
                               std::vector<int64_t>>;

class ISaveStore {
public:
    virtual ~ISaveStore() = default;

    virtual bool hasKey(std::string_view key) const = 0;
    // The stored value, or none when the key is absent or its stored form cannot be read.
    virtual std::optional<SaveValue> load(std::string_view key) const = 0;
    // Writes and commits at once; false (and a log line) when the write failed, nothing half-written.
    virtual bool save(std::string_view key, const SaveValue& value) = 0;

    // The stored value when it is there and of type T, else `fallback`.
    template <class T>
    T loadOr(std::string_view key, T fallback) const
    {
        auto value = load(key);
        if (value) {
            if (auto typed = std::get_if<T>(&*value))
                return *typed;
        }
        return fallback;
    }
};
