#pragma once
// Typed reads and writes of single save keys through the installed save store.
#include "engine/ISaveStore.h"
#include "engine/Services.h"

#include <optional>
#include <string_view>
#include <utility>

class SaveAccess {
public:
    // The stored value when it is there and of type T.
    template <class T>
    static std::optional<T> load(std::string_view key)
    {
        ISaveStore* store = Services::saveStore();
        if (!store)
            return std::nullopt;
        std::optional<SaveValue> value = store->load(key);
        if (!value)
            return std::nullopt;
        if (T* typed = std::get_if<T>(&*value))
            return std::move(*typed);
        return std::nullopt;
    }

    // A failed write is logged by the store; the game carries on with its in-memory state.
    template <class T>
    static void save(std::string_view key, T value)
    {
        if (ISaveStore* store = Services::saveStore())
            store->save(key, SaveValue(std::move(value)));
    }

    template <class T>
    static T loadOr(std::string_view key, T fallback)
    {
        std::optional<T> value = load<T>(key);
        return value ? std::move(*value) : std::move(fallback);
    }

    // The stored value, or `fallback`, which is then stored so the key exists from now on.
    template <class T>
    static T loadOrWrite(std::string_view key, T fallback)
    {
        if (std::optional<T> value = load<T>(key))
            return std::move(*value);
        save(key, fallback);
        return fallback;
    }
};
