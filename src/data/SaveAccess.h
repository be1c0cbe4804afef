#pragma once
// Typed reads and writes of single save keys through the installed save store, keeping what failed to write.
#include "engine/ISaveStore.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

// A value that is stored but cannot be read, or is of another type than asked, is damage: it is reported
// to the store (which then refuses writes until the save is recovered) and never overwritten by a default.
// A write that fails is kept here and read back from here, and retried before every later write, so
// nothing earned is lost while the disk is full; jGameEvents tells when writes start failing and when
// they work again.
class SaveAccess {
public:
    // The stored value when it is there and of type T.
    template <class T>
    static std::optional<T> load(std::string_view key)
    {
        SaveRead found = find(key);
        return typed<T>(key, found);
    }

    template <class T>
    static void save(std::string_view key, T value)
    {
        saveValue(key, SaveValue(std::move(value)));
    }

    template <class T>
    static T loadOr(std::string_view key, T fallback)
    {
        std::optional<T> value = load<T>(key);
        return value ? std::move(*value) : std::move(fallback);
    }

    // The stored value, or `fallback`, which is then stored so the key exists from now on; only an
    // absent key is written, never one whose value is damaged.
    template <class T>
    static T loadOrWrite(std::string_view key, T fallback)
    {
        SaveRead found = find(key);
        if (std::optional<T> value = typed<T>(key, found))
            return std::move(*value);
        if (found.state == SaveRead::State::Absent)
            save(key, fallback);
        return fallback;
    }

    // Runs `writes`, whose saves reach the store in one commit, or not at all: then they are kept unsaved
    // and later written together again, never one without the others. True when they were committed.
    // `moment` names the group for the store (and the crash tests). Inside a group, this one joins it.
    static bool saveTogether(std::string_view moment, const std::function<void()>& writes);

    // Runs `commit`, which wraps the saves it makes in a commit of its own (a purchase's credit with the
    // record that it was made) and tells whether that commit held. When it did not, its saves are dropped,
    // not kept to be retried: what is kept unsaved is put back as it was before, so a later write cannot
    // save half of a commit that failed.
    static bool saveInOwnCommit(const std::function<bool()>& commit);

    // Writes what is kept unsaved (several values in one commit); true when nothing is left unsaved.
    static bool flush();
    static bool writesFailing();
    static std::size_t unsavedCount();
    // Drops what is kept unsaved, for a game that starts again from the save.
    static void forget();

private:
    static SaveRead find(std::string_view key);
    static void saveValue(std::string_view key, SaveValue value);
    static void reportWrongType(std::string_view key);

    template <class T>
    static std::optional<T> typed(std::string_view key, SaveRead& found)
    {
        if (found.state != SaveRead::State::Present || !found.value)
            return std::nullopt;
        if (T* value = std::get_if<T>(&*found.value))
            return std::move(*value);
        reportWrongType(key);
        found.state = SaveRead::State::Unreadable;
        return std::nullopt;
    }
};
