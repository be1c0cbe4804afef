#pragma once
// The statistics page's counters: gold earned by source, time played, doughs made and bubbles tapped.
#include <array>
#include <cstdint>
#include <string_view>

// Counted where the thing happens (gold in jWallet, doughs and taps on the line) and kept in memory;
// save() writes what changed, and jWallet calls it inside the same write as the gold it counts, so a
// counted amount never reaches the save without its gold nor the gold without it.
class jStatistics {
public:
    enum class GoldSource { Type_Dough, Type_Factory, Type_Offline, Type_Mission, Type_Fund, Type_Recycle, Type_Shop };
    enum class Counter { Type_PlayTime, Type_Doughs, Type_Taps };
    static constexpr std::size_t GOLD_SOURCES = 7;
    static constexpr std::size_t COUNTERS = 3;

    static int64_t gold(GoldSource source);
    // Every source together: all the gold the game has given.
    static int64_t totalGold();
    // Whole seconds of play.
    static int64_t playSeconds();
    static int64_t doughsMade();
    static int64_t taps();

    static void countGold(GoldSource source, int64_t amount);
    static void countDoughs(int64_t count);
    static void countTap();
    // Game time that ran while the game was in front; the part of a second is carried to the next call.
    static void addPlayTime(float seconds);

    // Whether a counter changed since it was last written.
    static bool hasUnsaved();
    // Writes every counter that changed; jWallet calls it with the gold it counts.
    static void save();
    // Writes the counts that are not gold (time, doughs, taps): gold counted is written only with its gold.
    static void saveCounts();
    // A purchase's gold in two steps, as jWallet's credit: the saved amount written inside the purchase's
    // own commit, then taken into memory once that commit held.
    static void saveGoldCredit(GoldSource source, int64_t amount);
    static void showGoldCredit(GoldSource source, int64_t amount);

    // Writes back a counter saved below zero as the 0 it reads; an absent one stays absent.
    static void storeLoaded();
    // Back to the state before loading, for a new game in the same process.
    static void reset();

private:
    static constexpr std::size_t SLOTS = GOLD_SOURCES + COUNTERS;
    static std::size_t slotOf(Counter counter) { return GOLD_SOURCES + static_cast<std::size_t>(counter); }
    static std::size_t slotOf(GoldSource source) { return static_cast<std::size_t>(source); }
    static std::string_view keyOf(std::size_t slot);
    static void ensureLoaded();
    static int64_t value(std::size_t slot);
    static void add(std::size_t slot, int64_t amount);
    // Writes the changed slots from `first` on.
    static void saveSlots(std::size_t first);

    static inline bool loaded_ = false;
    static inline std::array<int64_t, SLOTS> values_{};
    // What the save holds (or was handed to hold): a counter differing from it is unsaved.
    static inline std::array<int64_t, SLOTS> saved_{};
    static inline float playFraction_ = 0.0f;
};
