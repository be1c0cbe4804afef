#include "data/jWallet.h"

#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/Saturating.h"
#include "data/SaveAccess.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

namespace {
// The gold and the statistics counted with it are written in one commit under this name.
constexpr std::string_view GOLD_MOMENT = "gold";

// Raised for every change: price buttons follow all of them, the HUD only those that ask for it.
void announceGold(int64_t gold, bool useSound, bool useRefresh)
{
    jGameEvents::goldChanged.raise({gold, useSound, useRefresh});
}

// Amounts read from the save never go below zero: an edited save cannot make a debt.
int32_t storedCount(std::string_view key, int32_t fallback)
{
    return std::max(SaveAccess::loadOr(key, fallback), int32_t{0});
}

// Once per as many accruals as there are bought tables.
bool batchIsFull(int32_t count) { return count >= jDataManager::tableCount; }

// A saved value that `rule` reads otherwise is written as it reads it; an absent one stays absent.
template <class T, class Rule>
void storeAsRead(std::string_view key, Rule rule)
{
    if (std::optional<T> stored = SaveAccess::load<T>(key); stored && rule(*stored) != *stored)
        SaveAccess::save(key, rule(*stored));
}

template <class T>
T notBelowZero(T value)
{
    return std::max(value, T{0});
}

// The highest level the experience line can carry: past it the experience the next level needs no
// longer fits its number, so no game gets beyond it.
int32_t computeHighestLevel()
{
    int64_t maxExp = jUserDefine::USER_EXP_INIT_VALUE;
    int32_t level = 1;
    for (;;) {
        const int64_t next = maxExp + (level + 1) + jWallet::maxExpStep(level + 1);
        if (next > std::numeric_limits<int32_t>::max())
            return level;
        maxExp = next;
        ++level;
    }
}

} // namespace

int64_t jWallet::balance(Currency currency)
{
    switch (currency) {
    case Currency::Type_Gold: ensureGoldLoaded(); return Saturating::add(currentGold_, earningGold_);
    case Currency::Type_Gem: return gem();
    case Currency::Type_PropertyPoint: return propertyPoint();
    }
    return 0;
}

bool jWallet::canPay(Currency currency, int64_t price) { return price >= 0 && balance(currency) >= price; }

bool jWallet::pay(Currency currency, int64_t price, bool useSound)
{
    if (!canPay(currency, price))
        return false;
    switch (currency) {
    case Currency::Type_Gold: addGold(-price, useSound, true); break;
    case Currency::Type_Gem: addGem(static_cast<int32_t>(-price), useSound, true); break;
    case Currency::Type_PropertyPoint: addPropertyPoint(static_cast<int32_t>(-price)); break;
    }
    return true;
}

void jWallet::loadGold()
{
    // A damaged gold is not overwritten: the save is recovered and read anew before anything is written.
    currentGold_ = notBelowZero(SaveAccess::loadOrWrite(jUserData::USER_DATA_GOLD, jUserData::START_GOLD));
    goldLoaded_ = true;
}

void jWallet::storeLoaded()
{
    storeAsRead<int64_t>(jUserData::USER_DATA_GOLD, notBelowZero<int64_t>);
    storeAsRead<int32_t>(jUserData::USER_DATA_GEM, notBelowZero<int32_t>);
    storeAsRead<int32_t>(jUserData::PROPERTY_POINT, notBelowZero<int32_t>);
    storeAsRead<int32_t>(jUserData::USER_DATA_EXP, notBelowZero<int32_t>);
    storeAsRead<int32_t>(jUserData::USER_DATA_LEVEL, levelRead);
    storeAsRead<int32_t>(jUserData::USER_DATA_MAXEXP, maxExpRead);
    jStatistics::storeLoaded();
}

int64_t jWallet::savedGold()
{
    ensureGoldLoaded();
    return currentGold_;
}

void jWallet::ensureGoldLoaded()
{
    if (!goldLoaded_)
        loadGold();
}

