/*
 * Looks up sprites by name and hands out the store's lists as pairs of a name and a pointer, so
 * callers can walk them in one loop. The read-only table in lists() is the single source for
 * editableLists(), while copyListsFrom() names each member itself.
 */
#include "effects/jSpriteManager.h"

#include <utility>

SpritePtr jSpriteManager::named(std::string_view name) const
{
    // The map's transparent std::less<> lets this search take the string_view without building a
    // std::string.
    auto found = namedSprites.find(name);
    if (found != namedSprites.end())
        return found->second;
    Log::warning("jSpriteManager: no sprite named " + std::string(name));
    return nullptr;
}

std::vector<jSpriteManager::NamedList> jSpriteManager::lists() const
{
    // These point at the members themselves, so they show later refills but must not outlive the
    // store.
    return {{"settingButtons", &settingButtons},
            {"supplyBoxes", &supplyBoxes},
            {"moneyIcons", &moneyIcons},
            {"supplyItemIcons", &supplyItemIcons},
            {"saleProductIcons", &saleProductIcons},
            {"tableGauges", &tableGauges},
            {"recycleItemIcons", &recycleItemIcons},
            {"exchangeItemIcons", &exchangeItemIcons},
            {"fundItemIcons", &fundItemIcons},
            {"interiorTiles", &interiorTiles},
            {"interiorTables", &interiorTables},
            {"factoryRoundIcons", &factoryRoundIcons},
            {"factoryThumbNails", &factoryThumbNails}};
}

std::vector<jSpriteManager::EditableList> jSpriteManager::editableLists()
{
    std::vector<EditableList> editable;
    // The lists are this store's own members: only the view handed out was read-only.
    for (const NamedList& list : std::as_const(*this).lists())
        editable.push_back({list.name, const_cast<std::vector<SpritePtr>*>(list.sprites)});
    return editable;
}

// A list added to the class needs its own line here as well as in lists(), or the copy keeps its
// old contents.
void jSpriteManager::copyListsFrom(const jSpriteManager& other)
{
    settingButtons = other.settingButtons;
    supplyBoxes = other.supplyBoxes;
    moneyIcons = other.moneyIcons;
    supplyItemIcons = other.supplyItemIcons;
    saleProductIcons = other.saleProductIcons;
    tableGauges = other.tableGauges;
    recycleItemIcons = other.recycleItemIcons;
    exchangeItemIcons = other.exchangeItemIcons;
    fundItemIcons = other.fundItemIcons;
    interiorTiles = other.interiorTiles;
    interiorTables = other.interiorTables;
    factoryRoundIcons = other.factoryRoundIcons;
    factoryThumbNails = other.factoryThumbNails;
    // Assignment replaces the whole map: names that only this store held are gone afterwards.
    namedSprites = other.namedSprites;
}
