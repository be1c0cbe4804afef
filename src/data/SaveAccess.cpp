#include "data/SaveAccess.h"

#include "core/jGameEvents.h"
#include "engine/Log.h"
#include "engine/Services.h"

#include <functional>
#include <map>
#include <string>

namespace {
struct Unsaved {
    // The store the values were meant for: another one (a new game in tests) starts clean.
    const ISaveStore* store = nullptr;
    std::map<std::string, SaveValue, std::less<>> values;
    bool writesFailing = false;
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
    unsavedFor(store).values.insert_or_assign(std::string(key), std::move(value));
    flush();
}

bool SaveAccess::flush()
{
    ISaveStore* store = Services::saveStore();
    if (!store || store->isDamaged())
        return false;
    Unsaved& kept = unsavedFor(store);
    // In key order, stopping at the first failure: on a full disk the rest would fail the same way.
    for (auto it = kept.values.begin(); it != kept.values.end();) {
        if (!store->save(it->first, it->second))
            break;
        it = kept.values.erase(it);
    }
    if (store->isDamaged())
        return false;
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
