#pragma once
// The player's wallet: the one owner and writer of gold, gems, skill points, experience and level.
#include "data/jStatistics.h"

#include <cstdint>

// Gold earned by sales and factories and experience earned by production accrue unsaved and reach
// the save in batches (once per as many accruals as there are bought tables); every other change is
// saved at once. Every change is announced through jGameEvents, so the HUD and sound follow it.
// Sums saturate instead of overflowing, whatever an edited save holds.
class jWallet {
public:
    enum class Currency { Type_Gold, Type_Gem, Type_PropertyPoint };
    // Where gold a player is given comes from; every gain names one, so the statistics count it here.
    using GoldSource = jStatistics::GoldSource;

    // What the player holds of `currency`; for gold the saved amount plus the unsaved earnings.
    static int64_t balance(Currency currency);
    static bool canPay(Currency currency, int64_t price);
    // Takes `price` when the balance covers it and tells whether it did; nothing changes otherwise.
    [[nodiscard]] static bool pay(Currency currency, int64_t price, bool useSound = false);

    // Gold. A change other than an earning folds the unsaved earnings in and saves at once; the gold
    // counted for the statistics and not yet saved is written in the same commit.
    static int64_t gold() { return balance(Currency::Type_Gold); }
    static void loadGold();
    // Writes back every amount, the level and the experience whose saved value the load reads otherwise
    // (below zero, past the highest level), so the save, an imported one too, holds only what a game can.
    static void storeLoaded();
    static void setGold(int64_t gold, bool useSound, bool useRefresh);
    // A change of the balance that is no gain: a payment, or an amount set from outside the game's rules.
    static void addGold(int64_t amount, bool useSound, bool useRefresh);
    // Gold given to the player by `source`, saved at once.
    static void gainGold(GoldSource source, int64_t amount, bool useSound, bool useRefresh);
    // An earning: accrues, and saves once `earningCount` reaches the number of bought tables.
    static void earnGold(GoldSource source, int64_t amount, bool counted);
    static void saveGold();
    static int64_t savedGold();
    static int64_t earningGold() { return earningGold_; }
    static int32_t earningCount() { return earningCount_; }

    static int32_t gem();
    static void setGem(int32_t gem, bool useSound, bool useRefresh);
    static void addGem(int32_t amount, bool useSound, bool useRefresh);

    static int32_t propertyPoint();
    static void setPropertyPoint(int32_t point);
    static int32_t addPropertyPoint(int32_t amount);

    // A purchase's credit in two steps. `saveCredit` writes the new saved amount inside the purchase's own
    // commit and changes nothing the game holds; only once that commit held does `showCredit` take it into
    // the game (the gold kept in memory) and announce it. A credit whose commit failed thus exists nowhere.
    // Gold credited is counted as the shop's, in the same two steps.
    static void saveCredit(Currency currency, int64_t amount);
    static void showCredit(Currency currency, int64_t amount);

    // Experience and level. The shown experience, USER_EXP_CURRENT, includes the unsaved earnings.
    static void loadExp();
    static void earnExp(int32_t amount, bool forcedSave);
    // Stores the unsaved experience, levelling up when it reaches the maximum, then the tables' counts.
    static void saveExp();
    // Adds to the stored experience and gains at most one level; true when it did.
    static bool addExp(int32_t amount);
    static int32_t earningExp() { return earningExp_; }
    static int32_t expCount() { return expCount_; }

    // The saved level, at least 1 and at most the highest level.
    static int32_t level();
    // The highest level the experience line can carry (the experience needed beyond it would not fit).
    static int32_t highestLevel();
    static void setLevel(int32_t level);
    static int32_t addLevel();
    static int32_t exp();
    static void setExp(int32_t exp);
    static int32_t maxExp();
    static void setMaxExp(int32_t maxExp);
    // Experience added to the maximum on reaching `level`, besides the level itself.
    static int32_t maxExpStep(int32_t level);

    // Back to the state before loading, for a new game in the same process.
    static void reset();

private:
    // How the level and the experience needed are read from their saved values: the level within 1 and
    // the highest level, the experience needed at least 1 (0 or less would level up on every accrual).
    static int32_t levelRead(int32_t saved);
    static int32_t maxExpRead(int32_t saved);
    static void ensureGoldLoaded();
    static void storeGold(int64_t gold, bool useSound, bool useRefresh);

    static inline bool goldLoaded_ = false;
    static inline int64_t currentGold_ = 0;
    static inline int64_t earningGold_ = 0;
    static inline int32_t earningCount_ = 0;
    static inline int32_t earningExp_ = 0;
    static inline int32_t expCount_ = 0;
};
