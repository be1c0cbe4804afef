/*
 * Pairs the XML names of an upgrade line's row with its members, for reading and writing records
 * by name.
 */
#include "data/TableUpgradeData.h"

const RecordFields<TableUpgradeData>& TableUpgradeData::recordFields()
{
    // Built once, when first asked for; the language makes that first initialisation safe across
    // threads. The type name given here also yields the list element TableUpgradeDataList, so
    // changing it makes a later write start a second list.
    static const RecordFields<TableUpgradeData> fields("TableUpgradeData",
                                                       {
                                                           {"index", &TableUpgradeData::index},
                                                           {"title", &TableUpgradeData::title},
                                                           {"info", &TableUpgradeData::info},
                                                           {"initValue", &TableUpgradeData::initValue},
                                                           {"intervalValue", &TableUpgradeData::intervalValue},
                                                           {"upgradeTitle", &TableUpgradeData::upgradeTitle},
                                                           {"upgradeInfo", &TableUpgradeData::upgradeInfo},
                                                           {"maxLevel", &TableUpgradeData::maxLevel},
                                                       });
    return fields;
}