void jWallet::storeGold(int64_t gold, bool useSound, bool useRefresh)
{
    // Kept in memory even when the write fails; SaveAccess retries it with the next write and at quitting.
    currentGold_ = gold;
    goldLoaded_ = true;
    if (jStatistics::hasUnsaved()) {
        SaveAccess::saveTogether(GOLD_MOMENT, [gold] {
            SaveAccess::save(jUserData::USER_DATA_GOLD, gold);
            jStatistics::save();
        });
    } else {
        SaveAccess::save(jUserData::USER_DATA_GOLD, gold);
    }
    announceGold(gold, useSound, useRefresh);
}

void jWallet::setGold(int64_t gold, bool useSound, bool useRefresh) { storeGold(gold, useSound, useRefresh); }

void jWallet::addGold(int64_t amount, bool useSound, bool useRefresh)
{
    ensureGoldLoaded();
    // Sales not yet saved go into the store with this change.
    const int64_t total = Saturating::add(Saturating::add(currentGold_, earningGold_), amount);
    earningGold_ = 0;
    earningCount_ = 0;
    storeGold(total, useSound, useRefresh);
}

void jWallet::gainGold(GoldSource source, int64_t amount, bool useSound, bool useRefresh)
{
    jStatistics::countGold(source, amount);
    addGold(amount, useSound, useRefresh);
}

void jWallet::earnGold(GoldSource source, int64_t amount, bool counted)
{
    // Counted in memory with the earning, and saved with it when the batch is.
    jStatistics::countGold(source, amount);
    earningGold_ = Saturating::add(earningGold_, amount);
    if (counted)
        earningCount_ += 1;
    if (batchIsFull(earningCount_)) {
        saveGold();
        return;
    }
    announceGold(gold(), false, true);
}

void jWallet::saveGold()
{
    // A gold never read is never written: a start that stopped before loading keeps the saved one.
    if (!goldLoaded_)
        return;
    const int64_t total = Saturating::add(currentGold_, earningGold_);
    earningGold_ = 0;
    earningCount_ = 0;
    storeGold(total, false, true);
}

int32_t jWallet::gem() { return notBelowZero(SaveAccess::loadOrWrite(jUserData::USER_DATA_GEM, int32_t{0})); }

void jWallet::setGem(int32_t gem, bool useSound, bool useRefresh)
{
    SaveAccess::save(jUserData::USER_DATA_GEM, gem);
    jGameEvents::gemChanged.raise({gem, useSound, useRefresh});
}

void jWallet::addGem(int32_t amount, bool useSound, bool useRefresh)
{
    setGem(Saturating::add(gem(), amount), useSound, useRefresh);
}

int32_t jWallet::propertyPoint() { return storedCount(jUserData::PROPERTY_POINT, 0); }

void jWallet::setPropertyPoint(int32_t point)
{
    SaveAccess::save(jUserData::PROPERTY_POINT, point);
    jGameEvents::action_Property.raise(point);
}

int32_t jWallet::addPropertyPoint(int32_t amount)
{
    const int32_t point = Saturating::add(propertyPoint(), amount);
    setPropertyPoint(point);
    return point;
}

void jWallet::saveCredit(Currency currency, int64_t amount)
{
    switch (currency) {
    case Currency::Type_Gold:
        ensureGoldLoaded();
        SaveAccess::save(jUserData::USER_DATA_GOLD, Saturating::add(currentGold_, amount));
        jStatistics::saveGoldCredit(GoldSource::Type_Shop, amount);
        break;
    case Currency::Type_Gem:
        SaveAccess::save(jUserData::USER_DATA_GEM, Saturating::add(gem(), static_cast<int32_t>(amount)));
        break;
    case Currency::Type_PropertyPoint:
        SaveAccess::save(jUserData::PROPERTY_POINT, Saturating::add(propertyPoint(), static_cast<int32_t>(amount)));
        break;
    }
}

void jWallet::showCredit(Currency currency, int64_t amount)
{
    switch (currency) {
    case Currency::Type_Gold:
        currentGold_ = Saturating::add(currentGold_, amount);
        jStatistics::showGoldCredit(GoldSource::Type_Shop, amount);
        announceGold(gold(), true, true);
        break;
    case Currency::Type_Gem: jGameEvents::gemChanged.raise({gem(), true, true}); break;
    case Currency::Type_PropertyPoint: jGameEvents::action_Property.raise(propertyPoint()); break;
    }
}

void jWallet::loadExp()
{
    jUserDefine::USER_EXP_CURRENT = exp();
    jUserDefine::USER_EXP_MAX = maxExp();
}

