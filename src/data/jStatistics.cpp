/*
 * Keeps the counters in one array of slots, gold sources first, beside a second array of what the
 * save holds. Counters are read from the save on first use, grow in memory, and are written only
 * where the two arrays differ. A purchase's gold takes a separate path: saveGoldCredit writes it
 * without touching memory, and showGoldCredit then adds it to both arrays.
 */
#include "data/jStatistics.h"

#include "data/Saturating.h"
#include "data/SaveAccess.h"
#include "data/jUserData.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// In slot order: the gold sources, then the counters.
constexpr std::string_view KEYS[] = {
    jUserData::USER_DATA_STAT_GOLD_DOUGH,   jUserData::USER_DATA_STAT_GOLD_FACTORY,
    jUserData::USER_DATA_STAT_GOLD_OFFLINE, jUserData::USER_DATA_STAT_GOLD_MISSION,
    jUserData::USER_DATA_STAT_GOLD_FUND,    jUserData::USER_DATA_STAT_GOLD_RECYCLE,
    jUserData::USER_DATA_STAT_GOLD_SHOP,    jUserData::USER_DATA_STAT_PLAY_TIME,
    jUserData::USER_DATA_STAT_DOUGHS,       jUserData::USER_DATA_STAT_TAPS,
};
// This checks the number of keys, not their order. slotOf turns enum values straight into
// positions, so a key out of place would file one counter under another's name.
static_assert(std::size(KEYS) == jStatistics::GOLD_SOURCES + jStatistics::COUNTERS);

// An edited save cannot make a counter run backwards.
int64_t readCounter(std::string_view key) { return std::max(SaveAccess::loadOr(key, int64_t{0}), int64_t{0}); }
}

std::string_view jStatistics::keyOf(std::size_t slot) { return KEYS[slot]; }

void jStatistics::ensureLoaded()
{
    // A second read would overwrite counts not saved yet.
    if (loaded_)
        return;
    for (std::size_t slot = 0; slot < SLOTS; ++slot)
        values_[slot] = saved_[slot] = readCounter(keyOf(slot));
    loaded_ = true;
}

int64_t jStatistics::value(std::size_t slot)
{
    ensureLoaded();
    return values_[slot];
}

void jStatistics::add(std::size_t slot, int64_t amount)
{
    // Counters only grow; addPlayTime also passes 0 here whenever no full second has built up.
    if (amount <= 0)
        return;
    ensureLoaded();
    values_[slot] = Saturating::add(values_[slot], amount);
}

int64_t jStatistics::gold(GoldSource source) { return value(slotOf(source)); }

int64_t jStatistics::totalGold()
{
    int64_t total = 0;
    for (std::size_t slot = 0; slot < GOLD_SOURCES; ++slot)
        total = Saturating::add(total, value(slot));
    return total;
}

int64_t jStatistics::playSeconds() { return value(slotOf(Counter::Type_PlayTime)); }
int64_t jStatistics::doughsMade() { return value(slotOf(Counter::Type_Doughs)); }
int64_t jStatistics::taps() { return value(slotOf(Counter::Type_Taps)); }

void jStatistics::countGold(GoldSource source, int64_t amount) { add(slotOf(source), amount); }
void jStatistics::countDoughs(int64_t count) { add(slotOf(Counter::Type_Doughs), count); }
void jStatistics::countTap() { add(slotOf(Counter::Type_Taps), 1); }

void jStatistics::addPlayTime(float seconds)
{
    // Written as a negation so that NaN is turned away too; once added, it would stay in
    // playFraction_.
    if (!(seconds > 0.0f))
        return;
    playFraction_ += seconds;
    // With 0.75 carried over, 0.5 more makes 1.25: one second is counted and 0.25 stays.
    const float whole = std::floor(playFraction_);
    playFraction_ -= whole;
    add(slotOf(Counter::Type_PlayTime), static_cast<int64_t>(whole));
}

bool jStatistics::hasUnsaved() { return loaded_ && values_ != saved_; }

void jStatistics::saveSlots(std::size_t first)
{
    if (!loaded_)
        return;
    for (std::size_t slot = first; slot < SLOTS; ++slot) {
        if (values_[slot] == saved_[slot])
            continue;
        SaveAccess::save(keyOf(slot), values_[slot]);
        saved_[slot] = values_[slot];
    }
}

void jStatistics::save() { saveSlots(0); }
void jStatistics::saveCounts() { saveSlots(GOLD_SOURCES); }

void jStatistics::saveGoldCredit(GoldSource source, int64_t amount)
{
    ensureLoaded();
    // Only the credited source is written: what else is counted but unsaved goes with its own gold.
    const std::size_t slot = slotOf(source);
    // Builds on saved_, not values_: with 100 saved, 130 counted and a credit of 50, it writes
    // 150, and the other 30 stay unsaved.
    SaveAccess::save(keyOf(slot), Saturating::add(saved_[slot], std::max(amount, int64_t{0})));
}

void jStatistics::showGoldCredit(GoldSource source, int64_t amount)
{
    ensureLoaded();
    const std::size_t slot = slotOf(source);
    const int64_t credit = std::max(amount, int64_t{0});
    values_[slot] = Saturating::add(values_[slot], credit);
    // Both arrays move by the same credit, so the difference still waiting to be saved is
    // unchanged.
    saved_[slot] = Saturating::add(saved_[slot], credit);
}

void jStatistics::storeLoaded()
{
    // Looks at the stored values themselves, because readCounter has already raised a negative one
    // to 0 in both arrays and save() would see no change.
    for (std::size_t slot = 0; slot < SLOTS; ++slot)
        if (std::optional<int64_t> stored = SaveAccess::load<int64_t>(keyOf(slot)); stored && *stored < 0)
            SaveAccess::save(keyOf(slot), int64_t{0});
}

void jStatistics::reset()
{
    // Counts not saved are dropped, and the next use reads the save again.
    loaded_ = false;
    values_.fill(0);
    saved_.fill(0);
    playFraction_ = 0.0f;
}
