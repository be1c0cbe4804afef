#pragma once
// The typed key-value save store the game's saved state lives in.
#include "engine/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using SaveValue =
    std::variant<bool, int32_t, int64_t, DateTime, std::vector<bool>, std::vector<int32_t>, std::vector<int64_t>>;

// What a read found under a key. Unreadable means a value is there but its stored form is damaged:
// it is never the same as absent, so no default is written over it.
struct SaveRead {
    enum class State { Absent, Present, Unreadable };
    State state = State::Absent;
    std::optional<SaveValue> value;
};

class ISaveStore {
public:
    virtual ~ISaveStore() = default;

    virtual SaveRead read(std::string_view key) const = 0;
    // Writes and commits at once; false (and a log line) when the write failed, nothing half-written.
    // A damaged store refuses every write.
    virtual bool save(std::string_view key, const SaveValue& value) = 0;
    // Runs `writes`, whose saves then commit together or not at all: true when all of them were committed.
    // A store that cannot group writes commits each one by itself. `moment` names the group for whoever
    // watches the store's moments (the crash tests). Inside another group, this one joins it.
    virtual bool saveTogether(std::string_view moment, const std::function<void()>& writes)
    {
        (void)moment;
        writes();
        return true;
    }

    // The save is damaged: a read or write met a broken file, or a value was found that the game cannot
    // use (`reportDamage`, for a value of another type than asked). The store then refuses writes until
    // whoever owns it recovers it, so nothing is written over what is left.
    virtual bool isDamaged() const = 0;
    virtual void reportDamage(std::string_view key, std::string_view what) = 0;
    // The save was opened to be read only (a file that refuses writes, a newer build's save, none at
    // all): every write fails by design, which the player is told at the start, not as a full disk.
    virtual bool refusesWrites() const { return false; }

    bool hasKey(std::string_view key) const { return read(key).state == SaveRead::State::Present; }
    // The stored value, or none when the key is absent or its stored form cannot be read.
    std::optional<SaveValue> load(std::string_view key) const { return read(key).value; }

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
