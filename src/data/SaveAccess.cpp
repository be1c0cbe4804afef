#include "data/SaveAccess.h"

#include "core/jGameEvents.h"
#include "engine/Log.h"
#include "engine/Services.h"

#include <functional>
#include <map>
#include <variant>
#include <string>

namespace {
struct Unsaved {
    // The store the values were meant for: another one (a new game in tests) starts clean.
    const ISaveStore* store = nullptr;
    std::map<std::string, SaveValue, std::less<>> values;
    bool writesFailing = false;
    // While a group of writes is open: what it wrote, put back among the unsaved if it is rolled back.
    bool inGroup = false;
    std::map<std::string, SaveValue, std::less<>> writtenInGroup;
    // Set while a group the store could not open runs: its saves are only kept, to be written together.
    bool holding = false;
};

Unsaved& unsaved()
{
    static Unsaved kept;
    return kept;
}

Unsaved& unsavedFor(const ISaveStore* store)
{
    Unsaved& kept = unsaved();
    if (kept.store != store) {
        kept = Unsaved{};
        kept.store = store;
    }
    return kept;
}
}

SaveRead SaveAccess::find(std::string_view key)
{
    ISaveStore* store = Services::saveStore();
    if (!store)
        return {};
    Unsaved& kept = unsavedFor(store);
    if (auto it = kept.values.find(key); it != kept.values.end())
        return {SaveRead::State::Present, it->second};
    return store->read(key);
}

void SaveAccess::reportWrongType(std::string_view key)
{
    if (ISaveStore* store = Services::saveStore())
        store->reportDamage(key, "holds a value of another type than the game reads there");
}

void SaveAccess::saveValue(std::string_view key, SaveValue value)
{
    ISaveStore* store = Services::saveStore();
    // A damaged save is about to be recovered and read anew; nothing is written over it meanwhile.
    if (!store || store->isDamaged())
        return;
    // A time off the calendar would read back as damage and cost the save: the stored one stays.
    if (const DateTime* time = std::get_if<DateTime>(&value);
        time && !DateTime::isOnCalendar(static_cast<double>(time->milliseconds()))) {
        Log::error("SaveAccess: " + std::string(key) + " not written: the time lies off the calendar");
        return;
    }
    Unsaved& kept = unsavedFor(store);
    kept.values.insert_or_assign(std::string(key), std::move(value));
    if (!kept.holding)
        flush();
}

namespace {
// In key order, stopping at the first failure: on a full disk the rest would fail the same way.
void writeKept(ISaveStore& store, Unsaved& kept)
{
    for (auto it = kept.values.begin(); it != kept.values.end();) {
        if (!store.save(it->first, it->second))
            break;
        if (kept.inGroup)
            kept.writtenInGroup.insert_or_assign(it->first, it->second);
        it = kept.values.erase(it);
    }
}

bool writeGroup(ISaveStore& store, Unsaved& kept, std::string_view moment, const std::function<void()>& writes)
{
    kept.inGroup = true;
    bool ran = false;
    const bool committed = store.saveTogether(moment, [&] {
        ran = true;
        writeKept(store, kept);
        writes();
    });
    kept.inGroup = false;
    // Rolled back: what it wrote is unsaved again. A newer value kept meanwhile stays the one to write.
    if (!committed)
        for (auto& [key, value] : kept.writtenInGroup)
            kept.values.try_emplace(key, std::move(value));
    kept.writtenInGroup.clear();
    if (!ran) {
        kept.holding = true;
        writes();
        kept.holding = false;
    }
    return committed;
}
}

bool SaveAccess::saveTogether(std::string_view moment, const std::function<void()>& writes)
{
    ISaveStore* store = Services::saveStore();
    if (!store || store->isDamaged()) {
        writes();
        return false;
    }
    Unsaved& kept = unsavedFor(store);
    if (kept.inGroup || kept.holding) {
        writes();
        return !kept.holding;
    }
    const bool committed = writeGroup(*store, kept, moment, writes);
    flush();
    return committed;
}

bool SaveAccess::saveInOwnCommit(const std::function<bool()>& commit)
{
    ISaveStore* store = Services::saveStore();
    if (!store)
        return commit();
    // Unsaved values written inside the commit are rolled back with it: they become unsaved again.
    const auto before = unsavedFor(store).values;
    const bool committed = commit();
    if (!committed)
        unsavedFor(store).values = before;
    return committed;
}

bool SaveAccess::flush()
{
    ISaveStore* store = Services::saveStore();
    if (!store || store->isDamaged())
        return false;
    Unsaved& kept = unsavedFor(store);
    // Kept in memory, so the game plays on with them; no write is tried and no failure reported.
    if (store->refusesWrites())
        return kept.values.empty();
    if (!kept.inGroup && kept.values.size() > 1)
        writeGroup(*store, kept, "unsaved_values", [] {});
    else
        writeKept(*store, kept);
    if (store->isDamaged())
        return false;
    // Inside a group nothing is saved before its commit: the flush after it tells whether writes work.
    if (kept.inGroup)
        return kept.values.empty();
    const bool allWritten = kept.values.empty();
    if (allWritten == kept.writesFailing) {
        kept.writesFailing = !allWritten;
        Log::info(allWritten ? "saves: writes work again" : "saves: writes fail; unsaved values are kept and retried");
        (allWritten ? jGameEvents::saveWritesWorking : jGameEvents::saveWritesFailing).raise();
    }
    return allWritten;
}

bool SaveAccess::writesFailing() { return unsaved().writesFailing; }
std::size_t SaveAccess::unsavedCount() { return unsaved().values.size(); }

void SaveAccess::forget() { unsaved() = Unsaved{}; }
