#pragma once
// The shared store of the sprites that rows, icons and buttons switch between at run time.
#include "core/SingletonComponent.h"
#include "engine/Sprite.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class jSpriteManager : public SingletonComponent<jSpriteManager> {
public:
    // 0: switch on, 1: switch off.
    std::vector<SpritePtr> settingButtons;
    // 0: opened or bought row, 1: locked row.
    std::vector<SpritePtr> supplyBoxes;
    // 0: gem, 1: gold.
    std::vector<SpritePtr> moneyIcons;
    // Supply material number − 1.
    std::vector<SpritePtr> supplyItemIcons;
    // Dough (table) number − 1.
    std::vector<SpritePtr> saleProductIcons;
    // 0: below the maximum level, 1: at the maximum.
    std::vector<SpritePtr> tableGauges;
    // Recycle kind − 1.
    std::vector<SpritePtr> recycleItemIcons;
    // Exchange offer number − 1.
    std::vector<SpritePtr> exchangeItemIcons;
    // Investment number − 1.
    std::vector<SpritePtr> fundItemIcons;
    // Floor tile number − 1.
    std::vector<SpritePtr> interiorTiles;
    // Table style number − 1.
    std::vector<SpritePtr> interiorTables;
    // Supply material number − 1.
    std::vector<SpritePtr> factoryRoundIcons;
    // Table group number − 1.
    std::vector<SpritePtr> factoryThumbNails;

    // The other painted pictures of the line and the interface, by name ("worker_supply", "popup_panel", ...).
    std::map<std::string, SpritePtr, std::less<>> namedSprites;

    // The named picture; null, with a log line, for a name the store does not hold.
    SpritePtr named(std::string_view name) const;
    // Takes every list and named picture of another store (the pictures themselves are shared).
    void copyListsFrom(const jSpriteManager& other);

    struct NamedList {
        std::string_view name;
        const std::vector<SpritePtr>* sprites;
    };
    // The thirteen lists under their field names, in the order above, for reports and checks.
    std::vector<NamedList> lists() const;
    struct EditableList {
        std::string_view name;
        std::vector<SpritePtr>* sprites;
    };
    // The same lists, in the same order, to be filled.
    std::vector<EditableList> editableLists();
};