void jWallet::earnExp(int32_t amount, bool forcedSave)
{
    earningExp_ = Saturating::add(earningExp_, amount);
    jUserDefine::USER_EXP_CURRENT = Saturating::add(jUserDefine::USER_EXP_CURRENT, amount);
    if (!forcedSave && jUserDefine::USER_EXP_CURRENT < jUserDefine::USER_EXP_MAX) {
        jGameEvents::expChanged.raise();
        expCount_ += 1;
        if (!batchIsFull(expCount_))
            return;
    }
    saveExp();
}

void jWallet::saveExp()
{
    // Cleared before the level-up runs, so experience its subscribers add is not dropped.
    const int32_t earned = earningExp_;
    earningExp_ = 0;
    expCount_ = 0;
    addExp(earned);
    // The tables' material and dough counts travel with each experience save, and so do the doughs made.
    jDataManager::saveSupplyAndSaleCount();
    jStatistics::saveCounts();
}

bool jWallet::addExp(int32_t amount)
{
    const int32_t total = Saturating::add(exp(), amount);
    // Until the HUD has filled the mirror it reads 0, which would level up on any experience.
    if (jUserDefine::USER_EXP_MAX <= 0)
        jUserDefine::USER_EXP_MAX = maxExp();
    const int32_t max = jUserDefine::USER_EXP_MAX;
    // At the highest level the experience only fills up.
    if (total < max || level() >= highestLevel()) {
        setExp(total);
        jUserDefine::USER_EXP_CURRENT = total;
        jGameEvents::expChanged.raise();
        return false;
    }
    // The level-up subscribers run now, while the mirror still holds the old maximum.
    const int32_t newLevel = addLevel();
    setMaxExp(Saturating::add(Saturating::add(max, newLevel), maxExpStep(newLevel)));
    setExp(total - max);
    addPropertyPoint(1);
    jUserDefine::USER_EXP_CURRENT = total - max;
    jGameEvents::expChanged.raise();
    return true;
}

int32_t jWallet::level() { return levelRead(SaveAccess::loadOr(jUserData::USER_DATA_LEVEL, int32_t{1})); }

int32_t jWallet::levelRead(int32_t saved) { return std::clamp(saved, int32_t{1}, highestLevel()); }

int32_t jWallet::maxExpRead(int32_t saved) { return std::max(saved, int32_t{1}); }

int32_t jWallet::highestLevel()
{
    static const int32_t highest = computeHighestLevel();
    return highest;
}

void jWallet::setLevel(int32_t level)
{
    SaveAccess::save(jUserData::USER_DATA_LEVEL, level);
    jGameEvents::levelChanged.raise(level);
}

int32_t jWallet::addLevel()
{
    const int32_t newLevel = Saturating::add(level(), int32_t{1});
    setLevel(newLevel);
    jGameEvents::action_LevelUp.raise(newLevel);
    return newLevel;
}

int32_t jWallet::exp() { return storedCount(jUserData::USER_DATA_EXP, 0); }
void jWallet::setExp(int32_t exp) { SaveAccess::save(jUserData::USER_DATA_EXP, exp); }

int32_t jWallet::maxExp()
{
    if (std::optional<int32_t> stored = SaveAccess::load<int32_t>(jUserData::USER_DATA_MAXEXP))
        return maxExpRead(*stored);
    setMaxExp(jUserDefine::USER_EXP_INIT_VALUE);
    return jUserDefine::USER_EXP_INIT_VALUE;
}

void jWallet::setMaxExp(int32_t maxExp)
{
    SaveAccess::save(jUserData::USER_DATA_MAXEXP, maxExp);
    jUserDefine::USER_EXP_MAX = maxExp;
}

int32_t jWallet::maxExpStep(int32_t level)
{
    if (level < 20)
        return 20;
    if (level < 40)
        return 50;
    if (level < 60)
        return 100;
    if (level < 80)
        return 250;
    return 1000;
}

void jWallet::reset()
{
    SaveAccess::forget();
    jStatistics::reset();
    goldLoaded_ = false;
    currentGold_ = 0;
    earningGold_ = 0;
    earningCount_ = 0;
    earningExp_ = 0;
    expCount_ = 0;
}
