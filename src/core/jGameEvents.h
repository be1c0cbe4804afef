#pragma once
// The events lower game folders raise and higher ones (HUD, sound, the central component) subscribe to.
#include "core/jEvent.h"

#include <cstdint>

// A wallet amount after a change, and what the change asks of the HUD.
struct jWalletChange {
    int64_t amount = 0;
    bool useSound = false;
    bool useRefresh = false;
};

class jGameEvents {
public:
    // The wallet: gold and gems shown after a change, the experience bar, the level shown.
    static inline jEvent<const jWalletChange&> goldChanged;
    static inline jEvent<const jWalletChange&> gemChanged;
    static inline jEvent<> expChanged;
    static inline jEvent<int32_t> levelChanged;
    // The player reached a new level (raised with it), and the skill points after every change.
    static inline jEvent<int32_t> action_LevelUp;
    static inline jEvent<int32_t> action_Property;

    // The save: writes started failing (unsaved values are kept and retried), and work again.
    static inline jEvent<> saveWritesFailing;
    static inline jEvent<> saveWritesWorking;

    // The production line: table n made its first dough; table n was bought.
    static inline jEvent<int32_t> newDoughMade;
    static inline jEvent<int32_t> tableBought;
    // Recycling opens: the second table was bought, or line 6 of table 1 was raised.
    static inline jEvent<> recycleOpened;
    // Recycle items of kind n (1 to 3) were added to the player's stock and saved.
    static inline jEvent<int32_t> recycleItemAdded;

    // Supply material n was bought: its table group opens.
    static inline jEvent<int32_t> supplyItemBought;
    // Story dialogue n is asked for at a milestone; the story feature answers once it exists.
    static inline jEvent<int32_t> storyAsked;
    // The supply factory of material n is asked for; while nothing answers, no way to it is shown.
    static inline jEvent<int32_t> supplyFactoryAsked;

    // Pet n (1 cat, 2 dog, 3 hedgehog) was adopted: it shows on the floor and its effect applies.
    static inline jEvent<int32_t> petAdopted;

    // A mission event, the one place every feature reports to the mission lines: the line, the mission
    // kind, the amount, and the table, recycle kind or buff it concerns (1 when the kind names none).
    static inline jEvent<int32_t, int32_t, int32_t, int32_t> missionCounted;
};
